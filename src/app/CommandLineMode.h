#pragma once

#include <QStringList>
#include <iosfwd>

// `blindclock --command NAME [JSON-ARGS | -]` runs one host command against the data folder without opening
// a window: the JSON result goes to standard output, an error text to standard error. "-" reads the JSON
// arguments from standard input.

// True when the program was started as `blindclock --command ...`.
bool isCommandLineMode(int argc, char** argv);

// `arguments` as QCoreApplication::arguments() gives them (program first). Needs no application object.
// Returns the process exit code: 0 with the compact JSON result and a newline on `out`, 1 with the error
// text and a newline on `err`.
int runCommandLineMode(const QStringList& arguments, std::istream& in, std::ostream& out, std::ostream& err);
// Without standard input ("-" reads nothing).
int runCommandLineMode(const QStringList& arguments, std::ostream& out, std::ostream& err);
int runCommandLineMode(const QStringList& arguments);
