/*
 * Runs a finish as a chain of asynchronous writes: the history, then the staff file, then the
 * database, each started from the answer to the one before. The session built at the start carries
 * everything the later steps need, so a retry or a recovery enters the chain after the history
 * write with the recorded session. The busy flag spans the whole chain and keeps a second one from
 * starting. Failures after the history write are collected and decide at the end whether the table
 * is cleared.
 */
#include "ui/finish/GameFinisher.h"

#include <QDebug>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>
#include <utility>

#include "src/base/Clock.h"
#include "src/base/Ids.h"
#include "src/host/StoreNotices.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/finish/SessionBuilding.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"

namespace {

// The roster is the session's own players: same entries, by their ids (new for every registration).
bool isRosterOf(const Session& session, const Players& roster) {
    // An empty roster is turned away first, because the check below would hold for it without any
    // entry. The equal sizes keep a roster with a player fewer or more from matching.
    if (roster.empty() || session.players.size() != roster.size()) {
        return false;
    }
    QSet<QString> ids;
    for (const SessionPlayer& player : session.players) {
        ids.insert(player.player.id);
    }
    return std::all_of(roster.begin(), roster.end(), [&](const Player& p) { return ids.contains(p.id); });
}

// Starts one awaited write with `start`; `answered` hears the host's answer, or why the store would not
// start it.
void writeAwaited(const std::function<RecordChange(FileBackedStore::SaveDone)>& start,
                  const FileBackedStore::SaveDone& answered) {
    // A write that does not start is answered here with a Busy failure, so the chain still moves
    // on and the busy flag is cleared at its end.
    if (!start(answered)) {
        answered(RecordFiles::SaveResult::fail(
            {RecordFileError::Kind::Busy, QStringLiteral("another save of the file is under way")}));
    }
}

}  // namespace

GameFinisher::GameFinisher(Stores stores, const Clock& clock, StoreNotices* notices, QObject* parent)
    : QObject(parent), m_stores(stores), m_clock(clock), m_notices(notices) {}

bool GameFinisher::recordsReady() const {
    return m_stores.history.isLoaded() && m_stores.staff.isLoaded() && m_stores.database.isLoaded();
}

// The pointer leads into the history's own list, so it is used at once or its contents copied
// before the history can change.
const Session* GameFinisher::recordedSessionOfRoster() const {
    const Players& roster = m_stores.players.state().players;
    for (const Session& session : m_stores.history.state().sessions) {
        if (isRosterOf(session, roster)) {
            return &session;
        }
    }
    return nullptr;
}

bool GameFinisher::finish(const PlaceAssignment& assignment, const QSet<QString>& addToDatabase) {
    if (m_busy || !recordsReady()) {
        return false;
    }
    // An earlier attempt wrote the game but not everything after it: recording it again would count it
    // twice, so only the rest is done, with the places it was recorded with.
    if (const Session* recorded = recordedSessionOfRoster()) {
        completeFinish(*recorded);
        return true;
    }
    const Players& players = m_stores.players.state().players;
    if (!isAssignmentComplete(assignment, players)) {
        return false;
    }
    // Read once, so eliminations, closed shifts and the session share the same finishing time.
    const qint64 now = m_clock.nowMs();
    const TournamentState& tournament = m_stores.tournament.state();
    const TimerState& timer = m_stores.timer.state();

    FinishedGame game;
    // The order matters: places are filled in first, then new database ids are put into the same
    // roster, and the payouts and the session are worked out from that finished copy. The players
    // store itself is not touched.
    game.roster = finishedRoster(players, assignment, now);
    game.addedToDatabase = linkToNewDatabasePlayers(game.roster, addToDatabase, [] { return newId(); });
    game.config = tournament.config;
    game.levels = tournament.levels;
    game.payoutStructure = tournament.payoutStructure;
    game.payouts = chosenPayouts(tournament.config, game.roster, tournament.payoutStructure,
                                 tournament.payoutFinalization);
    game.currentLevelIndex = timer.currentLevelIndex;
    game.totalElapsedMs = timer.totalElapsedMs;
    game.tournamentStartedAt = timer.tournamentStartedAt;
    // Worked out now, applied once the game is written: the records and the staff file then agree.
    const std::vector<Shift> open = m_stores.staff.getActiveShifts();
    const std::vector<Shift> closed = m_stores.staff.openShiftsClosedAt(now);
    // Open and closed shifts are paired by index, so both lists must have the same length and
    // order.
    for (std::size_t i = 0; i < open.size(); ++i) {
        game.staffRecords.push_back(staffRecordOf(open[i], &closed[i], m_stores.staff.state().staff, now));
    }
    Session session = buildSession(game, now, newId());

    // Set before the write is started, so an answer that arrives at once finds the flag already
    // set and can clear it.
    setBusy(true);
    // The answer may come after the finisher is destroyed; the guarded pointer then reads null and
    // the callback does nothing.
    QPointer<GameFinisher> self(this);
    const RecordChange started =
        m_stores.history.addSessionSaved(session, [self, session](const RecordFiles::SaveResult& answer) {
            if (!self) {
                return;
            }
            // Up to this point the other stores have only been read, so there is nothing to undo.
            if (!answer.isOk()) {
                self->setBusy(false);
                Q_EMIT self->failed(answer.error().text);
                return;
            }
            self->completeFinish(session);
        });
    // A write that did not start is reported through the return value alone, without failed().
    if (!started) {
        setBusy(false);
    }
    return started.isOk();
}

