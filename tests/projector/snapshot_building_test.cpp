/*
 * Checks how the timer, the tournament or cash settings and the roster are turned into the one
 * snapshot the projector shows, and how that snapshot travels as JSON. Small builders make levels,
 * players and paused timers, and tests pass them to the building functions with a fixed present
 * time, so live values come out exact. The expected figures are mostly spelled out as sums, which
 * shows what each one is made of. The last tests pin the JSON members, their order and the
 * defaults used when a member is absent.
 */
#include <gtest/gtest.h>

#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/game/records/Settings.h"
#include "ui/prizes/PrizePool.h"
#include "ui/projector/ProjectorContent.h"
#include "ui/projector/ProjectorSnapshot.h"
#include "ui/projector/SnapshotBuilding.h"

namespace {

// The present moment in milliseconds for each snapshot built here; start times are set relative to
// it, so no test depends on the real clock.
constexpr qint64 kSnapshotNow = 1'700'000'000'000;

// Takes seconds, while the three wrappers below take minutes: 15 minutes arrive here as 900. The
// id comes from the duration alone, so two entries of equal length share one, as "l600" does for
// two 10-minute levels; don't rely on ids to tell entries apart.
Level entry(LevelType type, double durationSeconds, double smallBlind = 0, double bigBlind = 0) {
    Level level;
    level.id = QStringLiteral("l%1").arg(durationSeconds);
    level.type = type;
    level.duration = durationSeconds;
    level.smallBlind = smallBlind;
    level.bigBlind = bigBlind;
    return level;
}

Level snapshotBlind(double minutes) {
    return entry(LevelType::Blind, minutes * 60, 100, 200);
}
Level snapshotPause(double minutes) {
    return entry(LevelType::Break, minutes * 60);
}
// A marker has a duration of its own, so the timer can stand on it like on any other entry.
Level marker(double minutes) {
    return entry(LevelType::RegistrationClose, minutes * 60);
}

// Every player gets the same id, so a roster made here suits counts and sums but not lookups by
// id.
Player player(int rebuys = 0, int addons = 0, double bonus = 0, bool out = false) {
    Player p;
    p.id = QStringLiteral("p");
    p.rebuys = rebuys;
    p.addons = addons;
    p.bonusChips = bonus;
    p.isEliminated = out;
    return p;
}

// The index isn't checked against a level list, which lets a test place the timer past the end.
// The remaining time is what the timer held when it was last stopped or started.
TimerState pausedOn(int index, qint64 remainingMs) {
    TimerState timer;
    timer.currentLevelIndex = index;
    timer.timeRemainingMs = remainingMs;
    return timer;
}

// Levels and configuration replace those of a default state, and an omitted configuration is the
// default one, with 15000 starting chips. The accent colour is fixed because no caller looks at
// it.
ProjectorSnapshot tournamentSnapshot(const Levels& levels, const TimerState& timer,
                                     const Players& players = {},
                                     TournamentConfig config = TournamentConfig{}) {
    TournamentState state;
    state.levels = levels;
    state.config = std::move(config);
    return buildTournamentSnapshot(timer, state, players, QStringLiteral("blue"), kSnapshotNow);
}

TEST(SnapshotBuildingTest, ChipCountAndAverageStackFollowTheRoster) {
    // Ten players, 15000 each, 3 rebuys and 2 add-ons, one with a 5000 bonus; two are out.
    Players roster(10, player());
    roster[0].rebuys = 3;
    roster[1].addons = 2;
    roster[2].bonusChips = 5000;
    roster[8].isEliminated = roster[9].isEliminated = true;
    // Chips in play are (10 entries + 3 rebuys + 2 add-ons) × 15000 + 5000 = 230000. The two
    // eliminated players' chips still count, as others hold them now, but the average divides by
    // the 8 still in: 28750.
    const ProjectorSnapshot plain = tournamentSnapshot({snapshotBlind(15)}, pausedOn(0, 900'000), roster);
    EXPECT_EQ(plain.chipCount, 230000);
    EXPECT_EQ(plain.playersIn, 8);
    EXPECT_EQ(plain.totalEntries, 10);
    EXPECT_EQ(plain.avgStack, 28750);
    EXPECT_EQ(plain.totalRebuys, 3);
    EXPECT_EQ(plain.totalAddons, 2);

    // With rebuy types, one typed rebuy of 20000 chips and one plain add-on: 15000 + 20000 + 15000.
    TournamentConfig typed;
    typed.rebuyTypes = {RebuyType{QStringLiteral("big"), QStringLiteral("Big"), 300, 20000, false}};
    // The rebuy counter is 1 and there is also one typed entry. The entry decides the chips and
    // the counter adds nothing on top; counting both would give 65000 instead of 50000.
    Player buyer = player(1, 1);
    buyer.rebuyEntries = {RebuyEntry{QStringLiteral("rebuy_big"), 300, 20000}};
    EXPECT_EQ(tournamentSnapshot({snapshotBlind(15)}, pausedOn(0, 0), {buyer}, typed).chipCount, 50000);

    // Nobody left in: no average, never a division by zero.
    EXPECT_EQ(tournamentSnapshot({snapshotBlind(15)}, pausedOn(0, 0), {player(0, 0, 0, true)}).avgStack, 0);
    // Halves go up: 10001 chips over two players is 5000.5, shown as 5001.
    TournamentConfig odd;
    odd.startingChips = 5000;
    EXPECT_EQ(
        tournamentSnapshot({snapshotBlind(15)}, pausedOn(0, 0), {player(0, 0, 1), player()}, odd).avgStack,
        5001);
}

// Only playing time before the next break is added up. On the first level that is its remaining 2
// minutes plus the 20-minute level after it. On a break, the rest of that break is left out, so
// entry 2 gives just the 30 minutes of the level that follows. With no later break, or an index
// outside the list, the result is 0.
TEST(SnapshotBuildingTest, NextBreakCountsThePlayingTimeUpToTheNextBreak) {
    const Levels levels{snapshotBlind(10), snapshotBlind(20), snapshotPause(10),
                        snapshotBlind(30), snapshotPause(5),  snapshotBlind(15)};
    const struct {
        const char* what;
        int index;
        qint64 remainingMs;
        qint64 expected;
    } cases[] = {
        {"first level: the rest of it and the next", 0, 120'000, 120'000 + 1'200'000},
        {"just before the break", 1, 5'000, 5'000},
        {"on a break: from its end to the next break", 2, 300'000, 1'800'000},
        {"after the last break", 5, 60'000, 0},
        {"on the last break, no later one", 4, 60'000, 0},
        {"index past the end", 9, 60'000, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tournamentSnapshot(levels, pausedOn(c.index, c.remainingMs)).nextBreakMs, c.expected)
            << c.what;
    }
}

// Unlike the time to the next break, this countdown includes breaks on the way. From entry 0 it is
// the 100 seconds left, three 10-minute levels and the 5-minute break before the marker. Standing
// on the marker already closes registration.
TEST(SnapshotBuildingTest, RegistrationClosesOnTheMarkerAndLateRegistrationCountsDownToIt) {
    // Marker at index 5; before it, the late registration runs to the marker's start.
    Levels withMarker{snapshotBlind(10), snapshotBlind(10), snapshotBlind(10), snapshotPause(5),
                      snapshotBlind(10), marker(1),         snapshotBlind(10)};
    TournamentConfig config;
    config.lateRegistrationLevels = 2;  // ignored while there is a marker
    const struct {
        const char* what;
        int index;
        qint64 remainingMs;
        bool open;
        qint64 lateReg;
    } marked[] = {
        {"level 0: its rest and the entries up to the marker", 0, 100'000, true,
         100'000 + 3 * 600'000 + 300'000},
        {"the entry before the marker", 4, 30'000, true, 30'000},
        {"on the marker", 5, 60'000, false, 0},
        {"after the marker", 6, 60'000, false, 0},
    };
    for (const auto& c : marked) {
        const ProjectorSnapshot s =
            tournamentSnapshot(withMarker, pausedOn(c.index, c.remainingMs), {}, config);
        EXPECT_EQ(s.registrationOpen, c.open) << c.what;
        EXPECT_EQ(s.lateRegRemainingMs, c.lateReg) << c.what;
    }

    // Without a marker: open all game long; the countdown runs to the start of entry lateRegistrationLevels.
    const Levels plain{snapshotBlind(10), snapshotBlind(10), snapshotBlind(10), snapshotBlind(10)};
    config.lateRegistrationLevels = 2;
    const struct {
        // The limit of 2 is an index: from entry 0 the countdown covers its rest and entry 1, from
        // entry 1 only its rest, and from entry 2 on it is 0.
        int index;
        qint64 lateReg;
    } unmarked[] = {{0, 50'000 + 600'000}, {1, 50'000}, {2, 0}, {3, 0}};
    for (const auto& c : unmarked) {
        const ProjectorSnapshot s = tournamentSnapshot(plain, pausedOn(c.index, 50'000), {}, config);
        // Still open at entries 2 and 3, where the countdown is 0: without a marker, a finished
        // countdown doesn't close registration.
        EXPECT_TRUE(s.registrationOpen);
        EXPECT_EQ(s.lateRegRemainingMs, c.lateReg) << c.index;
    }
}

TEST(SnapshotBuildingTest, RemainingTimeIsLiveWhileRunningAndZeroOnceRunOut) {
    // The stored 600 seconds are the time left at startedAt, so 100 seconds of running leave 500.
    TimerState running = pausedOn(0, 600'000);
    running.isRunning = true;
    running.startedAt = kSnapshotNow - 100'000;
    EXPECT_EQ(tournamentSnapshot({snapshotBlind(10), snapshotPause(5)}, running).timeRemainingMs, 500'000);
    // Run out while nobody advanced it: 0, and the next break is now.
    running.startedAt = kSnapshotNow - 700'000;
    const ProjectorSnapshot runOut = tournamentSnapshot({snapshotBlind(10), snapshotPause(5)}, running);
    // Overrun by 100 seconds, yet held at 0 rather than going negative. The break is the next
    // entry, so the time to it is 0 as well; here 0 means "now", not "no later break".
    EXPECT_EQ(runOut.timeRemainingMs, 0);
    EXPECT_EQ(runOut.nextBreakMs, 0);
}

// Elapsed time is the earlier hour plus the running 1:05:00, which makes 7500 seconds. The break
// starts at 7200 seconds, so 300 of its 900 seconds have passed and 600 remain.
TEST(SnapshotBuildingTest, CashSnapshotAtTwoHoursFiveIsOnBreakWithTenMinutesLeft) {
    TimerState timer;
    timer.isRunning = true;
    timer.totalElapsedBeforePause = 3'600'000;
    timer.startedAt = kSnapshotNow - 3'900'000;  // 1:05:00 of this segment
    CashConfig cash;                             // a break of 15 minutes every 120
    cash.smallBlind = 5;
    cash.bigBlind = 10;
    cash.currency = QStringLiteral("₴");
    const ProjectorSnapshot s =
        buildCashSnapshot(timer, cash, {player(), player(0, 0, 0, true)}, "red", kSnapshotNow);
    EXPECT_EQ(s.gameMode, QStringLiteral("cash"));
    EXPECT_EQ(s.sessionElapsedMs, 7'500'000);
    EXPECT_EQ(s.totalElapsedMs, 7'500'000);
    EXPECT_TRUE(s.isOnBreak);
    // During a break this member holds the time left in the break itself, not the time until the
    // following one.
    EXPECT_EQ(s.timeToNextBreakMs, 600'000);
    EXPECT_EQ(s.cashSmallBlind, 5);
    EXPECT_EQ(s.cashBigBlind, 10);
    EXPECT_EQ(s.playersIn, 1);
    EXPECT_EQ(s.currency, QStringLiteral("₴"));
    // Cash has no registration and no level list, so the members that serve tournaments hold
    // fixed, empty values.
    EXPECT_FALSE(s.registrationOpen);
    EXPECT_TRUE(s.levels.empty());
    EXPECT_EQ(s.currentLevelIndex, 0);
}

// The pot tile and the prizes page: the same figure under the same name, or a name that says what it holds.
TEST(SnapshotBuildingTest, ThePotTileSaysWhenItHoldsTheBountiesThePrizePoolLeavesOut) {
    const Players ten(10, player());
    const struct {
        const char* name;
        bool bounties;
        double clubPercent;
        const char* label;
    } cases[] = {
        {"plain", false, 0, "Призовий фонд"},
        {"club fee", false, 10, "Призовий фонд"},
        {"bounties", true, 10, "Фонд разом з баунті"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TournamentConfig config;
        config.buyIn = 200;
        config.clubPercent = c.clubPercent;
        config.bountyEnabled = c.bounties;
        config.bountyAmount = 50;
        const ProjectorSnapshot s = tournamentSnapshot({snapshotBlind(15)}, pausedOn(0, 1000), ten, config);
        // The snapshot is compared with the calculation behind the prizes page instead of fixed
        // sums, so the two can't drift apart unnoticed.
        const PrizePoolSummary pool = computePrizePool(config, ten, PayoutStructure{});
        EXPECT_EQ(s.totalPot, pool.netPool);
        EXPECT_EQ(s.bountyPool, pool.bountyPool);
        const ProjectorTile pot = tournamentProjectorContent(s).potTile;
        // The labels are Ukrainian because the snapshot's language is left at its default.
        EXPECT_EQ(pot.label, QString::fromUtf8(c.label));
        // With bounties the tile goes by its other name, so equality with the main pool is asked
        // only without them.
        if (!c.bounties) {
            EXPECT_EQ(s.totalPot, pool.mainPool) << "what the prizes page calls the prize pool";
        }
    }
}

// The room is told the clock is paused once the game has begun and the clock stands still; a restart brings
// the kept clock back stopped without its start time, with only the time it ran.
TEST(SnapshotBuildingTest, PausedOnlyOnceTheGameHasBegunAndNotAtItsEnd) {
    const Levels levels = {snapshotBlind(15), snapshotBlind(15)};
    // Builds the timer in the shapes the table needs. startedAt is set only on a running clock,
    // and the tournament's start time only when asked, because a clock back from a restart has run
    // but carries no start time. Both elapsed fields get the same value.
    const auto timer = [](bool running, qint64 elapsedMs, bool started, qint64 remainingMs, int index = 0) {
        TimerState t = pausedOn(index, remainingMs);
        t.isRunning = running;
        if (running) {
            t.startedAt = kSnapshotNow;
        }
        t.totalElapsedMs = elapsedMs;
        t.totalElapsedBeforePause = elapsedMs;
        if (started) {
            t.tournamentStartedAt = kSnapshotNow - elapsedMs;
        }
        return t;
    };
    // Either a start time or time already run counts as begun; a changed level index alone does
    // not. The end needs both no time left and no later entry: entry 1 at 0 is the end of the
    // game, whereas entry 0 at 0 still has a level to come and counts as paused.
    const struct {
        const char* what;
        TimerState timer;
        bool paused;
    } cases[] = {
        {"before the first start", timer(false, 0, false, 900'000), false},
        {"before the first start, moved to a later level by hand", timer(false, 0, false, 900'000, 1), false},
        {"running", timer(true, 120'000, true, 780'000), false},
        {"paused by the operator", timer(false, 120'000, true, 780'000), true},
        {"paused at the very start", timer(false, 0, true, 900'000), true},
        {"after a restart: stopped, no start time kept", timer(false, 120'000, false, 780'000), true},
        {"stopped at the end of the last entry", timer(false, 1'800'000, true, 0, 1), false},
        {"back from a restart on an entry that ran out meanwhile", timer(false, 900'000, false, 0, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tournamentSnapshot(levels, c.timer).isPaused, c.paused);
        // The kept form a restart comes back from says the same.
        if (!c.timer.isRunning) {
            // The start time doesn't survive being kept, so only the time run can show that the
            // game had begun. A game paused at its very start, with 0 elapsed, therefore comes
            // back as not paused; the other stopped cases keep their answer. Running timers are
            // skipped.
            EXPECT_EQ(tournamentSnapshot(levels, TimerState::fromKeptJson(c.timer.keptJson())).isPaused,
                      c.paused && c.timer.totalElapsedMs > 0);
        }
    }

    // A cash session has no end: stopped after it has run, it is paused whatever its time.
    CashConfig cash;
    EXPECT_FALSE(buildCashSnapshot(timer(false, 0, false, 0), cash, {}, "green", kSnapshotNow).isPaused);
    // Time left is 0 here, which would be the end on a tournament's last entry, but an hour played
    // is enough to call a cash session paused.
    EXPECT_TRUE(
        buildCashSnapshot(timer(false, 3'600'000, false, 0), cash, {}, "green", kSnapshotNow).isPaused);
    EXPECT_FALSE(
        buildCashSnapshot(timer(true, 3'600'000, true, 0), cash, {}, "green", kSnapshotNow).isPaused);
}

TEST(SnapshotBuildingTest, TheRoomLanguageComesFromTheSettingsInBothModes) {
    const TournamentState tournament = TournamentState::defaults();
    SettingsState settings;
    EXPECT_EQ(buildProjectorSnapshot(settings, tournament, TimerState{}, {}, kSnapshotNow).language,
              RoomLanguage::Ukrainian);
    settings.roomLanguage = RoomLanguage::English;
    EXPECT_EQ(buildProjectorSnapshot(settings, tournament, TimerState{}, {}, kSnapshotNow).language,
              RoomLanguage::English);
    // Mode and language change together, so a cash snapshot that ignored the setting could not
    // pass on a leftover English or on the Ukrainian default.
    settings.gameMode = GameMode::Cash;
    settings.roomLanguage = RoomLanguage::Russian;
    EXPECT_EQ(buildProjectorSnapshot(settings, tournament, TimerState{}, {}, kSnapshotNow).language,
              RoomLanguage::Russian);
}

TEST(SnapshotBuildingTest, GameModeAndBackgroundComeFromTheSettings) {
    TournamentState tournament = TournamentState::defaults();
    SettingsState settings;
    settings.gameMode = GameMode::Cash;
    EXPECT_TRUE(buildProjectorSnapshot(settings, tournament, TimerState{}, {}, kSnapshotNow).isCash());
    settings.gameMode = GameMode::Tournament;
    EXPECT_FALSE(buildProjectorSnapshot(settings, tournament, TimerState{}, {}, kSnapshotNow).isCash());

    settings.projectorBackground = QStringLiteral("data:image/png;base64,fallback");
    // The tournament has no picture of its own yet, so the settings' one is used; once it has one,
    // that wins although the fallback is still set.
    EXPECT_EQ(effectiveProjectorBackground(tournament, settings), settings.projectorBackground);
    tournament.config.backgroundImage = QStringLiteral("data:image/png;base64,own");
    EXPECT_EQ(effectiveProjectorBackground(tournament, settings), tournament.config.backgroundImage);
}

// Every member travels to the projector and, through the live view, to every phone in the room: a new one
// must hold nothing personal (no name, phone or money of a player) before it joins this list.
TEST(ProjectorSnapshotJsonTest, MembersTravelInTheirOrderAndComeBackWhole) {
    // The order is part of the check: a member added to the snapshot's JSON must be entered here
    // at the same position.
    const char* order[] = {"gameMode",          "currentLevelIndex",
                           "timeRemainingMs",   "totalElapsedMs",
                           "isRunning",         "tournamentName",
                           "totalEntries",      "playersIn",
                           "avgStack",          "chipCount",
                           "totalPot",          "currency",
                           "nextBreakMs",       "lateRegistrationLevels",
                           "accentColor",       "levels",
                           "prizesFinalized",   "finalPayouts",
                           "clubFee",           "netPool",
                           "registrationOpen",  "guarantee",
                           "totalRebuys",       "totalAddons",
                           "rebuyTypes",        "lateRegRemainingMs",
                           "cashSmallBlind",    "cashBigBlind",
                           "sessionElapsedMs",  "isOnBreak",
                           "timeToNextBreakMs", "bountyPool",
                           "language",          "isPaused"};
    TournamentState tournament = TournamentState::defaults();
    // Rebuy types, final payouts and a player with rebuys are filled in so that the round trip
    // also covers the nested lists, not just plain values.
    tournament.config.rebuyTypes = {RebuyType{QStringLiteral("t"), QStringLiteral("Addon"), 100, 5000, true}};
    tournament.payoutFinalization.isFinalized = true;
    tournament.payoutFinalization.finalPayouts = {FinalPayout{1, 1000}, FinalPayout{2, 500}};
    const ProjectorSnapshot built = buildTournamentSnapshot(
        pausedOn(2, 1234), tournament, {player(1, 1, 300)}, QStringLiteral("purple"), kSnapshotNow);
    const Json json = built.toJson();
    // Must stop the test on a mismatch, because the loop below indexes the list by the number of
    // JSON members and would run past its end.
    ASSERT_EQ(json.size(), std::size(order));
    std::size_t i = 0;
    for (const auto& [key, value] : json.items()) {
        EXPECT_EQ(key, order[i++]);
    }
    // Whole numbers are written as integers, as other tools write them.
    EXPECT_EQ(toJsonText(json["chipCount"]), "45300");
    // Compares whole snapshots, so a member that is written but not read back fails whenever its
    // value differs from the default.
    EXPECT_EQ(ProjectorSnapshot::fromJson(json), built);

    ProjectorSnapshot english = built;
    english.language = RoomLanguage::English;
    EXPECT_EQ(english.toJson()["language"], "en");
    EXPECT_EQ(ProjectorSnapshot::fromJson(english.toJson()), english);
    // A language code the reader doesn't know, such as "de", falls back to Ukrainian instead of
    // failing the whole snapshot.
    Json unknown = english.toJson();
    unknown["language"] = "de";
    EXPECT_EQ(ProjectorSnapshot::fromJson(unknown).language, RoomLanguage::Ukrainian);
}

// Reading an empty object must equal a default-constructed snapshot, so each missing member falls
// back to its default. The values that follow pin the defaults themselves, which the equality
// alone would not notice changing.
TEST(ProjectorSnapshotJsonTest, TheDefaultSnapshotIsTheProjectorsFirstPicture) {
    const ProjectorSnapshot first = ProjectorSnapshot::fromJson(Json::object());
    EXPECT_EQ(first, ProjectorSnapshot{});
    EXPECT_EQ(first.gameMode, QStringLiteral("tournament"));
    EXPECT_EQ(first.currency, QStringLiteral("₴"));
    EXPECT_EQ(first.accentColor, QStringLiteral("green"));
    EXPECT_TRUE(first.registrationOpen);
    EXPECT_FALSE(first.isRunning);
    EXPECT_TRUE(first.levels.empty());
    // With no levels even index 0 points at nothing, so callers must be ready for a null level.
    EXPECT_EQ(first.currentLevel(), nullptr);
}

}  // namespace
