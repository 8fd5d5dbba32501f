/*
 * Drives one GameFinisher through complete, failed and interrupted finishes of a small poker game,
 * with a scripted host answering the file reads and writes. A finish first saves the game to the
 * history; the staff and database files follow once that save has succeeded, and the roster, clock
 * and payout flag are cleared at the end. The tests therefore watch three outcomes: failed leaves
 * everything as it was, incomplete keeps the table although the game is recorded, and finished
 * clears it. They share the fixture's stores, so the stores must be loaded and the save answers
 * scripted before a finish is started.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <ostream>
#include <string>

#include "src/host/StoreNotices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRecordFiles.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/finish/GameFinisher.h"
#include "ui/finish/SessionBuilding.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"

namespace {
using Files = FakeRecordFiles;

// In milliseconds, the unit the fake clock and the timer are driven in.
constexpr qint64 kMinute = 60'000;

// A running game of three (one already out, one linked to the database) with one dealer on shift, over
// record stores whose host the test drives.
class GameFinisherTest : public ::testing::Test {
protected:
    // The game is built in the order a real evening would run, because later figures depend on it:
    // the shift has to be open before the clock moves, and Carol has to go out while three are
    // still in play to be placed third.
    GameFinisherTest() {
        // Empty objects are enough to make the three stores count as read; a finisher over an
        // unread store refuses to start.
        loadRecords(Json::object(), Json::object(), Json::object());
        // Only the staff and database saves get a standing answer here. The history save has none,
        // so each test decides whether it succeeds, fails or stays open until answered by hand.
        files.replySave(RecordFile::StaffDatabase, Files::saved());
        files.replySave(RecordFile::PlayerDatabase, Files::saved());

        tournament.updateConfig({.name = QStringLiteral("Пятница"), .buyIn = 100.0});
        // The hourly rate of 150 is what the earnings in the tests are worked out from.
        dealer = staff.addStaff(QStringLiteral("Дмитро"), StaffRole::Dealer, {}, PaymentType::Hourly, 150)
                     .value()
                     .id;
        EXPECT_TRUE(staff.startShift(dealer, QStringLiteral("Пятница")));
        // The second argument links Alice to a database player. Bob and Carol have no link, so
        // without a tick only Alice's result reaches the database.
        alice = players.addPlayer(QStringLiteral("Alice"), QStringLiteral("db-alice"));
        bob = players.addPlayer(QStringLiteral("Bob"));
        carol = players.addPlayer(QStringLiteral("Carol"));
        timer.startTimer(20 * kMinute);
        // These 90 minutes lie between the start of the shift and the finish, so the dealer has
        // 1.5 hours and 1.5 × 150 = 225 to be paid.
        clock.advance(90 * kMinute);
        players.eliminatePlayer(carol);  // third
        timer.pauseTimer();
        // Lets the answers to the two staff saves, for the new dealer and for the opened shift,
        // arrive before a test starts counting calls.
        FakeRecordFiles::settle();
    }

    // The answers are scripted before the loads that ask for them, and the events are then run so
    // that the stores hold their contents on return.
    void loadRecords(const Json& historyFile, const Json& staffFile, const Json& databaseFile) {
        files.replyLoad(RecordFile::GameHistory, Files::fileText(historyFile.dump()));
        files.replyLoad(RecordFile::StaffDatabase, Files::fileText(staffFile.dump()));
        files.replyLoad(RecordFile::PlayerDatabase, Files::fileText(databaseFile.dump()));
        historyStore.loadFromDisk();
        staff.loadFromDisk();
        database.loadFromDisk();
        FakeRecordFiles::settle();
    }

    // Waits for the finisher's answer: the texts of its files are made on a worker thread.
    void waitUntilIdle(const GameFinisher& which) {
        // Runs the event loop while polling, for at most 10 seconds. A plain sleep would block the
        // very events through which the worker's result and the host's answer come back.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !which.isBusy(); }, 10000));
        FakeRecordFiles::settle();
    }
    void waitUntilIdle() { waitUntilIdle(finisher); }

    // The finish's notices about files it could not write: their names, one a line.
    std::string unfinishedFiles() const {
        // The names keep the order of the notices, and an empty string means that no file is
        // reported as unwritten.
        std::string names;
        for (const StoreNotice& notice : notices.notices()) {
            // The list is shared with other kinds of notice, which must not be mistaken for the
            // finish's own.
            if (notice.kind == StoreNotice::Kind::FinishIncomplete) {
                names += notice.fileName.toStdString() + "\n";
            }
        }
        return names;
    }

    // Members are constructed in the order written and destroyed in reverse. The clock, the files
    // and the notices come first because the stores and the finisher below are built from them.
    FakeClock clock;
    FakeRecordFiles files;
    StoreNotices notices;
    TournamentStore tournament{clock};
    TimerStore timer{clock};
    PlayersStore players{clock};
    HistoryStore historyStore{files, clock};
    StaffStore staff{files, clock};
    DatabaseStore database{files, clock};
    // Declared after the stores so that it is built when they exist and destroyed while they still
    // do.
    GameFinisher finisher{{historyStore, staff, database, players, tournament, timer}, clock, &notices};
    QString dealer, alice, bob, carol;
};

TEST_F(GameFinisherTest, AFailedHistorySaveChangesNothingAndTheOperatorMayTryAgain) {
    // A scripted answer stays in force for later saves of the same file until another replaces it,
    // so the retry below has to set a new one.
    files.replySave(RecordFile::GameHistory,
                    Files::saveFails(QStringLiteral("History data too large"), Files::Kind::TooLarge));
    const PlayersState roster = players.state();
    const TimerState clockBefore = timer.state();
    // Counts the calls for all files together, so that one more call after the failure rules out a
    // staff or database write as well.
    const std::size_t callsBefore = files.calls().size();
    QSignalSpy failed(&finisher, &GameFinisher::failed);

    // The assignment names only the entries still in play; Carol already has her place. A true
    // result means that the finish was accepted, and its outcome comes later as a signal.
    ASSERT_TRUE(finisher.finish({{alice, 2}, {bob, 1}}));
    EXPECT_TRUE(finisher.isBusy());
    EXPECT_FALSE(finisher.finish({{alice, 2}, {bob, 1}})) << "one finish at a time";
    waitUntilIdle();

    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), "History data too large");
    EXPECT_EQ(players.state(), roster);
    EXPECT_EQ(timer.state(), clockBefore);
    EXPECT_EQ(staff.getActiveShifts().size(), 1u);
    EXPECT_TRUE(historyStore.state().sessions.empty());
    EXPECT_TRUE(database.state().gameHistory.isEmpty());
    ASSERT_EQ(files.calls().size(), callsBefore + 1) << "nothing but the history was written";

    // The disk has room again: the same press finishes the game.
    tournament.setFinalPayouts({{1, 777, Json::object()}, {2, 123, Json::object()}});
    // Three buy-ins of 100 make a pool of 300, so 777 for first place cannot come from the pool
    // and must be the amount set by hand.
    tournament.finalizePrizes();
    files.replySave(RecordFile::GameHistory, Files::saved());
    QSignalSpy finished(&finisher, &GameFinisher::finished);
    // The failed attempt has released both the finisher and the history store, or this second call
    // would be refused.
    ASSERT_TRUE(finisher.finish({{alice, 2}, {bob, 1}}));
    waitUntilIdle();
    ASSERT_EQ(finished.count(), 1);

    ASSERT_EQ(historyStore.state().sessions.size(), 1u);
    // Players are recorded in roster order: Alice at 0, Bob at 1 and Carol at 2.
    const Session& session = historyStore.state().sessions.front();
    EXPECT_EQ(session.players[0].player.finishPosition, 2);
    EXPECT_EQ(session.players[1].totalWon, 777) << "the finalised amounts, edited by hand";
    EXPECT_EQ(session.players[2].player.finishPosition, 3);
    ASSERT_EQ(session.staffRecords.size(), 1u);
    EXPECT_EQ(session.staffRecords[0].earnings, 225);  // 1.5 h × 150

    EXPECT_TRUE(players.state().players.empty());
    // The clock goes back to its first level with no time played and no start time, ready for the
    // next game.
    EXPECT_EQ(timer.state().currentLevelIndex, 0);
    EXPECT_EQ(timer.state().totalElapsedMs, 0);
    EXPECT_FALSE(timer.state().tournamentStartedAt.has_value());
    EXPECT_FALSE(tournament.state().payoutFinalization.isFinalized);
    EXPECT_EQ(tournament.state().payoutFinalization.finalPayouts.size(), 2u) << "the amounts stay stored";
    EXPECT_TRUE(staff.getActiveShifts().empty());
    // The staff record in the session points to its shift, and both must hold the same pay.
    EXPECT_EQ(staff.findShift(session.staffRecords[0].shiftId)->earnings, 225);
    ASSERT_EQ(database.state().gameHistory.recordsOf(QStringLiteral("db-alice")).size(), 1u);
    // Second place is worth 8 rating points.
    EXPECT_EQ(database.state().gameHistory.recordsOf(QStringLiteral("db-alice"))[0].ratingPoints, 8);

    // The writes follow the history's answer, in the order of the steps.
    const int history = files.indexOf(Files::Op::Save, RecordFile::GameHistory, 1);
    const int staffSave = files.indexOf(Files::Op::Save, RecordFile::StaffDatabase,
                                        2);  // after adding the dealer and opening the shift
    const int databaseSave = files.indexOf(Files::Op::Save, RecordFile::PlayerDatabase, 0);
    EXPECT_LT(history, staffSave);
    EXPECT_LT(staffSave, databaseSave);
}

TEST_F(GameFinisherTest, WhileTheGameIsBeingWrittenTheHistoryTakesNoOtherChange) {
    // No answer is scripted for the history save, so the finish stays open until the test answers
    // it.
    ASSERT_TRUE(finisher.finish({{alice, 1}, {bob, 2}}));
    // The store is reserved as soon as the finish is accepted, even before the worker has made the
    // text. Otherwise a change could slip in between and be lost or overwritten.
    EXPECT_TRUE(historyStore.isAwaitingSave());
    const RecordChange meanwhile = historyStore.addSession(Session{});
    ASSERT_FALSE(meanwhile) << "it would be written without the game";
    EXPECT_EQ(meanwhile.error().kind, RecordChangeError::Kind::AwaitingSave);
    // Recovery is refused as well while a finish is under way.
    EXPECT_FALSE(finisher.recoverInterruptedFinish());
    // The save appears only when the worker has made its text, so it is polled for, up to 400 × 5
    // ms = 2 s. Waiting for idle would not do here: the finisher remains busy until the save is
    // answered.
    for (int i = 0; i < 400 && files.callsOf(Files::Op::Save, RecordFile::GameHistory).empty(); ++i) {
        QTest::qWait(5);
    }
    ASSERT_EQ(files.callsOf(Files::Op::Save, RecordFile::GameHistory).size(), 1u);
    EXPECT_EQ(players.state().players.size(), 3u) << "nothing changes before the answer";

    // A call is answered by its position in the list of all calls, which is looked up here by kind
    // and file.
    files.answer(static_cast<std::size_t>(files.indexOf(Files::Op::Save, RecordFile::GameHistory)),
                 Files::saved());
    waitUntilIdle();
    EXPECT_EQ(historyStore.state().sessions.size(), 1u);
    EXPECT_TRUE(players.state().players.empty());
}

// The last file to be written is the one a crash or a full disk leaves behind; the database is it.
TEST_F(GameFinisherTest, AnInterruptedFinishIsCompletedOnceAndNotBeforeEveryFileIsWritten) {
    // As the disk stood after a crash between the history and the rest: the game is recorded, the roster
    // and the shift are not cleared, and the database already got Alice's record.
    FinishedGame game;
    // The recorded game is put together with the same building functions that
    // session_building_test.cpp checks, from the roster as it stands and at the time the game
    // ended.
    game.roster = finishedRoster(players.state().players, {{alice, 1}, {bob, 2}}, clock.nowMs());
    game.config = tournament.state().config;
    const Shift open = staff.getActiveShifts().front();
    // A copy of the shift as it would look when closed now. The store's own shift stays open,
    // which leaves the recovery something to close.
    const Shift closed = staff.openShiftsClosedAt(clock.nowMs()).front();
    game.staffRecords = {staffRecordOf(open, &closed, staff.state().staff, clock.nowMs())};
    const Session recorded = buildSession(game, clock.nowMs(), QStringLiteral("recorded"));
    DatabaseState alreadyAdded;
    // Only Alice has a database link, so hers is the one record that could be added twice.
    alreadyAdded.gameHistory.append(QStringLiteral("db-alice"), gameRecordOf(recorded.players[0], recorded));
    HistoryState history;
    history.sessions = {recorded};

    // A second finisher over the same stores plays the restarted application: it knows nothing of
    // an earlier finish and has to recognise it from the stores alone.
    GameFinisher restarted({historyStore, staff, database, players, tournament, timer}, clock, &notices);
    files.replyLoad(RecordFile::GameHistory, Files::fileText(HistoryStore::stateToJson(history).dump()));
    files.replyLoad(RecordFile::PlayerDatabase,
                    Files::fileText(DatabaseStore::stateToJson(alreadyAdded).dump()));
    // Reading again replaces the empty history and database from the set-up with the contents left
    // by the crash.
    historyStore.loadFromDisk();
    database.loadFromDisk();
    FakeRecordFiles::settle();
    // If the recovery closed the shift at its own time, the dealer would have 2 hours and 300
    // instead of 1.5 hours and 225.
    clock.advance(30 * kMinute);  // the restart comes later; the shift still ends when the game did
    const PlayersState roster = players.state();

    // The database cannot be written at this start: the roster is what still holds the results.
    files.replySave(RecordFile::PlayerDatabase,
                    Files::saveFails(QStringLiteral("Database data too large"), Files::Kind::TooLarge));
    QSignalSpy incomplete(&restarted, &GameFinisher::incomplete);
    // True means that a recorded but uncleared game was found and its completion started; false
    // means there is nothing to complete or the finisher cannot start.
    EXPECT_TRUE(restarted.recoverInterruptedFinish());
    waitUntilIdle(restarted);
    ASSERT_EQ(incomplete.count(), 1);
    // The roster must stay untouched after a partial recovery, since the next attempt matches it
    // with the recorded game.
    EXPECT_EQ(players.state(), roster);
    EXPECT_EQ(unfinishedFiles(), "player-database.json\n");
    EXPECT_EQ(notices.notices().back().error, QStringLiteral("Database data too large"));
    EXPECT_TRUE(staff.getActiveShifts().empty()) << "the staff file was written";

    files.replySave(RecordFile::PlayerDatabase, Files::saved());
    QSignalSpy finished(&restarted, &GameFinisher::finished);
    // The same call completes what the first one left undone, now that the database can be
    // written.
    EXPECT_TRUE(restarted.recoverInterruptedFinish());
    waitUntilIdle(restarted);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(players.state().players.empty());
    // A completed finish also withdraws the notices of the earlier attempt.
    EXPECT_EQ(unfinishedFiles(), "");
    EXPECT_EQ(staff.findShift(open.id)->endedAt, closed.endedAt);
    // Checks the text handed to the host and not the store's memory, because the file is what the
    // next start would read.
    const Json written = Json::parse(files.callsOf(Files::Op::Save, RecordFile::PlayerDatabase).back().text);
    EXPECT_EQ(written["gameHistory"]["db-alice"].size(), 1u)
        << "the record written before the crash is not added again";
    EXPECT_EQ(historyStore.state().sessions.size(), 1u);
    EXPECT_TRUE(files.callsOf(Files::Op::Save, RecordFile::GameHistory).empty())
        << "the recorded game is not written again";

    EXPECT_FALSE(restarted.recoverInterruptedFinish()) << "a new game's roster is not a recorded one";
}

// Says which of the two files after the history refuse to be written. The name labels the case in
// the test's name and in its output.
struct FailedWriteCase {
    const char* name;
    bool staffFails;
    bool databaseFails;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FailedWriteCase& c, std::ostream* out) {
    *out << c.name;
}

// A file of the finish after the history cannot be written, and then can.
class FailedWriteAfterTheHistory : public GameFinisherTest,
                                   public ::testing::WithParamInterface<FailedWriteCase> {};

// Runs the finish twice for each case: first with the chosen files failing, then with all of them
// writable. The second press must complete the recorded game and not record another.
TEST_P(FailedWriteAfterTheHistory, KeepsTheTableSaysWhichFileAndFinishingAgainCompletesTheGameOnce) {
    const FailedWriteCase& c = GetParam();
    files.replySave(RecordFile::GameHistory, Files::saved());
    if (c.staffFails) {
        files.replySave(RecordFile::StaffDatabase,
                        Files::saveFails(QStringLiteral("Staff data too large"), Files::Kind::TooLarge));
    }
    if (c.databaseFails) {
        files.replySave(RecordFile::PlayerDatabase,
                        Files::saveFails(QStringLiteral("Database data too large"), Files::Kind::TooLarge));
    }
    // Gives the roster a payment that would be lost if the table were cleared too early.
    players.markPaid(alice, 100, PaymentMethod::Cash);
    tournament.setFinalPayouts({{1, 777, Json::object()}, {2, 123, Json::object()}});
    tournament.finalizePrizes();
    const PlayersState roster = players.state();
    const TimerState clockBefore = timer.state();
    // The set-up has already saved the staff file, so the test compares with this count and not
    // with zero.
    const std::size_t staffSaves = files.callsOf(Files::Op::Save, RecordFile::StaffDatabase).size();
    QSignalSpy incomplete(&finisher, &GameFinisher::incomplete);
    QSignalSpy finished(&finisher, &GameFinisher::finished);

    ASSERT_TRUE(finisher.finish({{alice, 2}, {bob, 1}}));
    waitUntilIdle();

    // A finish ends in one outcome: incomplete here, and finished must not be sent along with it.
    ASSERT_EQ(incomplete.count(), 1);
    EXPECT_EQ(finished.count(), 0);
    // The reason joins each failed file's name with its error, so with both files failing it has
    // to contain both.
    const QString reason = incomplete.at(0).at(0).toString();
    // Built staff first and database second, the order in which the files are written and their
    // notices appear.
    std::string failedFiles;
    if (c.staffFails) {
        failedFiles += "staff-database.json\n";
        EXPECT_TRUE(reason.contains(QStringLiteral("staff-database.json: Staff data too large")))
            << reason.toStdString();
    }
    if (c.databaseFails) {
        failedFiles += "player-database.json\n";
        EXPECT_TRUE(reason.contains(QStringLiteral("player-database.json: Database data too large")))
            << reason.toStdString();
    }
    EXPECT_EQ(unfinishedFiles(), failedFiles);
    EXPECT_EQ(players.state(), roster) << "places and payments stay";
    EXPECT_EQ(timer.state(), clockBefore);
    EXPECT_TRUE(tournament.state().payoutFinalization.isFinalized);
    // The history was saved first, so the game is already on record although the finish is
    // incomplete.
    EXPECT_EQ(historyStore.state().sessions.size(), 1u);
    EXPECT_EQ(files.callsOf(Files::Op::Save, RecordFile::StaffDatabase).size(), staffSaves + 1)
        << "every file is tried, whichever failed";
    // The database is written even in the case where only the staff file fails before it.
    EXPECT_EQ(files.callsOf(Files::Op::Save, RecordFile::PlayerDatabase).size(), 1u);

    // The disk has room again; the operator presses again, a while later.
    files.replySave(RecordFile::StaffDatabase, Files::saved());
    files.replySave(RecordFile::PlayerDatabase, Files::saved());
    // A shift closed again at this later time would count 100 minutes and earn 250, which the
    // check for 225 below would catch.
    clock.advance(10 * kMinute);
    ASSERT_TRUE(finisher.finish({{alice, 2}, {bob, 1}}));
    waitUntilIdle();

    ASSERT_EQ(finished.count(), 1);
    // Still the one signal from the first press; the second adds none.
    EXPECT_EQ(incomplete.count(), 1);
    EXPECT_EQ(unfinishedFiles(), "");
    ASSERT_EQ(historyStore.state().sessions.size(), 1u) << "the game is recorded once";
    // The second press goes straight to the remaining files, so the history has been saved only
    // once over both.
    EXPECT_EQ(files.callsOf(Files::Op::Save, RecordFile::GameHistory).size(), 1u);
    EXPECT_TRUE(players.state().players.empty());
    EXPECT_EQ(timer.state().totalElapsedMs, 0);
    EXPECT_FALSE(tournament.state().payoutFinalization.isFinalized);

    // What the files now hold is the game as first recorded, not a second one.
    const Session& session = historyStore.state().sessions.front();
    const Json staffFile = Json::parse(files.callsOf(Files::Op::Save, RecordFile::StaffDatabase).back().text);
    ASSERT_EQ(staffFile["shifts"].size(), 1u);
    // The end time comes from the recorded session, so it does not move with the second press.
    EXPECT_EQ(staffFile["shifts"][0]["endedAt"], session.staffRecords.at(0).endedAt);
    EXPECT_EQ(staffFile["shifts"][0]["earnings"], 225);
    const Json databaseFile =
        Json::parse(files.callsOf(Files::Op::Save, RecordFile::PlayerDatabase).back().text);
    const Json& aliceGames = databaseFile["gameHistory"]["db-alice"];
    ASSERT_EQ(aliceGames.size(), 1u);
    EXPECT_EQ(aliceGames[0]["placement"], 2);
    // Alice finished second, and the amount set by hand for that place is 123.
    EXPECT_EQ(aliceGames[0]["prize"], 123);
    EXPECT_EQ(aliceGames[0]["date"], session.finishedAt);
}

// The last argument turns each case into the end of its test's name, so the names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, FailedWriteAfterTheHistory,
                         ::testing::Values(FailedWriteCase{"StaffFile", true, false},
                                           FailedWriteCase{"PlayerDatabase", false, true},
                                           FailedWriteCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFinisherTest, WithoutAStructureTheClockIsLeftAsItIs) {
    files.replySave(RecordFile::GameHistory, Files::saved());
    // With no levels there is no first level to go back to, so the finish leaves the timer alone
    // while it still records the game and clears the table.
    tournament.setLevels({});
    const TimerState clockBefore = timer.state();
    ASSERT_TRUE(finisher.finish({{alice, 1}, {bob, 2}}));
    waitUntilIdle();
    EXPECT_TRUE(players.state().players.empty());
    EXPECT_EQ(timer.state(), clockBefore);
    EXPECT_EQ(historyStore.state().sessions.size(), 1u);
}

TEST_F(GameFinisherTest, AnIncompleteAssignmentOrUnreadRecordsStartNothing) {
    // Bob is still in play and has no place.
    EXPECT_FALSE(finisher.finish({{alice, 1}}));
    // Both entries claim first place.
    EXPECT_FALSE(finisher.finish({{alice, 1}, {bob, 1}}));
    // This store is never loaded, so adding the game and saving would replace a history that
    // nobody has read.
    HistoryStore unread(files, clock);
    // The notices are optional and left out here, as a refused finish has nothing to report.
    GameFinisher early({unread, staff, database, players, tournament, timer}, clock);
    EXPECT_FALSE(early.recordsReady());
    EXPECT_FALSE(early.finish({{alice, 1}, {bob, 2}}));
    // A refusal must come before any write, so the host has not been asked to save the history.
    EXPECT_TRUE(files.callsOf(Files::Op::Save, RecordFile::GameHistory).empty());
}

// The database player a finish created for a roster entry, found by the link the recorded game holds.
const DbPlayer* addedFor(const DatabaseState& state, const Session& session, const QString& entryId) {
    for (const SessionPlayer& player : session.players) {
        // The entry must match and also carry a link, because an unticked player has none to
        // follow.
        if (player.player.id == entryId && player.player.dbPlayerId) {
            for (const DbPlayer& dbPlayer : state.dbPlayers) {
                if (dbPlayer.id == *player.player.dbPlayerId) {
                    // Points into the state that was passed in, so it is good only as long as that
                    // state is not changed.
                    return &dbPlayer;
                }
            }
        }
    }
    // Null covers three cases: the entry is not in the session, it has no link, or its link leads
    // to no player in the database.
    return nullptr;
}

// The second argument of finish lists the entries to add to the database. Each gets a new player
// there, the recorded game holds the link to it, and the result is filed under the same id.
TEST_F(GameFinisherTest, TickedPlayersJoinTheDatabaseWithThisGamesResultAndPoints) {
    files.replySave(RecordFile::GameHistory, Files::saved());
    QSignalSpy finished(&finisher, &GameFinisher::finished);
    // Bob is ticked, Carol is not; Alice is linked already, so her tick means nothing.
    ASSERT_TRUE(finisher.finish({{alice, 2}, {bob, 1}}, {bob, alice}));
    waitUntilIdle();
    ASSERT_EQ(finished.count(), 1);

    const Session& session = historyStore.state().sessions.front();
    // Bob is the only one. Alice's link leads to an id for which the loaded file holds no player,
    // and her tick does not create one.
    ASSERT_EQ(database.state().dbPlayers.size(), 1u);
    const DbPlayer* bobInDatabase = addedFor(database.state(), session, bob);
    ASSERT_NE(bobInDatabase, nullptr);
    EXPECT_EQ(bobInDatabase->name, QStringLiteral("Bob"));
    // The new player is dated by the end of the game, which ties him to the recorded session.
    EXPECT_EQ(bobInDatabase->createdAt, session.finishedAt);
    EXPECT_TRUE(session.players[1].addedToDatabase);
    EXPECT_FALSE(session.players[2].player.dbPlayerId) << "Carol was not ticked";
    EXPECT_EQ(session.players[0].player.dbPlayerId, QStringLiteral("db-alice")) << "a link stays as it is";

    const GameHistory::Records& bobGames = database.state().gameHistory.recordsOf(bobInDatabase->id);
    ASSERT_EQ(bobGames.size(), 1u);
    EXPECT_EQ(bobGames[0].placement, 1);
    // First place is worth 10 points.
    EXPECT_EQ(bobGames[0].ratingPoints, 10);
    EXPECT_EQ(bobGames[0].totalPlayers, 3);
    EXPECT_EQ(database.state().gameHistory.recordsOf(QStringLiteral("db-alice")).size(), 1u);
    // The new player and the results went to the file in one write, after the history's.
    ASSERT_EQ(files.callsOf(Files::Op::Save, RecordFile::PlayerDatabase).size(), 1u);
    const Json file = Json::parse(files.callsOf(Files::Op::Save, RecordFile::PlayerDatabase).back().text);
    EXPECT_EQ(file["dbPlayers"].size(), 1u);
    EXPECT_EQ(file["gameHistory"][bobInDatabase->id.toStdString()].size(), 1u);
}

// The database is the last file of a finish: a new player is part of it, made once however many times the
// finish must be completed, also by a start after the application stopped.
TEST_F(GameFinisherTest, NewDatabasePlayersWaitWithTheRestUntilTheDatabaseCanBeWrittenAndComeOnce) {
    // The history can be saved but the database cannot, so the new players exist at first only as
    // links in the recorded game.
    files.replySave(RecordFile::GameHistory, Files::saved());
    files.replySave(RecordFile::PlayerDatabase,
                    Files::saveFails(QStringLiteral("Database data too large"), Files::Kind::TooLarge));
    // Compared after the failure to show that the new links are not written into the roster before
    // the finish is complete.
    const PlayersState roster = players.state();
    QSignalSpy incomplete(&finisher, &GameFinisher::incomplete);
    ASSERT_TRUE(finisher.finish({{alice, 2}, {bob, 1}}, {bob, carol}));
    waitUntilIdle();
    ASSERT_EQ(incomplete.count(), 1);
    EXPECT_EQ(players.state(), roster) << "the roster keeps everything, links included";
    EXPECT_EQ(unfinishedFiles(), "player-database.json\n");
    ASSERT_EQ(historyStore.state().sessions.size(), 1u);
    // Taken by value, so the links as first recorded can be held against the database that the
    // restarted finisher fills.
    const Session session = historyStore.state().sessions.front();

    // The application stops here; the next start reads the database as the disk holds it, without them.
    DatabaseStore reread(files, clock);
    files.replyLoad(RecordFile::PlayerDatabase, Files::fileText(Json::object().dump()));
    reread.loadFromDisk();
    FakeRecordFiles::settle();
    ASSERT_TRUE(reread.state().dbPlayers.empty());
    files.replySave(RecordFile::PlayerDatabase, Files::saved());
    // Shares the roster, the history and the staff with the first finisher but gets the newly read
    // database, as a real restart would.
    GameFinisher restarted({historyStore, staff, reread, players, tournament, timer}, clock, &notices);
    QSignalSpy finished(&restarted, &GameFinisher::finished);
    ASSERT_TRUE(restarted.recoverInterruptedFinish());
    waitUntilIdle(restarted);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(players.state().players.empty());

    // Bob and Carol. The lookups below follow the links recorded before the stop, so the recovery
    // must create the players under those same ids and not invent new ones.
    ASSERT_EQ(reread.state().dbPlayers.size(), 2u);
    const DbPlayer* bobInDatabase = addedFor(reread.state(), session, bob);
    const DbPlayer* carolInDatabase = addedFor(reread.state(), session, carol);
    ASSERT_NE(bobInDatabase, nullptr);
    ASSERT_NE(carolInDatabase, nullptr);
    EXPECT_EQ(carolInDatabase->name, QStringLiteral("Carol"));
    const GameHistory::Records& carolGames = reread.state().gameHistory.recordsOf(carolInDatabase->id);
    ASSERT_EQ(carolGames.size(), 1u);
    EXPECT_EQ(carolGames[0].placement, 3);
    // Third place is worth 6 points. Carol was out before the finish, and her tick counts all the
    // same.
    EXPECT_EQ(carolGames[0].ratingPoints, 6);
    EXPECT_EQ(reread.state().gameHistory.recordsOf(bobInDatabase->id).size(), 1u);

    // Completing once more adds nobody twice.
    EXPECT_FALSE(restarted.recoverInterruptedFinish());
    EXPECT_EQ(reread.state().dbPlayers.size(), 2u);
}

}  // namespace
