#pragma once

#include <QString>
#include <vector>

#include "ui/players/views/FloatingPopup.h"

class QLabel;
class QLineEdit;
class QListView;
class QStandardItemModel;

// A pop-up that asks the operator to pick one player from a short list: a question on top, optionally a
// field that narrows the list by name as it is typed, then the lines. The keyboard does it all: Up and Down
// move the current line (also from the field), Enter picks it, Escape closes (see FloatingPopup). A click
// picks a line too.
class PickerPopup final : public FloatingPopup {
    Q_OBJECT

public:
    static constexpr int kLineHeight = 38;
    static constexpr int kMaxListHeight = 6 * kLineHeight;

    struct Choice {
        QString key;     // what picked() reports
        QString title;   // a player's name, or the text of the way out ("nobody", "a new player")
        QString detail;  // shown after the title in a softer tone; may be empty
        // The way out: drawn apart from the players and shown only while nothing is typed in the field.
        bool isWayOut = false;
    };

    // `filterPlaceholder` empty: no field, the list takes the keys.
    PickerPopup(QWidget* host, const QString& question, const QString& filterPlaceholder = {});

    // The lines, first current. Re-applies what is typed in the field.
    void setChoices(std::vector<Choice> choices);
    // Puts the keyboard where it belongs: the field, or the list when there is none.
    void focusInput();

    QLabel* questionLabel() const { return m_question; }
    QLineEdit* filterField() const { return m_filter; }
    QListView* listView() const { return m_list; }
    // The keys of the lines on show, top to bottom.
    QStringList shownKeys() const;
    // The key of the current line; empty when no line is current.
    QString currentKey() const;
    // Picks the current line, as Enter does; nothing when no line is shown.
    void pickCurrent();

Q_SIGNALS:
    void picked(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter();
    void moveCurrent(int step);
    void pickRow(int row);

    std::vector<Choice> m_choices;
    std::vector<std::size_t> m_shown;  // positions in m_choices of the lines on show
    QLabel* m_question = nullptr;
    QLineEdit* m_filter = nullptr;
    QListView* m_list = nullptr;
    QStandardItemModel* m_model = nullptr;
};
