/*
 * Turns the JSON of the player database into a DatabaseState and back, and replaces that state as
 * a whole when it changes. Loaded content reaches m_state through applyLoadedJson() and
 * stateFromJson(); the way out runs through contentJson() and stateToJson(). Members under other
 * names travel in `extra` from one conversion to the other, so rewriting the file does not drop
 * them.
 */
#include "ui/records/DatabaseStore.h"

#include <stdexcept>
#include <utility>

DatabaseStore::DatabaseStore(HostCommands& host, StoreNotices* notices, QObject* parent)
    : FileBackedStore(
          host,
          FileBackedStoreFiles{QStringLiteral("load_player_database"), QStringLiteral("save_player_database"),
                               QStringLiteral("player-database.json"),
                               QStringLiteral("Failed to load player database:")},
          notices, parent) {}

DatabaseState DatabaseStore::stateFromJson(const Json& content) {
    DatabaseState state;
    if (!content.is_object()) {
        throw std::runtime_error("the player database is not a JSON object");
    }
    const auto players = content.find("dbPlayers");
    if (players != content.end() && !players->is_null()) {
        if (!players->is_array()) {
            throw std::runtime_error("\"dbPlayers\" is not a list");
        }
        state.dbPlayers.reserve(players->size());
        for (const Json& element : *players) {
            // An element that is not an object is passed over without an error: a list of three
            // entries with one null gives two players, and a later save writes just those two.
            if (element.is_object()) {
                state.dbPlayers.push_back(DbPlayer::fromJson(element));
            }
        }
    }
    const auto history = content.find("gameHistory");
    if (history != content.end() && !history->is_null()) {
        if (!history->is_object()) {
            throw std::runtime_error("\"gameHistory\" is not an object");
        }
        state.gameHistory = GameHistory::fromJson(*history);
    }
    state.extra = unknownMembers(content, {"dbPlayers", "gameHistory"});
    return state;
}

Json DatabaseStore::stateToJson(const DatabaseState& state) {
    Json players = Json::array();
    for (const DbPlayer& player : state.dbPlayers) {
        players.push_back(player.toJson());
    }
    Json out = Json::object();
    out["dbPlayers"] = std::move(players);
    out["gameHistory"] = state.gameHistory.toJson();
    for (auto it = state.extra.begin(); it != state.extra.end(); ++it) {
        // The two members written above win over a member of the same name in `extra`.
        if (!out.contains(it.key())) {
            out[it.key()] = it.value();
        }
    }
    return out;
}

bool DatabaseStore::replaceContent(DatabaseState next, const char* operation) {
    // Checked before `next` is moved in, so a refusal leaves m_state untouched.
    if (!checkCanChange(operation)) {
        return false;
    }
    m_state = std::move(next);
    commitChange();
    return true;
}

void DatabaseStore::applyLoadedJson(const Json& content) {
    // The new state is built in full before the assignment; if the conversion throws, the old
    // state stays.
    m_state = stateFromJson(content);
}

Json DatabaseStore::contentJson() const {
    return stateToJson(m_state);
}
