#pragma once

#include <sys/types.h>
#include <QString>
#include <optional>

#include "src/base/Result.h"

// One program per data folder: the window and every command that writes hold an exclusive lock on the
// folder's lock file while they run, so two programs never write the same files. The kernel lets go of the
// lock when its holder ends, however it ends, so a lock left by a killed program is taken over at once.
//
// The file also says who holds it ("<pid> window" or "<pid> command"), so a second start can find the
// running window and ask it to come to the front instead of opening another one.
class DataFolderLock {
public:
    enum class Holder { Window, Command };

    // The one who holds the lock, as the lock file says.
    struct HolderInfo {
        pid_t pid = 0;
        Holder holder = Holder::Command;
    };

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Takes the lock of `folder` (created when missing) without waiting. The error says why it could not be
    // had: kHeldText when another program holds it, otherwise the file-system reason.
    static Result<DataFolderLock> tryAcquire(const QString& folder, Holder as);
    // Who holds the lock of `folder` now, when someone does and has said so.
    static std::optional<HolderInfo> currentHolder(const QString& folder);

    static QString lockFilePath(const QString& folder);

    // The one-line reason a writing command gives while another program holds the folder.
    static const QString kHeldText;

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}

    int m_fd = -1;
};
