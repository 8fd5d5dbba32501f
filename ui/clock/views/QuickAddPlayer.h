#pragma once

#include <QWidget>

class Button;
class QLineEdit;
class PlayersStore;
class TextLookup;

// The clock screen's quick registration: a small button that opens a name field. Enter adds (an empty name
// becomes "Player N"), the field stays open for the next name; Escape or the cross closes and clears it.
// Unlike the roster page it does not look at the registration cut.
class QuickAddPlayer final : public QWidget {
    Q_OBJECT
public:
    QuickAddPlayer(const TextLookup& texts, PlayersStore& players, QWidget* parent = nullptr);

    bool isExpanded() const;
    void expand();
    void collapse();
    void addFromField();

    QLineEdit* field() const { return m_field; }
    Button* openButton() const { return m_open; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TextLookup& m_texts;
    PlayersStore& m_players;
    Button* m_open = nullptr;
    QWidget* m_editor = nullptr;
    QLineEdit* m_field = nullptr;
};
