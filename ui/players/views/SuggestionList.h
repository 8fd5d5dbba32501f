#pragma once

#include <vector>

#include "ui/club/records/DbPlayer.h"
#include "ui/players/views/FloatingPopup.h"

class QLabel;
class QListView;
class QStandardItemModel;

// The drop-down of database players under the name field: a header with the database icon, "Из базы"
// and the number of results, then one line per player (the initial in a circle, the name, the nickname
// and a plus) in a list that scrolls past 180 pixels. A click, or Enter on the current line, picks it.
class SuggestionList final : public FloatingPopup {
    Q_OBJECT

public:
    static constexpr int kMaxListHeight = 180;
    static constexpr int kLineHeight = 40;

    SuggestionList(QWidget* host, const QString& headerText);

    void setPlayers(const std::vector<DbPlayer>& players);
    const std::vector<DbPlayer>& players() const { return m_players; }

    QListView* listView() const { return m_list; }
    QLabel* countLabel() const { return m_count; }
    // Moves the keyboard into the list, on its first line.
    void focusFirstLine();

Q_SIGNALS:
    void picked(const DbPlayer& player);
    // Up on the first line: back to the field.
    void leftUpwards();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickRow(int row);

    std::vector<DbPlayer> m_players;
    QLabel* m_count = nullptr;
    QListView* m_list = nullptr;
    QStandardItemModel* m_model = nullptr;
};
