#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "ui/club/records/DbPlayer.h"
#include "ui/core/AppContext.h"
#include "ui/players/views/PickerPopup.h"

class Button;
class QLineEdit;
class SuggestionList;

// The name field and its add button, with the drop-down of matching database players. Enter or the button
// adds a player by the typed name; when that is the name of exactly one database player not yet on the
// roster (see databasePlayersNamed()), it adds that player, linked, as picking the suggestion would; when
// several bear it, a small list asks which one (or somebody new). Picking a suggestion adds that database
// player, linked. Either way the field empties, the drop-down hides and the field keeps the focus. While
// registration is closed nothing here takes a name.
class PlayerNameEntry final : public QWidget {
    Q_OBJECT

public:
    // The drop-down floats over `popupHost` (the page), so the list below does not clip it.
    PlayerNameEntry(const AppContext& context, QWidget* popupHost, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    Button* addButton() const { return m_add; }
    SuggestionList* suggestions() const { return m_suggestions; }
    // The question "which of them?" while it is open; null otherwise.
    PickerPopup* nameChooser() const { return m_chooser; }
    bool suggestionsShown() const;

    void setRegistrationClosed(bool closed);
    // Looks again at the database and the roster (either may have changed).
    void refreshSuggestions();
    void addTypedName();
    void addFromDatabase(const DbPlayer& player);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dismissSuggestions();
    void finishAdding();
    void askWhichPlayer(const QString& name, const std::vector<DbPlayer>& named);
    void closeChooser();

    const AppContext& m_context;
    QWidget* m_popupHost = nullptr;
    QPointer<PickerPopup> m_chooser;
    QLineEdit* m_field = nullptr;
    Button* m_add = nullptr;
    SuggestionList* m_suggestions = nullptr;
    bool m_engaged = false;  // focused or typed into since the drop-down was last dismissed
    bool m_registrationClosed = false;
};
