/*
 * Lets the operator settle the remaining places, then passes them with the ticked newcomers to
 * GameFinisher. The dialog keeps the current assignment, the number of active entries it was made
 * for and a flag for an attempt it has started; the rest is read from the stores by refresh(),
 * which their change signals call. A pressed place updates the assignment, then the places, the
 * checklist and the buttons. startFinish begins an attempt, and one of the finisher's signals ends
 * it, either as gameFinished() or as a message under the buttons.
 */
#include "ui/finish/views/FinishGameDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "src/base/Clock.h"
#include "ui/club/StaffStore.h"
#include "ui/core/Format.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/DialogButtons.h"
#include "ui/core/views/Theme.h"
#include "ui/finish/FinishChecklist.h"
#include "ui/finish/FinishSummary.h"
#include "ui/finish/GameFinisher.h"
#include "ui/finish/views/FinishChecklistSection.h"
#include "ui/finish/views/FinishDatabaseSection.h"
#include "ui/finish/views/FinishPlacesSection.h"
#include "ui/finish/views/FinishStaffSection.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"

namespace {
// The times move by the minute; a few seconds late is fine, a minute late looks stuck.
constexpr int kStaffRefreshMs = 5'000;
}  // namespace

FinishGameDialog::FinishGameDialog(QWidget* anchor, const AppContext& context)
    : Modal(anchor, context.texts->text(u"history.finishDialogTitle")), m_context(context) {
    setObjectName(QStringLiteral("finishGameDialog"));
    setMaxPanelWidth(kPanelWidth);
    const TextLookup& texts = *context.texts;

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(buildSummary());
    m_checklist = new FinishChecklistSection(texts, content);
    column->addWidget(m_checklist);

    m_places = new FinishPlacesSection(texts, content);
    column->addWidget(m_places);
    m_shortage = new QLabel(texts.text(u"history.notEnoughPlaces"), content);
    m_shortage->setObjectName(QStringLiteral("finishPlacesShortage"));
    m_shortage->setWordWrap(true);
    column->addWidget(m_shortage);

    m_database = new FinishDatabaseSection(texts, content);
    column->addWidget(m_database);

    m_staff = new FinishStaffSection(texts, content);
    column->addWidget(m_staff);

    const DialogButtons buttons =
        addDialogButtons(column, content, texts, texts.text(u"history.finishAndSave"));
    m_cancel = buttons.cancel;
    m_finish = buttons.confirm;
    m_finish->setObjectName(QStringLiteral("finishAndSaveButton"));
    m_failure = new QLabel(content);
    m_failure->setObjectName(QStringLiteral("finishFailure"));
    m_failure->setWordWrap(true);
    m_failure->hide();
    column->addWidget(m_failure);
    content->ensurePolished();
    setContent(content);

    // The assignment and the count come from the same roster, so the refresh() that ends the
    // constructor sees no change. Later a differing count tells it that the assignment is out of
    // date.
    m_assignment = initialAssignment(context.players->state().players);
    m_activeCount = static_cast<int>(activeEntries(context.players->state().players).size());

    connect(m_cancel, &Button::clicked, this, &Modal::closeRequested);
    connect(m_finish, &Button::clicked, this, &FinishGameDialog::startFinish);
    connect(m_places, &FinishPlacesSection::placePressed, this, &FinishGameDialog::onPlacePressed);
    connect(m_checklist, &FinishChecklistSection::awardRestPressed, this,
            &FinishGameDialog::awardRestToWinner);
    connect(context.players, &PlayersStore::changed, this, &FinishGameDialog::refresh);
    connect(context.tournament, &TournamentStore::changed, this, &FinishGameDialog::refresh);
    connect(context.timer, &TimerStore::changed, this, &FinishGameDialog::refresh);
    connect(context.staff, &StaffStore::changed, this, &FinishGameDialog::refreshStaff);
    // The context may come without a finisher. The dialog then still shows everything, isBusy() is
    // false and startFinish returns without doing anything.
    if (GameFinisher* finisher = context.finisher) {
        connect(finisher, &GameFinisher::busyChanged, this, &FinishGameDialog::refreshButtons);
        connect(finisher, &GameFinisher::finished, this, [this] {
            // The finisher's outcome counts only for an attempt started from this dialog. Each of
            // the three handlers lowers the flag before it acts, so one attempt gets one answer.
            if (m_awaitingFinish) {
                m_awaitingFinish = false;
                Q_EMIT gameFinished();
            }
        });
        connect(finisher, &GameFinisher::failed, this, [this](const QString& reason) {
            if (m_awaitingFinish) {
                m_awaitingFinish = false;
                showFailure(m_context.texts->text(u"history.finishSaveFailed").arg(reason));
            }
        });
        connect(finisher, &GameFinisher::incomplete, this, [this](const QString& reason) {
            if (m_awaitingFinish) {
                m_awaitingFinish = false;
                showFailure(m_context.texts->text(u"history.finishIncomplete").arg(reason));
            }
        });
    }
    // The staff lines are computed from the current time, which moves on without any store
    // changing, so the store signals alone would leave them standing still.
    m_staffTicker.setInterval(kStaffRefreshMs);
    connect(&m_staffTicker, &QTimer::timeout, this, &FinishGameDialog::refreshStaff);
    m_staffTicker.start();
    refresh();
}

