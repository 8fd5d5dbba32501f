#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "src/base/Json.h"
#include "ui/club/FileBackedStore.h"
#include "ui/club/PlayerRatings.h"
#include "ui/club/records/DbPlayer.h"

class Clock;
class RecordFiles;
class StoreNotices;

// The content of "player-database.json".
struct DatabaseState {
    std::vector<DbPlayer> dbPlayers;  // in order of addition
    GameHistory gameHistory;          // player id -> the player's game records, oldest first
    Json extra = Json::object();      // other members of the file, written back after the two lists

    bool operator==(const DatabaseState&) const = default;
};

// The fields of a database player that an edit may replace; unset fields stay as they are.
struct DbPlayerPatch {
    std::optional<QString> name;
    std::optional<QString> nickname;
    std::optional<QString> phone;
    std::optional<QString> notes;
};

// The club's regular players and their game records, kept whole in one file by the host. Every change is
// saved whole; before the load has ended changes are refused (see FileBackedStore).
class DatabaseStore : public FileBackedStore {
    Q_OBJECT
public:
    // `clock` stamps new players; it must outlive the store. Without one, the system clock.
    DatabaseStore(RecordFiles& files, const Clock& clock, StoreNotices* notices = nullptr,
                  QObject* parent = nullptr);
    explicit DatabaseStore(RecordFiles& files, StoreNotices* notices = nullptr, QObject* parent = nullptr);

    const DatabaseState& state() const { return m_state; }
    // nullptr when no player has that id.
    const DbPlayer* findDbPlayer(const QString& id) const;

    // Appends a new player (trimming is the caller's); returns it.
    Result<DbPlayer, RecordChangeError> addDbPlayer(const QString& name, const QString& nickname = {},
                                                    const QString& phone = {}, const QString& notes = {});
    // updateDbPlayer(), removeDbPlayer() and adjustRating() answer ok and save nothing when the id matches
    // nothing or the player would stay as they are.
    RecordChange updateDbPlayer(const QString& id, const DbPlayerPatch& patch);
    // Removes the player and their game records. Roster entries linked to the player keep working.
    RecordChange removeDbPlayer(const QString& id);
    // Appends the record under a new id to the player's list; the player need not exist.
    RecordChange addGameRecord(const QString& playerId, GameRecord record);
    // The game records of one finished game, by player id, appended in one change (one save). A player who
    // already has a record of that game (same finish time and tournament) is skipped, so a finish completed
    // again after a crash does not count twice. NothingToChange (nothing saved) when nothing was added.
    using FinishedGameRecords = std::vector<std::pair<QString, GameRecord>>;
    RecordChange addFinishedGameRecords(const FinishedGameRecords& records);
    // The same, for a finish that waits until the file holds it, with the players the finish adds to the
    // database (appended in the same change; a player whose id is there already is not added again): the
    // whole content is saved (awaited, see saveAwaited()) even when everything was already there, since an
    // earlier attempt may have added it without writing the file. `done` hears the host's answer. Refused
    // (and `done` is not called) when the store may not change now or another awaited save is under way.
    RecordChange addFinishedGameSaved(const std::vector<DbPlayer>& newPlayers,
                                      const FinishedGameRecords& records, SaveDone done);
    // Replaces (does not add to) the player's hand adjustment.
    RecordChange adjustRating(const QString& playerId, qint64 adjustment);

    std::vector<DbPlayer> searchPlayers(const QString& query) const;
    PlayerStats getPlayerStats(const QString& playerId) const;
    qint64 getPlayerRating(const QString& playerId) const;
    std::vector<LeaderboardEntry> getLeaderboard() const;

    // Reads the file's object; a missing or null member is empty. Throws std::runtime_error when `dbPlayers`
    // is not a list or `gameHistory` not an object: such a file is not ours to overwrite.
    static DatabaseState stateFromJson(const Json& content);
    static Json stateToJson(const DatabaseState& state);

protected:
    // The one way the record operations change the store: puts `next` in place, notifies and saves the whole
    // content. Refused (nothing changes) before the load has ended.
    RecordChange replaceContent(DatabaseState next, const char* operation);

    void applyLoadedJson(const Json& content) override;
    Json contentJson() const override;

private:
    // The answer of an operation that found nothing to change: done, or NotLoaded (not logged) before the
    // load has ended, when the store is empty because nothing was read yet.
    RecordChange leftAsItWas() const;
    // `state` with the players and records appended that it does not hold yet; `addedAny` tells whether any
    // was.
    static DatabaseState withFinishedGame(DatabaseState state, const std::vector<DbPlayer>& newPlayers,
                                          const FinishedGameRecords& records, bool& addedAny);

    const Clock& m_clock;
    DatabaseState m_state;
};
