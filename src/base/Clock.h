#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QtGlobal>

// The source of time. Everything that reads the time takes one, so tests can drive time by hand.
//
// Two readings, never to be mixed in one computation:
// - nowMs(): the wall time, milliseconds since the epoch from the system clock. For stamps that people read
//   or that are stored (a game's start, a registration, a file name). It jumps when the system time is set.
// - steadyMs(): for measuring durations (the level clock). It never steps and keeps counting while the
//   machine is suspended; it is anchored to the wall time once, so its values still look like epoch
//   milliseconds, but after a step of the system time the two readings differ.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    // A clock whose wall time never steps may measure with it.
    virtual qint64 steadyMs() const { return nowMs(); }
};

class SystemClock final : public Clock {
public:
    SystemClock();
    qint64 nowMs() const override;
    qint64 steadyMs() const override;

private:
    qint64 m_wallAtStartMs = 0;
#ifdef Q_OS_LINUX
    qint64 m_bootAtStartMs = 0;
#else
    QElapsedTimer m_sinceStart;
#endif
};

// One system clock for the whole process, made on first use: for stores built without a clock of their own.
const Clock& systemClock();
