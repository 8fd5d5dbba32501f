#include "ui/clock/ClockLoop.h"

#include "src/base/Clock.h"
#include "ui/clock/TournamentClockController.h"
#include "ui/game/TimerStore.h"

ClockLoop::ClockLoop(TimerStore& store, const Clock& clock, Step step, QObject* parent)
    : QObject(parent), m_store(store), m_clock(clock), m_step(std::move(step)) {
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    m_frameTimer.setInterval(kFrameIntervalMs);
    connect(&m_frameTimer, &QTimer::timeout, this, &ClockLoop::onFrame);
    // The store changes on every tick: sync() only compares two flags then.
    connect(&m_store, &TimerStore::changed, this, &ClockLoop::sync);
    sync();
}

ClockLoop::ClockLoop(TimerStore& store, const Clock& clock, TournamentClockController& controller,
                     QObject* parent)
    : ClockLoop(
          store, clock, [&controller](qint64 steadyNowMs) { controller.step(steadyNowMs); }, parent) {}

void ClockLoop::setEnabled(bool enabled) {
    m_enabled = enabled;
    sync();
}

void ClockLoop::sync() {
    const bool wanted = m_enabled && m_store.state().isRunning;
    if (wanted && !m_frameTimer.isActive()) {
        m_frameTimer.start();
    } else if (!wanted && m_frameTimer.isActive()) {
        m_frameTimer.stop();
    }
}

void ClockLoop::onFrame() {
    // The timer may still fire once after a pause that came in the same event-loop turn.
    if (!m_enabled || !m_store.state().isRunning) {
        m_frameTimer.stop();
        return;
    }
    if (m_step) {
        m_step(m_clock.steadyMs());
    }
}
