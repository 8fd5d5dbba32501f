/*
 * Converts the game history between JSON and HistoryState and swaps in a new state as a whole.
 * Reading goes through applyLoadedJson() to stateFromJson(), writing through contentJson() to
 * stateToJson(), and both keep the order of the sessions. What the file holds besides `sessions`
 * is carried along in `extra`.
 */
#include "ui/records/HistoryStore.h"

#include <stdexcept>
#include <utility>

HistoryStore::HistoryStore(HostCommands& host, StoreNotices* notices, QObject* parent)
    : FileBackedStore(
          host,
          FileBackedStoreFiles{QStringLiteral("load_game_history"), QStringLiteral("save_game_history"),
                               QStringLiteral("game-history.json"),
                               QStringLiteral("Failed to load game history:")},
          notices, parent) {}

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
            // Entries of another kind, such as a null or a number, are skipped and do not fail the
            // load; they are then missing from the next save.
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
        // A `sessions` member inside `extra` cannot replace the list written above.
        if (!out.contains(it.key())) {
            out[it.key()] = it.value();
        }
    }
    return out;
}

bool HistoryStore::replaceContent(HistoryState next, const char* operation) {
    if (!checkCanChange(operation)) {
        return false;
    }
    // m_state must hold the new content before commitChange(), since contentJson() reads it from
    // there.
    m_state = std::move(next);
    commitChange();
    return true;
}

void HistoryStore::applyLoadedJson(const Json& content) {
    // An exception from the conversion leaves the previous m_state in place.
    m_state = stateFromJson(content);
}

Json HistoryStore::contentJson() const {
    return stateToJson(m_state);
}
