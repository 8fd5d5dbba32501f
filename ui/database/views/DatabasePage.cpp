/*
 * Switches the tab between the player directory and one player's card, and runs the add and delete
 * dialogs. The child widgets only send requests; this page checks them against the store and then
 * changes the stack or opens a dialog. A deletion does not touch the stack itself: the directory
 * comes back through the card's playerGone signal. Each dialog sits in a QPointer that also serves
 * as its "already open" mark until closeRequested clears it.
 */
#include "ui/database/views/DatabasePage.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/club/DatabaseStore.h"
#include "ui/club/views/DeleteRecordConfirm.h"
#include "ui/core/views/Button.h"
#include "ui/database/views/PlayerCard.h"
#include "ui/database/views/PlayerDirectory.h"
#include "ui/database/views/PlayerFormDialog.h"
#include "ui/i18n/TextLookup.h"

DatabasePage::DatabasePage(const AppContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("databasePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_directory = new PlayerDirectory(context, m_stack);
    m_card = new PlayerCard(context, m_stack);
    // QStackedWidget shows the first page added to it, so the tab starts on the directory.
    m_stack->addWidget(m_directory);
    m_stack->addWidget(m_card);

    connect(m_directory, &PlayerDirectory::addRequested, this, &DatabasePage::openAddDialog);
    connect(m_directory, &PlayerDirectory::openRequested, this, &DatabasePage::openCard);
    connect(m_directory, &PlayerDirectory::deleteRequested, this, &DatabasePage::openDeleteConfirm);
    connect(m_card, &PlayerCard::backRequested, this, &DatabasePage::showDirectory);
    connect(m_card, &PlayerCard::deleteRequested, this, &DatabasePage::openDeleteConfirm);
    connect(m_card, &PlayerCard::playerGone, this, [this] {
        // If the directory is already in front, showDirectory would needlessly change the list's
        // current row.
        if (isShowingCard()) {
            showDirectory();
        }
    });
}

bool DatabasePage::isShowingCard() const {
    return m_stack->currentWidget() == m_card;
}

void DatabasePage::openCard(const QString& playerId) {
    // An id the store does not know leaves the page as it is.
    if (m_context.database->findDbPlayer(playerId) == nullptr) {
        return;
    }
    // The card is filled before it comes to the front, so the player shown earlier does not appear
    // first.
    m_card->showPlayer(playerId);
    m_stack->setCurrentWidget(m_card);
    // The keyboard lands on the card itself: arrows scroll it, Tab reaches its buttons, Escape leads back.
    m_card->scrollArea()->setFocus(Qt::OtherFocusReason);
}

void DatabasePage::showDirectory() {
    m_stack->setCurrentWidget(m_directory);
    m_directory->focusPlayer(m_card->playerId());
}

void DatabasePage::openAddDialog() {
    // A second request while the dialog is open does nothing, nor does one made before the store
    // has loaded.
    if (m_addDialog || !m_context.database->isLoaded()) {
        return;
    }
    m_addDialog = new PlayerFormDialog(this, *m_context.texts, PlayerFormDialog::Purpose::Add);
    // The handlers capture this plain pointer because m_addDialog is cleared before the dialog is
    // hidden and deleted.
    PlayerFormDialog* dialog = m_addDialog;
    connect(dialog, &PlayerFormDialog::submitted, this, [this, dialog](const PlayerFormValues& typed) {
        const PlayerFormValues values = trimmedValues(typed);
        const Result<DbPlayer, RecordChangeError> added =
            m_context.database->addDbPlayer(values.name, values.nickname, values.phone, values.notes);
        if (!added) {
            // Refused by the store (its file has not been read yet): keep what was typed.
            dialog->showError(m_context.texts->text(u"database.stillLoading"));
            return;
        }
        // The handler connected below runs within this emit and hides the dialog, so it is out of
        // the way when openCard moves the focus to the card.
        Q_EMIT dialog->closeRequested();
        openCard(added.value().id);
    });
    connect(dialog, &Modal::closeRequested, this, [this, dialog] {
        // Clearing the mark at once lets a new dialog open while the old one still waits for
        // deletion.
        m_addDialog.clear();
        dialog->hide();
        // This can run inside the dialog's own submitted signal. Deleting it on the spot would
        // destroy the sender in the middle of its emission, so deletion waits for the event loop.
        dialog->deleteLater();
    });
    dialog->openForTyping();
}

void DatabasePage::openDeleteConfirm(const QString& playerId) {
    const DbPlayer* player = m_context.database->findDbPlayer(playerId);
    // The player may already be gone, and only one confirmation is open at a time.
    if (player == nullptr || m_deleteConfirm) {
        return;
    }
    const TextLookup& texts = *m_context.texts;
    m_deleteConfirm = new DeleteRecordConfirm(this, texts, texts.text(u"database.deletePlayer"), playerId,
                                              player->name, texts.text(u"database.deleteConfirm"));
    DeleteRecordConfirm* confirm = m_deleteConfirm;
    connect(confirm, &DeleteRecordConfirm::deleteConfirmed, this, [this](const QString& id) {
        // The card follows the store and goes back to the list by itself when it showed this player. A
        // refusal (the file not read yet) is logged by the store.
        (void)m_context.database->removeDbPlayer(id);
    });
    // Closes in the same order as the add dialog: clear the mark, hide, then delete later.
    connect(confirm, &Modal::closeRequested, this, [this, confirm] {
        m_deleteConfirm.clear();
        confirm->hide();
        confirm->deleteLater();
    });
    confirm->open();
    confirm->deleteButton()->setFocus(Qt::OtherFocusReason);
}
