#pragma once

#include <QDateTime>
#include <QtGlobal>

// The source of "now" in milliseconds since the epoch. Everything that reads the time takes one,
// so tests can drive time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
};

class SystemClock final : public Clock {
public:
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
};
