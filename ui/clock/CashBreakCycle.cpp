/*
 * Derives session time from a timer state and finds its place in a repeating cycle of play
 * followed by a break. Nothing is stored between calls, so a changed setting re-divides the whole
 * session from its start.
 */
#include "ui/clock/CashBreakCycle.h"

#include <algorithm>

#include "ui/game/TimerStore.h"
#include "ui/game/records/CashConfig.h"

qint64 cashSessionElapsedMs(const TimerState& timer, qint64 steadyNowMs) {
    if (timer.isRunning && timer.startedAt) {
        return timer.totalElapsedBeforePause + std::max<qint64>(0, steadyNowMs - *timer.startedAt);
    }
    return timer.totalElapsedMs;
}

BreakCyclePosition breakCycleAt(qint64 elapsedMs, qint64 intervalMs, qint64 durationMs) {
    const qint64 interval = std::max<qint64>(0, intervalMs);
    const qint64 duration = std::max<qint64>(0, durationMs);
    if (interval == 0 || elapsedMs <= 0) {
        return {};
    }
    // With 60 minutes of play and 10 of break, 135 minutes leaves 65: past the 60, so on a break
    // with 5 minutes left. The divisor is above 0 because a zero interval has already returned.
    const qint64 position = elapsedMs % (interval + duration);
    if (position < interval) {
        return {false, interval - position};
    }
    return {true, interval + duration - position};
}

BreakCyclePosition breakCycleAt(qint64 elapsedMs, const CashConfig& config) {
    return breakCycleAt(elapsedMs, cashBreakIntervalMs(config), cashBreakDurationMs(config));
}

namespace {
constexpr qint64 kMinuteMs = 60 * 1000;
}

qint64 cashBreakIntervalMs(const CashConfig& config) {
    return std::max<qint64>(0, qint64(config.breakIntervalMin) * kMinuteMs);
}

qint64 cashBreakDurationMs(const CashConfig& config) {
    return std::max<qint64>(0, qint64(config.breakDurationMin) * kMinuteMs);
}
