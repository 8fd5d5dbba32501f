#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <array>

#include "ui/core/AppContext.h"
#include "ui/database/views/PlayerFormDialog.h"

class Button;
class GameRecordListModel;
class QLabel;
class QListView;
class QScrollArea;
class RatingPanel;

// One database player on the database page: the back link, the header with the player's details and the
// edit and delete buttons, six figure tiles, the rating panel and the game history. It always shows the
// player's current record: it follows the store, and says playerGone() when the player is no longer there.
class PlayerCard final : public QFrame {
    Q_OBJECT

public:
    enum Tile { TotalGames, Winnings, Spent, NetResult, BestPlace, AveragePlace, TileCount };

    explicit PlayerCard(const AppContext& context, QWidget* parent = nullptr);

    // Shows the player with that id (an unknown id says playerGone()).
    void showPlayer(const QString& playerId);
    const QString& playerId() const { return m_playerId; }

    void openEditDialog();
    PlayerFormDialog* editDialog() const { return m_editDialog; }

    QScrollArea* scrollArea() const { return m_scroll; }
    Button* backButton() const { return m_back; }
    QLabel* avatarLabel() const { return m_avatar; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* nicknameLabel() const { return m_nickname; }
    QWidget* phoneLine() const { return m_phoneLine; }
    QLabel* phoneLabel() const { return m_phone; }
    QLabel* notesLabel() const { return m_notes; }
    Button* editButton() const { return m_edit; }
    Button* deleteButton() const { return m_delete; }
    QLabel* tileValue(Tile tile) const { return m_tiles[tile]; }
    // Under the winnings, the bounties they include; hidden when there are none.
    QLabel* bountiesNote() const { return m_bountiesNote; }
    RatingPanel* ratingPanel() const { return m_rating; }
    QLabel* historyCountLabel() const { return m_historyCount; }
    QLabel* noHistoryLabel() const { return m_noHistory; }
    QListView* historyView() const { return m_historyView; }
    GameRecordListModel* historyModel() const { return m_historyModel; }

Q_SIGNALS:
    void backRequested();
    void deleteRequested(const QString& playerId);
    // The player shown was deleted (here or elsewhere).
    void playerGone();

private:
    QWidget* buildHeader();
    QWidget* buildTiles();
    QWidget* buildHistory();
    void refresh();

    const AppContext& m_context;
    QString m_playerId;
    QScrollArea* m_scroll = nullptr;
    Button* m_back = nullptr;
    QLabel* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_nickname = nullptr;
    QWidget* m_phoneLine = nullptr;
    QLabel* m_phone = nullptr;
    QLabel* m_notes = nullptr;
    Button* m_edit = nullptr;
    Button* m_delete = nullptr;
    std::array<QLabel*, TileCount> m_tiles{};
    QLabel* m_bountiesNote = nullptr;
    RatingPanel* m_rating = nullptr;
    QLabel* m_historyCount = nullptr;
    QLabel* m_noHistory = nullptr;
    QListView* m_historyView = nullptr;
    GameRecordListModel* m_historyModel = nullptr;
    QPointer<PlayerFormDialog> m_editDialog;
};
