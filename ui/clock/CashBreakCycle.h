#pragma once

#include <QtGlobal>

struct CashConfig;
struct TimerState;

// Where a cash session stands in its cycle of playing time and break time, counted from the session start.
struct BreakCyclePosition {
    bool isOnBreak = false;
    // Playing: the time to the next break; on a break: the break time left. 0 when breaks are off.
    qint64 timeToNextBreakMs = 0;

    bool operator==(const BreakCyclePosition&) const = default;
};

// The session time of a cash game at the steady time `steadyNowMs`: the time played before the current
// running segment plus the segment so far while running, otherwise the stored elapsed time.
qint64 cashSessionElapsedMs(const TimerState& timer, qint64 steadyNowMs);

// The cycle of `intervalMs` playing and `durationMs` break at `elapsedMs` of session time. Breaks are off
// (never on a break, nothing to count down) when the interval is 0 or the session has not begun; a break of
// 0 leaves only the playing stretches. Negative settings count as 0.
BreakCyclePosition breakCycleAt(qint64 elapsedMs, qint64 intervalMs, qint64 durationMs);
BreakCyclePosition breakCycleAt(qint64 elapsedMs, const CashConfig& config);

// The configured playing stretch and break length in milliseconds; a negative setting counts as 0.
qint64 cashBreakIntervalMs(const CashConfig& config);
qint64 cashBreakDurationMs(const CashConfig& config);
