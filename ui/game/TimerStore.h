#pragma once

#include <QObject>
#include <optional>

#include "src/base/Json.h"

class Clock;

// The longest time the clock holds: 2^53 ms (some 285,000 years), the largest whole number a JavaScript
// number keeps exactly. Durations and elapsed times read from outside are held within 0 and this, so the
// clock's sums and differences of them and of timestamps cannot overflow.
inline constexpr qint64 kLongestClockMs = qint64(1) << 53;

// The level clock. It never counts down: it keeps the remaining time as of the last start, resume or move
// plus the timestamp of that moment, and every reader derives the live values from "now". Durations are
// measured on the clock's steady time (Clock::steadyMs), so a change of the system time neither shortens
// nor lengthens a level; only the tournament's start is a wall time.
struct TimerState {
    bool isRunning = false;
    int currentLevelIndex = 0;
    // Remaining time of the current entry when `startedAt` was set; while paused, the remaining time itself.
    qint64 timeRemainingMs = 0;
    // Start of the current running segment, in steady time; empty while paused. Never kept across a
    // restart, so the steady base never reaches a file.
    std::optional<qint64> startedAt;
    // Total running time of the game as of the last tick.
    qint64 totalElapsedMs = 0;
    // Running time accumulated before the current running segment.
    qint64 totalElapsedBeforePause = 0;
    // Wall time of the first start after a reset, kept until the next reset.
    std::optional<qint64> tournamentStartedAt;
    // Set when the program stopped while the clock ran: the moment it was last known to run (its last tick,
    // in steady time, which across a restart reads as the wall time). The operator is told on the next start
    // and decides; any start, move or reset, or dismissing the notice, clears it.
    std::optional<qint64> interruptedAt;

    bool operator==(const TimerState&) const = default;

    // The fields that survive a restart: currentLevelIndex, timeRemainingMs, totalElapsedMs and
    // totalElapsedBeforePause, in that order; while the clock runs or an interruption is still unanswered,
    // then "interruptedAt": the moment it was last known to run.
    Json keptJson() const;
    // A paused state on the kept entry: the running flag and both timestamps are not kept, so a restart
    // always comes back paused, with the time played up to the last tick taken off the entry, and
    // `interruptedAt` set when the clock was running. Missing or mistyped members take their defaults.
    static TimerState fromKeptJson(const Json& kept);
};

// Remaining time of the current entry at the steady time `steadyNowMs`: counts down while running, never
// below 0.
qint64 liveRemainingMs(const TimerState& state, qint64 steadyNowMs);

class TimerStore final : public QObject {
    Q_OBJECT
public:
    explicit TimerStore(const Clock& clock, QObject* parent = nullptr);

    const TimerState& state() const { return m_state; }
    qint64 liveRemainingMs(qint64 steadyNowMs) const { return ::liveRemainingMs(m_state, steadyNowMs); }
    Json keptJson() const { return m_state.keptJson(); }

    // Runs the current entry from `durationMs`; records the tournament start when none is set.
    void startTimer(qint64 durationMs);
    // Keeps the live remaining time and adds the running segment to the elapsed time; nothing on a paused
    // clock.
    void pauseTimer();
    // Pauses as of the steady time `steadyAtMs` (not before the running segment began): the clock's own stop
    // at the end of the last entry, which a late frame must not lengthen.
    void pauseTimerAt(qint64 steadyAtMs);
    // Continues from the stored remaining time; nothing on a running clock (restarting the segment there
    // would drop the time it has already run).
    void resumeTimer();
    // Moves to `index` with `durationMs` remaining; a running clock keeps running and its elapsed time runs
    // on without a jump.
    void skipToLevel(int index, qint64 durationMs);
    // The automatic advance: a running clock moves to `index`, whose entry of `durationMs` began at the
    // steady time `entryStartMs` (when the previous one ran out, not at the late frame that noticed it, and
    // not before the running segment began). The elapsed time runs on without a jump. While paused, the
    // same as skipToLevel.
    void advanceToLevel(int index, qint64 durationMs, qint64 entryStartMs);
    // Stops at entry 0 with `durationMs` remaining and clears the elapsed times and the tournament start.
    void resetTimer(qint64 durationMs);
    // Brings totalElapsedMs up to the steady time `steadyNowMs`; nothing while paused.
    void tick(qint64 steadyNowMs);
    // The operator has seen that the clock stopped with the program and leaves it paused.
    void dismissInterruption();

    // For restoring a kept state and for tests.
    void replaceState(const TimerState& state);

Q_SIGNALS:
    // Only when the state really changed: the kept fields are written on every change.
    void changed();

private:
    void apply(const TimerState& next);

    const Clock& m_clock;
    TimerState m_state;
};
