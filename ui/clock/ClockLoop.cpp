#include "ui/clock/ClockLoop.h"

#include <algorithm>

#include "src/base/Clock.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/game/TimerStore.h"

ClockLoop::ClockLoop(TimerStore& store, const Clock& clock, Step step, Schedule schedule, QObject* parent)
    : QObject(parent),
      m_store(store),
      m_clock(clock),
      m_step(std::move(step)),
      m_schedule(std::move(schedule)) {
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    m_frameTimer.setSingleShot(true);
    connect(&m_frameTimer, &QTimer::timeout, this, &ClockLoop::onFrame);
    connect(&m_store, &TimerStore::changed, this, &ClockLoop::sync);
    sync();
}

ClockLoop::ClockLoop(TimerStore& store, const Clock& clock, TournamentClockController& controller,
                     QObject* parent)
    : ClockLoop(
          store, clock, [&controller](qint64 steadyNowMs) { controller.step(steadyNowMs); },
          [&controller](qint64 steadyNowMs) { return controller.msUntilNextStep(steadyNowMs); }, parent) {}

void ClockLoop::setEnabled(bool enabled) {
    m_enabled = enabled;
    sync();
}

void ClockLoop::sync() {
    // The step's own ticks change the store too; they were scheduled for already.
    if (m_stepping) {
        return;
    }
    const bool wanted = m_enabled && m_store.state().isRunning;
    if (!wanted) {
        m_frameTimer.stop();
    } else if (m_schedule || !m_frameTimer.isActive()) {
        // A change from outside moves what is due: step now, and the step schedules the next one.
        m_frameTimer.start(m_schedule ? 0 : kFrameIntervalMs);
    }
}

void ClockLoop::onFrame() {
    // The timer may still fire once after a pause that came in the same event-loop turn.
    if (!m_enabled || !m_store.state().isRunning) {
        return;
    }
    if (m_step) {
        m_stepping = true;
        m_step(m_clock.steadyMs());
        m_stepping = false;
    }
    if (!m_enabled || !m_store.state().isRunning) {
        return;
    }
    const qint64 wait = m_schedule ? m_schedule(m_clock.steadyMs()) : kFrameIntervalMs;
    m_frameTimer.start(static_cast<int>(std::clamp<qint64>(wait, 1, kLongestWaitMs)));
}
