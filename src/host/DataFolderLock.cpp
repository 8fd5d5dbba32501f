#include "src/host/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <utility>

#include "src/host/AtomicFile.h"
#include "src/host/DataDirectory.h"

const QString DataFolderLock::kHeldText = QStringLiteral("the program is running on this data folder");

namespace {
const char kWindowWord[] = "window";
const char kCommandWord[] = "command";

// Reads at most a line: the file is ours, but nothing read from disk is trusted to be small.
QByteArray readLockText(int fd) {
    char buffer[64];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    return got > 0 ? QByteArray(buffer, static_cast<qsizetype>(got)) : QByteArray();
}

std::optional<DataFolderLock::HolderInfo> parseHolder(const QByteArray& text) {
    const QList<QByteArray> words = text.trimmed().split(' ');
    if (words.size() != 2) {
        return std::nullopt;
    }
    bool ok = false;
    const long pid = words[0].toLong(&ok);
    if (!ok || pid <= 0) {
        return std::nullopt;
    }
    DataFolderLock::HolderInfo info;
    info.pid = static_cast<pid_t>(pid);
    if (words[1] == kWindowWord) {
        info.holder = DataFolderLock::Holder::Window;
    } else if (words[1] == kCommandWord) {
        info.holder = DataFolderLock::Holder::Command;
    } else {
        return std::nullopt;
    }
    return info;
}
}  // namespace

QString DataFolderLock::lockFilePath(const QString& folder) {
    return folder + QStringLiteral("/blindclock.lock");
}

Result<DataFolderLock> DataFolderLock::tryAcquire(const QString& folder, Holder as) {
    using Answer = Result<DataFolderLock>;
    if (const Result<bool> created = createDirectoryWithParents(folder); !created) {
        return Answer::fail(created.error());
    }
    const QByteArray path = QFile::encodeName(lockFilePath(folder));
    // No O_TRUNC: the holder's line must stay readable to whoever fails to take the lock.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return Answer::fail(fileSystemErrorText(errno));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return Answer::fail(error == EWOULDBLOCK ? kHeldText : fileSystemErrorText(error));
    }
    const QByteArray line = QByteArray::number(static_cast<qint64>(::getpid())) + ' ' +
                            (as == Holder::Window ? kWindowWord : kCommandWord) + '\n';
    // Saying who holds it is a courtesy to a second start; the lock itself is what protects the files.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written =
            ::pwrite(fd, line.constData(), static_cast<size_t>(line.size()), 0);
    }
    return Answer::ok(DataFolderLock(fd));
}

std::optional<DataFolderLock::HolderInfo> DataFolderLock::currentHolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(lockFilePath(folder));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<HolderInfo> holder;
    // Only a held lock has a holder: the line of one that ended stays in the file.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        holder = parseHolder(readLockText(fd));
    } else {
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return holder;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) {
        ::close(m_fd);  // closing lets go of the lock
    }
}
