#pragma once

#include <QString>

#include "src/base/Result.h"

// The folder D holding the club's files: BLINDCLOCK_DATA_DIR when set and not empty, otherwise the per-user
// roaming application-data folder joined with the application identifier. The error is the reason the
// folder cannot be determined. Nothing is created here.
Result<QString> resolveDataDirectory();

// The sub-folder of D holding one file per structure template.
QString templatesDirectory(const QString& dataDirectory);

// Creates `path` with any missing parents. An existing folder is fine; an existing file in the way is not.
// The error is a file-system error text.
Result<bool> createDirectoryWithParents(const QString& path);
