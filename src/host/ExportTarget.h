#pragma once

#include <QString>

#include "src/base/Result.h"

// Where an exported workbook may be written: the path resolved (links followed, "." and ".." gone, so no
// spelling of a path reaches another file than the one checked), or why it may not.
// - The name must end in ".xlsx".
// - Nothing inside the data folder is a target: it holds the club's records, the kept evening, the
//   templates and the projector background.
// - An existing file is replaced only when it is a workbook already (it starts as a ZIP archive does) or
//   when `overwrite` says so; a folder or a device never.
Result<QString> workbookExportTarget(const QString& path, bool overwrite);
