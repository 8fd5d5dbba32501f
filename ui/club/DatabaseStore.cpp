/*
 * Keeps the player list and the game records as one value, m_state, and turns that value into JSON
 * and back. A change is made on a copy of m_state and handed to replaceContent(), which swaps it
 * in, announces it and has the whole content saved, so a refused change leaves the store
 * untouched. addFinishedGameSaved() goes another way: it assigns m_state itself and has the text
 * made on a worker thread. The queries at the end compute their answers from m_state at every
 * call. The base's load must have ended before a change is accepted.
 */
#include "ui/club/DatabaseStore.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "src/base/Clock.h"
#include "src/base/Ids.h"

DatabaseStore::DatabaseStore(RecordFiles& files, StoreNotices* notices, QObject* parent)
    : DatabaseStore(files, systemClock(), notices, parent) {}

// The base uses the first value to load and save, the second in notices and error texts, and the
// third in front of a load failure's log line.
DatabaseStore::DatabaseStore(RecordFiles& files, const Clock& clock, StoreNotices* notices, QObject* parent)
    : FileBackedStore(files,
                      FileBackedStoreFiles{RecordFile::PlayerDatabase, QStringLiteral("player-database.json"),
                                           QStringLiteral("Failed to load player database:")},
                      notices, parent),
      m_clock(clock) {}

// A throw from here is caught in the base's finishLoad(), which counts the load as failed and has
// the file set aside before the first save.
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
            // An element that is not an object is passed over: a list of one object, 7 and null
            // gives one player, and the next save writes that one alone.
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
    // Kept so that loading and saving again does not drop members this code does not know.
    state.extra = unknownMembers(content, {"dbPlayers", "gameHistory"});
    return state;
}

// Static and working on its argument alone, because addFinishedGameSaved() runs it on a worker
// thread while m_state may change.
Json DatabaseStore::stateToJson(const DatabaseState& state) {
    Json players = Json::array();
    for (const DbPlayer& player : state.dbPlayers) {
        players.push_back(player.toJson());
    }
    Json out = Json::object();
    out["dbPlayers"] = std::move(players);
    out["gameHistory"] = state.gameHistory.toJson();
    for (auto it = state.extra.begin(); it != state.extra.end(); ++it) {
        // A name written above keeps its value, so `extra` can never replace the two lists.
        if (!out.contains(it.key())) {
            out[it.key()] = it.value();
        }
    }
    return out;
}

// An ok answer means the change is in memory and its save was handed on, not that the file holds
// it; a failed write shows up later as a notice.
RecordChange DatabaseStore::replaceContent(DatabaseState next, const char* operation) {
    if (RecordChange allowed = checkCanChange(operation); !allowed) {
        return allowed;
    }
    // Must come before commitChange(), which emits changed() and then builds the text from m_state
    // through contentJson().
    m_state = std::move(next);
    commitChange();
    return RecordChange::ok();
}

RecordChange DatabaseStore::leftAsItWas() const {
    return canChange() ? RecordChange::ok() : RecordChange::fail(notLoadedError());
}

// The state is read completely before the assignment, so a throw leaves m_state as it was.
void DatabaseStore::applyLoadedJson(const Json& content) {
    m_state = stateFromJson(content);
}

Json DatabaseStore::contentJson() const {
    return stateToJson(m_state);
}

// The pointer leads into m_state's vector: it must not be kept across a change, since
// replaceContent() puts another vector in place.
const DbPlayer* DatabaseStore::findDbPlayer(const QString& id) const {
    const auto it = std::find_if(m_state.dbPlayers.begin(), m_state.dbPlayers.end(),
                                 [&](const DbPlayer& p) { return p.id == id; });
    return it == m_state.dbPlayers.end() ? nullptr : &*it;
}

Result<DbPlayer, RecordChangeError> DatabaseStore::addDbPlayer(const QString& name, const QString& nickname,
                                                               const QString& phone, const QString& notes) {
    using Added = Result<DbPlayer, RecordChangeError>;
    // Asked here as well as in replaceContent(), so that a refused call draws no id and copies no
    // state.
    if (RecordChange allowed = checkCanChange("addDbPlayer"); !allowed) {
        return Added::fail(allowed.error());
    }
    DbPlayer player;
    player.name = name;
    player.nickname = nickname;
    player.phone = phone;
    player.notes = notes;
    player.id = newId();
    player.createdAt = m_clock.nowMs();
    DatabaseState next = m_state;
    next.dbPlayers.push_back(player);
    if (RecordChange added = replaceContent(std::move(next), "addDbPlayer"); !added) {
        return Added::fail(added.error());
    }
    return Added::ok(std::move(player));
}

RecordChange DatabaseStore::updateDbPlayer(const QString& id, const DbPlayerPatch& patch) {
    DatabaseState next = m_state;
    const auto it = std::find_if(next.dbPlayers.begin(), next.dbPlayers.end(),
                                 [&](const DbPlayer& p) { return p.id == id; });
    if (it == next.dbPlayers.end()) {
        return leftAsItWas();
    }
    const DbPlayer before = *it;
    // An unset field falls back to its present value, while a set but empty one clears it: a
    // nickname patched with "" becomes empty.
    it->name = patch.name.value_or(it->name);
    it->nickname = patch.nickname.value_or(it->nickname);
    it->phone = patch.phone.value_or(it->phone);
    it->notes = patch.notes.value_or(it->notes);
    if (*it == before) {
        return leftAsItWas();
    }
    return replaceContent(std::move(next), "updateDbPlayer");
}

