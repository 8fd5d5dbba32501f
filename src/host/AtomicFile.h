#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "src/base/Result.h"

// The operating system's message for an error number followed by " (os error N)".
QString fileSystemErrorText(int errorNumber);

// Who may read a file that a write creates. Our own files hold names, phone numbers and money; a file the
// operator exports to a place of their choice is an ordinary document.
enum class NewFileAccess { OwnerOnly, Ordinary };

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk and renames it over `path`:
// a failed or interrupted write leaves the previous file whole. A new file gets the permissions of `access`;
// a file that already exists keeps the ones its owner chose. The error is a file-system error text.
Result<bool> writeFileAtomically(const QString& path, const QByteArray& bytes,
                                 NewFileAccess access = NewFileAccess::OwnerOnly);

// A fresh name beside `path` for a file that is being written: <path>.tmp-<1 to 8 lowercase hex digits>.
QString temporaryPathBeside(const QString& path);
// Whether a file name is one that temporaryPathBeside gives, so that what an interrupted write left behind
// can be told from everything else.
bool isTemporaryFileName(const QString& fileName);

// What a read takes at most unless its caller says otherwise: far more than any file of ours holds, little
// enough that a wrong file cannot exhaust the memory.
inline constexpr qint64 kDefaultReadCapBytes = 64 * 1024 * 1024;

// Why a file cannot be read. Some callers must tell a file that is merely not ours to read from one that is
// damaged.
struct FileReadError {
    enum class Kind {
        NoAccess,    // the permissions forbid us to read it
        NotRegular,  // a FIFO, a device, a socket or a directory, or a symbolic link to one
        TooLarge,    // more bytes than the caller reads
        Other,       // any other failure of the file system
    };
    Kind kind = Kind::Other;
    QString text;
};

// Reads a whole regular file of at most `maxBytes` bytes. Anything that is not a regular file is refused
// before a read could block or run without end, and no more than `maxBytes` + 1 bytes are ever read, even
// from a file that grows meanwhile. The error is a file-system error text or names the refusal.
Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes = kDefaultReadCapBytes);

// Why readWholeFile(path, maxBytes) would fail before reading anything, found without reading: nullopt
// when the file could be opened for the read.
std::optional<FileReadError> whyFileCannotBeRead(const QString& path, qint64 maxBytes);

// A name beside `path` for a file that could not be read: <base>.unreadable-<yyyyMMdd-HHmmss>.json.
QString unreadableFileName(const QString& path, const QDateTime& when);
