#pragma once

#include <QString>
#include <QtGlobal>

#include "src/base/Result.h"

// Removes what saves cut short left behind: in the data folder `dataFolder` and its templates sub-folder,
// the regular files named as temporary files of a write (see isTemporaryFileName) that were last changed
// before `startedAtMs` (milliseconds since the epoch), so that no save running now loses its file. Nothing
// else is touched: no other names, no symbolic links, no deeper folders. Call it only from the program that
// holds the data folder. Returns how many files were removed; the error says why the data folder could not
// be looked through. A missing folder holds nothing to remove.
Result<int> removeLeftoverTemporaryFiles(const QString& dataFolder, qint64 startedAtMs);
