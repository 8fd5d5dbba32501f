/*
 * Answers --help and --version and turns down a command line that the window start cannot use.
 * isInformationMode looks at the raw argv, so it can be asked before Qt has parsed anything, and
 * runInformationMode then prints from the argument list. unexpectedWindowArgument judges what Qt
 * left over and returns an error text, empty when there is none; refuseCommandLine prints such a
 * text together with the usage.
 */
#include "src/app/CommandLineUsage.h"

#include <ostream>

#include "src/host/AppConfig.h"

namespace {
const QString kHelpOption = QStringLiteral("--help");
const QString kVersionOption = QStringLiteral("--version");

bool isInformationOption(const QString& argument) {
    return argument == kHelpOption || argument == kVersionOption;
}

// The options that choose a mode, which only mean something as the first argument.
bool isModeOption(const QString& argument) {
    // A mode missing from this list would still be refused by unexpectedWindowArgument, but as
    // unknown instead of as misplaced.
    return argument == QLatin1String("--command") || argument == QLatin1String("--query") ||
           argument == QLatin1String("--export-xlsx") || isInformationOption(argument);
}

// What --help adds to the usage: what the program is and where it keeps the club's files.
QString helpDetails() {
    const QString dataFolder = QString::fromLatin1(AppConfig::applicationId);
    return QStringLiteral(
               "Runs live poker games in a card room: the tournament clock, the roster, prizes and the "
               "club's\n"
               "records. Without a mode option it opens the operator's window.\n"
               "\n"
               "Data folder: $XDG_DATA_HOME/%1 (usually ~/.local/share/%1);\n"
               "BLINDCLOCK_DATA_DIR=FOLDER uses another.\n"
               "Details and examples: man blindclock\n")
        .arg(dataFolder);
}
}  // namespace

QString commandLineUsage() {
    // Ends without a newline: refuseCommandLine adds one, runInformationMode adds two to set off
    // the details.
    return QStringLiteral(
        "usage: blindclock [Qt options, e.g. -platform NAME, -style NAME, -qwindowgeometry WxH+X+Y]\n"
        "       blindclock --command NAME [JSON-ARGS | -]   run one host command, print its JSON result\n"
        "       blindclock --query NAME [JSON-ARGS | -]     answer a read-only question from the data "
        "folder\n"
        "       blindclock --export-xlsx JSON-ARGS | -       write a stored game's workbook, JSON-ARGS "
        "{\"session\": \"ID\", \"file\": \"PATH.xlsx\"}\n"
        "       blindclock --help | --version");
}

bool isInformationMode(int argc, char** argv) {
    return argc >= 2 && isInformationOption(QString::fromLocal8Bit(argv[1]));
}

int runInformationMode(const QStringList& arguments, std::ostream& out) {
    if (arguments.size() >= 2 && arguments.at(1) == kVersionOption) {
        out << AppConfig::productName << ' ' << AppConfig::version << '\n' << std::flush;
    } else {
        // Whatever is not --version gets the help, also a list without a second argument.
        out << commandLineUsage().toStdString() << "\n\n" << helpDetails().toStdString() << std::flush;
    }
    return 0;
}

QString unexpectedWindowArgument(const QStringList& leftover) {
    // Every path through the body returns, so only the first leftover argument is judged.
    for (const QString& argument : leftover) {
        // A lone "-" does not count as dashed and ends in the unexpected-argument error.
        const bool dashed = argument.startsWith(QLatin1Char('-')) && argument.size() > 1;
        if (dashed && !argument.startsWith(QLatin1String("--"))) {
            return {};
        }
        // Has to come before the dashed test: the mode options start with "--" too, and a leftover
        // "--help" would otherwise be called unknown.
        if (isModeOption(argument)) {
            return QStringLiteral("blindclock: %1 must be the first argument").arg(argument);
        }
        if (dashed) {
            return QStringLiteral("blindclock: unknown option %1").arg(argument);
        }
        return QStringLiteral("blindclock: unexpected argument \"%1\"").arg(argument);
    }
    return {};
}

int refuseCommandLine(const QString& error, std::ostream& err) {
    err << error.toStdString() << '\n' << commandLineUsage().toStdString() << '\n' << std::flush;
    return kUsageExitCode;
}