// Reports the finisher's state, not m_awaitingFinish, so the dialog is also locked while the
// finisher is busy with work begun elsewhere.
bool FinishGameDialog::isBusy() const {
    return m_context.finisher != nullptr && m_context.finisher->isBusy();
}

// Builds the captions and leaves the figures empty; refresh() fills them in. The box has no parent
// here and gets one when the constructor adds it to the content's layout.
QWidget* FinishGameDialog::buildSummary() {
    const TextLookup& texts = *m_context.texts;
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("finishSummary"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto* heading = new QLabel(texts.text(u"history.finishDialogSummary"), box);
    heading->setObjectName(QStringLiteral("finishSectionHeading"));
    column->addWidget(heading);
    // Side by side, figure under caption: the dialog has much else to show above the buttons.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    // The captions must stand in the order of SummaryFigure, because the same index picks the
    // caption, the value label and the grid column. PoolFigure is 1, for example, so its caption
    // is the second one.
    const char16_t* const labels[SummaryFigureCount] = {u"history.players", u"history.pool",
                                                        u"history.duration", u"history.totalRebuys",
                                                        u"history.totalAddons"};
    for (int figure = 0; figure < SummaryFigureCount; ++figure) {
        auto* label = new QLabel(texts.text(QStringView(labels[figure])), box);
        label->setObjectName(QStringLiteral("finishSummaryLabel"));
        m_summaryValues[figure] = new QLabel(box);
        m_summaryValues[figure]->setObjectName(QStringLiteral("finishSummaryValue"));
        grid->addWidget(label, 0, figure);
        grid->addWidget(m_summaryValues[figure], 1, figure);
        grid->setColumnStretch(figure, 1);
    }
    setStyleProperty(m_summaryValues[PoolFigure], "tone", QStringLiteral("gold"));
    column->addLayout(grid);
    return box;
}

QWidget* FinishGameDialog::prizesWarning() const {
    return m_checklist->line(FinishWarningKind::PayoutsNotFinalized);
}

// The order matters: the assignment is renewed first if the roster calls for it, because the
// places, the checklist and the buttons below are all worked out from it.
void FinishGameDialog::refresh() {
    const Players& players = m_context.players->state().players;
    const TournamentState& tournament = m_context.tournament->state();
    const FinishSummary summary = summarizeFinish(tournament.config, players, tournament.payoutStructure,
                                                  tournament.payoutFinalization, m_context.timer->state());
    m_summaryValues[PlayersFigure]->setText(QString::number(summary.players));
    m_summaryValues[PoolFigure]->setText(formatMoney(summary.grossPool, tournament.config.currency));
    m_summaryValues[DurationFigure]->setText(formatCountdown(static_cast<double>(summary.durationMs)));
    m_summaryValues[RebuysFigure]->setText(QString::number(summary.totalRebuys));
    m_summaryValues[AddonsFigure]->setText(QString::number(summary.totalAddons));

    // A place chosen for a roster that has since gained or lost a player is no longer a sound choice.
    const int activeCount = static_cast<int>(activeEntries(players).size());
    // Going from 3 active entries to 4 throws away the operator's choices and starts again from
    // initialAssignment. A change that leaves the number alone, such as a new name, keeps them.
    if (activeCount != m_activeCount) {
        m_activeCount = activeCount;
        m_assignment = initialAssignment(players);
    }
    m_places->setVisible(activeCount > 0);
    m_places->showAssignment(players, m_assignment);
    // With 3 entries still active and only 2 places on offer, the note about too few places
    // appears.
    m_shortage->setVisible(static_cast<int>(offeredPlaces(players).size()) < activeCount);
    m_database->showEntries(players);
    refreshChecklist();
    refreshStaff();
    refreshButtons();
}

// Takes the assignment as well as the stores, which is why a pressed place has to refresh the
// checklist too.
void FinishGameDialog::refreshChecklist() {
    const TournamentState& tournament = m_context.tournament->state();
    m_checklist->showWarnings(
        finishChecklist(tournament.config, m_context.players->state().players, tournament.payoutStructure,
                        tournament.payoutFinalization, m_assignment),
        tournament.config.currency);
}

// The bounties nobody collected go to the winner: the finish then records them as the winner's.
void FinishGameDialog::awardRestToWinner() {
    const Players& players = m_context.players->state().players;
    const TournamentState& tournament = m_context.tournament->state();
    // The checklist is worked out again at the press, so the winner and the number of bounties
    // match the present stores and assignment and not what was last drawn.
    for (const FinishWarning& warning :
         finishChecklist(tournament.config, players, tournament.payoutStructure,
                         tournament.payoutFinalization, m_assignment)) {
        // Without a winner the list of players is empty and front() must not be called, so nothing
        // is awarded.
        if (warning.kind == FinishWarningKind::BountiesUnawarded && !warning.players.empty()) {
            m_context.players->addBountyWins(warning.players.front().id, warning.bounties);
            return;
        }
    }
}

// The whole section is hidden when nobody is on game. Runs on a staff change, on each tick of the
// timer and as part of refresh().
void FinishGameDialog::refreshStaff() {
    const StaffState& staff = m_context.staff->state();
    const std::vector<StaffOnGameLine> lines =
        staffOnGame(staff.staff, staff.shifts, m_context.clock->nowMs());
    m_staff->setVisible(!lines.empty());
    m_staff->showLines(lines);
}

// The one place that decides what can be pressed. It must run after any change to the assignment,
// the roster or the finisher's busy state. Finish needs a complete assignment and an idle
// finisher; the other controls here depend only on the finisher being idle.
void FinishGameDialog::refreshButtons() {
    const bool busy = isBusy();
    const bool complete = isAssignmentComplete(m_assignment, m_context.players->state().players);
    m_finish->setEnabled(complete && !busy);
    m_finish->setText(m_context.texts->text(busy ? u"history.finishSaving" : u"history.finishAndSave"));
    m_cancel->setEnabled(!busy);
    closeButton()->setEnabled(!busy);
    m_places->setEnabled(!busy);
    m_checklist->setEnabled(!busy);
    m_database->setEnabled(!busy);
}

void FinishGameDialog::onPlacePressed(const QString& entryId, int place) {
    // The helper returns a new assignment, which is then shown in full, so that any other entry it
    // changed is redrawn too. The summary, newcomers and staff do not depend on the assignment and
    // are left alone.
    m_assignment = ::pressPlace(m_assignment, entryId, place);
    m_places->showAssignment(m_context.players->state().players, m_assignment);
    refreshChecklist();
    refreshButtons();
}

void FinishGameDialog::startFinish() {
    GameFinisher* finisher = m_context.finisher;
    // Tests again what enables the button, so that a call by any other route cannot start a second
    // attempt or one with places still open.
    if (finisher == nullptr || isBusy() ||
        !isAssignmentComplete(m_assignment, m_context.players->state().players)) {
        return;
    }
    if (!finisher->recordsReady()) {
        showFailure(m_context.texts->text(u"history.finishNotReady"));
        return;
    }
    m_failure->hide();
    // Raised before the call, because the handlers ignore an outcome while the flag is down, and
    // the finisher might report one before finish() returns.
    m_awaitingFinish = true;
    // False is taken to mean that no attempt began, so the flag is lowered again. Left up, it
    // would make the dialog claim the outcome of some later run as its own.
    if (!finisher->finish(m_assignment, m_database->tickedEntries())) {
        m_awaitingFinish = false;
        showFailure(m_context.texts->text(u"history.finishNotReady"));
    }
    refreshButtons();
}

void FinishGameDialog::showFailure(const QString& text) {
    m_failure->setText(text);
    m_failure->show();
    // Sets the buttons by the finisher's state at this moment, so that the operator can press
    // again as soon as it is idle.
    refreshButtons();
    // On a small window the panel scrolls: the line must come into view, it is the answer to the press.
    QTimer::singleShot(0, this, [this] {
        // Runs from the event loop and not at once, giving the layout a chance to make room for
        // the label just shown. If the dialog has no scroll area, nothing needs to be moved.
        if (auto* scroll = findChild<QScrollArea*>()) {
            scroll->ensureWidgetVisible(m_failure);
        }
    });
}
