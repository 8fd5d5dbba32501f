#include "src/base/Clock.h"

#include <QDateTime>

#ifdef Q_OS_LINUX
#include <time.h>

namespace {
// CLOCK_BOOTTIME, unlike the monotonic clock QElapsedTimer uses here, goes on counting while the machine
// sleeps: a level must be over after a suspend as long as the level.
qint64 bootTimeMs() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}
}  // namespace
#endif

SystemClock::SystemClock() : m_wallAtStartMs(QDateTime::currentMSecsSinceEpoch()) {
#ifdef Q_OS_LINUX
    m_bootAtStartMs = bootTimeMs();
#else
    m_sinceStart.start();
#endif
}

qint64 SystemClock::nowMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 SystemClock::steadyMs() const {
#ifdef Q_OS_LINUX
    return m_wallAtStartMs + (bootTimeMs() - m_bootAtStartMs);
#else
    return m_wallAtStartMs + m_sinceStart.elapsed();
#endif
}

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}
