#pragma once

#include <vector>

#include "ui/core/FileBackedStore.h"
#include "ui/core/Json.h"
#include "ui/records/records/DbPlayer.h"

class HostCommands;
class StoreNotices;

// The content of "player-database.json".
struct DatabaseState {
    std::vector<DbPlayer> dbPlayers;  // in order of addition
    GameHistory gameHistory;          // player id -> the player's game records, oldest first
    Json extra = Json::object();      // other members of the file, written back after the two lists

    bool operator==(const DatabaseState&) const = default;
};

// The club's regular players and their game records, kept whole in one file by the host.
class DatabaseStore : public FileBackedStore {
    Q_OBJECT
public:
    explicit DatabaseStore(HostCommands& host, StoreNotices* notices = nullptr, QObject* parent = nullptr);

    const DatabaseState& state() const { return m_state; }

    // Reads the file's object; a missing or null member is empty. Throws std::runtime_error when `dbPlayers`
    // is not a list or `gameHistory` not an object: such a file is not ours to overwrite.
    static DatabaseState stateFromJson(const Json& content);
    static Json stateToJson(const DatabaseState& state);

protected:
    // The one way the record operations change the store: puts `next` in place, notifies and saves the whole
    // content. Refused (false, nothing changes) before the load has ended.
    bool replaceContent(DatabaseState next, const char* operation);

    void applyLoadedJson(const Json& content) override;
    Json contentJson() const override;

private:
    DatabaseState m_state;
};
