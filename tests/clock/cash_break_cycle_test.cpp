/*
 * Pins down the cash game's clock in three layers: where a moment falls in the repeating cycle of
 * play and break, how much session time a timer state stands for, and the view that joins the two.
 * The current time or the elapsed time is passed in as an argument, so no test waits. An expected
 * position says whether it is break time and how many milliseconds of that phase are left;
 * settings are given in minutes.
 */
#include <gtest/gtest.h>

#include "ui/clock/CashBreakCycle.h"
#include "ui/clock/CashClockView.h"
#include "ui/game/TimerStore.h"
#include "ui/game/records/CashConfig.h"

namespace {

constexpr qint64 kCycleMinute = 60'000;
constexpr qint64 kCycleHour = 60 * kCycleMinute;

// Sets the two break fields alone; the rest of the config keeps its defaults. Values go in
// unchecked, so a negative one reaches the code under test.
CashConfig breaks(int intervalMin, int durationMin) {
    CashConfig config;
    config.breakIntervalMin = intervalMin;
    config.breakDurationMin = durationMin;
    return config;
}

// One cycle is interval plus duration, mostly 135 minutes here. At 4:15 the elapsed 255 minutes
// leave 120 after one whole cycle, which is the end of play, so a break of 15 minutes begins.
TEST(CashBreakCycle, PositionInTheCycleOfPlayAndBreak) {
    const struct {
        const char* what;
        int intervalMin;
        int durationMin;
        qint64 elapsedMs;
        BreakCyclePosition expected;
    } cases[] = {
        {"a minute before the first break", 120, 15, kCycleHour + 59 * kCycleMinute, {false, kCycleMinute}},
        {"the first break begins", 120, 15, 2 * kCycleHour, {true, 15 * kCycleMinute}},
        {"five minutes into the break", 120, 15, 2 * kCycleHour + 5 * kCycleMinute, {true, 10 * kCycleMinute}},
        {"the break is over", 120, 15, 2 * kCycleHour + 15 * kCycleMinute, {false, 2 * kCycleHour}},
        {"the second break begins", 120, 15, 4 * kCycleHour + 15 * kCycleMinute, {true, 15 * kCycleMinute}},
        {"the last millisecond of a break", 120, 15, 2 * kCycleHour + 15 * kCycleMinute - 1, {true, 1}},
        {"the first moment of play", 120, 15, 1, {false, 2 * kCycleHour - 1}},
        {"the session has not begun", 120, 15, 0, {}},
        {"a negative elapsed time", 120, 15, -5'000, {}},
        {"interval 0: no breaks at all", 0, 15, 2 * kCycleHour + 5 * kCycleMinute, {}},
        {"duration 0: play runs on at 2:00:00", 120, 0, 2 * kCycleHour, {false, 2 * kCycleHour}},
        {"duration 0: the warning minute still comes", 120, 0, 3 * kCycleHour + 59 * kCycleMinute, {false, kCycleMinute}},
        {"a negative interval counts as 0", -120, 15, 2 * kCycleHour + 5 * kCycleMinute, {}},
        {"a negative duration counts as 0", 120, -15, 2 * kCycleHour + 5 * kCycleMinute, {false, 115 * kCycleMinute}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(breakCycleAt(c.elapsedMs, breaks(c.intervalMin, c.durationMin)), c.expected) << c.what;
    }
}

TEST(CashBreakCycle, SessionTimeRunsFromTheSegmentStartOnlyWhileRunning) {
    TimerState paused;
    paused.totalElapsedMs = 5'000;
    paused.totalElapsedBeforePause = 4'000;
    EXPECT_EQ(cashSessionElapsedMs(paused, 1'000'000), 5'000) << "paused: the stored elapsed time";

    TimerState running = paused;
    running.isRunning = true;
    running.startedAt = 900'000;
    // 4'000 before the pause plus 1'000'000 - 900'000 makes 104'000; the stored total of 5'000 is
    // not used while running.
    EXPECT_EQ(cashSessionElapsedMs(running, 1'000'000), 104'000)
        << "the time before the pause plus the segment";
    EXPECT_EQ(cashSessionElapsedMs(running, 899'000), 4'000)
        << "a reading before the segment began adds nothing";
}

TEST(CashClockView, FollowsTheTimerAndTheSettings) {
    EXPECT_EQ(makeCashClockView(TimerState{}, CashConfig{}, 1'000),
              (CashClockView{false, 120 * kCycleMinute, 15 * kCycleMinute, 0, false, 0}))
        << "a fresh session: nothing to count down";

    TimerState running;
    running.isRunning = true;
    running.startedAt = 10'000;
    running.totalElapsedBeforePause = 2 * kCycleHour;
    // Two hours played earlier and five minutes in this segment make 2:05, five minutes into the
    // default 15-minute break.
    const CashClockView onBreak = makeCashClockView(running, CashConfig{}, 10'000 + 5 * kCycleMinute);
    EXPECT_TRUE(onBreak.isRunning);
    EXPECT_EQ(onBreak.sessionElapsedMs, 2 * kCycleHour + 5 * kCycleMinute);
    EXPECT_TRUE(onBreak.isOnBreak);
    EXPECT_EQ(onBreak.timeToNextBreakMs, 10 * kCycleMinute);
    EXPECT_TRUE(onBreak.showsBreakLine());

    // This moment is exactly 2:00:00, when the default settings would begin a break.
    const CashClockView noBreaks = makeCashClockView(running, breaks(-10, -5), 10'000);
    EXPECT_EQ(noBreaks.breakIntervalMs, 0);
    EXPECT_EQ(noBreaks.breakDurationMs, 0);
    EXPECT_FALSE(noBreaks.showsBreakLine());
}

}  // namespace
