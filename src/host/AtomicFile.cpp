#include "src/host/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
// What sets a temporary file's name apart: the name it will replace, this, and a random number in hex.
constexpr const char* kTemporaryMark = ".tmp-";
}  // namespace

QString fileSystemErrorText(int errorNumber) {
    return QStringLiteral("%1 (os error %2)")
        .arg(QString::fromLocal8Bit(std::strerror(errorNumber)))
        .arg(errorNumber);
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
    const QByteArray temp = QFile::encodeName(temporaryPathBeside(path));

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

QString temporaryPathBeside(const QString& path) {
    return path + QLatin1String(kTemporaryMark) + QString::number(QRandomGenerator::global()->generate(), 16);
}

bool isTemporaryFileName(const QString& fileName) {
    const qsizetype mark = fileName.lastIndexOf(QLatin1String(kTemporaryMark));
    if (mark <= 0) {
        return false;
    }
    const QStringView digits = QStringView(fileName).mid(mark + qsizetype(std::strlen(kTemporaryMark)));
    if (digits.isEmpty() || digits.size() > 8) {
        return false;
    }
    for (const QChar c : digits) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) {
            return false;
        }
    }
    return true;
}

namespace {
FileReadError errorOf(int errorNumber) {
    const bool forbidden = errorNumber == EACCES || errorNumber == EPERM;
    return {forbidden ? FileReadError::Kind::NoAccess : FileReadError::Kind::Other,
            fileSystemErrorText(errorNumber)};
}

QString tooLargeText(qint64 maxBytes) {
    return QStringLiteral("too large to read (more than %1 bytes)").arg(maxBytes);
}

// Only a regular file of at most `maxBytes` bytes is read; a directory keeps the system's own complaint.
std::optional<FileReadError> refusalOf(const struct stat& info, qint64 maxBytes) {
    using Kind = FileReadError::Kind;
    if (S_ISDIR(info.st_mode)) {
        return FileReadError{Kind::NotRegular, fileSystemErrorText(EISDIR)};
    }
    if (!S_ISREG(info.st_mode)) {
        const char* what = S_ISFIFO(info.st_mode)                           ? "a FIFO"
                           : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                           : S_ISSOCK(info.st_mode)                         ? "a socket"
                                                                            : "of an unknown kind";
        return FileReadError{Kind::NotRegular,
                             QStringLiteral("not a regular file (%1)").arg(QLatin1String(what))};
    }
    if (info.st_size > maxBytes) {
        return FileReadError{Kind::TooLarge, tooLargeText(maxBytes)};
    }
    return std::nullopt;
}

// A descriptor open for reading a regular file, closed with the object.
class RegularFile {
public:
    RegularFile(const QString& path, qint64 maxBytes) {
        const QByteArray name = QFile::encodeName(path);
        // Looked at before it is opened: opening a FIFO can wait for a writer, and opening a device can
        // have effects of its own.
        struct stat info {};
        if (::stat(name.constData(), &info) != 0) {
            m_error = errorOf(errno);
            return;
        }
        if ((m_error = refusalOf(info, maxBytes))) {
            return;
        }
        // Without blocking, and looked at again through the descriptor: the name may have been given to
        // something else in between.
        m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (m_fd < 0) {
            m_error = errorOf(errno);
            return;
        }
        if (::fstat(m_fd, &info) != 0) {
            m_error = errorOf(errno);
        } else {
            m_error = refusalOf(info, maxBytes);
            m_size = info.st_size;
        }
    }
    ~RegularFile() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    const std::optional<FileReadError>& error() const { return m_error; }
    int descriptor() const { return m_fd; }
    // The size when it was opened; the file may grow or shrink while it is read.
    qint64 size() const { return m_size; }

private:
    int m_fd = -1;
    qint64 m_size = 0;
    std::optional<FileReadError> m_error;
};
}  // namespace

Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes) {
    const RegularFile file(path, maxBytes);
    if (file.error()) {
        return Result<QByteArray>::fail(file.error()->text);
    }
    QByteArray content;
    content.reserve(static_cast<qsizetype>(file.size()));
    // One byte past the cap tells a file that grew beyond it from one that ends there.
    const qint64 readAtMost = maxBytes + 1;
    char buffer[65536];
    while (content.size() < readAtMost) {
        const auto wanted = static_cast<size_t>(std::min<qint64>(sizeof buffer, readAtMost - content.size()));
        const ssize_t got = ::read(file.descriptor(), buffer, wanted);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Result<QByteArray>::fail(fileSystemErrorText(errno));
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, got);
    }
    if (content.size() > maxBytes) {
        return Result<QByteArray>::fail(tooLargeText(maxBytes));
    }
    return Result<QByteArray>::ok(std::move(content));
}

std::optional<FileReadError> whyFileCannotBeRead(const QString& path, qint64 maxBytes) {
    return RegularFile(path, maxBytes).error();
}

QString unreadableFileName(const QString& path, const QDateTime& when) {
    QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".unreadable-") +
                               when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".json"));
}
