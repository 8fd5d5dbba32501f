#pragma once

#include <QFrame>
#include <QString>

#include "ui/core/AppContext.h"

class Button;
class DbPlayerDelegate;
class DbPlayerListModel;
class LeaderboardDelegate;
class LeaderboardModel;
class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

// The database page without a card open: the header with the count and the add button, the search field,
// the switch between the list and the leaderboard, and whichever of the two is chosen (or its empty state).
// Rows are painted by delegates over models, so ten thousand players cost no more than the rows in view.
// Keyboard: Down in the search field moves into the rows; arrows move, Enter opens the card, Delete asks to
// delete the player.
class PlayerDirectory final : public QFrame {
    Q_OBJECT

public:
    enum class View { List, Leaderboard };

    explicit PlayerDirectory(const AppContext& context, QWidget* parent = nullptr);

    View view() const { return m_view; }
    void setView(View view);

    // Makes the player the current row of the list and gives the list the keyboard focus (after a card).
    void focusPlayer(const QString& playerId);

    Button* addButton() const { return m_add; }
    QLabel* countBadge() const { return m_count; }
    QLineEdit* searchInput() const { return m_search; }
    QAction* clearSearchAction() const { return m_clearSearch; }
    QPushButton* listSwitch() const { return m_listSwitch; }
    QPushButton* leaderboardSwitch() const { return m_leaderboardSwitch; }
    QListView* listView() const { return m_list; }
    QListView* leaderboardView() const { return m_leaderboard; }
    DbPlayerListModel* listModel() const { return m_listModel; }
    LeaderboardModel* leaderboardModel() const { return m_leaderboardModel; }
    DbPlayerDelegate* listDelegate() const { return m_listDelegate; }
    LeaderboardDelegate* leaderboardDelegate() const { return m_leaderboardDelegate; }
    QWidget* emptyState() const { return m_empty; }
    QLabel* emptyTitle() const { return m_emptyTitle; }
    QLabel* emptyHint() const { return m_emptyHint; }

Q_SIGNALS:
    void addRequested();
    void openRequested(const QString& playerId);
    void deleteRequested(const QString& playerId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildSwitch();
    QWidget* buildEmptyState();
    QListView* buildRowView(QWidget* parent, const char* objectName);
    // Said in place of the rows, and on the disabled add button, until the file has been read.
    QString loadingText() const;
    void refreshHeader();
    void refreshContent();

    const AppContext& m_context;
    View m_view = View::List;
    Button* m_add = nullptr;
    QLabel* m_count = nullptr;
    QLineEdit* m_search = nullptr;
    QAction* m_clearSearch = nullptr;
    QPushButton* m_listSwitch = nullptr;
    QPushButton* m_leaderboardSwitch = nullptr;
    QStackedWidget* m_content = nullptr;
    QListView* m_list = nullptr;
    QListView* m_leaderboard = nullptr;
    DbPlayerListModel* m_listModel = nullptr;
    LeaderboardModel* m_leaderboardModel = nullptr;
    DbPlayerDelegate* m_listDelegate = nullptr;
    LeaderboardDelegate* m_leaderboardDelegate = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyIcon = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptyHint = nullptr;
};