bool GameFinisher::recoverInterruptedFinish() {
    if (m_busy || !recordsReady()) {
        return false;
    }
    const Session* recorded = recordedSessionOfRoster();
    if (recorded == nullptr) {
        return false;
    }
    qWarning().noquote() << QStringLiteral(
                                "The game \"%1\" was recorded before the application stopped; completing its "
                                "finish")
                                .arg(recorded->config.name);
    completeFinish(*recorded);
    return true;
}

// Reached from a fresh finish, a repeated one and a recovery alike. It works from the recorded
// session rather than from the current choices, so all three write the same results.
void GameFinisher::completeFinish(const Session& session) {
    setBusy(true);
    // Copied now: the session lives in the history, which may change while the files are written.
    const std::vector<StaffRecord> staffRecords = session.staffRecords;
    const std::vector<DbPlayer> newPlayers = databasePlayersAddedBy(session);
    DatabaseStore::FinishedGameRecords gameRecords;
    // Entries without a database link get no game record; those linked during this finish already
    // carry their new id in the session.
    for (const SessionPlayer& player : session.players) {
        if (player.player.dbPlayerId) {
            gameRecords.emplace_back(*player.player.dbPlayerId, gameRecordOf(player, session));
        }
    }

    QPointer<GameFinisher> self(this);
    // Shared by the callbacks, which run after this function has returned, so both files add to
    // the same list.
    auto failures = std::make_shared<QStringList>();
    // The database is written whatever the staff file's answer: each holds results of its own, and the
    // operator learns of every file that failed at once.
    auto writeDatabase = [self, failures, gameRecords, newPlayers] {
        if (!self) {
            return;
        }
        // With nothing for the database to store, the finish concludes on the staff file's answer
        // alone.
        if (gameRecords.empty() && newPlayers.empty()) {
            self->concludeFinish(*failures);
            return;
        }
        DatabaseStore& database = self->m_stores.database;
        // The starting function may capture by reference because it is called before writeAwaited
        // returns. The answer callback runs later, so it holds its own copies.
        writeAwaited(
            [&database, &gameRecords, &newPlayers](FileBackedStore::SaveDone done) {
                return database.addFinishedGameSaved(newPlayers, gameRecords, std::move(done));
            },
            [self, failures, file = database.files().fileName](const RecordFiles::SaveResult& answer) {
                if (self) {
                    self->noteWrite(file, answer, *failures);
                    self->concludeFinish(*failures);
                }
            });
    };
    if (staffRecords.empty()) {
        writeDatabase();
        return;
    }
    StaffStore& staff = m_stores.staff;
    writeAwaited(
        [&staff, &staffRecords](FileBackedStore::SaveDone done) {
            return staff.closeRecordedShiftsSaved(staffRecords, std::move(done));
        },
        [self, failures, writeDatabase,
         file = staff.files().fileName](const RecordFiles::SaveResult& answer) {
            if (self) {
                self->noteWrite(file, answer, *failures);
                writeDatabase();
            }
        });
}

// A success withdraws the notice an earlier attempt left for the same file, so a completed retry
// clears the warning.
void GameFinisher::noteWrite(const QString& fileName, const RecordFiles::SaveResult& answer,
                             QStringList& failures) {
    if (answer.isOk()) {
        if (m_notices) {
            m_notices->withdraw(StoreNotice::Kind::FinishIncomplete, fileName);
        }
        return;
    }
    failures << QStringLiteral("%1: %2").arg(fileName, answer.error().text);
    if (m_notices) {
        m_notices->add({StoreNotice::Kind::FinishIncomplete, fileName, {}, answer.error().text});
    }
}

void GameFinisher::concludeFinish(const QStringList& failures) {
    if (!failures.isEmpty()) {
        const QString reason = failures.join(QStringLiteral("; "));
        qWarning().noquote() << QStringLiteral(
                                    "The finished game is recorded, but the table is kept until "
                                    "every file is written: ") +
                                    reason;
        // The roster is left in place on purpose: its entry ids are how the next attempt
        // recognises the recorded session and skips the history write.
        setBusy(false);
        Q_EMIT incomplete(reason);
        return;
    }
    // The table is cleared while the finisher is still busy, so whoever hears busyChanged(false)
    // or finished() already sees the empty roster.
    clearTable();
    setBusy(false);
    Q_EMIT finished();
}

void GameFinisher::clearTable() {
    m_stores.players.resetPlayers();
    const Levels& levels = m_stores.tournament.state().levels;
    // The clock goes back to the first level, its duration multiplied by 1000 for the timer: 1200
    // becomes 1200000. Without levels there is no first one to read.
    if (!levels.empty()) {
        m_stores.timer.resetTimer(static_cast<qint64>(levels.front().duration * 1000));
    }
    m_stores.tournament.unfinalizePrizes();
}

void GameFinisher::setBusy(bool busy) {
    // Signals only real changes: a fresh finish sets the flag again in completeFinish(), and
    // listeners hear it once.
    if (m_busy != busy) {
        m_busy = busy;
        Q_EMIT busyChanged(busy);
    }
}
