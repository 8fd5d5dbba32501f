#include "src/host/PreviousVersion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "src/host/AtomicFile.h"

namespace {
Result<bool> failWith(int errorNumber) {
    return Result<bool>::fail(fileSystemErrorText(errorNumber));
}

// A private copy of what `path` holds, flushed to the disk, as the new file `held`.
Result<bool> copyTo(const QString& path, const QByteArray& held, qint64 maxCopyBytes) {
    const Result<QByteArray> content = readWholeFile(path, maxCopyBytes);
    if (!content) {
        return Result<bool>::fail(content.error());
    }
    const int fd = ::open(held.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return failWith(errno);
    }
    const QByteArray& bytes = content.value();
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            const int saved = errno;
            ::close(fd);
            ::unlink(held.constData());
            return failWith(saved);
        }
        done += written;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int saved = errno;
        ::unlink(held.constData());
        return failWith(saved);
    }
    return Result<bool>::ok(true);
}

// Gives the file at `path` the second name `held`, which outlives the replacement of `path`; a copy where
// the file system cannot do that. A symbolic link is copied, as a second name would keep the link.
Result<bool> hold(const QString& path, const QByteArray& held, qint64 maxCopyBytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::link(name.constData(), held.constData()) == 0) {
        return Result<bool>::ok(true);
    }
    return copyTo(path, held, maxCopyBytes);
}
}  // namespace

ReplaceOutcome replaceKeepingPreviousVersion(const QString& path, const QByteArray& bytes,
                                             const QString& previousPath, qint64 maxCopyBytes) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return {writeFileAtomically(path, bytes), {}};  // no earlier content to keep
    }
    const QByteArray held = QFile::encodeName(temporaryPathBeside(previousPath));
    const Result<bool> holding = hold(path, held, maxCopyBytes);
    Result<bool> written = writeFileAtomically(path, bytes);
    if (!holding) {
        QString why = written ? holding.error() : QString();
        return {std::move(written), std::move(why)};
    }
    if (!written) {
        ::unlink(held.constData());
        return {std::move(written), {}};
    }
    // Private whatever mode the owner gave the file: nobody chose to share its backup.
    if (::chmod(held.constData(), 0600) != 0 ||
        ::rename(held.constData(), QFile::encodeName(previousPath).constData()) != 0) {
        const int saved = errno;
        ::unlink(held.constData());
        return {std::move(written), fileSystemErrorText(saved)};
    }
    return {std::move(written), {}};
}
