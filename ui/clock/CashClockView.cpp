/*
 * Builds one snapshot of the cash clock from the timer, the settings and a single steady time. The
 * session time is computed once and then fed to the break cycle, so the time played and the
 * countdown agree.
 */
#include "ui/clock/CashClockView.h"

#include "ui/clock/CashBreakCycle.h"
#include "ui/game/TimerStore.h"
#include "ui/game/records/CashConfig.h"

CashClockView makeCashClockView(const TimerState& timer, const CashConfig& config, qint64 steadyNowMs) {
    CashClockView view;
    view.isRunning = timer.isRunning;
    view.breakIntervalMs = cashBreakIntervalMs(config);
    view.breakDurationMs = cashBreakDurationMs(config);
    view.sessionElapsedMs = cashSessionElapsedMs(timer, steadyNowMs);
    const BreakCyclePosition position =
        breakCycleAt(view.sessionElapsedMs, view.breakIntervalMs, view.breakDurationMs);
    view.isOnBreak = position.isOnBreak;
    view.timeToNextBreakMs = position.timeToNextBreakMs;
    return view;
}
