#include "src/host/LeftoverFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDebug>
#include <QFile>
#include <cerrno>

#include "src/host/AtomicFile.h"

namespace {
const char kTemplatesFolder[] = "templates";

qint64 modifiedAtMs(const struct stat& info) {
    return qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1'000'000;
}

// Removes the leftovers among the entries of the open folder `folderFd` (which this takes over).
int removeLeftoversIn(int folderFd, const QString& folderName, qint64 startedAtMs) {
    DIR* dir = ::fdopendir(folderFd);
    if (dir == nullptr) {
        ::close(folderFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryFileName(QFile::decodeName(entry->d_name))) {
            continue;
        }
        struct stat info {};
        // Looked at as it is: a symbolic link is not a leftover of ours, whatever it points to.
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            modifiedAtMs(info) >= startedAtMs) {
            continue;
        }
        if (::unlinkat(folderFd, entry->d_name, 0) == 0) {
            ++removed;
        } else {
            qWarning().noquote() << QStringLiteral("Could not remove the leftover %1/%2: %3")
                                        .arg(folderName, QFile::decodeName(entry->d_name),
                                             fileSystemErrorText(errno));
        }
    }
    ::closedir(dir);  // closes folderFd too
    return removed;
}
}  // namespace

Result<int> removeLeftoverTemporaryFiles(const QString& dataFolder, qint64 startedAtMs) {
    const int dataFd = ::open(QFile::encodeName(dataFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dataFd < 0) {
        if (errno == ENOENT) {
            return Result<int>::ok(0);
        }
        return Result<int>::fail(fileSystemErrorText(errno));
    }
    // Opened from the data folder without following a link: a templates folder elsewhere is not ours.
    const int templatesFd =
        ::openat(dataFd, kTemplatesFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int removed = removeLeftoversIn(dataFd, dataFolder, startedAtMs);
    if (templatesFd >= 0) {
        removed += removeLeftoversIn(
            templatesFd, dataFolder + QLatin1Char('/') + QLatin1String(kTemplatesFolder), startedAtMs);
    }
    return Result<int>::ok(removed);
}
