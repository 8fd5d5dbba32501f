#pragma once

#include <QString>
#include <QStringList>
#include <iosfwd>

// What the command line may hold besides the `--command`, `--query` and `--export-xlsx` modes: Qt's own
// options for the window, `--help` and `--version`. Anything else is refused with the usage instead of
// opening the window as if nothing had been asked.

// The exit code of a command line the program cannot use.
inline constexpr int kUsageExitCode = 2;

// Every way to start the program, one per line.
QString commandLineUsage();

// True when the program was started as `blindclock --help` or `blindclock --version`.
bool isInformationMode(int argc, char** argv);
// Prints the usage or the version on `out`; exit code 0.
int runInformationMode(const QStringList& arguments, std::ostream& out);

// Looks at what Qt left of the command line (program name removed) once it took its own options, such as
// -platform NAME, -style NAME or -qwindowgeometry GEOMETRY, also written with two dashes. The first argument
// that starts with one dash ends the look: it is Qt's or a platform plugin's that this Qt does not take
// (e.g. -display under another platform), and its value may follow. Before that, an argument starting with
// "--" is none of ours, and a lone word means nothing to the window. Returns the one-line error, or empty.
QString unexpectedWindowArgument(const QStringList& leftover);

// Prints the error line and the usage on `err`; returns kUsageExitCode.
int refuseCommandLine(const QString& error, std::ostream& err);
