#pragma once

#include <QStringList>
#include <iosfwd>

class Clock;

// `blindclock --query NAME [JSON-ARGS | -]` answers one read-only question from the data folder and the kept
// state without opening a window and without writing anything: the JSON answer goes to standard output, an
// error to standard error. "-" reads the JSON arguments from standard input.

// True when the program was started as `blindclock --query ...`.
bool isQueryMode(int argc, char** argv);

// `arguments` as QCoreApplication::arguments() gives them (program first). Needs no application object.
// Returns the exit code: 0 with the compact JSON answer and a newline on `out`, 1 with a one-line error on
// `err`. `clock` is "now" for the stores (the system clock when null).
int runQueryMode(const QStringList& arguments, std::istream& in, std::ostream& out, std::ostream& err,
                 const Clock* clock = nullptr);
int runQueryMode(const QStringList& arguments);
