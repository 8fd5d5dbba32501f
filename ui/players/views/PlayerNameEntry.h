#pragma once

#include <QWidget>

#include "ui/core/AppContext.h"
#include "ui/records/records/DbPlayer.h"

class Button;
class QLineEdit;
class SuggestionList;

// The name field and its add button, with the drop-down of matching database players. Enter or the button
// adds a player by the typed name (never linked to the database); picking a suggestion adds that database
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

    const AppContext& m_context;
    QLineEdit* m_field = nullptr;
    Button* m_add = nullptr;
    SuggestionList* m_suggestions = nullptr;
    bool m_engaged = false;  // focused or typed into since the drop-down was last dismissed
    bool m_registrationClosed = false;
};
