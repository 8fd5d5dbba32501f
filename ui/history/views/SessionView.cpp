#include "ui/history/views/SessionView.h"

#include <QAction>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "src/host/ExportTarget.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/SessionFigures.h"
#include "ui/core/views/ActionMessage.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/ScrollingColumn.h"
#include "ui/game/SettingsStore.h"
#include "ui/history/views/FinancialSummaryCard.h"
#include "ui/history/views/PayoutTableCard.h"
#include "ui/history/views/SessionNotesCard.h"
#include "ui/history/views/SessionResultsCard.h"
#include "ui/history/views/SessionStaffCard.h"
#include "ui/history/views/SessionTitleCard.h"
#include "ui/i18n/TextLookup.h"
#include "ui/staff/views/SettlementPanel.h"
#include "ui/workbook/SessionWorkbook.h"

namespace {
constexpr int kMaxColumnWidth = 1100;
constexpr int kExportDoneShownMs = 8000;

QString chooseWithNativeDialog(QWidget* parent, const QString& title, const QString& proposedPath) {
    return QFileDialog::getSaveFileName(parent, title, proposedPath, QStringLiteral("Excel (*.xlsx)"));
}
}  // namespace

SessionView::SessionView(const AppContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("sessionView"));
    const ScrollingColumn scrolling =
        addScrollingCentredColumn(this, QStringLiteral("session"), kMaxColumnWidth, QMargins(28, 20, 28, 32));
    m_scroll = scrolling.scroll;
    QVBoxLayout* column = scrolling.column;
    column->setSpacing(16);
    QWidget* box = column->parentWidget();
    const TextLookup& texts = *context.texts;

    column->addWidget(buildTopRow(box));
    m_title = new SessionTitleCard(texts, box);
    column->addWidget(m_title);
    m_settlement = new SettlementPanel(texts, box);
    column->addWidget(m_settlement);
    auto* money = new QHBoxLayout;
    money->setSpacing(16);
    m_summary = new FinancialSummaryCard(texts, box);
    m_payouts = new PayoutTableCard(texts, box);
    money->addWidget(m_summary, 1);
    money->addWidget(m_payouts, 1);
    column->addLayout(money);
    m_results = new SessionResultsCard(texts, box);
    column->addWidget(m_results);
    m_staff = new SessionStaffCard(texts, box);
    column->addWidget(m_staff);
    m_notes = new SessionNotesCard(texts, box);
    column->addWidget(m_notes);
    m_delete =
        new Button(texts.text(u"history.deleteSession"), Button::Variant::Danger, Button::Size::Medium, box);
    m_delete->setObjectName(QStringLiteral("deleteSessionButton"));
    m_delete->setIconName(QStringLiteral("trash"));
    column->addWidget(m_delete, 0, Qt::AlignLeft);
    column->addStretch(1);

    // Escape leads back as the button does (an open dialog takes Escape for itself first).
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(escape);
    connect(escape, &QAction::triggered, this, &SessionView::backRequested);
    connect(m_back, &Button::clicked, this, [this] {
        commitNotes();
        Q_EMIT backRequested();
    });
    connect(m_delete, &Button::clicked, this, &SessionView::openDeleteConfirm);
    connect(m_export, &Button::clicked, this, &SessionView::exportWorkbook);
    connect(m_results, &SessionResultsCard::paymentPressed, this, &SessionView::pressPayment);
    connect(m_notes, &SessionNotesCard::notesEdited, this, [this](const QString& notes) {
        // A refusal (the file not read yet, or a finished game being written) is logged by the store.
        (void)m_context.history->updateNotes(m_sessionId, notes);
    });
    connect(context.history, &HistoryStore::changed, this, &SessionView::refresh);
}

QWidget* SessionView::buildTopRow(QWidget* parent) {
    auto* top = new QWidget(parent);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_back =
        new Button(m_context.texts->text(u"history.back"), Button::Variant::Ghost, Button::Size::Small, top);
    m_back->setObjectName(QStringLiteral("sessionBackButton"));
    m_back->setIconName(QStringLiteral("chevron-left"));
    row->addWidget(m_back);
    row->addStretch(1);
    m_actions = new QHBoxLayout;
    m_actions->setSpacing(10);
    // How the last export went stands just before the button that started it.
    m_exportMessage = new ActionMessage(*m_context.texts, top);
    m_exportMessage->setObjectName(QStringLiteral("sessionExportMessage"));
    m_actions->addWidget(m_exportMessage);
    m_export = new Button(m_context.texts->text(u"history.exportExcel"), Button::Variant::Secondary,
                          Button::Size::Small, top);
    m_export->setObjectName(QStringLiteral("sessionExportButton"));
    m_export->setIconName(QStringLiteral("download"));
    m_actions->addWidget(m_export);
    row->addLayout(m_actions);
    m_chooseSaveFile = &chooseWithNativeDialog;
    return top;
}

void SessionView::showSession(const QString& sessionId) {
    const Session* session = m_context.history->findSession(sessionId);
    if (session == nullptr) {
        m_sessionId.clear();
        Q_EMIT sessionGone();
        return;
    }
    if (sessionId != m_sessionId) {
        m_scroll->verticalScrollBar()->setValue(0);
        m_exportMessage->clear();
    }
    m_sessionId = sessionId;
    m_notes->openNotes(session->notes);
    showCards(*session);
}

