/*
 * Animation time is either a held value or the milliseconds elapsed on one shared timer, as a
 * single atomic decides.
 */
#include "ui/core/AnimationClock.h"

#include <QElapsedTimer>
#include <atomic>

namespace {
// Holding at -1 therefore equals a release.
constexpr qint64 kNotHeld = -1;
std::atomic<qint64> heldAtMs{kNotHeld};

// Starts on first use, so unheld times count from there.
const QElapsedTimer& steadyClock() {
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started;
}
}  // namespace

namespace AnimationClock {
qint64 nowMs() {
    const qint64 held = heldAtMs.load(std::memory_order_relaxed);
    return held != kNotHeld ? held : steadyClock().elapsed();
}

void holdAt(qint64 ms) {
    heldAtMs.store(ms, std::memory_order_relaxed);
}

void release() {
    heldAtMs.store(kNotHeld, std::memory_order_relaxed);
}
}  // namespace AnimationClock
