#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>

#include "ui/club/views/DeleteRecordConfirm.h"
#include "ui/core/AppContext.h"
#include "ui/game/records/Player.h"

class ActionMessage;
class Button;
class FinancialSummaryCard;
class PayoutTableCard;
class QHBoxLayout;
class QScrollArea;
class SessionNotesCard;
class SessionResultsCard;
class SessionStaffCard;
class SessionTitleCard;
class SettlementPanel;
struct Session;

// One finished game of the history: its head, where the settlement stands, the pool and the payouts, every
// player's result with the settlement toggles, the staff of the game, the notes, exporting it as a workbook
// and deleting it. It always shows the game as it now stands in the store, and says sessionGone() when the
// game is no longer there.
class SessionView final : public QFrame {
    Q_OBJECT

public:
    // Asks the operator where to save a file, proposing `proposedPath`; an empty answer means cancelled.
    using SaveFileChooser =
        std::function<QString(QWidget* parent, const QString& title, const QString& proposedPath)>;

    explicit SessionView(const AppContext& context, QWidget* parent = nullptr);

    // Shows the game with that id (an unknown id says sessionGone()).
    void showSession(const QString& sessionId);
    const QString& sessionId() const { return m_sessionId; }

    // Marks how a player settled, as pressing the toggle does: the pressed method, or none when it was lit.
    void pressPayment(const QString& playerId, PaymentMethod pressed);
    // Hands the typed notes to the store, if they changed; leaving the game does it too.
    void commitNotes();

    // What the export button does: asks where to save the game's workbook (proposed in the Downloads folder
    // under its own name) and writes it there, saying in the window how it went.
    void exportWorkbook();
    // The native save dialog unless a test gives another chooser.
    void setSaveFileChooser(SaveFileChooser chooser) { m_chooseSaveFile = std::move(chooser); }

    void openDeleteConfirm();
    DeleteRecordConfirm* deleteConfirm() const { return m_deleteConfirm; }

    QScrollArea* scrollArea() const { return m_scroll; }
    Button* backButton() const { return m_back; }
    // The row beside Back where the game's actions go (the workbook export).
    QHBoxLayout* actionRow() const { return m_actions; }
    Button* exportButton() const { return m_export; }
    ActionMessage* exportMessage() const { return m_exportMessage; }
    SessionTitleCard* titleCard() const { return m_title; }
    SettlementPanel* settlement() const { return m_settlement; }
    FinancialSummaryCard* financialSummary() const { return m_summary; }
    PayoutTableCard* payoutTable() const { return m_payouts; }
    SessionResultsCard* results() const { return m_results; }
    SessionStaffCard* staffCard() const { return m_staff; }
    SessionNotesCard* notesCard() const { return m_notes; }
    Button* deleteButton() const { return m_delete; }

Q_SIGNALS:
    void backRequested();
    // The game shown was deleted.
    void sessionGone();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildTopRow(QWidget* parent);
    void refresh();
    void showCards(const Session& session);

    const AppContext& m_context;
    QString m_sessionId;
    QScrollArea* m_scroll = nullptr;
    Button* m_back = nullptr;
    QHBoxLayout* m_actions = nullptr;
    Button* m_export = nullptr;
    ActionMessage* m_exportMessage = nullptr;
    SaveFileChooser m_chooseSaveFile;
    SessionTitleCard* m_title = nullptr;
    SettlementPanel* m_settlement = nullptr;
    FinancialSummaryCard* m_summary = nullptr;
    PayoutTableCard* m_payouts = nullptr;
    SessionResultsCard* m_results = nullptr;
    SessionStaffCard* m_staff = nullptr;
    SessionNotesCard* m_notes = nullptr;
    Button* m_delete = nullptr;
    QPointer<DeleteRecordConfirm> m_deleteConfirm;
};
