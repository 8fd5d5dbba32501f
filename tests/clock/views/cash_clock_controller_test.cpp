/*
 * Checks the cash-game clock: a session time that counts up, a warning in the last minute of a
 * playing stretch, and pause, resume and reset. The controller tests move time by hand: the fake
 * clock advances, the controller is stepped with the steady time, and its events are collected in
 * a vector that the assertions read. Breaks come from a config that the tests edit in place. The
 * last fixture builds the application services to check which clock loop is enabled in which game
 * mode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "src/app/windows/AppServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/clock/CashBreakCycle.h"
#include "ui/clock/CashClockController.h"
#include "ui/clock/ClockEvents.h"
#include "ui/clock/ClockLoop.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/records/CashConfig.h"

namespace {

constexpr qint64 kControllerMinute = 60'000;
constexpr qint64 kControllerHour = 60 * kControllerMinute;
constexpr qint64 kFrameMs = 16;

class CashControllerTest : public ::testing::Test {
protected:
    // The order of these members matters: the store takes the clock and the controller takes both,
    // so they are built first and destroyed last.
    FakeClock clock;
    TimerStore store{clock};
    CashConfig config;  // breaks of 15 minutes every 120
    std::vector<int> warnings;
    // The config callback reads the fixture's current config, so a test can change the breaks
    // without building a new controller.
    CashClockController controller{store, clock, [this]() -> const CashConfig& { return config; },
                                   [this](const QString& name, const Json& payload) {
                                       // On a wrong event name ASSERT_EQ returns from the lambda,
                                       // so the payload is not parsed as a warning.
                                       ASSERT_EQ(name, kTimerWarningEvent);
                                       warnings.push_back(TimerWarningPayload::fromJson(payload).seconds);
                                   }};

    qint64 sessionElapsed() const { return cashSessionElapsedMs(store.state(), clock.steadyMs()); }

    // Frames until the session time reaches `elapsedMs`, in frames of `frameMs`.
    void playUntil(qint64 elapsedMs, qint64 frameMs = kFrameMs) {
        // The session must be running, or its elapsed time stands still and the loop does not end.
        // The last frame is cut to land exactly on the target: for 1:59:00 less 1 ms, 16 ms frames
        // reach 7,139,984 and a frame of 15 ms makes 7,139,999.
        while (sessionElapsed() < elapsedMs) {
            clock.advance(std::min(frameMs, elapsedMs - sessionElapsed()));
            controller.step(clock.steadyMs());
        }
    }
};

TEST_F(CashControllerTest, FreshStartRecordsTheSessionStartThenToggles) {
    clock.stepWallTime(-kControllerHour);  // the wall time and the steady time now differ
    controller.handleStart();
    const TimerState started = store.state();
    EXPECT_TRUE(started.isRunning);
    EXPECT_EQ(started.startedAt, clock.steadyMs());
    EXPECT_EQ(started.tournamentStartedAt, clock.nowMs()) << "the session start is a wall time";
    EXPECT_EQ(started.timeRemainingMs, CashClockController::kSessionRunMs);

    playUntil(10 * kControllerMinute);
    controller.handleStart();
    EXPECT_FALSE(store.state().isRunning);
    EXPECT_EQ(store.state().totalElapsedBeforePause, 10 * kControllerMinute);

    clock.advance(kControllerHour);  // a paused session does not count
    controller.handleStart();
    EXPECT_TRUE(store.state().isRunning);
    EXPECT_EQ(store.state().tournamentStartedAt, started.tournamentStartedAt) << "a resume keeps the start";
    EXPECT_EQ(sessionElapsed(), 10 * kControllerMinute);
}

TEST_F(CashControllerTest, SessionRestoredAfterARestartResumes) {
    // Kept across a restart: elapsed times, but no start and no running segment.
    TimerState restored;
    restored.totalElapsedMs = 42 * kControllerMinute;
    // This is the base a resumed session counts on from, so one more minute of play gives 43.
    restored.totalElapsedBeforePause = 42 * kControllerMinute;
    store.replaceState(restored);
    controller.handleStart();
    EXPECT_TRUE(store.state().isRunning);
    EXPECT_FALSE(store.state().tournamentStartedAt) << "not a fresh session: resumed, no new start";
    clock.advance(kControllerMinute);
    controller.step(clock.steadyMs());
    EXPECT_EQ(store.state().totalElapsedMs, 43 * kControllerMinute);
}

TEST_F(CashControllerTest, WarnsOncePerPlayingStretchInItsLastMinute) {
    controller.handleStart();
    // Breaks come after 120 minutes of play, so the last minute of the first stretch begins at
    // 1:59:00; this stops 1 ms short of it.
    playUntil(kControllerHour + 59 * kControllerMinute - 1);
    EXPECT_TRUE(warnings.empty());
    playUntil(kControllerHour + 59 * kControllerMinute);
    EXPECT_EQ(warnings, std::vector<int>{60}) << "at 1:59:00 exactly";
    playUntil(2 * kControllerHour + 15 * kControllerMinute);  // the rest of the minute and the whole break
    EXPECT_EQ(warnings.size(), 1u);
    // The second stretch runs from 2:15:00 to 4:15:00, so its warning falls at 4:14:00. Frames of
    // a second keep the loop short and still hit that moment exactly.
    playUntil(4 * kControllerHour + 15 * kControllerMinute, 1'000);
    EXPECT_EQ(warnings, (std::vector<int>{60, 60})) << "the next stretch warns again";
}

TEST_F(CashControllerTest, PausingInTheLastMinuteDoesNotWarnAgain) {
    controller.handleStart();
    playUntil(kControllerHour + 59 * kControllerMinute + 30'000);
    ASSERT_EQ(warnings.size(), 1u);
    controller.handleStart();  // pause
    clock.advance(10 * kControllerMinute);
    controller.step(clock.steadyMs());
    controller.handleStart();  // resume
    playUntil(kControllerHour + 59 * kControllerMinute + 50'000);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(CashControllerTest, ALateStepIntoTheLastMinuteWarnsAtOnce) {
    // A frame that skips past 1:59:00 (a busy machine) still warns, with what is left of the minute.
    controller.handleStart();
    playUntil(kControllerHour + 58 * kControllerMinute);
    // The distance from 1:58:00 to 1:59:40 is 100 s, so a single frame covers it and steps over
    // 1:59:00. The payload is still 60, with 20 s left to play.
    playUntil(kControllerHour + 59 * kControllerMinute + 40'000, 100'000);
    EXPECT_EQ(warnings, std::vector<int>{60});
}

TEST_F(CashControllerTest, IntervalZeroNeverWarns) {
    for (const int durationMin : {15, 0, -5}) {
        config.breakIntervalMin = 0;
        config.breakDurationMin = durationMin;
        // The reset gives the next duration a session that starts at zero; without it the ten
        // hours already played would satisfy playUntil at once.
        controller.handleReset();
        controller.handleStart();
        playUntil(10 * kControllerHour, 30'000);
        EXPECT_TRUE(warnings.empty()) << "duration " << durationMin;
        EXPECT_EQ(store.state().totalElapsedMs, 10 * kControllerHour) << "the session time still runs";
    }
}

TEST_F(CashControllerTest, BreakOfZeroWarnsBeforeEveryStretchEnds) {
    // With no break the stretches follow one another: their last minutes begin at 1:59, 3:59 and
    // 5:59, which gives three warnings in six hours.
    config.breakDurationMin = 0;
    controller.handleStart();
    playUntil(6 * kControllerHour, 10'000);
    EXPECT_EQ(warnings, (std::vector<int>{60, 60, 60}));
}

TEST_F(CashControllerTest, ResetReturnsToAFreshSession) {
    controller.handleStart();
    playUntil(kControllerHour + 59 * kControllerMinute + 10'000);
    controller.handleReset();
    EXPECT_EQ(store.state(), TimerState{}) << "stopped, all zero, no session start";
    EXPECT_EQ(controller.view().sessionElapsedMs, 0);

    clock.stepWallTime(5'000);
    controller.handleStart();
    EXPECT_EQ(store.state().tournamentStartedAt, clock.nowMs()) << "the next Start begins a new session";
    playUntil(kControllerHour + 59 * kControllerMinute);
    EXPECT_EQ(warnings, (std::vector<int>{60, 60})) << "the new session's first stretch warns too";
}

TEST_F(CashControllerTest, StepDoesNothingOnAPausedSession) {
    controller.handleStart();
    // Paused one second before the warning is due, so a step that counted the pause would show in
    // the state.
    playUntil(kControllerHour + 59 * kControllerMinute - 1'000);
    controller.handleStart();
    const TimerState paused = store.state();
    clock.advance(5 * kControllerMinute);
    controller.step(clock.steadyMs());
    EXPECT_EQ(store.state(), paused);
    EXPECT_TRUE(warnings.empty());
}

// The application owns the cash loop: it runs only in cash mode, and taking the timer over arms the warning.
class CashLoopOwnershipTest : public ::testing::Test {
protected:
    // The services use the folder and the clock, so both are declared first and outlive them.
    TempDataDir data;
    FakeClock clock;
    AppServices services{testServicesOptions(data, clock)};
    SettingsStore& settings() { return *services.context().settings; }
    CashClockController& cash() { return *services.context().cashController; }
};

TEST_F(CashLoopOwnershipTest, RunsOnlyInCashModeAndArmsWhenItTakesOver) {
    ASSERT_EQ(settings().state().gameMode, GameMode::Tournament);
    EXPECT_FALSE(services.cashClockLoop().isEnabled());
    EXPECT_TRUE(services.clockLoop().isEnabled());

    settings().setGameMode(GameMode::Cash);
    EXPECT_TRUE(services.cashClockLoop().isEnabled());
    EXPECT_FALSE(services.clockLoop().isEnabled());
    cash().handleStart();
    EXPECT_TRUE(services.cashClockLoop().isActive());
    EXPECT_FALSE(services.clockLoop().isActive());

    // The warning goes out in the last minute; coming back to cash mode there arms it again.
    clock.advance(kControllerHour + 59 * kControllerMinute + 20'000);
    // The session jumped to 1:59:20 in one go, so this step gives the warning and disarms it.
    cash().step(clock.steadyMs());
    EXPECT_FALSE(cash().isWarningArmed());
    settings().setGameMode(GameMode::Tournament);
    EXPECT_FALSE(cash().isWarningArmed()) << "leaving cash mode arms nothing";
    settings().setGameMode(GameMode::Cash);
    EXPECT_TRUE(cash().isWarningArmed());
    cash().step(clock.steadyMs());
    EXPECT_FALSE(cash().isWarningArmed()) << "warned once more";
    settings().setCurrency(QStringLiteral("€"));  // another settings change, the mode unchanged
    EXPECT_FALSE(cash().isWarningArmed()) << "only taking the timer over arms it";
}

}  // namespace
