#pragma once

#include "src/base/Clock.h"

// A clock that only moves when the test says so. Its two readings start equal; advance() moves both, as
// time passing does, and stepWallTime() moves only the wall time, as setting the system clock does.
class FakeClock final : public Clock {
public:
    explicit FakeClock(qint64 startMs = 1'700'000'000'000) : m_wall(startMs), m_steady(startMs) {}
    qint64 nowMs() const override { return m_wall; }
    qint64 steadyMs() const override { return m_steady; }
    // Both readings to `ms`, as a clock whose system time was never set.
    void set(qint64 ms) { m_wall = m_steady = ms; }
    void advance(qint64 ms) {
        m_wall += ms;
        m_steady += ms;
    }
    // An NTP correction or a hand-set system clock: the wall time jumps by `ms` (either way), the steady
    // time does not.
    void stepWallTime(qint64 ms) { m_wall += ms; }

private:
    qint64 m_wall;
    qint64 m_steady;
};
