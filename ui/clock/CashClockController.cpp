/*
 * Drives a cash session on the shared timer store: the buttons become store calls, and a step
 * ticks the store, then works out the place in the break cycle from the updated state and the
 * current settings. One flag is carried between steps, so the warning goes out once as the
 * countdown enters the last minute.
 */
#include "ui/clock/CashClockController.h"

#include <utility>

#include "src/base/Clock.h"
#include "ui/clock/CashBreakCycle.h"
#include "ui/clock/ClockEvents.h"
#include "ui/game/TimerStore.h"
#include "ui/game/records/CashConfig.h"

namespace {
constexpr qint64 kWarningBeforeBreakMs = 60'000;
}

CashClockController::CashClockController(TimerStore& store, const Clock& clock, CashConfigSource config,
                                         EventSink sendEvent, QObject* parent)
    : QObject(parent),
      m_store(store),
      m_clock(clock),
      m_config(std::move(config)),
      m_sendEvent(std::move(sendEvent)) {}

void CashClockController::handleStart() {
    const TimerState& state = m_store.state();
    if (state.isRunning) {
        // A session counts as fresh only with no start, no elapsed time and no tournament start;
        // any other stopped state resumes and keeps its time.
        m_store.pauseTimer();
    } else if (!state.startedAt && state.totalElapsedMs == 0 && !state.tournamentStartedAt) {
        m_store.startTimer(kSessionRunMs);
    } else {
        m_store.resumeTimer();
    }
}

void CashClockController::handleReset() {
    m_store.resetTimer(0);
}

void CashClockController::step(qint64 steadyNowMs) {
    if (!m_store.state().isRunning || !m_store.state().startedAt) {
        return;
    }
    m_store.tick(steadyNowMs);
    const CashConfig& config = m_config();
    const qint64 intervalMs = cashBreakIntervalMs(config);
    if (intervalMs == 0) {
        return;
    }
    const qint64 elapsedMs = cashSessionElapsedMs(m_store.state(), steadyNowMs);
    // The very first instant of a session is the start of its first stretch, with all of it still to play.
    const BreakCyclePosition position = elapsedMs > 0
                                            ? breakCycleAt(elapsedMs, intervalMs, cashBreakDurationMs(config))
                                            : BreakCyclePosition{false, intervalMs};
    // A break leaves the flag alone; the next stretch arms it again once more than a minute
    // remains. A stretch of 60 seconds or less never does.
    if (position.isOnBreak) {
        return;
    }
    if (position.timeToNextBreakMs > kWarningBeforeBreakMs) {
        m_warningArmed = true;
    } else if (m_warningArmed) {
        // Cleared whether or not the event gets out, so a dropped warning is not repeated on later
        // steps.
        m_warningArmed = false;
        send(kTimerWarningEvent, TimerWarningPayload{60}.toJson());
    }
}

qint64 CashClockController::msUntilNextStep(qint64 steadyNowMs) const {
    // At 12,340 ms of session time this gives 660; exactly on a second it gives 1000, not 0, so
    // the wait is never empty.
    return 1000 - cashSessionElapsedMs(m_store.state(), steadyNowMs) % 1000;
}

CashClockView CashClockController::view() const {
    return makeCashClockView(m_store.state(), m_config(), m_clock.steadyMs());
}

void CashClockController::send(const QString& name, const Json& payload) const {
    if (!m_sendEvent) {
        return;
    }
    try {
        m_sendEvent(name, payload);
    } catch (...) {
        // An event that cannot be sent is dropped: the clock must keep running.
    }
}
