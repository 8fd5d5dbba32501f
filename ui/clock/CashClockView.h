#pragma once

#include <QtGlobal>

struct CashConfig;
struct TimerState;

// What every display of the cash clock shows, derived afresh from the timer state and the cash settings.
struct CashClockView {
    bool isRunning = false;
    qint64 breakIntervalMs = 0;   // 0: no breaks
    qint64 breakDurationMs = 0;   // 0: breaks have no length, the game is never on one
    qint64 sessionElapsedMs = 0;  // live while running
    bool isOnBreak = false;
    // Playing: the time to the next break; on a break: the break time left. 0 when breaks are off or the
    // session has not begun.
    qint64 timeToNextBreakMs = 0;

    // Whether the line under the blinds counts down to a break or through one.
    bool showsBreakLine() const { return breakIntervalMs > 0 && sessionElapsedMs > 0; }

    bool operator==(const CashClockView&) const = default;
};

// `steadyNowMs` is the clock's steady time (Clock::steadyMs), the base of the timer's timestamps.
CashClockView makeCashClockView(const TimerState& timer, const CashConfig& config, qint64 steadyNowMs);
