/*
 * Runs one export from the command line in a fixed order: arguments, target path, history, game,
 * kept settings and language, then the workbook. The first step that fails ends the run through
 * failExport, with one line on the error stream and exit code 1. The output stream stays empty
 * until the workbook is written. QuerySources supplies both the history and the kept stores, while
 * the renderer is passed in by the caller.
 */
#include "src/app/ExportMode.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "src/app/CommandLineArguments.h"
#include "src/app/QuerySources.h"
#include "src/app/WorkbookModuleLoader.h"
#include "src/base/Clock.h"
#include "src/host/ExportTarget.h"
#include "ui/game/SettingsStore.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/workbook/SessionWorkbook.h"

namespace {
const char kExportOption[] = "--export-xlsx";

// Takes the text by value because it edits it: a reason of two lines, "a" and "b", comes out as
// "export-xlsx: a b".
int failExport(std::ostream& err, QString text) {
    // One line, whatever the reason carries.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    err << "export-xlsx: " << text.toStdString() << '\n' << std::flush;
    return 1;
}

// The named text argument, or the error that names it.
Result<QString> textArgument(const Json& args, const char* name) {
    const auto found = args.find(name);
    if (found == args.end()) {
        return Result<QString>::fail(QStringLiteral("missing argument \"%1\"").arg(QLatin1String(name)));
    }
    // The type is tested first, since get<std::string>() throws on a number or null. {"session":
    // 5} and {"session": ""} both end here.
    if (!found->is_string() || found->get<std::string>().empty()) {
        return Result<QString>::fail(
            QStringLiteral("argument \"%1\" must be a non-empty string").arg(QLatin1String(name)));
    }
    return Result<QString>::ok(QString::fromStdString(found->get<std::string>()));
}
}  // namespace

bool isExportMode(int argc, char** argv) {
    return argc >= 2 && std::strcmp(argv[1], kExportOption) == 0;
}

int runExportMode(const QStringList& arguments, std::istream& in, std::ostream& out, std::ostream& err,
                  XlsxRenderer render, const Clock* clock) {
    // arguments: program, --export-xlsx, JSON-ARGS | -
    if (arguments.size() != 3 || arguments.at(1) != QLatin1String(kExportOption)) {
        return failExport(err, QStringLiteral("usage: blindclock --export-xlsx '{\"session\": \"ID\", \"file\": "
                                        "\"PATH.xlsx\"}' (or - to read them from standard input)"));
    }
    const Result<Json> parsed = readJsonArguments(arguments.at(2), in);
    if (!parsed) {
        return failExport(err, parsed.error());
    }
    const Json& args = parsed.value();
    // An empty standard input was read as {} and passes this test; it then fails on the missing
    // "session".
    if (!args.is_object()) {
        return failExport(err, QStringLiteral("JSON-ARGS must be a JSON object"));
    }
    const Result<QString> sessionId = textArgument(args, "session");
    if (!sessionId) {
        return failExport(err, sessionId.error());
    }
    const Result<QString> file = textArgument(args, "file");
    if (!file) {
        return failExport(err, file.error());
    }

    bool overwrite = false;
    // Optional, unlike the two texts: absent means false. A value such as 1 or "true" is refused,
    // not converted.
    if (const auto flag = args.find("overwrite"); flag != args.end()) {
        if (!flag->is_boolean()) {
            return failExport(err, QStringLiteral("argument \"overwrite\" must be true or false"));
        }
        overwrite = flag->get<bool>();
    }
    // Checked before anything is read: a refused target is refused whatever the game.
    const Result<QString> target = workbookExportTarget(file.value(), overwrite);
    if (!target) {
        return failExport(err, target.error());
    }

    const SystemClock systemClock;
    // systemClock is declared first so that it outlives sources, which is given a reference to the
    // clock.
    QuerySources sources(clock != nullptr ? *clock : systemClock);
    const Result<const HistoryState*> history = sources.history();
    if (!history) {
        return failExport(err, history.error());
    }
    // A reference, not a copy: the iterator found below points into this vector, so the history
    // must stay unchanged until the export is done.
    const std::vector<Session>& sessions = history.value()->sessions;
    const auto session = std::find_if(sessions.begin(), sessions.end(),
                                      [&](const Session& s) { return s.id == sessionId.value(); });
    if (session == sessions.end()) {
        return failExport(err, QStringLiteral("no game with id \"%1\" in the history").arg(sessionId.value()));
    }
    // Asked for only once the game is found, so an unknown id is reported before any trouble with
    // the kept stores.
    const Result<QuerySources::Kept> kept = sources.kept();
    if (!kept) {
        return failExport(err, kept.error());
    }
    const QString& path = target.value();
    // The kept interface language, as the window would show it: the file is the one its button writes.
    const TextLookup texts(&kept.value().language);
    // texts was built on the address of the language store inside kept, so kept has to stay alive
    // through this call.
    const Result<bool> written =
        exportSessionWorkbook(*session, kept.value().settings.state(), texts, path, render);
    if (!written) {
        return failExport(err, QStringLiteral("could not write %1: %2").arg(path, written.error()));
    }
    // Reports the path that workbookExportTarget returned, not the argument as it was typed.
    out << toJsonText(Json{{"file", path.toStdString()}}) << '\n' << std::flush;
    return 0;
}

int runExportMode(const QStringList& arguments) {
    return runExportMode(arguments, std::cin, std::cout, std::cerr, &renderXlsxFromModule);
}
