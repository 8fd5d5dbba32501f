// The level clock keeps true time: a change of the system time does not move it, a suspended machine's
// sleep counts as time played, and a long evening of late frames ends exactly on schedule.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/support/FakeClock.h"
#include "ui/clock/ClockEvents.h"
#include "ui/clock/ClockView.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"

namespace {

constexpr qint64 kTimeHour = 3'600'000;

Level timeEntry(const QString& id, LevelType type, double seconds) {
    Level l;
    l.id = id;
    l.type = type;
    l.duration = seconds;
    if (type == LevelType::Blind) {
        l.smallBlind = 100;
        l.bigBlind = 200;
    } else {
        l.label = id;
    }
    return l;
}

struct SentStep {
    std::string brief;    // "level-change 3", "timer-warning 60"
    int index = 0;        // the clock's entry once the step has run
    qint64 steadyAt = 0;  // the step's steady time
    qint64 entryStartedAt = 0;
    qint64 remainingMs = 0;  // live, at the step
    qint64 previousStepAt = 0;
};

class ClockTimeTest : public ::testing::Test {
protected:
    FakeClock clock;
    TimerStore store{clock};
    Levels levels = {timeEntry("l1", LevelType::Blind, 900), timeEntry("l2", LevelType::Blind, 900),
                     timeEntry("br", LevelType::Break, 600), timeEntry("l3", LevelType::Blind, 900)};
    std::vector<SentStep> sent;
    qint64 previousStepAt = 0;  // kept by the tests that need it
    TournamentClockController controller{
        store, clock, [this]() -> const Levels& { return levels; },
        [this](const QString& name, const Json& payload) {
            const char* key = name == kLevelChangeEvent ? "levelIndex" : "seconds";
            const TimerState& s = store.state();
            sent.push_back({name.toStdString() + " " + std::to_string(jsonInteger(payload, key, -1)),
                            s.currentLevelIndex, clock.steadyMs(), s.startedAt.value_or(-1),
                            store.liveRemainingMs(clock.steadyMs()), previousStepAt});
        }};

