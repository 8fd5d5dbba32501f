/*
 * Starts the built blindclock program with `--query` and checks what it answers about prize pools
 * and ICM, through its exit code and both output streams. The prize-pool test first fills a data
 * folder through AppServices in its own process, lets those services end so the state is stored,
 * and only then starts the program. The ICM tests pass all their numbers in the arguments or on
 * standard input. No folder path is handed to the program, so each test creates its TempDataDir
 * before the first run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>

#include "src/app/windows/AppServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/core/AppContext.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TournamentStore.h"

using ::testing::HasSubstr;

namespace {
struct PrizeQueryOutcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The real program, as a script or another tool would ask it.
PrizeQueryOutcome runQuery(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess program;
    program.start(QStringLiteral(BLINDCLOCK_BINARY_DIR "/blindclock"), QStringList{"--query"} + arguments);
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(program.waitForStarted(10'000));
    program.write(input);
    // Ends the program's standard input. A query given "-" reads its arguments from there and
    // needs the end of the input to know they are complete.
    program.closeWriteChannel();
    EXPECT_TRUE(program.waitForFinished(30'000));
    return {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}

TEST(PrizeQueriesTest, PrizePoolOfTheKeptTournamentAndRoster) {
    TempDataDir data;
    FakeClock clock;
    {
        AppServices services(testServicesOptions(data, clock));
        AppContext& context = services.context();
        TournamentConfigPatch config;
        config.clubPercent = 10;
        config.bountyEnabled = true;
        config.bountyAmount = 50;
        config.guarantee = 2000;
        // With the roster below: 10% of the gross 800 is 80 for the club, leaving 720. Three
        // entries at 50 make a bounty pool of 150, to which the rebuy adds nothing, so the main
        // pool is 570. The overlay is measured against the net pool: 2000 - 720 = 1280.
        context.tournament->updateConfig(config);
        // Each place is rounded on its own: 65% of 570 is 370.5, given as 371, and 35% is 199.5,
        // given as 200.
        context.tournament->setPayoutStructure({2, {65, 35}});
        const QString anna = context.players->addPlayer(QStringLiteral("Анна"));
        context.players->addRebuy(anna);
        // Knocked out at once, yet still counted among the three entries.
        context.players->eliminatePlayer(context.players->addPlayer(QStringLiteral("Борис")));
        context.players->addPlayer(QStringLiteral("Вера"));
        context.tournament->setFinalPayouts({{1, 500, Json::object()}, {2, 250, Json::object()}});
        // Fixed while Вера was not yet in (the pool was 380): her entry moved it afterwards.
        context.tournament->finalizePrizes(380);
    }  // the storage is written when the services end

    const PrizeQueryOutcome outcome = runQuery({"prize-pool"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    // The computed payouts (371 and 200) stay apart from the fixed ones (500 and 250). The change
    // flag is true because the fixed pool of 380 differs from the current 570. finalizedAt is the
    // FakeClock's time, stored by the services above and read back by the program.
    const Json expected = Json::parse(R"({
        "totalEntries": 3, "totalRebuys": 1, "totalAddons": 0,
        "grossPool": 800, "clubFee": 80, "netPool": 720, "bountyPool": 150, "mainPool": 570,
        "guarantee": 2000, "overlay": 1280,
        "payouts": [{"place": 1, "percent": 65, "amount": 371}, {"place": 2, "percent": 35, "amount": 200}],
        "payoutFinalization": {"isFinalized": true,
                               "finalPayouts": [{"place": 1, "amount": 500}, {"place": 2, "amount": 250}],
                               "finalizedAt": 1700000000000, "finalizedMainPool": 380},
        "poolChangedAfterFinalization": true})");
    EXPECT_EQ(Json::parse(outcome.out.toStdString()), expected);
}

TEST(PrizeQueriesTest, IcmOfTheGivenStacksAndPrizes) {
    TempDataDir data;
    const PrizeQueryOutcome twoPlayers = runQuery({"icm", R"({"stacks":[3000,1000],"prizes":[700,300]})"});
    ASSERT_EQ(twoPlayers.exitCode, 0) << twoPlayers.err.toStdString();
    // Of 4000 chips the first player holds 3/4, so the equity is 0.75 * 700 + 0.25 * 300 = 600;
    // the second gets 0.25 * 700 + 0.75 * 300 = 400. Comparing bytes instead of parsed JSON also
    // fixes the key order, the lack of spaces and the final newline.
    EXPECT_EQ(twoPlayers.out, QByteArray(R"({"equities":[600,400],"percentages":[60,40],"totalPrize":1000})"
                                         "\n"));

    const PrizeQueryOutcome fromInput = runQuery({"icm", "-"}, R"({"stacks":[1000,0,0],"prizes":[500,300,200]})");
    ASSERT_EQ(fromInput.exitCode, 0) << fromInput.err.toStdString();
    // The only player with chips gets the first prize and empty stacks get nothing. totalPrize
    // still counts all three prizes, so 500 of 1000 is 50%.
    EXPECT_EQ(Json::parse(fromInput.out.toStdString()),
              Json::parse(R"({"equities":[500,0,0],"percentages":[50,0,0],"totalPrize":1000})"));

    // With no chips at all there are no shares to work out: the lists come back empty and
    // totalPrize is 0, although a prize of 500 was given.
    const PrizeQueryOutcome noChips = runQuery({"icm", R"({"stacks":[0,0],"prizes":[500]})"});
    EXPECT_EQ(Json::parse(noChips.out.toStdString()),
              Json::parse(R"({"equities":[],"percentages":[],"totalPrize":0})"));
}

TEST(PrizeQueriesTest, BadIcmInputGivesOneLineAndExitOne) {
    TempDataDir data;
    // One wrong element is enough to refuse a whole list, as the string "2000" and the null show;
    // neither is converted or skipped.
    const struct {
        const char* args;
        const char* error;
    } cases[] = {
        {R"({"stacks":5,"prizes":[100]})", "argument \"stacks\" must be an array of numbers"},
        {R"({"stacks":[1000,"2000"],"prizes":[100]})", "argument \"stacks\" must be an array of numbers"},
        {R"({"stacks":[1000,2000],"prizes":{"1":100}})", "argument \"prizes\" must be an array of numbers"},
        {R"({"stacks":[1000,2000],"prizes":[null]})", "argument \"prizes\" must be an array of numbers"},
        {R"({"prizes":[100]})", "missing argument \"stacks\""},
        {R"({"stacks":[1000]})", "missing argument \"prizes\""},
        {R"([[1000],[100]])", "must be a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const PrizeQueryOutcome outcome = runQuery({"icm", QString::fromLatin1(c.args)});
        EXPECT_EQ(outcome.exitCode, 1);
        // Nothing may reach standard output on failure, so a script reading it cannot take part of
        // an answer for a whole one.
        EXPECT_TRUE(outcome.out.isEmpty());
        EXPECT_THAT(outcome.err.toStdString(), HasSubstr(c.error));
        EXPECT_EQ(outcome.err.count('\n'), 1) << "one line";
    }
}

}  // namespace
