#pragma once

#include <optional>

#include "ui/game/TimerStore.h"
#include "ui/game/records/Level.h"

// What every display of the level clock shows, derived afresh from the timer state and the structure.
struct ClockView {
    int levelsCount = 0;
    // The stored index, kept inside the structure (entries may have been removed under it); 0 when empty.
    int currentLevelIndex = 0;
    std::optional<Level> currentLevel;  // empty only when the structure is empty
    std::optional<Level> nextLevel;
    // Playing levels up to and including the current entry: breaks and markers are not counted.
    int blindLevelNumber = 0;
    qint64 timeRemainingMs = 0;  // live
    qint64 totalElapsedMs = 0;   // as of the last tick
    bool isRunning = false;
};

// `steadyNowMs` is the clock's steady time (Clock::steadyMs), the base of the timer's timestamps.
ClockView makeClockView(const TimerState& state, const Levels& levels, qint64 steadyNowMs);

// The index handlers act on: the stored index kept inside the structure.
int clampedLevelIndex(int storedIndex, int levelsCount);

// An entry's duration on the clock, in milliseconds (never negative).
qint64 levelDurationMs(const Level& level);