    void runFrames(qint64 ms, qint64 frameMs = 16) {
        for (qint64 done = 0; done < ms; done += frameMs) {
            clock.advance(frameMs);
            controller.step(clock.steadyMs());
        }
    }
    ClockView view() const { return controller.view(); }
    qint64 liveElapsed() const {
        const TimerState& s = store.state();
        return s.totalElapsedBeforePause + (s.startedAt ? clock.steadyMs() - *s.startedAt : 0);
    }
};

TEST_F(ClockTimeTest, AStepOfTheSystemTimeChangesNeitherTheRemainingNorTheElapsedTime) {
    for (const qint64 wallStep : {kTimeHour, -kTimeHour, qint64{180'000}, qint64{-300'000}}) {
        SCOPED_TRACE(wallStep);
        store.resetTimer(0);
        sent.clear();
        controller.handleStart();
        runFrames(600'000);  // five minutes before the end of the first level
        const ClockView before = view();
        ASSERT_EQ(before.timeRemainingMs, 300'000);
        ASSERT_EQ(before.totalElapsedMs, 600'000);

        clock.stepWallTime(wallStep);
        controller.step(clock.steadyMs());
        EXPECT_EQ(view().timeRemainingMs, before.timeRemainingMs);
        EXPECT_EQ(view().totalElapsedMs, before.totalElapsedMs);
        EXPECT_EQ(view().currentLevelIndex, 0);

        runFrames(60'000);
        EXPECT_EQ(view().timeRemainingMs, 240'000) << "counts on at the true pace";
        EXPECT_EQ(view().totalElapsedMs, 660'000);
        EXPECT_TRUE(sent.empty()) << "neither an early end of the level nor a warning";

        runFrames(240'000);
        EXPECT_EQ(view().currentLevelIndex, 1) << "the level ends when its fifteen minutes are over";
    }
}

TEST_F(ClockTimeTest, PauseAndResumeAcrossStepsOfTheSystemTimeCountOnlyTheTimePlayed) {
    controller.handleStart();
    runFrames(100'000);
    clock.stepWallTime(kTimeHour);
    controller.handleStart();  // pause
    EXPECT_EQ(store.state().timeRemainingMs, 800'000);
    EXPECT_EQ(store.state().totalElapsedBeforePause, 100'000);

    clock.advance(600'000);  // ten minutes paused, with the system time set back twice meanwhile
    clock.stepWallTime(-2 * kTimeHour);
    clock.stepWallTime(-120'000);
    controller.handleStart();  // resume
    runFrames(50'000);
    clock.stepWallTime(kTimeHour);
    controller.handleStart();  // pause

    EXPECT_EQ(store.state().timeRemainingMs, 750'000);
    EXPECT_EQ(store.state().totalElapsedBeforePause, 150'000);
    EXPECT_EQ(store.state().currentLevelIndex, 0);
}

TEST_F(ClockTimeTest, StampsTakenAfterAStepOfTheSystemTimeUseTheWallTime) {
    TournamentStore tournament(clock);
    PlayersStore players(clock);
    clock.stepWallTime(-kTimeHour);
    const qint64 wall = clock.nowMs();
    ASSERT_NE(wall, clock.steadyMs());

    controller.handleStart();
    EXPECT_EQ(store.state().tournamentStartedAt, wall) << "the game's start, as people read it";
    EXPECT_EQ(store.state().startedAt, clock.steadyMs()) << "the running segment, for measuring";

    const QString id = players.addPlayer(QStringLiteral("Ann"));
    players.eliminatePlayer(id);
    EXPECT_EQ(players.findPlayer(id)->eliminatedAt, wall);
    tournament.finalizePrizes();
    EXPECT_EQ(tournament.state().payoutFinalization.finalizedAt, wall);
}

// A suspended machine's sleep is time played: the level ran out meanwhile, and on waking the clock moves on
// one entry, which starts from then with its full duration.
TEST_F(ClockTimeTest, TimeWhileSuspendedCountsAsPassed) {
    const struct {
        const char* name;
        qint64 sleepMs;
        int index;
        qint64 remainingMs;
        std::vector<std::string> events;
    } cases[] = {
        {"a short nap", 120'000, 0, 300'000 - 120'000 - 16, {}},
        {"overnight", 8 * kTimeHour, 1, 900'000, {"level-change 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.resetTimer(0);
        sent.clear();
        controller.handleStart();
        runFrames(600'000);  // five minutes left, before the warnings

        clock.advance(c.sleepMs);
        runFrames(16);

        EXPECT_EQ(view().currentLevelIndex, c.index);
        EXPECT_EQ(view().timeRemainingMs, c.remainingMs);
        EXPECT_EQ(liveElapsed(), 600'000 + c.sleepMs + 16);
        std::vector<std::string> briefs;
        for (const SentStep& s : sent) {
            briefs.push_back(s.brief);
        }
        EXPECT_EQ(briefs, c.events);
    }
}

TEST(SystemClock, SteadyTimeStartsAtTheWallTimeAndNeverRunsBack) {
    const SystemClock clock;
    const qint64 wall = clock.nowMs();
    qint64 last = clock.steadyMs();
    // Anchored to the epoch at construction: close to the wall time, whatever the machine's uptime.
    EXPECT_LT(std::abs(last - wall), 60'000);
    for (int i = 0; i < 1000; ++i) {
        const qint64 now = clock.steadyMs();
        ASSERT_GE(now, last);
        last = now;
    }
}

// Twelve hours of fifteen-minute levels and breaks at 60 frames a second, with frames late by up to two
// seconds at random: every entry starts exactly on the schedule, the evening ends exactly twelve hours after
// the start, and every entry has its level change and both warnings once, in order.
TEST_F(ClockTimeTest, TwelveHoursOfLateFramesEndWithoutDrift) {
    levels.clear();
    qint64 scheduled = 0;
    std::vector<qint64> startOf;  // of each entry, from the first start
    auto add = [&](const Level& level) {
        startOf.push_back(scheduled);
        scheduled += levelDurationMs(level);
        levels.push_back(level);
    };
    for (int blind = 1; scheduled < 12 * kTimeHour; ++blind) {
        add(timeEntry(QString::number(blind), LevelType::Blind, 900));
        if (blind == 6) {
            add(timeEntry(QStringLiteral("registration closes"), LevelType::RegistrationClose, 60));
        }
        if (blind % 4 == 0) {
            add(timeEntry(QStringLiteral("break %1").arg(blind / 4), LevelType::Break, 900));
        }
    }
    // The marker's minute is given back by the last level, so the evening is twelve hours exactly.
    levels.back().duration -= static_cast<double>(scheduled - 12 * kTimeHour) / 1000.0;
    ASSERT_EQ(levels.back().type, LevelType::Blind);
    scheduled = 12 * kTimeHour;

    std::mt19937 random(20240601);  // raw engine output: the same sequence with every standard library
    const qint64 t0 = clock.steadyMs();
    controller.handleStart();
    int frame = 0;
    int lateAdvances = 0;
    while (store.state().isRunning) {
        ++frame;
        const qint64 frameMs = frame % 3 == 0 ? 16 : 17;  // 60 frames a second on a millisecond clock
        const qint64 lateMs = random() % 100 == 0 ? 1 + static_cast<qint64>(random() % 2000) : 0;
        clock.advance(frameMs + lateMs);
        const int indexBefore = store.state().currentLevelIndex;
        controller.step(clock.steadyMs());
        previousStepAt = clock.steadyMs();
        const TimerState& s = store.state();
        if (s.currentLevelIndex != indexBefore && s.startedAt && clock.steadyMs() - *s.startedAt > 17) {
            ++lateAdvances;
        }
    }
    ASSERT_GT(lateAdvances, 5) << "the run must notice ends late, or it proves nothing";

    const TimerState& end = store.state();
    EXPECT_EQ(end.currentLevelIndex, static_cast<int>(levels.size()) - 1);
    EXPECT_EQ(end.timeRemainingMs, 0);
    EXPECT_EQ(end.totalElapsedBeforePause, scheduled) << "ends on the dot, not a late frame later";

    std::vector<std::string> expected;
    std::vector<std::string> got;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i > 0) {
            expected.push_back("level-change " + std::to_string(i));
        }
        expected.push_back("timer-warning 60");
        expected.push_back("timer-warning 30");
    }
    qint64 advancedAt = t0;  // the step that began the current entry
    for (const SentStep& s : sent) {
        got.push_back(s.brief);
        SCOPED_TRACE(s.brief + " in entry " + std::to_string(s.index));
        if (s.brief.rfind("level-change", 0) == 0) {
            EXPECT_EQ(s.entryStartedAt - t0, startOf[s.index]) << "0 ms drift against the schedule";
            EXPECT_LT(s.previousStepAt, s.entryStartedAt) << "noticed on the first step after the end";
            advancedAt = s.steadyAt;
        } else {
            const qint64 threshold = s.brief == "timer-warning 60" ? 60'000 : 30'000;
            const qint64 dueAt = t0 + startOf[s.index] + levelDurationMs(levels[s.index]) - threshold;
            EXPECT_GE(s.steadyAt, dueAt);
            EXPECT_LE(s.remainingMs, threshold);
            // The step that advances sends no warning: a warning due at once goes out on the next one.
            EXPECT_TRUE(s.previousStepAt < dueAt || s.previousStepAt == advancedAt)
                << "on the first step at or after the moment it is due";
        }
    }
    EXPECT_EQ(got, expected);
}

}  // namespace
