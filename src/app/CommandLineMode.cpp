#include "src/app/CommandLineMode.h"

#include <cstring>
#include <iostream>
#include <ostream>
#include <sstream>

#include "src/app/CommandLineArguments.h"
#include "src/host/CommandDispatcher.h"
#include "src/host/DataFilesService.h"

namespace {
const char kCommandOption[] = "--command";

int fail(std::ostream& err, const QString& text) {
    err << text.toStdString() << '\n' << std::flush;
    return 1;
}
}  // namespace

bool isCommandLineMode(int argc, char** argv) {
    return argc >= 2 && std::strcmp(argv[1], kCommandOption) == 0;
}

int runCommandLineMode(const QStringList& arguments, std::istream& in, std::ostream& out, std::ostream& err) {
    // arguments: program, --command, NAME, [JSON-ARGS | -]
    if (arguments.size() < 3 || arguments.size() > 4 || arguments.at(1) != QLatin1String(kCommandOption)) {
        return fail(err, QStringLiteral("usage: blindclock --command NAME [JSON-ARGS | -]"));
    }
    const QString name = arguments.at(2);
    Json args = Json::object();
    if (arguments.size() == 4) {
        Result<Json> parsed = readJsonArguments(arguments.at(3), in);
        if (!parsed) {
            return fail(err, parsed.error());
        }
        args = std::move(parsed).value();
    }

    // No worker: the one command runs here and now.
    CommandDispatcher dispatcher(nullptr);
    registerDataFileCommands(dispatcher);
    const Result<Json> result = dispatcher.invokeNow(name, args);
    if (!result) {
        return fail(err, result.error());
    }
    out << toJsonText(result.value()) << '\n' << std::flush;
    return 0;
}

int runCommandLineMode(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    std::istringstream none;
    return runCommandLineMode(arguments, none, out, err);
}

int runCommandLineMode(const QStringList& arguments) {
    return runCommandLineMode(arguments, std::cin, std::cout, std::cerr);
}
