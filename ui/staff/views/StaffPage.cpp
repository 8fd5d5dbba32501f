#include "ui/staff/views/StaffPage.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/club/StaffStore.h"
#include "ui/club/views/DeleteRecordConfirm.h"
#include "ui/core/views/Button.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/staff/StaffForm.h"
#include "ui/staff/views/EndShiftDialog.h"
#include "ui/staff/views/StaffCard.h"
#include "ui/staff/views/StaffDirectory.h"
#include "ui/staff/views/StaffFormDialog.h"

namespace {
// Modals are deleted later: the click that closes one is still being delivered inside it.
template <typename Dialog>
void closeAndDelete(QPointer<Dialog>& slot, Dialog* dialog) {
    slot.clear();
    dialog->hide();
    dialog->deleteLater();
}
}  // namespace

StaffPage::StaffPage(const AppContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("staffPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_directory = new StaffDirectory(context, m_stack);
    m_card = new StaffCard(context, m_stack);
    m_stack->addWidget(m_directory);
    m_stack->addWidget(m_card);

    m_redraw.setInterval(kRedrawIntervalMs);
    connect(&m_redraw, &QTimer::timeout, this, &StaffPage::redraw);
    connect(context.staff, &StaffStore::changed, this, &StaffPage::updateRedrawTimer);

    connect(m_directory, &StaffDirectory::addRequested, this, &StaffPage::openAddDialog);
    connect(m_directory, &StaffDirectory::openRequested, this, &StaffPage::openCard);
    connect(m_directory, &StaffDirectory::startShiftRequested, this, &StaffPage::startShift);
    connect(m_directory, &StaffDirectory::endShiftRequested, this, &StaffPage::openEndShiftDialog);
    connect(m_directory, &StaffDirectory::deleteRequested, this, &StaffPage::openDeleteConfirm);
    connect(m_card, &StaffCard::backRequested, this, &StaffPage::showDirectory);
    connect(m_card, &StaffCard::deleteRequested, this, &StaffPage::openDeleteConfirm);
    connect(m_card, &StaffCard::memberGone, this, [this] {
        if (isShowingCard()) {
            showDirectory();
        }
    });
}

bool StaffPage::isShowingCard() const {
    return m_stack->currentWidget() == m_card;
}

void StaffPage::openCard(const QString& staffId) {
    if (m_context.staff->findStaff(staffId) == nullptr) {
        return;
    }
    m_card->showMember(staffId);
    m_stack->setCurrentWidget(m_card);
    // The keyboard lands on the card itself: arrows scroll it, Tab reaches its buttons, Escape leads back.
    m_card->scrollArea()->setFocus(Qt::OtherFocusReason);
}

void StaffPage::showDirectory() {
    m_stack->setCurrentWidget(m_directory);
    m_directory->refresh();
}

QString StaffPage::stillLoadingText() const {
    return m_context.texts->text(u"staff.stillLoading");
}

void StaffPage::openAddDialog() {
    if (m_addDialog) {
        return;
    }
    m_addDialog = new StaffFormDialog(this, *m_context.texts, StaffFormDialog::Purpose::Add);
    StaffFormDialog* dialog = m_addDialog;
    connect(dialog, &StaffFormDialog::submitted, this, [this, dialog](const StaffFormValues& typed) {
        const Result<StaffMember, RecordChangeError> added =
            m_context.staff->addStaff(typed.name.trimmed(), typed.role, typed.phone.trimmed(),
                                      typed.paymentType, typedRate(typed), typed.notes.trimmed());
        if (!added) {
            // Refused by the store (its file has not been read yet): keep what was typed.
            dialog->showError(stillLoadingText());
            return;
        }
        Q_EMIT dialog->closeRequested();
    });
    connect(dialog, &Modal::closeRequested, this, [this, dialog] { closeAndDelete(m_addDialog, dialog); });
    dialog->openForTyping();
}

void StaffPage::startShift(const QString& staffId) {
    // Start is offered only to members the list shows; a refusal leaves them off shift, as the list shows.
    (void)m_context.staff->startShift(staffId, m_context.tournament->state().config.name);
}

void StaffPage::openEndShiftDialog(const QString& shiftId) {
    const Shift* shift = m_context.staff->findShift(shiftId);
    if (m_endShiftDialog || shift == nullptr || !shift->isOpen()) {
        return;
    }
    const StaffMember* member = m_context.staff->findStaff(shift->staffId);
    if (member == nullptr) {
        return;
    }
    m_endShiftDialog = new EndShiftDialog(this, *m_context.texts, *m_context.clock, *member, *shift);
    EndShiftDialog* dialog = m_endShiftDialog;
    connect(dialog, &EndShiftDialog::endConfirmed, this,
            [this](const QString& id, std::optional<double> hours) {
                // The dialog refuses bad hours itself, and the store logs a closed shift or an unread
                // file; a shift removed meanwhile is refused unlogged and is gone from the list.
                (void)m_context.staff->endShift(id, hours);
            });
    connect(dialog, &Modal::closeRequested, this,
            [this, dialog] { closeAndDelete(m_endShiftDialog, dialog); });
    dialog->open();
    dialog->endButton()->setFocus(Qt::OtherFocusReason);
}

void StaffPage::openDeleteConfirm(const QString& staffId) {
    const StaffMember* member = m_context.staff->findStaff(staffId);
    if (member == nullptr || m_deleteConfirm) {
        return;
    }
    const TextLookup& texts = *m_context.texts;
    m_deleteConfirm = new DeleteRecordConfirm(this, texts, texts.text(u"staff.deleteStaff"), staffId,
                                              member->name, texts.text(u"staff.deleteConfirm"));
    DeleteRecordConfirm* confirm = m_deleteConfirm;
    connect(confirm, &DeleteRecordConfirm::deleteConfirmed, this, [this](const QString& id) {
        // The card follows the store and goes back to the list by itself when it showed this member. A
        // refusal (the file not read yet) is logged by the store.
        (void)m_context.staff->removeStaff(id);
    });
    connect(confirm, &Modal::closeRequested, this,
            [this, confirm] { closeAndDelete(m_deleteConfirm, confirm); });
    confirm->open();
    confirm->cancelButton()->setFocus(Qt::OtherFocusReason);
}

void StaffPage::redraw() {
    if (isShowingCard()) {
        m_card->refresh();
    } else {
        m_directory->refresh();
    }
    if (m_endShiftDialog) {
        m_endShiftDialog->refresh();
    }
}

void StaffPage::updateRedrawTimer() {
    const bool needed = isVisible() && !m_context.staff->getActiveShifts().empty();
    if (needed && !m_redraw.isActive()) {
        m_redraw.start();
    } else if (!needed) {
        m_redraw.stop();
    }
}

void StaffPage::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    updateRedrawTimer();
}

void StaffPage::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    updateRedrawTimer();
}
