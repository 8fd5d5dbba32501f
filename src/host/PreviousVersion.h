#pragma once

#include <QByteArray>
#include <QString>

#include "src/base/Result.h"

// How a replacement that keeps the previous version went.
struct ReplaceOutcome {
    Result<bool> written;     // as writeFileAtomically answers
    QString previousNotKept;  // after a good write: why the earlier content was not kept; empty when it was,
                              // or when there was none
};

// Replaces the content of `path` with `bytes` as writeFileAtomically does, and keeps the content the file had
// as `previousPath`, readable by its owner alone, in place of an older one. Until the write has succeeded the
// earlier content is held under a temporary name (a second name of the same file, or a copy of at most
// `maxCopyBytes` where the file system has no such names), so a failed write leaves the previous version as
// it was. Not keeping it never stops the write: an operator's work matters more than its backup.
ReplaceOutcome replaceKeepingPreviousVersion(const QString& path, const QByteArray& bytes,
                                             const QString& previousPath, qint64 maxCopyBytes);
