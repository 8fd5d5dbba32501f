#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "src/base/Json.h"
#include "ui/clock/CashClockView.h"

class Clock;
class TimerStore;
struct CashConfig;

// The cash game's clock: turns Start / Pause and Reset into timer operations and runs the step
// that keeps the session time and sends the one-minute warning before each break. It shares the timer with
// the tournament clock (the game mode decides whose loop runs) and needs no screen: the application owns
// its loop, so the warning goes out whatever tab is shown.
class CashClockController final : public QObject {
    Q_OBJECT
public:
    // The cash settings, read afresh on every use (they may be edited while the session runs).
    using CashConfigSource = std::function<const CashConfig&()>;
    // Sends an event to every window; what cannot be sent is dropped.
    using EventSink = std::function<void(const QString& name, const Json& payload)>;

    // A fresh session runs on a remaining time the cash clock never reads.
    static constexpr qint64 kSessionRunMs = 86'400'000;

    CashClockController(TimerStore& store, const Clock& clock, CashConfigSource config, EventSink sendEvent,
                        QObject* parent = nullptr);

    // Start / Pause: a fresh session starts (recording its start), a paused one resumes, a running one
    // pauses.
    void handleStart();
    // Back to a fresh session; asks nothing.
    void handleReset();

    // One frame of the running session at the steady time `steadyNowMs`: brings the session time up to date
    // and, in the last minute before a break, sends the warning once. Nothing on a paused clock.
    void step(qint64 steadyNowMs);
    // How long until the step next has something to do: the next whole second of the session, on which
    // the breaks and their warning fall.
    qint64 msUntilNextStep(qint64 steadyNowMs) const;

    // Arms the warning, as when the cash clock takes the timer over: a session already inside its last
    // minute before a break warns on the next step.
    void armWarning() { m_warningArmed = true; }
    bool isWarningArmed() const { return m_warningArmed; }

    // What the cash clock's displays show now.
    CashClockView view() const;

private:
    void send(const QString& name, const Json& payload) const;

    TimerStore& m_store;
    const Clock& m_clock;
    CashConfigSource m_config;
    EventSink m_sendEvent;
    // At most one warning per playing stretch: pausing and resuming in its last minute do not re-arm it.
    bool m_warningArmed = true;
};
