#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "ui/core/Result.h"

// The operating system's message for an error number followed by " (os error N)".
QString fileSystemErrorText(int errorNumber);

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk and renames it over `path`:
// a failed or interrupted write leaves the previous file whole. The error is a file-system error text.
Result<bool> writeFileAtomically(const QString& path, const QByteArray& bytes);

// Reads a whole file. The error is a file-system error text.
Result<QByteArray> readWholeFile(const QString& path);

// A name beside `path` for a file that could not be read: <base>.unreadable-<yyyyMMdd-HHmmss>.json.
QString unreadableFileName(const QString& path, const QDateTime& when);
