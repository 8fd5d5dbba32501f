#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class Clock;
class TimerStore;
class TournamentClockController;

// The driver of a clock: while the timer runs (and the loop is enabled) it calls the step with the clock's
// steady time, at once and then whenever the step has something to do. It stops when the timer pauses and
// starts again when it runs; any change of the timer from outside (a move, a resume) steps at once, since
// it moves what is due. Without a schedule it steps about 60 times a second, as a frame loop would.
class ClockLoop final : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void(qint64 steadyNowMs)>;
    // How long after `steadyNowMs` the step next has something to do (a second to show, a warning, the end
    // of an entry), in milliseconds; held within 1 and kLongestWaitMs.
    using Schedule = std::function<qint64(qint64 steadyNowMs)>;

    static constexpr int kFrameIntervalMs = 16;
    static constexpr int kLongestWaitMs = 1000;

    ClockLoop(TimerStore& store, const Clock& clock, Step step, Schedule schedule = {},
              QObject* parent = nullptr);
    // Drives the tournament controller's step on its schedule.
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
    Schedule m_schedule;
    QTimer m_frameTimer;
    bool m_enabled = true;
    bool m_stepping = false;
};
