/*
 * Drives a DatabaseStore against fake record files and a fake clock, and checks players, game
 * records and ratings both in memory and in the text sent to the host. The fixture loads an empty
 * database first, because the store refuses changes until a load has ended. Calls to the fake host
 * are recorded as soon as the store makes them, while the answers set beforehand arrive when
 * settle() runs, so tests settle before they look at notices. The one test outside the fixture
 * covers a store that was not asked to load.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "src/host/StoreNotices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/LogCapture.h"
#include "ui/club/DatabaseStore.h"

namespace {
using DatabaseFiles = FakeRecordFiles;
constexpr RecordFile kDatabaseFile = RecordFile::PlayerDatabase;

class DatabaseStoreTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the files, clock and notices
    // outlive the store that refers to them.
    FakeRecordFiles files;
    FakeClock clock;
    StoreNotices notices;
    DatabaseStore store{files, clock, &notices};

    void SetUp() override {
        clock.set(1'765'000'000'000);
        // Both answers are set before the load is asked for; without settle() the store would
        // still be loading and a test's first change would be refused.
        files.replyLoad(kDatabaseFile, DatabaseFiles::fileText(R"({"dbPlayers":[],"gameHistory":{}})"));
        files.replySave(kDatabaseFile, DatabaseFiles::saved());
        store.loadFromDisk();
        FakeRecordFiles::settle();
    }

    // Reads the latest save, so a test must have made a change first: back() on an empty list is
    // undefined.
    Json saved() const { return Json::parse(files.callsOf(DatabaseFiles::Op::Save, kDatabaseFile).back().text); }

    static GameRecord game(int points, std::optional<int> placement = 1) {
        GameRecord r;
        r.tournamentName = QStringLiteral("Friday");
        r.placement = placement;
        r.ratingPoints = points;
        return r;
    }
};
}  // namespace

TEST_F(DatabaseStoreTest, AddUpdateAndRemoveAreSavedWholeAfterEveryChange) {
    QSignalSpy changed(&store, &FileBackedStore::changed);
    const DbPlayer ivan =
        store.addDbPlayer(QStringLiteral("Иван"), QStringLiteral("Ваня"), QStringLiteral("067")).value();
    EXPECT_FALSE(ivan.id.isEmpty());
    EXPECT_EQ(ivan.createdAt, 1'765'000'000'000);
    EXPECT_EQ(ivan.ratingAdjustment, 0);
    EXPECT_EQ(ivan.notes, QString());
    const DbPlayer olga = store.addDbPlayer(QStringLiteral("Ольга")).value();
    EXPECT_NE(olga.id, ivan.id);
    EXPECT_EQ(saved().at("dbPlayers").size(), 2u);

    DbPlayerPatch patch;
    patch.phone = QStringLiteral("050 111");
    ASSERT_TRUE(store.updateDbPlayer(ivan.id, patch));
    EXPECT_EQ(store.findDbPlayer(ivan.id)->phone, QStringLiteral("050 111"));
    EXPECT_EQ(store.findDbPlayer(ivan.id)->name, QStringLiteral("Иван")) << "fields not given stay";
    EXPECT_EQ(saved().at("dbPlayers")[0].at("phone"), "050 111");

    ASSERT_TRUE(store.addGameRecord(ivan.id, game(10)));
    ASSERT_TRUE(store.addGameRecord(ivan.id, game(7, 2)));
    ASSERT_EQ(store.state().gameHistory.recordsOf(ivan.id).size(), 2u);
    const GameHistory::Records& records = store.state().gameHistory.recordsOf(ivan.id);
    EXPECT_FALSE(records[0].id.isEmpty());
    EXPECT_NE(records[0].id, records[1].id);
    // 10 + 7 points with an adjustment of 0; the placement of 2 in the second game does not enter
    // the sum.
    EXPECT_EQ(store.getPlayerRating(ivan.id), 17);

    ASSERT_TRUE(store.removeDbPlayer(ivan.id));
    EXPECT_EQ(store.findDbPlayer(ivan.id), nullptr);
    EXPECT_FALSE(store.state().gameHistory.contains(ivan.id));
    EXPECT_FALSE(saved().at("gameHistory").contains(ivan.id.toStdString())) << "the file no longer holds it";
    // Two adds, one update, two game records and one removal; the spy was attached after the load,
    // so the load is not among them.
    EXPECT_EQ(changed.count(), 6);

    // Ids that are not there change nothing and save nothing; that is no refusal.
    const auto saves = files.callsOf(DatabaseFiles::Op::Save, kDatabaseFile).size();
    EXPECT_TRUE(store.updateDbPlayer(QStringLiteral("nobody"), patch));
    EXPECT_TRUE(store.removeDbPlayer(QStringLiteral("nobody")));
    EXPECT_TRUE(store.adjustRating(QStringLiteral("nobody"), 5));
    EXPECT_EQ(files.callsOf(DatabaseFiles::Op::Save, kDatabaseFile).size(), saves);
}

TEST_F(DatabaseStoreTest, AdjustmentReplacesAndCountsInTheRating) {
    const DbPlayer p = store.addDbPlayer(QStringLiteral("Анна")).value();
    ASSERT_TRUE(store.addGameRecord(p.id, game(10)));
    ASSERT_TRUE(store.adjustRating(p.id, 5));
    ASSERT_TRUE(store.adjustRating(p.id, -4));
    EXPECT_EQ(store.findDbPlayer(p.id)->ratingAdjustment, -4) << "it replaces, it does not add";
    // 10 game points - 4 = 6; adding up both adjustments would give 10 + 5 - 4 = 11.
    EXPECT_EQ(store.getPlayerRating(p.id), 6);
    EXPECT_EQ(saved().at("dbPlayers")[0].at("ratingAdjustment"), -4);
}

TEST_F(DatabaseStoreTest, RecordsForUnknownIdsAreKeptButShownNowhere) {
    ASSERT_TRUE(store.addGameRecord(QStringLiteral("gone"), game(50)));
    EXPECT_TRUE(store.state().gameHistory.contains(QStringLiteral("gone")));
    // A record alone creates no player, so neither the leaderboard nor a search with empty text
    // has anyone to list.
    EXPECT_TRUE(store.getLeaderboard().empty());
    EXPECT_TRUE(store.searchPlayers(QString()).empty());
}

TEST(DatabaseStoreBeforeLoad, RefusesChangesUntilTheLoadHasEnded) {
    FakeRecordFiles files;
    FakeClock clock;
    DatabaseStore store(files, clock);
    LogCapture log;
    EXPECT_FALSE(store.addDbPlayer(QStringLiteral("Иван"))) << "the caller hears that nothing was added";
    EXPECT_TRUE(store.state().dbPlayers.empty());
    EXPECT_TRUE(files.callsOf(DatabaseFiles::Op::Save, kDatabaseFile).empty()) << "a save now would replace the whole file";
}

TEST_F(DatabaseStoreTest, AFailedSaveIsShownAndTheNextChangeTriesAgain) {
    files.replySave(kDatabaseFile,
                    DatabaseFiles::saveFails(QStringLiteral("Database data too large"), DatabaseFiles::Kind::TooLarge));
    LogCapture log;
    ASSERT_TRUE(store.addDbPlayer(QStringLiteral("Иван"))) << "the change is made; only its save fails";
    FakeRecordFiles::settle();
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(notices.notices()[0].kind, StoreNotice::Kind::SaveFailed);
    EXPECT_EQ(notices.notices()[0].fileName, QStringLiteral("player-database.json"));
    EXPECT_EQ(notices.notices()[0].error, QStringLiteral("Database data too large"));
    EXPECT_EQ(store.state().dbPlayers.size(), 1u);

    files.replySave(kDatabaseFile, DatabaseFiles::saved());
    ASSERT_TRUE(store.addDbPlayer(QStringLiteral("Ольга")));
    FakeRecordFiles::settle();
    // The second save carries the first player as well: a save holds the whole database, so the
    // failed one needs no replay of its own.
    EXPECT_EQ(saved().at("dbPlayers").size(), 2u);
    EXPECT_TRUE(notices.notices().empty());
}
