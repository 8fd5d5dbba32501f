#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "ui/core/Result.h"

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

// Reads a whole file. The error is a file-system error text.
Result<QByteArray> readWholeFile(const QString& path);

// A name beside `path` for a file that could not be read: <base>.unreadable-<yyyyMMdd-HHmmss>.json.
QString unreadableFileName(const QString& path, const QDateTime& when);