RecordChange DatabaseStore::removeDbPlayer(const QString& id) {
    DatabaseState next = m_state;
    const auto removed = std::erase_if(next.dbPlayers, [&](const DbPlayer& p) { return p.id == id; });
    // Runs even when no player matched: addGameRecord() accepts ids without a player, so records
    // may exist alone and their removal is a change too.
    const bool hadRecords = next.gameHistory.remove(id);
    if (removed == 0 && !hadRecords) {
        return leftAsItWas();
    }
    return replaceContent(std::move(next), "removeDbPlayer");
}

RecordChange DatabaseStore::addGameRecord(const QString& playerId, GameRecord record) {
    // Replaces whatever id the caller's record carried.
    record.id = newId();
    DatabaseState next = m_state;
    next.gameHistory.append(playerId, std::move(record));
    return replaceContent(std::move(next), "addGameRecord");
}

// Each check runs against the state as built so far, so a player or game listed twice in one call
// is added once. Newcomers keep the id they come with, because the records refer to them by it and
// a repeated finish is recognised by it.
DatabaseState DatabaseStore::withFinishedGame(DatabaseState state, const std::vector<DbPlayer>& newPlayers,
                                              const FinishedGameRecords& records, bool& addedAny) {
    addedAny = false;
    for (const DbPlayer& newcomer : newPlayers) {
        const bool alreadyThere = std::any_of(state.dbPlayers.begin(), state.dbPlayers.end(),
                                              [&](const DbPlayer& p) { return p.id == newcomer.id; });
        if (!alreadyThere) {
            state.dbPlayers.push_back(newcomer);
            addedAny = true;
        }
    }
    for (const auto& [playerId, record] : records) {
        const GameHistory::Records& existing = state.gameHistory.recordsOf(playerId);
        // Named in the capture: the clang the fuzz build uses cannot capture a structured binding.
        const bool alreadyThere =
            std::any_of(existing.begin(), existing.end(), [&game = record](const GameRecord& r) {
                // The record's id is not compared, as each added record gets a fresh one. With a
                // record of date 1000 and "Friday" present, the same pair is skipped, while date
                // 1000 with "Sunday" is added.
                return r.date == game.date && r.tournamentName == game.tournamentName;
            });
        if (alreadyThere) {
            continue;
        }
        GameRecord added = record;
        added.id = newId();
        state.gameHistory.append(playerId, std::move(added));
        addedAny = true;
    }
    return state;
}

RecordChange DatabaseStore::addFinishedGameRecords(const FinishedGameRecords& records) {
    bool addedAny = false;
    DatabaseState next = withFinishedGame(m_state, {}, records, addedAny);
    // A non-empty list before the load does add to the empty state, so it passes this test and is
    // refused by replaceContent().
    if (!addedAny) {
        // Before the load only an empty list adds nothing; the store itself is empty, not yet read.
        return RecordChange::fail(
            canChange() ? RecordChangeError{RecordChangeError::Kind::NothingToChange,
                                            QStringLiteral("every game record is there already")}
                        : notLoadedError());
    }
    return replaceContent(std::move(next), "addFinishedGameRecords");
}

RecordChange DatabaseStore::addFinishedGameSaved(const std::vector<DbPlayer>& newPlayers,
                                                 const FinishedGameRecords& records, SaveDone done) {
    // Both refusals, not loaded and another awaited save, must come before m_state is assigned
    // below; saveAwaited() would notice the second one too late.
    if (RecordChange allowed = checkCanStartAwaitedSave("addFinishedGameSaved"); !allowed) {
        return allowed;
    }
    bool addedAny = false;
    DatabaseState next = withFinishedGame(m_state, newPlayers, records, addedAny);
    if (addedAny) {
        // Not through replaceContent(), which would send a save of its own beside the awaited one;
        // changed() is therefore emitted here.
        m_state = std::move(next);
        Q_EMIT changed();
    }
    // Saved even when nothing was added now: an earlier attempt may have added them and failed to write.
    auto content = std::make_shared<const DatabaseState>(m_state);  // the worker must own what it reads
    // A change made while the worker runs does not reach this copy; the base holds its save back
    // until this text has been sent, so the newer content is written last.
    return saveAwaited([content] { return toJsonText(stateToJson(*content)); }, std::move(done));
}

RecordChange DatabaseStore::adjustRating(const QString& playerId, qint64 adjustment) {
    DatabaseState next = m_state;
    const auto it = std::find_if(next.dbPlayers.begin(), next.dbPlayers.end(),
                                 [&](const DbPlayer& p) { return p.id == playerId; });
    // Setting 5 where 5 already stands saves nothing; setting 3 after 5 leaves 3, not 8.
    if (it == next.dbPlayers.end() || it->ratingAdjustment == adjustment) {
        return leftAsItWas();
    }
    it->ratingAdjustment = adjustment;
    return replaceContent(std::move(next), "adjustRating");
}

std::vector<DbPlayer> DatabaseStore::searchPlayers(const QString& query) const {
    return searchDbPlayers(m_state.dbPlayers, query);
}

PlayerStats DatabaseStore::getPlayerStats(const QString& playerId) const {
    return computePlayerStats(m_state.gameHistory.recordsOf(playerId));
}

qint64 DatabaseStore::getPlayerRating(const QString& playerId) const {
    const DbPlayer* player = findDbPlayer(playerId);
    const GameHistory::Records& records = m_state.gameHistory.recordsOf(playerId);
    // Without a player there is no hand adjustment to count, so the rating is the points of the
    // records stored under that id.
    return player ? computePlayerRating(*player, records) : gamePoints(records);
}

std::vector<LeaderboardEntry> DatabaseStore::getLeaderboard() const {
    return computeLeaderboard(m_state.dbPlayers, m_state.gameHistory);
}
