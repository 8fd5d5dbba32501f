/*
 * Keeps a table of named commands, checks the arguments of a call against the command's signature
 * and runs its handler on the I/O worker or on this object's thread. invoke and runFileJob return
 * at once and deliver through this object's event queue, while invokeNow runs the handler on the
 * calling thread and returns its result. File work on each of these paths holds the one I/O lock,
 * so it never overlaps. Without a worker, the same work runs from the event queue instead.
 */
#include "src/host/CommandDispatcher.h"

#include <QMetaObject>

namespace {
// A new argument type needs a case here and in typeProblem; until then it matches no value and the
// refusal has no reason.
bool hasType(const Json& value, ArgumentType type) {
    switch (type) {
        case ArgumentType::Text:
            return value.is_string();
        case ArgumentType::Number:
            return value.is_number();
        case ArgumentType::Boolean:
            return value.is_boolean();
    }
    return false;
}

QString typeProblem(ArgumentType type) {
    switch (type) {
        case ArgumentType::Text:
            return QStringLiteral("missing or not text");
        case ArgumentType::Number:
            return QStringLiteral("missing or not a number");
        case ArgumentType::Boolean:
            return QStringLiteral("missing or not true/false");
    }
    return {};
}
}  // namespace

CommandDispatcher::CommandDispatcher(IoWorker* worker, QObject* parent) : QObject(parent), m_worker(worker) {}

CommandDispatcher::~CommandDispatcher() {
    // Jobs on the worker answer through this object: let them finish while it still exists. Their answers
    // are queued events for this object and die with it.
    if (m_worker) {
        m_worker->drain();
    }
}

QString CommandDispatcher::unknownCommandText(const QString& command) {
    return QStringLiteral("unknown command \"%1\"").arg(command);
}

QString CommandDispatcher::invalidArgumentText(const QString& command, const QString& argument,
                                               const QString& problem) {
    // The arg() call with several strings fills the places in one pass, so a "%2" inside an
    // argument name is not itself replaced.
    return QStringLiteral("invalid argument \"%1\" for command \"%2\": %3").arg(argument, command, problem);
}

// The entry is built before the lock is taken and is const afterwards. Registering a name again
// affects later lookups only; a call under way keeps the entry it found.
void CommandDispatcher::registerCommand(const QString& name, CommandSignature signature, Handler handler) {
    auto command = std::make_shared<const Command>(Command{name, std::move(signature), std::move(handler)});
    const std::lock_guard lock(m_tableLock);
    m_commands.insert(name, std::move(command));
}

bool CommandDispatcher::hasCommand(const QString& name) const {
    return find(name) != nullptr;
}

// The shared pointer keeps the command alive after the table lock is released, so handlers run
// without that lock and may look up or register commands themselves.
CommandDispatcher::CommandPtr CommandDispatcher::find(const QString& name) const {
    const std::lock_guard lock(m_tableLock);
    return m_commands.value(name);
}

// Builds a new object from the declared arguments alone, so a handler never sees an undeclared
// one. An optional argument given as null is left out, just like a missing one; a required one
// given as null is refused.
Result<Json> CommandDispatcher::checkedArguments(const Command& command, const Json& args) {
    Json checked = Json::object();
    for (const CommandArgument& argument : command.signature.arguments) {
        const std::string key = argument.name.toStdString();
        // Arguments that are no object count as having no members; end() of the same value keeps
        // the comparison below legal.
        const auto it = args.is_object() ? args.find(key) : args.end();
        const bool missing = it == args.end() || it->is_null();
        if (missing && argument.optional) {
            continue;
        }
        if (missing || !hasType(*it, argument.type)) {
            return Result<Json>::fail(
                invalidArgumentText(command.name, argument.name, typeProblem(argument.type)));
        }
        checked[key] = *it;
    }
    return Result<Json>::ok(std::move(checked));
}

// Takes no lock itself: for an I/O command the caller must already hold the I/O lock.
Result<Json> CommandDispatcher::run(const Command& command, const Json& args) {
    Result<Json> checked = checkedArguments(command, args);
    if (!checked) {
        return checked;
    }
    return command.handler(checked.value());
}

void CommandDispatcher::answerLater(Callback done, Result<Json> result) {
    // Queued even when called on this object's own thread, so `done` never runs before invoke has
    // returned.
    QMetaObject::invokeMethod(
        this,
        [done = std::move(done), result = std::move(result)] {
            if (done) {
                done(result);
            }
        },
        Qt::QueuedConnection);
}

void CommandDispatcher::continueLater(Continuation continuation) {
    QMetaObject::invokeMethod(
        this,
        [continuation = std::move(continuation)] {
            if (continuation) {
                continuation();
            }
        },
        Qt::QueuedConnection);
}

// Runs `job` under the I/O lock, then the continuation it returns on this object's thread; an
// empty continuation is allowed and skipped.
void CommandDispatcher::runFileJob(std::function<Continuation()> job) {
    if (m_worker) {
        m_worker->post([this, job = std::move(job), lock = m_ioLock]() mutable {
            // The inner lambda ends the lock's scope with the job, before the continuation is
            // queued.
            Continuation continuation = [&] {
                const std::lock_guard guard(*lock);
                return job();
            }();
            continueLater(std::move(continuation));
        });
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [job = std::move(job), lock = m_ioLock] {
            const Continuation continuation = [&] {
                const std::lock_guard guard(*lock);
                return job();
            }();
            // Already on this object's thread, so it is called directly. The lock is free again by
            // now, which lets the continuation use invokeNow on a file command.
            if (continuation) {
                continuation();
            }
        },
        Qt::QueuedConnection);
}

void CommandDispatcher::invoke(const QString& name, Json args, Callback done) {
    const CommandPtr command = find(name);
    if (!command) {
        answerLater(std::move(done), Result<Json>::fail(unknownCommandText(name)));
        return;
    }
    // An I/O command without a worker falls through to the queued call below, which takes the lock
    // itself.
    if (command->signature.thread == CommandThread::IoWorker && m_worker) {
        m_worker->post(
            [this, command, args = std::move(args), done = std::move(done), lock = m_ioLock]() mutable {
                Result<Json> result = [&] {
                    const std::lock_guard guard(*lock);
                    return run(*command, args);
                }();
                answerLater(std::move(done), std::move(result));
            });
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [command, args = std::move(args), done = std::move(done), lock = m_ioLock] {
            const Result<Json> result = [&] {
                // Still locked without a worker, because invokeNow may run another file command
                // from a different thread.
                if (command->signature.thread == CommandThread::IoWorker) {
                    const std::lock_guard guard(*lock);
                    return run(*command, args);
                }
                return run(*command, args);
            }();
            if (done) {
                done(result);
            }
        },
        Qt::QueuedConnection);
}

// Does not use the worker even when there is one: a file command blocks the caller until the I/O
// lock is free. It can also overtake calls that invoke has queued.
Result<Json> CommandDispatcher::invokeNow(const QString& name, const Json& args) {
    const CommandPtr command = find(name);
    if (!command) {
        return Result<Json>::fail(unknownCommandText(name));
    }
    if (command->signature.thread == CommandThread::IoWorker) {
        const std::lock_guard guard(*m_ioLock);
        return run(*command, args);
    }
    return run(*command, args);
}
