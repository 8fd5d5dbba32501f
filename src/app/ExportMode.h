#pragma once

#include <QStringList>
#include <iosfwd>

#include "ui/workbook/XlsxWriter.h"

class Clock;

// `blindclock --export-xlsx JSON-ARGS | -` writes the workbook of one stored game without opening a window:
// {"session": "<id>", "file": "<path>.xlsx"}. The game comes from the history file, the club's name from the
// kept settings; only the named file is written (atomically). "-" reads the JSON arguments from standard
// input.

// True when the program was started as `blindclock --export-xlsx ...`.
bool isExportMode(int argc, char** argv);

// `arguments` as QCoreApplication::arguments() gives them (program first). Needs no application object.
// Returns the exit code: 0 with {"file": "<absolute path>"} and a newline on `out`, 1 with a one-line error
// on `err`. The workbook is rendered by `render`; the application's is the workbook module.
int runExportMode(const QStringList& arguments, std::istream& in, std::ostream& out, std::ostream& err,
                  XlsxRenderer render, const Clock* clock = nullptr);
int runExportMode(const QStringList& arguments);
