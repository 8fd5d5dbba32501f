/*
 * Checks what makeClockView derives from a timer state, a list of levels and a given moment: the
 * current and next entry, the number of the blind level, and the times. The moment is a fixed
 * argument, so results are exact and nothing waits. The last test covers the conversion of an
 * entry's duration from seconds to whole milliseconds.
 */
#include <gtest/gtest.h>

#include "ui/clock/ClockView.h"

namespace {

constexpr qint64 kNow = 1'700'000'000'000;

Level viewEntry(const char* id, LevelType type, double duration, double sb = 0, double bb = 0) {
    Level l;
    l.id = id;
    l.type = type;
    l.smallBlind = sb;
    l.bigBlind = bb;
    l.duration = duration;
    return l;
}

// blind, blind, break, registration close, blind, blind
const Levels kStructure = {
    viewEntry("b1", LevelType::Blind, 1200, 25, 50),  viewEntry("b2", LevelType::Blind, 1200, 50, 100),
    viewEntry("p1", LevelType::Break, 600),           viewEntry("rc", LevelType::RegistrationClose, 60),
    viewEntry("b3", LevelType::Blind, 1200, 75, 150), viewEntry("b4", LevelType::Blind, 1200, 100, 200),
};

// An index past the end is held to the last entry and one below zero to the first: 9 in a list of
// 6 becomes 5. The blind number counts blind entries up to and including the current one, so at
// index 4 the break and the marker are passed over and b3 is number 3.
TEST(ClockView, PlacesTheStoredIndexInsideTheStructureAndCountsOnlyPlayingLevels) {
    struct Case {
        int storedIndex;
        Levels levels;
        int index;
        const char* current;  // id, or nullptr for none
        const char* next;
        int blindLevelNumber;
    };
    const Case cases[] = {
        {0, kStructure, 0, "b1", "b2", 1},
        {2, kStructure, 2, "p1", "rc", 2},  // a break keeps the number of the level before it
        {3, kStructure, 3, "rc", "b3", 2},
        {4, kStructure, 4, "b3", "b4", 3},
        {5, kStructure, 5, "b4", nullptr, 4},
        // Entries removed under the clock: the last entry stands in, with nothing after it.
        {9, kStructure, 5, "b4", nullptr, 4},
        {-2, kStructure, 0, "b1", "b2", 1},
        {3, {}, 0, nullptr, nullptr, 0},
        {0, {kStructure[2]}, 0, "p1", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stored " << c.storedIndex << ", " << c.levels.size() << " entries");
        TimerState state;
        state.currentLevelIndex = c.storedIndex;
        const ClockView view = makeClockView(state, c.levels, kNow);
        EXPECT_EQ(view.levelsCount, static_cast<int>(c.levels.size()));
        EXPECT_EQ(view.currentLevelIndex, c.index);
        // A missing entry compares as the empty string on both sides, so neither an absent level
        // nor a null id is read.
        EXPECT_EQ(view.currentLevel ? view.currentLevel->id.toStdString() : "", c.current ? c.current : "");
        EXPECT_EQ(view.nextLevel ? view.nextLevel->id.toStdString() : "", c.next ? c.next : "");
        EXPECT_EQ(view.blindLevelNumber, c.blindLevelNumber);
    }
}

TEST(ClockView, ShowsLiveRemainingTimeAndTheElapsedTimeOfTheLastTick) {
    TimerState running;
    running.isRunning = true;
    running.timeRemainingMs = 90'000;
    running.startedAt = kNow - 30'500;
    running.totalElapsedMs = 700'000;
    running.totalElapsedBeforePause = 650'000;

    const ClockView live = makeClockView(running, kStructure, kNow);
    EXPECT_TRUE(live.isRunning);
    // 90'000 - 30'500 = 59'500. The elapsed time below is the stored total, not 650'000 + 30'500.
    EXPECT_EQ(live.timeRemainingMs, 59'500);
    EXPECT_EQ(live.totalElapsedMs, 700'000);

    EXPECT_EQ(makeClockView(running, kStructure, kNow + 120'000).timeRemainingMs, 0);

    TimerState paused = running;
    paused.isRunning = false;
    paused.startedAt.reset();
    const ClockView still = makeClockView(paused, kStructure, kNow + 120'000);
    EXPECT_FALSE(still.isRunning);
    EXPECT_EQ(still.timeRemainingMs, 90'000);
}

TEST(ClockView, DurationsInMillisecondsAreWholeAndNeverNegative) {
    struct Case {
        double seconds;
        qint64 ms;
    };
    for (const Case& c :
         {Case{1200, 1'200'000}, Case{0.25, 250}, Case{59.9996, 60'000}, Case{0, 0}, Case{-5, 0}}) {
        Level l;
        l.duration = c.seconds;
        // 59.9996 s is 59'999.6 ms and rounds to 60'000; -5 is raised to 0.
        EXPECT_EQ(levelDurationMs(l), c.ms) << c.seconds;
    }
}

}  // namespace
