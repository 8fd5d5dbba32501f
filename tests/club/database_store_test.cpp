#include <gtest/gtest.h>

#include <QSignalSpy>

#include "src/host/StoreNotices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeHostCommands.h"
#include "tests/support/LogCapture.h"
#include "ui/club/DatabaseStore.h"

namespace {
const QString kSave = QStringLiteral("save_player_database");

class DatabaseStoreTest : public ::testing::Test {
protected:
    FakeHostCommands host;
    FakeClock clock;
    StoreNotices notices;
    DatabaseStore store{host, clock, &notices};

    void SetUp() override {
        clock.set(1'765'000'000'000);
        host.reply(QStringLiteral("load_player_database"), Result<Json>::ok(R"({"dbPlayers":[],"gameHistory":{}})"));
        host.reply(kSave, Result<Json>::ok(nullptr));
        store.loadFromDisk();
        FakeHostCommands::settle();
    }

    Json saved() const { return Json::parse(host.callsOf(kSave).back().args.at("data").get<std::string>()); }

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
    const DbPlayer ivan = store.addDbPlayer(QStringLiteral("Иван"), QStringLiteral("Ваня"), QStringLiteral("067"));
    EXPECT_FALSE(ivan.id.isEmpty());
    EXPECT_EQ(ivan.createdAt, 1'765'000'000'000);
    EXPECT_EQ(ivan.ratingAdjustment, 0);
    EXPECT_EQ(ivan.notes, QString());
    const DbPlayer olga = store.addDbPlayer(QStringLiteral("Ольга"));
    EXPECT_NE(olga.id, ivan.id);
    EXPECT_EQ(saved().at("dbPlayers").size(), 2u);

    DbPlayerPatch patch;
    patch.phone = QStringLiteral("050 111");
    store.updateDbPlayer(ivan.id, patch);
    EXPECT_EQ(store.findDbPlayer(ivan.id)->phone, QStringLiteral("050 111"));
    EXPECT_EQ(store.findDbPlayer(ivan.id)->name, QStringLiteral("Иван")) << "fields not given stay";
    EXPECT_EQ(saved().at("dbPlayers")[0].at("phone"), "050 111");

    store.addGameRecord(ivan.id, game(10));
    store.addGameRecord(ivan.id, game(7, 2));
    ASSERT_EQ(store.state().gameHistory.recordsOf(ivan.id).size(), 2u);
    const GameHistory::Records& records = store.state().gameHistory.recordsOf(ivan.id);
    EXPECT_FALSE(records[0].id.isEmpty());
    EXPECT_NE(records[0].id, records[1].id);
    EXPECT_EQ(store.getPlayerRating(ivan.id), 17);

    store.removeDbPlayer(ivan.id);
    EXPECT_EQ(store.findDbPlayer(ivan.id), nullptr);
    EXPECT_FALSE(store.state().gameHistory.contains(ivan.id));
    EXPECT_FALSE(saved().at("gameHistory").contains(ivan.id.toStdString())) << "the file no longer holds it";
    EXPECT_EQ(changed.count(), 6);

    // Ids that are not there change nothing and save nothing.
    const auto saves = host.callsOf(kSave).size();
    store.updateDbPlayer(QStringLiteral("nobody"), patch);
    store.removeDbPlayer(QStringLiteral("nobody"));
    store.adjustRating(QStringLiteral("nobody"), 5);
    EXPECT_EQ(host.callsOf(kSave).size(), saves);
}

TEST_F(DatabaseStoreTest, AdjustmentReplacesAndCountsInTheRating) {
    const DbPlayer p = store.addDbPlayer(QStringLiteral("Анна"));
    store.addGameRecord(p.id, game(10));
    store.adjustRating(p.id, 5);
    store.adjustRating(p.id, -4);
    EXPECT_EQ(store.findDbPlayer(p.id)->ratingAdjustment, -4) << "it replaces, it does not add";
    EXPECT_EQ(store.getPlayerRating(p.id), 6);
    EXPECT_EQ(saved().at("dbPlayers")[0].at("ratingAdjustment"), -4);
}

TEST_F(DatabaseStoreTest, RecordsForUnknownIdsAreKeptButShownNowhere) {
    store.addGameRecord(QStringLiteral("gone"), game(50));
    EXPECT_TRUE(store.state().gameHistory.contains(QStringLiteral("gone")));
    EXPECT_TRUE(store.getLeaderboard().empty());
    EXPECT_TRUE(store.searchPlayers(QString()).empty());
}

TEST(DatabaseStoreBeforeLoad, RefusesChangesUntilTheLoadHasEnded) {
    FakeHostCommands host;
    FakeClock clock;
    DatabaseStore store(host, clock);
    LogCapture log;
    const DbPlayer refused = store.addDbPlayer(QStringLiteral("Иван"));
    EXPECT_TRUE(refused.id.isEmpty()) << "an empty id tells the caller nothing was added";
    EXPECT_TRUE(store.state().dbPlayers.empty());
    EXPECT_TRUE(host.callsOf(kSave).empty()) << "a save now would replace the whole file";
}

TEST_F(DatabaseStoreTest, AFailedSaveIsShownAndTheNextChangeTriesAgain) {
    host.reply(kSave, Result<Json>::fail(QStringLiteral("Database data too large")));
    LogCapture log;
    store.addDbPlayer(QStringLiteral("Иван"));
    FakeHostCommands::settle();
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(notices.notices()[0].kind, StoreNotice::Kind::SaveFailed);
    EXPECT_EQ(notices.notices()[0].fileName, QStringLiteral("player-database.json"));
    EXPECT_EQ(notices.notices()[0].error, QStringLiteral("Database data too large"));
    EXPECT_EQ(store.state().dbPlayers.size(), 1u);

    host.reply(kSave, Result<Json>::ok(nullptr));
    store.addDbPlayer(QStringLiteral("Ольга"));
    FakeHostCommands::settle();
    EXPECT_EQ(saved().at("dbPlayers").size(), 2u);
    EXPECT_TRUE(notices.notices().empty());
}
