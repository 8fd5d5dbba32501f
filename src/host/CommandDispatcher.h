#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "src/host/HostCommands.h"
#include "src/host/IoWorker.h"

enum class ArgumentType { Text, Number, Boolean };

// One named argument read from the call's JSON object.
struct CommandArgument {
    QString name;
    ArgumentType type = ArgumentType::Text;
    bool optional = false;  // a missing or null optional argument is left out of the handler's object
};

// Where a command runs: file commands on the I/O worker (one at a time, in the order called); window
// commands on the thread that owns the dispatcher, which also drives the windows.
enum class CommandThread { IoWorker, Owner };

struct CommandSignature {
    std::vector<CommandArgument> arguments;
    CommandThread thread = CommandThread::IoWorker;
};

// The host's command table: commands looked up by exact name, their arguments checked against the signature
// before the handler sees them. Create it on the user-interface thread: answers of invoke() arrive there.
class CommandDispatcher final : public QObject, public HostCommands {
    Q_OBJECT
public:
    // Receives the call's arguments, already checked: every required argument is present with its type.
    using Handler = std::function<Result<Json>(const Json& args)>;

    // `worker` (not owned) runs the I/O commands; without one they run on the owner thread.
    explicit CommandDispatcher(IoWorker* worker, QObject* parent = nullptr);
    ~CommandDispatcher() override;  // waits for commands running on the worker; their answers are dropped

    // Adds or replaces a command.
    void registerCommand(const QString& name, CommandSignature signature, Handler handler);
    bool hasCommand(const QString& name) const;

    // Asynchronous: `done` runs later on the dispatcher's thread, never inside this call.
    void invoke(const QString& name, Json args, Callback done) override;

    // Runs the command at once on the calling thread (command-line mode, tests). An I/O command still never
    // overlaps another one running on the worker.
    Result<Json> invokeNow(const QString& name, const Json& args);

    // What runs on the dispatcher's thread once a file job is done: typically hands the job's result over.
    using Continuation = std::function<void()>;
    // Runs `job` as an I/O command runs: on the worker after every command and job posted before it, never
    // beside another one; then what it returns runs on the dispatcher's thread, never inside this call. For
    // typed callers (RecordFiles) whose file operations must keep their place among the commands.
    void runFileJob(std::function<Continuation()> job);

    // The fixed error texts of the table itself.
    static QString unknownCommandText(const QString& command);
    static QString invalidArgumentText(const QString& command, const QString& argument,
                                       const QString& problem);

private:
    struct Command {
        QString name;
        CommandSignature signature;
        Handler handler;
    };
    using CommandPtr = std::shared_ptr<const Command>;

    CommandPtr find(const QString& name) const;
    // The checked argument object, or the error text.
    static Result<Json> checkedArguments(const Command& command, const Json& args);
    static Result<Json> run(const Command& command, const Json& args);
    void answerLater(Callback done, Result<Json> result);
    void continueLater(Continuation continuation);

    QPointer<IoWorker> m_worker;
    // Held while an I/O command runs, wherever it runs: keeps file commands one at a time.
    std::shared_ptr<std::recursive_mutex> m_ioLock = std::make_shared<std::recursive_mutex>();
    mutable std::mutex m_tableLock;
    QHash<QString, CommandPtr> m_commands;
};
