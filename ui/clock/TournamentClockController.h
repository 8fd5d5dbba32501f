#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "src/base/Json.h"
#include "ui/clock/ClockView.h"
#include "ui/game/records/Level.h"

class Clock;
class TimerStore;

// Turns the operator's clock commands into timer operations and runs the step that advances
// through the structure and sends the level-change and the 60/30-second warnings. It needs no screen: it
// lives as long as the main window, so the clock advances and warns whatever tab is shown.
class TournamentClockController final : public QObject {
    Q_OBJECT
public:
    // The current structure, read afresh on every use (it may be edited while the clock runs).
    using LevelsSource = std::function<const Levels&()>;
    // Sends an event to every window; what cannot be sent is dropped.
    using EventSink = std::function<void(const QString& name, const Json& payload)>;

    TournamentClockController(TimerStore& store, const Clock& clock, LevelsSource levels, EventSink sendEvent,
                              QObject* parent = nullptr);

    // Start / Pause: starts the current entry from its full duration when it has none left (a fresh clock
    // or a finished last entry), else toggles.
    void handleStart();
    void handleNext();
    void handlePrev();
    // Back to the first entry at its full duration, stopped; asks nothing.
    void handleReset();

    // One frame of the running clock, at the steady time `steadyNowMs`. Constant work: one store read, at
    // most one store write and at most two events. Does nothing on a paused clock.
    void step(qint64 steadyNowMs);
    // How long until the step next has something to do: the next whole second of the countdown, where
    // the warnings and the end of the entry fall.
    qint64 msUntilNextStep(qint64 steadyNowMs) const;

    // What the clock's displays show now, from the current structure.
    ClockView view() const;

    bool isSixtySecondWarningArmed() const { return m_sixtyArmed; }
    bool isThirtySecondWarningArmed() const { return m_thirtyArmed; }

private:
    void armWarnings();
    void rearmOnIndexChange();
    void send(const QString& name, const Json& payload) const;

    TimerStore& m_store;
    const Clock& m_clock;
    LevelsSource m_levels;
    EventSink m_sendEvent;
    int m_watchedIndex = 0;
    // Each warning goes out at most once per visit of an entry: pausing and resuming do not re-arm them.
    bool m_sixtyArmed = true;
    bool m_thirtyArmed = true;
};
