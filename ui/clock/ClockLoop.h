#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class Clock;
class TimerStore;
class TournamentClockController;

// The per-frame driver of a clock: while the timer runs (and the loop is enabled) it calls the step with
// the clock's steady time about 60 times a second; it stops when the timer pauses and starts again when it
// runs.
class ClockLoop final : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void(qint64 steadyNowMs)>;

    static constexpr int kFrameIntervalMs = 16;

    ClockLoop(TimerStore& store, const Clock& clock, Step step, QObject* parent = nullptr);
    // Drives the tournament controller's step.
    ClockLoop(TimerStore& store, const Clock& clock, TournamentClockController& controller,
              QObject* parent = nullptr);

    // A disabled loop never steps, e.g. the tournament loop while the cash game uses the same timer.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Whether frames are being scheduled now.
    bool isActive() const { return m_frameTimer.isActive(); }

private:
    void sync();
    void onFrame();

    TimerStore& m_store;
    const Clock& m_clock;
    Step m_step;
    QTimer m_frameTimer;
    bool m_enabled = true;
};
