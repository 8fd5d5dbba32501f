#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "src/host/RecordFiles.h"

// Record files that answer later, as the host's do: each call is recorded, and its answer is delivered from
// the event loop, never inside the call. Calls for which the test set a reply are answered on the next
// settle(); the others wait until the test answers them with answer().
class FakeRecordFiles final : public RecordFiles {
public:
    enum class Op { Load, Save, Keep };
    using Kind = RecordFileError::Kind;

    struct Call {
        Op op = Op::Load;
        RecordFile file = RecordFile::GameHistory;
        std::string text;  // what a save was given
        bool answered = false;
        Loaded loaded;
        Saved saved;
        Kept kept;
    };

    // Answers every later call of that operation on `file` with `answer`.
    void replyLoad(RecordFile file, TextResult answer) {
        m_loadReplies.insert_or_assign(file, std::move(answer));
    }
    void replySave(RecordFile file, SaveResult answer) {
        m_saveReplies.insert_or_assign(file, std::move(answer));
    }
    void replyKeep(RecordFile file, KeepResult answer) {
        m_keepReplies.insert_or_assign(file, std::move(answer));
    }

    void load(RecordFile file, Loaded done) override {
        record({.op = Op::Load, .file = file, .loaded = std::move(done)}, m_loadReplies);
    }
    void save(RecordFile file, std::string text, Saved done) override {
        record({.op = Op::Save, .file = file, .text = std::move(text), .saved = std::move(done)},
               m_saveReplies);
    }
    void keepUnreadable(RecordFile file, Kept done) override {
        record({.op = Op::Keep, .file = file, .kept = std::move(done)}, m_keepReplies);
    }

    // Delivers the answer of call `index` now (once); the answer's type must be the call's.
    void answer(std::size_t index, const TextResult& result) { deliver(index, Op::Load, result); }
    void answer(std::size_t index, const SaveResult& result) { deliver(index, Op::Save, result); }
    void answer(std::size_t index, const KeepResult& result) { deliver(index, Op::Keep, result); }

    const std::vector<Call>& calls() const { return m_calls; }
    // The calls of one operation (on one file), in order.
    std::vector<Call> callsOf(Op op, std::optional<RecordFile> file = std::nullopt) const {
        std::vector<Call> found;
        for (const Call& call : m_calls) {
            if (call.op == op && (!file || call.file == *file)) {
                found.push_back(call);
            }
        }
        return found;
    }
    // The position in calls() of the n-th call (0-based) of that operation on `file`, or -1.
    int indexOf(Op op, RecordFile file, int n = 0) const {
        for (std::size_t i = 0; i < m_calls.size(); ++i) {
            if (m_calls[i].op == op && m_calls[i].file == file && n-- == 0) {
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

    // Answers as the host gives them.
    static TextResult fileText(std::string text) { return TextResult::ok(std::move(text)); }
    static TextResult loadFails(QString text, Kind kind = Kind::Unreadable) {
        return TextResult::fail({kind, std::move(text)});
    }
    static SaveResult saved() { return SaveResult::ok(); }
    static SaveResult saveFails(QString text, Kind kind = Kind::WriteFailed) {
        return SaveResult::fail({kind, std::move(text)});
    }
    static KeepResult keptAs(QString path) { return KeepResult::ok(std::move(path)); }
    static KeepResult nothingToKeep() { return KeepResult::ok(std::nullopt); }
    static KeepResult keepFails(QString text, Kind kind = Kind::WriteFailed) {
        return KeepResult::fail({kind, std::move(text)});
    }

private:
    template <typename Answer>
    void record(Call call, const std::map<RecordFile, Answer>& replies) {
        const std::size_t index = m_calls.size();
        const RecordFile file = call.file;
        m_calls.push_back(std::move(call));
        if (const auto reply = replies.find(file); reply != replies.end()) {
            QMetaObject::invokeMethod(
                &m_context, [this, index, answer = reply->second] { this->answer(index, answer); },
                Qt::QueuedConnection);
        }
    }

    template <typename Answer>
    void deliver(std::size_t index, Op op, const Answer& result) {
        Call& call = m_calls.at(index);
        if (call.answered) {
            return;
        }
        if (call.op != op) {
            qFatal("FakeRecordFiles: call %zu answered as another operation", index);
        }
        call.answered = true;
        // Copied: the callback may call again and grow m_calls.
        if constexpr (std::is_same_v<Answer, TextResult>) {
            if (Loaded done = call.loaded) {
                done(result);
            }
        } else if constexpr (std::is_same_v<Answer, SaveResult>) {
            if (Saved done = call.saved) {
                done(result);
            }
        } else {
            if (Kept done = call.kept) {
                done(result);
            }
        }
    }

    QObject m_context;  // queued answers die with the fake
    std::vector<Call> m_calls;
    std::map<RecordFile, TextResult> m_loadReplies;
    std::map<RecordFile, SaveResult> m_saveReplies;
    std::map<RecordFile, KeepResult> m_keepReplies;
};
