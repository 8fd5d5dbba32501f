#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>

#include "ui/club/views/DeleteRecordConfirm.h"
#include "ui/core/AppContext.h"
#include "ui/database/views/PlayerFormDialog.h"

class PlayerCard;
class PlayerDirectory;
class QStackedWidget;

// The "database" tab in both game modes: the directory of players (list or leaderboard) or the card of the
// player the operator opened, with the add dialog and the delete confirmation they share.
class DatabasePage final : public QFrame {
    Q_OBJECT

public:
    explicit DatabasePage(const AppContext& context, QWidget* parent = nullptr);

    PlayerDirectory* directory() const { return m_directory; }
    PlayerCard* card() const { return m_card; }
    bool isShowingCard() const;

    void openCard(const QString& playerId);
    // Back to the directory, with the player last shown as the list's current row.
    void showDirectory();

    void openAddDialog();
    void openDeleteConfirm(const QString& playerId);
    PlayerFormDialog* addDialog() const { return m_addDialog; }
    DeleteRecordConfirm* deleteConfirm() const { return m_deleteConfirm; }

private:
    const AppContext& m_context;
    QStackedWidget* m_stack = nullptr;
    PlayerDirectory* m_directory = nullptr;
    PlayerCard* m_card = nullptr;
    QPointer<PlayerFormDialog> m_addDialog;
    QPointer<DeleteRecordConfirm> m_deleteConfirm;
};
