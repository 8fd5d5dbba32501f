/*
 * Turns the history file's JSON into a HistoryState and back, and changes that state through the
 * record operations. The plain operations each build a changed copy of the whole state and hand it
 * to replaceContent(), which either refuses it or swaps it in and saves it through the base class.
 * addSessionSaved() works the other way round: a worker writes out the current state plus the new
 * game, and the list takes the game only once the host has confirmed the save. That worker reads
 * m_state in place, so a load and the destructor both wait for it.
 */
#include "ui/club/HistoryStore.h"

#include <QDebug>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "src/base/Clock.h"
#include "ui/club/SessionFigures.h"

HistoryStore::HistoryStore(RecordFiles& files, StoreNotices* notices, QObject* parent)
    : HistoryStore(files, systemClock(), notices, parent) {}

HistoryStore::HistoryStore(RecordFiles& files, const Clock& clock, StoreNotices* notices, QObject* parent)
    : FileBackedStore(files,
                      FileBackedStoreFiles{RecordFile::GameHistory, QStringLiteral("game-history.json"),
                                           QStringLiteral("Failed to load game history:")},
                      notices, parent),
      m_clock(clock) {}

HistoryState HistoryStore::stateFromJson(const Json& content) {
    HistoryState state;
    if (!content.is_object()) {
        throw std::runtime_error("the game history is not a JSON object");
    }
    const auto sessions = content.find("sessions");
    if (sessions != content.end() && !sessions->is_null()) {
        if (!sessions->is_array()) {
            throw std::runtime_error("\"sessions\" is not a list");
        }
        state.sessions.reserve(sessions->size());
        for (const Json& element : *sessions) {
            // An element that is not an object is left out: a list of a game, a number and a game
            // gives two sessions, in file order.
            if (element.is_object()) {
                state.sessions.push_back(Session::fromJson(element));
            }
        }
    }
    state.extra = unknownMembers(content, {"sessions"});
    return state;
}

Json HistoryStore::stateToJson(const HistoryState& state) {
    Json sessions = Json::array();
    for (const Session& session : state.sessions) {
        sessions.push_back(session.toJson());
    }
    Json out = Json::object();
    out["sessions"] = std::move(sessions);
    for (auto it = state.extra.begin(); it != state.extra.end(); ++it) {
        // The list is already in `out`, so a member of the same name in `extra` cannot replace it.
        if (!out.contains(it.key())) {
            out[it.key()] = it.value();
        }
    }
    return out;
}

// Both checks come before the move, so a refused operation leaves m_state as it was and saves
// nothing.
RecordChange HistoryStore::replaceContent(HistoryState next, const char* operation) {
    if (RecordChange allowed = checkCanChange(operation); !allowed) {
        return allowed;
    }
    // checkCanChange() looks only at the load, so the awaited save needs its own check here. A
    // save let through now would follow the awaited one and replace the file with a list that
    // lacks the game.
    if (isAwaitingSave()) {
        qWarning().noquote() << QStringLiteral("%1 refused: a finished game is being written to %2")
                                    .arg(QString::fromLatin1(operation), files().fileName);
        return RecordChange::fail(awaitingSaveError());
    }
    // The new state must be in place first: commitChange() notifies listeners and then saves what
    // contentJson() reads from m_state.
    m_state = std::move(next);
    commitChange();
    return RecordChange::ok();
}

RecordChange HistoryStore::addSessionSaved(Session session, SaveDone done) {
    if (RecordChange allowed = checkCanStartAwaitedSave("addSessionSaved"); !allowed) {
        return allowed;
    }
    // No copy of a history of megabytes: the worker reads the state in place, which nothing changes while
    // the answer is awaited (changes are refused, a load waits, the store waits before it goes).
    auto added = std::make_shared<Session>(std::move(session));
    const HistoryState* current = &m_state;
    // The two callbacks share one Session. The worker only reads it; the second callback may move
    // it into the list because the text is finished before the host can answer.
    return saveAwaited(
        [current, added] {
            Json content = stateToJson(*current);
            Json& sessions = content["sessions"];
            // The game goes into the JSON alone, at the same front position it later takes in the
            // list, so file and memory agree after a successful save.
            sessions.insert(sessions.begin(), added->toJson());
            return toJsonText(std::move(content));
        },
        [this, added, done = std::move(done)](const RecordFiles::SaveResult& answer) {
            // changed() is emitted without commitChange(), which would save the same content a
            // second time. On failure the list stays without the game. `done` runs last, so on
            // success its caller already finds the game in the store.
            if (answer.isOk()) {
                m_state.sessions.insert(m_state.sessions.begin(), std::move(*added));
                Q_EMIT changed();
            }
            done(answer);
        });
}

// The wait has to happen in this destructor: m_state is destroyed before the base destructor runs,
// and the worker may still be reading it.
HistoryStore::~HistoryStore() {
    waitForProducedText();
}

void HistoryStore::applyLoadedJson(const Json& content) {
    waitForProducedText();
    // When stateFromJson() throws, the assignment never happens and the earlier content stays.
    m_state = stateFromJson(content);
}

Json HistoryStore::contentJson() const {
    return stateToJson(m_state);
}

// The pointer leads into the state's own vector, so it holds only until the next change or load.
const Session* HistoryStore::findSession(const QString& id) const {
    const auto it = std::find_if(m_state.sessions.begin(), m_state.sessions.end(),
                                 [&](const Session& session) { return session.id == id; });
    return it == m_state.sessions.end() ? nullptr : &*it;
}

RecordChange HistoryStore::addSession(Session session) {
    HistoryState next = m_state;
    next.sessions.insert(next.sessions.begin(), std::move(session));
    return replaceContent(std::move(next), "addSession");
}

RecordChange HistoryStore::deleteSession(const QString& sessionId) {
    HistoryState next = m_state;
    // Removes each session with that id, whereas the payment and notes operations stop at the
    // first match.
    std::erase_if(next.sessions, [&](const Session& session) { return session.id == sessionId; });
    return replaceContent(std::move(next), "deleteSession");
}

RecordChange HistoryStore::setPlayerPayment(const QString& sessionId, const QString& playerId,
                                            PaymentMethod method) {
    HistoryState next = m_state;
    for (Session& session : next.sessions) {
        if (session.id == sessionId) {
            // The session is moved out and its changed version assigned back, so the players are
            // not copied again. The time passed in is kept only when the method is not None.
            session = withPlayerPayment(std::move(session), playerId, method, m_clock.nowMs());
            break;
        }
    }
    return replaceContent(std::move(next), "setPlayerPayment");
}

RecordChange HistoryStore::updateNotes(const QString& sessionId, const QString& notes) {
    HistoryState next = m_state;
    for (Session& session : next.sessions) {
        if (session.id == sessionId) {
            session.notes = notes;
            break;
        }
    }
    return replaceContent(std::move(next), "updateNotes");
}
