/*
 * Tries to lock the data folder for a window start and repeats while another program holds it.
 * After a held try it looks up the holder: a window is signalled with SIGUSR1 and this start gives
 * way at once, any other holder is waited for until waitMs runs out. An unresolved folder or a
 * lock error other than kHeldText returns the default outcome, Unlocked, without a retry.
 */
#include "src/app/DataFolderClaim.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <QString>
#include <chrono>
#include <csignal>
#include <ostream>
#include <thread>

#include "src/host/DataDirectory.h"

namespace {
constexpr std::chrono::milliseconds kRetryStep{50};
}

DataFolderClaim claimDataFolderForWindow(std::ostream& err, int waitMs) {
    DataFolderClaim claim;
    const Result<QString> folder = resolveDataDirectory();
    if (!folder) {
        return claim;
    }
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        Result<DataFolderLock> lock = DataFolderLock::tryAcquire(folder.value(), DataFolderLock::Holder::Window);
        if (lock) {
            claim.outcome = DataFolderClaim::Outcome::Held;
            claim.lock.emplace(std::move(lock).value());
            return claim;
        }
        if (lock.error() != DataFolderLock::kHeldText) {
            err << "Blindclock: the data folder cannot be locked (" << lock.error().toStdString()
                << "); a second program on it would not be stopped\n"
                << std::flush;
            return claim;
        }
        const std::optional<DataFolderLock::HolderInfo> holder = DataFolderLock::currentHolder(folder.value());
        // The default action of SIGUSR1 ends a process, so a window needs its handler in place
        // before it takes the lock. When kill fails, for instance because the pid is gone, this
        // start goes on waiting.
        if (holder && holder->holder == DataFolderLock::Holder::Window && ::kill(holder->pid, SIGUSR1) == 0) {
            err << "Blindclock is already running on this data folder; its window was brought to the front\n"
                << std::flush;
            claim.outcome = DataFolderClaim::Outcome::GaveWayToRunningWindow;
            return claim;
        }
        // Tested after a try, so a waitMs of 0 still makes one.
        if (waited.elapsed() >= waitMs) {
            claim.outcome = DataFolderClaim::Outcome::AlreadyRunning;
            return claim;
        }
        std::this_thread::sleep_for(kRetryStep);
    }
}

QString alreadyRunningText() {
    return QStringLiteral(
        "Blindclock уже запущен с этой папкой данных. Второе окно не открыто, чтобы записи не потерялись.\n\n"
        "Blindclock is already running on this data folder. No second window was opened, so that no record "
        "is lost.");
}
