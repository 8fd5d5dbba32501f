#include "src/host/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

QString fileSystemErrorText(int errorNumber) {
    return QStringLiteral("%1 (os error %2)").arg(QString::fromLocal8Bit(std::strerror(errorNumber))).arg(errorNumber);
}

namespace {
Result<bool> failWithErrno() {
    return Result<bool>::fail(fileSystemErrorText(errno));
}

bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}
}  // namespace

Result<bool> writeFileAtomically(const QString& path, const QByteArray& bytes, NewFileAccess access) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp =
        target + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);

    const mode_t newFileMode = access == NewFileAccess::OwnerOnly ? 0600 : 0666;
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
    if (fd < 0) {
        return failWithErrno();
    }
    // The rename replaces the file: carry over the permissions its owner gave the old one.
    struct stat existing {};
    const bool keepsOwnersChoice = ::stat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    if ((keepsOwnersChoice && ::fchmod(fd, existing.st_mode & 07777) != 0) ||
        !writeAll(fd, bytes.constData(), bytes.size()) || ::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temp.constData());
        return Result<bool>::fail(fileSystemErrorText(saved));
    }
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temp.constData());
        return Result<bool>::fail(fileSystemErrorText(saved));
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int saved = errno;
        ::unlink(temp.constData());
        return Result<bool>::fail(fileSystemErrorText(saved));
    }
    // Make the rename itself durable.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return Result<bool>::ok(true);
}

Result<QByteArray> readWholeFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Result<QByteArray>::fail(fileSystemErrorText(errno));
    }
    QByteArray content;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        content.reserve(static_cast<qsizetype>(info.st_size));
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int saved = errno;
            ::close(fd);
            return Result<QByteArray>::fail(fileSystemErrorText(saved));
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, got);
    }
    ::close(fd);
    return Result<QByteArray>::ok(std::move(content));
}

QString unreadableFileName(const QString& path, const QDateTime& when) {
    QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".unreadable-") +
                               when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".json"));
}
