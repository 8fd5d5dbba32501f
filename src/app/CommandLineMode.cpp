#include "src/app/CommandLineMode.h"

#include <QStringList>
#include <cstring>
#include <optional>
#include <iostream>
#include <ostream>
#include <sstream>

#include "src/app/CommandLineArguments.h"
#include "src/host/CommandDispatcher.h"
#include "src/host/DataDirectory.h"
#include "src/host/DataFilesService.h"
#include "src/host/DataFolderLock.h"

namespace {
const char kCommandOption[] = "--command";

int failCommand(std::ostream& err, const QString& text) {
    err << text.toStdString() << '\n' << std::flush;
    return 1;
}

// The commands that change a file of the data folder. Loads only create the folder.
bool writesDataFolder(const QString& name) {
    static const QStringList writing{
        QStringLiteral("save_player_database"), QStringLiteral("save_game_history"),
        QStringLiteral("save_staff_database"),  QStringLiteral("save_template"),
        QStringLiteral("save_projector_background"), QStringLiteral("clear_projector_background"),
        QStringLiteral("keep_unreadable_file"),
    };
    return writing.contains(name);
}
}  // namespace

bool isCommandLineMode(int argc, char** argv) {
    return argc >= 2 && std::strcmp(argv[1], kCommandOption) == 0;
}

int runCommandLineMode(const QStringList& arguments, std::istream& in, std::ostream& out, std::ostream& err) {
    // arguments: program, --command, NAME, [JSON-ARGS | -]
    if (arguments.size() < 3 || arguments.size() > 4 || arguments.at(1) != QLatin1String(kCommandOption)) {
        return failCommand(err, QStringLiteral("usage: blindclock --command NAME [JSON-ARGS | -]"));
    }
    const QString name = arguments.at(2);
    Json args = Json::object();
    if (arguments.size() == 4) {
        Result<Json> parsed = readJsonArguments(arguments.at(3), in);
        if (!parsed) {
            return failCommand(err, parsed.error());
        }
        args = std::move(parsed).value();
    }

    // A window on the same folder would overwrite what this command writes, or be overwritten by it. When
    // the folder cannot be locked at all, the command itself says what fails.
    std::optional<DataFolderLock> lock;
    if (writesDataFolder(name)) {
        if (const Result<QString> folder = resolveDataDirectory()) {
            Result<DataFolderLock> taken =
                DataFolderLock::tryAcquire(folder.value(), DataFolderLock::Holder::Command);
            if (taken) {
                lock.emplace(std::move(taken).value());
            } else if (taken.error() == DataFolderLock::kHeldText) {
                return failCommand(err, DataFolderLock::kHeldText);
            }
        }
    }

    // No worker: the one command runs here and now.
    CommandDispatcher dispatcher(nullptr);
    registerDataFileCommands(dispatcher);
    const Result<Json> result = dispatcher.invokeNow(name, args);
    if (!result) {
        return failCommand(err, result.error());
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
