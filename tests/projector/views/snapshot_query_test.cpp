/*
 * Runs the snapshot query against data that the application services have kept and checks the JSON
 * it prints. Each test first changes the game through the stores in an inner scope. Leaving that
 * scope ends the services and writes the storage, and only then does querySnapshot() read it. The
 * temporary folder is declared outside the scope because it has to last through both steps.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "src/app/QueryMode.h"
#include "src/app/windows/AppServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/core/AppContext.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/projector/ProjectorSnapshot.h"

namespace {

// What one query run leaves behind: its exit code and the text of its two output streams, kept
// apart so that an error cannot mix with the JSON.
struct Answer {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs the query in this process with string streams in place of the console and its own fake
// clock. The arguments follow the query's name; an empty list asks with the defaults.
Answer querySnapshot(const QStringList& arguments) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const FakeClock clock;
    const int code =
        runQueryMode(QStringList{"blindclock", "--query", "snapshot"} + arguments, in, out, err, &clock);
    return {code, out.str(), err.str()};
}

TEST(SnapshotQueryTest, AnswersWhatTheProjectorWouldBeSentForTheKeptGame) {
    TempDataDir data;
    FakeClock clock;
    {
        AppServices services(testServicesOptions(data, clock));
        AppContext& context = services.context();
        TournamentConfigPatch config;
        config.name = QStringLiteral("Вечірній турнір");
        config.currency = QStringLiteral("₴");
        context.tournament->updateConfig(config);
        context.players->addPlayer(QStringLiteral("Анна"));
        const QString boris = context.players->addPlayer(QStringLiteral("Борис"));
        context.players->eliminatePlayer(boris);
        context.timer->skipToLevel(2, 61'000);
        context.settings->setAccentColor(QStringLiteral("purple"));
    }  // the storage is written when the services end

    const Answer answer = querySnapshot({R"({"now": 1800000000000})"});
    ASSERT_EQ(answer.exitCode, 0) << answer.err;
    // Reading the answer back with fromJson also proves that the printed JSON is a complete
    // snapshot.
    const ProjectorSnapshot snapshot = ProjectorSnapshot::fromJson(Json::parse(answer.out));
    EXPECT_EQ(snapshot.gameMode, QStringLiteral("tournament"));
    EXPECT_EQ(snapshot.tournamentName, QStringLiteral("Вечірній турнір"));
    EXPECT_EQ(snapshot.currentLevelIndex, 2);
    EXPECT_EQ(snapshot.timeRemainingMs, 61'000) << "the kept clock always comes back paused";
    EXPECT_EQ(snapshot.totalEntries, 2);
    // Both entries stay counted, while the eliminated player is no longer in.
    EXPECT_EQ(snapshot.playersIn, 1);
    EXPECT_EQ(snapshot.accentColor, QStringLiteral("purple"));
    EXPECT_EQ(snapshot.currency, QStringLiteral("₴"));
    EXPECT_FALSE(snapshot.levels.empty());
    // The fields keep the order they were written in: sorted by name, "accentColor" would come
    // before "gameMode".
    EXPECT_EQ(Json::parse(answer.out).begin().key(), "gameMode");
}

TEST(SnapshotQueryTest, FollowsTheKeptGameModeAndRefusesABadTime) {
    TempDataDir data;
    FakeClock clock;
    {
        AppServices services(testServicesOptions(data, clock));
        services.context().settings->setGameMode(GameMode::Cash);
    }
    const Answer cash = querySnapshot({});
    ASSERT_EQ(cash.exitCode, 0) << cash.err;
    EXPECT_TRUE(ProjectorSnapshot::fromJson(Json::parse(cash.out)).isCash());

    // A time given as text fails the query, and the error has to name the field.
    const Answer bad = querySnapshot({R"({"now": "tonight"})"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("now"), std::string::npos);
}

}  // namespace
