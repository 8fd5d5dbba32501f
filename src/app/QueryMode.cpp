/*
 * Runs one question from the command line: it finds the handler by name, reads the optional JSON
 * object, and prints either the answer or a one-line error. The name is checked before the
 * arguments are read, so an unknown query fails without waiting for standard input. The short
 * overload supplies the standard streams and leaves the clock null.
 */
#include "src/app/QueryMode.h"

#include <cstring>
#include <iostream>

#include "src/app/CommandLineArguments.h"
#include "src/app/Queries.h"
#include "src/app/QuerySources.h"
#include "src/base/Clock.h"

namespace {
const char kQueryOption[] = "--query";

// Returns the exit code, so a caller can report and leave in one statement.
int fail(std::ostream& err, QString text) {
    // One line, whatever the reason carries.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    err << text.toStdString() << '\n' << std::flush;
    return 1;
}

QString knownNames() {
    QStringList names;
    for (const auto& [name, handler] : allQueries()) {
        names << name;
    }
    return names.join(QStringLiteral(", "));
}
}  // namespace

// Works on the raw arguments, so it can be asked before an application object exists.
bool isQueryMode(int argc, char** argv) {
    return argc >= 2 && std::strcmp(argv[1], kQueryOption) == 0;
}

int runQueryMode(const QStringList& arguments, std::istream& in, std::ostream& out, std::ostream& err,
                 const Clock* clock) {
    // arguments: program, --query, NAME, [JSON-ARGS | -]
    if (arguments.size() < 3 || arguments.size() > 4 || arguments.at(1) != QLatin1String(kQueryOption)) {
        return fail(err, QStringLiteral("usage: blindclock --query NAME [JSON-ARGS | -]; queries: %1")
                             .arg(knownNames()));
    }
    const QString name = arguments.at(2);
    const auto query = allQueries().find(name);
    if (query == allQueries().end()) {
        // Both values go into one arg() call, so a "%2" typed in the name is not taken for a
        // placeholder.
        return fail(err, QStringLiteral("unknown query \"%1\"; queries: %2").arg(name, knownNames()));
    }
    Json args = Json::object();
    if (arguments.size() == 4) {
        Result<Json> parsed = readJsonArguments(arguments.at(3), in);
        if (!parsed) {
            return fail(err, parsed.error());
        }
        if (!parsed.value().is_object()) {
            return fail(err, QStringLiteral("JSON-ARGS must be a JSON object"));
        }
        args = std::move(parsed).value();
    }

    // Declared before the sources because they keep a reference to the clock, which must outlive
    // them.
    const SystemClock systemClock;
    QuerySources sources(clock != nullptr ? *clock : systemClock);
    const Result<Json> answer = query->second(sources, args);
    if (!answer) {
        return fail(err, QStringLiteral("%1: %2").arg(name, answer.error()));
    }
    out << toJsonText(answer.value()) << '\n' << std::flush;
    return 0;
}

int runQueryMode(const QStringList& arguments) {
    return runQueryMode(arguments, std::cin, std::cout, std::cerr);
}
