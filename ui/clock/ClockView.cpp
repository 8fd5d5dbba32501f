/*
 * Derives the values to display from the timer state and the structure on each call and keeps
 * nothing in between. The stored index is clamped first, and the current entry, the next one and
 * the level number all follow from the clamped value.
 */
#include "ui/clock/ClockView.h"

#include <algorithm>
#include <cmath>

int clampedLevelIndex(int storedIndex, int levelsCount) {
    if (levelsCount <= 0) {
        return 0;
    }
    // With 5 entries, index 7 gives 4 and index -2 gives 0. The empty case has to return earlier,
    // because std::clamp needs its lower bound not above its upper one.
    return std::clamp(storedIndex, 0, levelsCount - 1);
}

qint64 levelDurationMs(const Level& level) {
    const double ms = level.duration * 1000.0;
    if (!std::isfinite(ms) || ms <= 0) {
        return 0;
    }
    // A hand-made structure may hold any duration; past the clock's range llround would give a negative one.
    return std::llround(std::min(ms, static_cast<double>(kLongestClockMs)));
}

ClockView makeClockView(const TimerState& state, const Levels& levels, qint64 steadyNowMs) {
    ClockView view;
    view.levelsCount = static_cast<int>(levels.size());
    view.currentLevelIndex = clampedLevelIndex(state.currentLevelIndex, view.levelsCount);
    if (!levels.empty()) {
        const auto current = levels.begin() + view.currentLevelIndex;
        view.currentLevel = *current;
        if (current + 1 != levels.end()) {
            view.nextLevel = *(current + 1);
        }
        view.blindLevelNumber = blindLevelNumber(levels, view.currentLevelIndex);
    }
    view.timeRemainingMs = liveRemainingMs(state, steadyNowMs);
    view.totalElapsedMs = state.totalElapsedMs;
    view.isRunning = state.isRunning;
    return view;
}
