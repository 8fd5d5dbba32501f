/*
 * Finishes a game in two stages joined by a Session. finish() reads the players, tournament, timer
 * and staff stores, builds the Session from them and hands it to the history store; the callback
 * then either reports the error or runs completeFinish(). recoverInterruptedFinish() enters at the
 * second stage with a Session taken from the history. m_busy covers the wait between the stages
 * and keeps both entry points from starting meanwhile.
 */
#include "ui/records/GameFinisher.h"

#include <QDebug>
#include <QPointer>
#include <QSet>
#include <utility>

#include "ui/clock/TimerStore.h"
#include "ui/core/Clock.h"
#include "ui/core/Ids.h"
#include "ui/core/TournamentStore.h"
#include "ui/players/PlayersStore.h"
#include "ui/records/DatabaseStore.h"
#include "ui/records/HistoryStore.h"
#include "ui/records/SessionBuilding.h"
#include "ui/records/StaffStore.h"

namespace {

// The roster is the session's own players: same entries, by their ids (new for every registration).
bool isRosterOf(const Session& session, const Players& roster) {
    // Without the empty check an empty roster would match a recorded session that has no players,
    // since all_of is true for an empty range. Equal sizes make the one-way id test below enough:
    // a roster of a and b does not match a session of a, b and c.
    if (roster.empty() || session.players.size() != roster.size()) {
        return false;
    }
    QSet<QString> ids;
    for (const SessionPlayer& player : session.players) {
        ids.insert(player.player.id);
    }
    return std::all_of(roster.begin(), roster.end(), [&](const Player& p) { return ids.contains(p.id); });
}

}  // namespace

GameFinisher::GameFinisher(Stores stores, const Clock& clock, QObject* parent)
    : QObject(parent), m_stores(stores), m_clock(clock) {}

bool GameFinisher::recordsReady() const {
    return m_stores.history.isLoaded() && m_stores.staff.isLoaded() && m_stores.database.isLoaded();
}

bool GameFinisher::finish(const PlaceAssignment& assignment) {
    const Players& players = m_stores.players.state().players;
    if (m_busy || !recordsReady() || !isAssignmentComplete(assignment, players)) {
        return false;
    }
    // One reading of the clock serves the roster, the shifts, the staff records and the session,
    // so their times cannot differ by the moments between the steps.
    const qint64 now = m_clock.nowMs();
    const TournamentState& tournament = m_stores.tournament.state();
    const TimerState& timer = m_stores.timer.state();

    FinishedGame game;
    game.roster = finishedRoster(players, assignment, now);
    game.config = tournament.config;
    game.levels = tournament.levels;
    game.payoutStructure = tournament.payoutStructure;
    // Works on game.roster, which must already be filled in with the finished places.
    game.payouts = chosenPayouts(tournament.config, game.roster, tournament.payoutStructure,
                                 tournament.payoutFinalization);
    game.currentLevelIndex = timer.currentLevelIndex;
    game.totalElapsedMs = timer.totalElapsedMs;
    game.tournamentStartedAt = timer.tournamentStartedAt;
    // Worked out now, applied once the game is written: the records and the staff file then agree.
    const std::vector<Shift> open = m_stores.staff.getActiveShifts();
    const std::vector<Shift> closed = m_stores.staff.openShiftsClosedAt(now);
    // Entries are paired by index, so both lists must hold the same shifts in the same order.
    for (std::size_t i = 0; i < open.size(); ++i) {
        game.staffRecords.push_back(staffRecordOf(open[i], &closed[i], m_stores.staff.state().staff, now));
    }
    Session session = buildSession(game, now, newId());

    // Set before the call: an answer that arrived during it would clear the flag, and setting it
    // afterwards would leave the finisher busy for good.
    setBusy(true);
    QPointer<GameFinisher> self(this);
    // The callback keeps its own copy of the session, because the local one is gone when a later
    // answer comes. The QPointer turns null if the finisher is destroyed during the wait.
    const bool started = m_stores.history.addSessionSaved(session, [self, session](const Result<Json>& answer) {
        if (!self) {
            return;
        }
        // Cleared before either signal goes out, so a slot connected to failed() can call finish()
        // again at once.
        self->setBusy(false);
        if (!answer.isOk()) {
            Q_EMIT self->failed(answer.error());
            return;
        }
        self->completeFinish(session);
        Q_EMIT self->finished();
    });
    if (!started) {
        setBusy(false);
    }
    return started;
}

bool GameFinisher::recoverInterruptedFinish() {
    if (m_busy || !recordsReady()) {
        return false;
    }
    const Players& roster = m_stores.players.state().players;
    for (const Session& session : m_stores.history.state().sessions) {
        if (isRosterOf(session, roster)) {
            qWarning().noquote() << QStringLiteral(
                                        "The game \"%1\" was recorded before the application stopped; "
                                        "completing its finish")
                                        .arg(session.config.name);
            const Session recorded = session;  // the steps below change the stores it lives in
            completeFinish(recorded);
            return true;
        }
    }
    return false;
}

void GameFinisher::completeFinish(const Session& session) {
    m_stores.staff.closeRecordedShifts(session.staffRecords);

    std::vector<std::pair<QString, GameRecord>> records;
    for (const SessionPlayer& player : session.players) {
        // A player without a dbPlayerId has no entry to attach a record to and stays in the
        // session alone.
        if (player.player.dbPlayerId) {
            records.emplace_back(*player.player.dbPlayerId, gameRecordOf(player, session));
        }
    }
    if (!records.empty()) {
        m_stores.database.addFinishedGameRecords(records);
    }

    // The roster is what recoverInterruptedFinish() matches against the history, so it is cleared
    // after the shifts and game records. Cleared earlier, a stop in between would leave nothing to
    // recognise the open finish by.
    m_stores.players.resetPlayers();
    const Levels& levels = m_stores.tournament.state().levels;
    // front() needs at least one level; without levels the timer is left as it is. A duration of
    // 1200 is passed on as 1200000.
    if (!levels.empty()) {
        m_stores.timer.resetTimer(static_cast<qint64>(levels.front().duration * 1000));
    }
    m_stores.tournament.unfinalizePrizes();
}

void GameFinisher::setBusy(bool busy) {
    if (m_busy != busy) {
        m_busy = busy;
        Q_EMIT busyChanged(busy);
    }
}