void SessionView::refresh() {
    if (m_sessionId.isEmpty()) {
        return;
    }
    const Session* session = m_context.history->findSession(m_sessionId);
    if (session == nullptr) {
        if (m_deleteConfirm) {
            Q_EMIT m_deleteConfirm->closeRequested();
        }
        m_sessionId.clear();
        Q_EMIT sessionGone();
        return;
    }
    // What is being typed stays as it is; only the stored notes it is compared with follow the store.
    m_notes->setStoredNotes(session->notes);
    showCards(*session);
}

void SessionView::showCards(const Session& session) {
    m_title->showSession(session);
    m_settlement->showSession(session);
    m_summary->showSession(session);
    m_payouts->showSession(session);
    m_payouts->setVisible(!session.finalPayouts.empty());
    m_results->showSession(session);
    m_staff->showSession(session);
    m_staff->setVisible(!session.staffRecords.empty());
}

void SessionView::pressPayment(const QString& playerId, PaymentMethod pressed) {
    const Session* session = m_context.history->findSession(m_sessionId);
    if (session == nullptr) {
        return;
    }
    const auto entry =
        std::find_if(session->players.begin(), session->players.end(),
                     [&](const SessionPlayer& player) { return player.player.id == playerId; });
    if (entry == session->players.end()) {
        return;
    }
    // A refusal (the file not read yet, or a finished game being written) is logged by the store.
    (void)m_context.history->setPlayerPayment(m_sessionId, playerId,
                                              toggledPaymentMethod(entry->player.paymentMethod, pressed));
}

void SessionView::commitNotes() {
    if (!m_sessionId.isEmpty()) {
        m_notes->commit();
    }
}

void SessionView::hideEvent(QHideEvent* event) {
    commitNotes();
    QFrame::hideEvent(event);
}

void SessionView::exportWorkbook() {
    const TextLookup& texts = *m_context.texts;
    // Without a Downloads folder the dialog would open wherever the program was started from.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    const Session* shown = m_context.history->findSession(m_sessionId);
    if (shown == nullptr) {
        return;
    }
    const QString proposed = QDir(folder).filePath(sessionWorkbookFileName(*shown));
    QString path = m_chooseSaveFile(this, texts.text(u"history.exportExcel"), proposed);
    if (path.isEmpty()) {
        return;
    }
    // A name typed without an extension still has to open in a spreadsheet program.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".xlsx");
    }
    // The dialog may have run the event loop for a while: the newest version of the game is the one written,
    // with the payments marked meanwhile, and a game deleted meanwhile is not written at all.
    const Session* session = m_context.history->findSession(m_sessionId);
    if (session == nullptr) {
        return;
    }
    // The dialog has asked before replacing a file; the data folder's files are never replaced.
    const Result<QString> target = workbookExportTarget(path, true);
    const Result<bool> written = target ? exportSessionWorkbook(*session, m_context.settings->state(), texts,
                                                                target.value(), m_context.renderWorkbook)
                                        : Result<bool>::fail(target.error());
    if (!written) {
        qWarning().noquote()
            << QStringLiteral("Failed to export the workbook to %1: %2").arg(path, written.error());
        m_exportMessage->showMessage(
            ActionMessage::Tone::Error,
            texts.text(u"history.exportFailed").arg(QDir::toNativeSeparators(path), written.error()));
        return;
    }
    const QString done = texts.text(u"history.exportDone").arg(QFileInfo(path).fileName());
    m_exportMessage->showMessage(ActionMessage::Tone::Success, done);
    // A confirmation needs no closing: it goes by itself unless something else has been said since.
    QTimer::singleShot(kExportDoneShownMs, m_exportMessage, [message = m_exportMessage, done] {
        if (message->tone() == ActionMessage::Tone::Success && message->text() == done) {
            message->clear();
        }
    });
}

void SessionView::openDeleteConfirm() {
    const Session* session = m_context.history->findSession(m_sessionId);
    if (session == nullptr || m_deleteConfirm) {
        return;
    }
    const TextLookup& texts = *m_context.texts;
    m_deleteConfirm = new DeleteRecordConfirm(this, texts, texts.text(u"history.deleteSession"), m_sessionId,
                                              texts.text(u"history.deleteConfirm"),
                                              session->config.name + QStringLiteral(" · ") + session->date);
    DeleteRecordConfirm* confirm = m_deleteConfirm;
    connect(confirm, &DeleteRecordConfirm::deleteConfirmed, this, [this](const QString& id) {
        // The view follows the store and says sessionGone() by itself. A refusal (the file not read yet,
        // or a finished game being written) is logged by the store.
        (void)m_context.history->deleteSession(id);
    });
    connect(confirm, &Modal::closeRequested, this, [this, confirm] {
        m_deleteConfirm.clear();
        confirm->hide();
        confirm->deleteLater();
    });
    confirm->open();
    confirm->cancelButton()->setFocus(Qt::OtherFocusReason);
}
