#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "src/host/HostCommands.h"

// A host that answers later, as the real one does: each call is recorded, and its answer is delivered from
// the event loop, never inside invoke(). Commands with a handler are answered on the next settle(); the
// others wait until the test answers them with answer().
class FakeHostCommands final : public HostCommands {
public:
    using Handler = std::function<Result<Json>(const Json& args)>;

    struct Call {
        QString name;
        Json args;
        Callback done;
        bool answered = false;
    };

    // Answers every later call of `name` with what `handler` returns.
    void handle(const QString& name, Handler handler) { m_handlers[name] = std::move(handler); }
    // Answers every later call of `name` with `result`.
    void reply(const QString& name, const Result<Json>& result) {
        handle(name, [result](const Json&) { return result; });
    }

    void invoke(const QString& name, Json args, Callback done) override {
        const std::size_t index = m_calls.size();
        m_calls.push_back({name, std::move(args), std::move(done)});
        const auto handler = m_handlers.find(name);
        if (handler != m_handlers.end()) {
            Result<Json> result = handler->second(m_calls.back().args);
            QMetaObject::invokeMethod(
                &m_context, [this, index, result] { answer(index, result); }, Qt::QueuedConnection);
        }
    }

    // Delivers the answer of call `index` now (once).
    void answer(std::size_t index, const Result<Json>& result) {
        Call& call = m_calls.at(index);
        if (call.answered) {
            return;
        }
        call.answered = true;
        Callback done = call.done;  // the callback may call invoke() and grow m_calls
        done(result);
    }

    const std::vector<Call>& calls() const { return m_calls; }
    // The calls of one command, in order.
    std::vector<Call> callsOf(const QString& name) const {
        std::vector<Call> found;
        for (const Call& call : m_calls) {
            if (call.name == name) {
                found.push_back(call);
            }
        }
        return found;
    }
    // The position in calls() of the n-th call of `name` (0-based), or -1.
    int indexOf(const QString& name, int n = 0) const {
        for (std::size_t i = 0; i < m_calls.size(); ++i) {
            if (m_calls[i].name == name && n-- == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Runs the event loop until every queued answer (and whatever those answers set off) has been delivered.
    static void settle() {
        for (int round = 0; round < 20; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

private:
    QObject m_context;  // queued answers die with the fake
    std::vector<Call> m_calls;
    std::map<QString, Handler> m_handlers;
};
