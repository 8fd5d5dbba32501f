#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "tests/support/FakeClock.h"
#include "ui/clock/ClockEvents.h"
#include "ui/clock/ClockLoop.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/game/TimerStore.h"

namespace {

constexpr int kWaitMs = 5'000;  // an upper bound for a few frames on a busy machine, not a speed goal

class ClockLoopTest : public ::testing::Test {
protected:
    FakeClock clock;
    TimerStore store{clock};
    std::vector<qint64> steps;
    ClockLoop loop{store, clock, [this](qint64 steadyNowMs) { steps.push_back(steadyNowMs); }};

    bool framesArrive() {
        const size_t before = steps.size();
        return QTest::qWaitFor([&] { return steps.size() >= before + 2; }, kWaitMs);
    }
};

TEST_F(ClockLoopTest, RunsExactlyWhileTheClockRunsAndTheLoopIsEnabled) {
    EXPECT_FALSE(loop.isActive());
    QTest::qWait(3 * ClockLoop::kFrameIntervalMs);
    EXPECT_TRUE(steps.empty()) << "a paused clock takes no frames";

    clock.stepWallTime(-3'600'000);  // the two readings now differ
    store.startTimer(60'000);
    EXPECT_TRUE(loop.isActive());
    ASSERT_TRUE(framesArrive());
    EXPECT_EQ(steps.back(), clock.steadyMs()) << "each step gets the clock's steady time";

    store.pauseTimer();
    EXPECT_FALSE(loop.isActive());
    steps.clear();
    QTest::qWait(3 * ClockLoop::kFrameIntervalMs);
    EXPECT_TRUE(steps.empty());

    store.resumeTimer();
    EXPECT_TRUE(loop.isActive());
    ASSERT_TRUE(framesArrive());

    loop.setEnabled(false);  // e.g. the cash game took the timer over
    EXPECT_FALSE(loop.isActive());
    store.tick(clock.steadyMs() + 1);
    EXPECT_FALSE(loop.isActive()) << "a change of the running clock does not wake a disabled loop";
    loop.setEnabled(true);
    EXPECT_TRUE(loop.isActive());

    store.resetTimer(0);
    EXPECT_FALSE(loop.isActive());
}

TEST(ClockLoop, StartsAtOnceOnAClockThatIsAlreadyRunning) {
    FakeClock clock;
    TimerStore store(clock);
    store.startTimer(60'000);
    int steps = 0;
    ClockLoop loop(store, clock, [&steps](qint64) { ++steps; });
    EXPECT_TRUE(loop.isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return steps > 0; }, kWaitMs));
}

// A scheduled loop steps at once, then only when its schedule says something is due, and again at once when
// the clock is changed from outside.
TEST(ClockLoop, ScheduledStepsComeWhenDueAndAtOnceAfterAChangeFromOutside) {
    FakeClock clock;
    TimerStore store(clock);
    std::vector<qint64> steps;
    ClockLoop loop(
        store, clock, [&steps](qint64 now) { steps.push_back(now); },
        [](qint64) { return qint64(1'000'000); });  // held to a second
    store.startTimer(600'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps.size() == 1; }, kWaitMs));
    QTest::qWait(300);
    EXPECT_EQ(steps.size(), 1u) << "nothing is due within the second";

    clock.advance(5'000);
    store.skipToLevel(1, 600'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps.size() == 2; }, kWaitMs));
    EXPECT_EQ(steps.back(), clock.steadyMs());
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps.size() == 3; }, kWaitMs)) << "then a second later";
}

// The tournament clock is due on each whole second of its countdown, where the warnings and the end fall.
TEST(ClockLoop, TheTournamentClockIsDueOnTheNextWholeSecondOfItsCountdown) {
    FakeClock clock;
    TimerStore store(clock);
    const Levels levels(1);
    TournamentClockController controller(
        store, clock, [&levels]() -> const Levels& { return levels; }, {});
    const struct {
        qint64 remainingMs;
        qint64 dueInMs;
    } cases[] = {{61'500, 500}, {60'001, 1}, {60'000, 1000}, {59'999, 999}, {1, 1}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remainingMs);
        store.startTimer(c.remainingMs);
        EXPECT_EQ(controller.msUntilNextStep(clock.steadyMs()), c.dueInMs);
    }
}

// No screen anywhere: the store, the controller and the loop alone advance the clock and send the events.
TEST(ClockLoop, DrivesTheControllerThroughTheStructureWithoutAnyScreen) {
    FakeClock clock;
    TimerStore store(clock);
    Levels levels(3);
    for (int i = 0; i < 3; ++i) {
        levels[i].id = QString::number(i);
        levels[i].duration = 600;
    }
    std::vector<QString> events;
    TournamentClockController controller(
        store, clock, [&levels]() -> const Levels& { return levels; },
        [&events](const QString& name, const Json& payload) {
            events.push_back(name + " " + QString::number(jsonInteger(payload, "levelIndex")));
        });
    ClockLoop loop(store, clock, controller);

    controller.handleStart();
    clock.advance(600'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.state().currentLevelIndex == 1; }, kWaitMs));
    EXPECT_EQ(events, std::vector<QString>{QString(kLevelChangeEvent) + " 1"});
    EXPECT_TRUE(loop.isActive());

    clock.advance(600'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.state().currentLevelIndex == 2; }, kWaitMs));
    clock.advance(600'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.state().isRunning; }, kWaitMs));
    EXPECT_FALSE(loop.isActive()) << "the loop ends with the last entry";
    EXPECT_EQ(store.state().timeRemainingMs, 0);
    EXPECT_EQ(events.back(), QString(kLevelChangeEvent) + " 2");
}

}  // namespace
