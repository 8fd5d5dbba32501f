/*
 * Converts database players and their game records to and from JSON, and keeps the game history in
 * stored order with quick lookup by player id. The history holds its entries in a vector, which
 * gives the order, and a hash from id to position, which gives the lookup. Both must change
 * together: adding an entry extends the two, and removing one rebuilds the hash. Members of a
 * record that the code does not know are kept in `extra` and handed back when it is written.
 */
#include "ui/club/records/DbPlayer.h"

#include <cmath>

namespace {
// A missing value stays unset instead of turning into 0. A fraction goes to the nearest whole
// number, so 2.6 reads as 3.
std::optional<int> optionalWholeNumber(const Json& object, const char* key) {
    const std::optional<double> value = jsonOptionalNumber(object, key);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<int>(std::llround(*value));
}
}  // namespace

Json DbPlayer::toJson() const {
    Json out = Json::object();
    out["id"] = id;
    out["name"] = name;
    out["nickname"] = nickname;
    out["phone"] = phone;
    out["notes"] = notes;
    out["createdAt"] = createdAt;
    out["ratingAdjustment"] = ratingAdjustment;
    appendUnknownMembers(out, extra);
    return out;
}

DbPlayer DbPlayer::fromJson(const Json& json) {
    DbPlayer p;
    p.id = jsonString(json, "id");
    p.name = jsonString(json, "name");
    p.nickname = jsonString(json, "nickname");
    p.phone = jsonString(json, "phone");
    p.notes = jsonString(json, "notes");
    p.createdAt = jsonInteger(json, "createdAt");
    p.ratingAdjustment = jsonInteger(json, "ratingAdjustment");
    // A field added to the struct needs its name here as well, or its value would also be kept in
    // `extra`.
    p.extra =
        unknownMembers(json, {"id", "name", "nickname", "phone", "notes", "createdAt", "ratingAdjustment"});
    return p;
}

Json GameRecord::toJson() const {
    Json out = Json::object();
    out["tournamentName"] = tournamentName;
    out["date"] = date;
    out["placement"] = jsonNullable(placement);
    out["totalPlayers"] = totalPlayers;
    out["buyIn"] = buyIn;
    out["rebuys"] = rebuys;
    out["addons"] = addons;
    out["totalSpent"] = totalSpent;
    out["prize"] = prize;
    out["netResult"] = netResult;
    out["ratingPoints"] = ratingPoints;
    out["id"] = id;
    if (bountyEarnings != 0) {
        out["bountyEarnings"] = bountyEarnings;
    }
    appendUnknownMembers(out, extra);
    return out;
}

GameRecord GameRecord::fromJson(const Json& json) {
    GameRecord r;
    r.tournamentName = jsonString(json, "tournamentName");
    r.date = jsonInteger(json, "date");
    r.placement = optionalWholeNumber(json, "placement");
    r.totalPlayers = static_cast<int>(jsonInteger(json, "totalPlayers"));
    r.buyIn = jsonNumber(json, "buyIn");
    r.rebuys = static_cast<int>(jsonInteger(json, "rebuys"));
    r.addons = static_cast<int>(jsonInteger(json, "addons"));
    r.totalSpent = jsonNumber(json, "totalSpent");
    r.prize = jsonNumber(json, "prize");
    r.netResult = jsonNumber(json, "netResult");
    r.ratingPoints = static_cast<int>(jsonInteger(json, "ratingPoints"));
    r.id = jsonString(json, "id");
    r.bountyEarnings = jsonNumber(json, "bountyEarnings");
    // "bountyEarnings" is listed although toJson() leaves it out at 0; otherwise a stored 0 would
    // end up in `extra`.
    r.extra = unknownMembers(json, {"tournamentName", "date", "placement", "totalPlayers", "buyIn", "rebuys",
                                    "addons", "totalSpent", "prize", "netResult", "ratingPoints", "id",
                                    "bountyEarnings"});
    return r;
}

QStringList GameHistory::playerIds() const {
    QStringList ids;
    ids.reserve(size());
    for (const auto& entry : m_entries) {
        ids.append(entry.first);
    }
    return ids;
}

const GameHistory::Records& GameHistory::recordsOf(const QString& playerId) const {
    // Static, so that the returned reference stays valid for an id without an entry. A reference
    // to a real entry lasts only until entries are added or removed.
    static const Records kNone;
    const auto it = m_index.constFind(playerId);
    return it == m_index.cend() ? kNone : m_entries[*it].second;
}

void GameHistory::append(const QString& playerId, GameRecord record) {
    const auto it = m_index.constFind(playerId);
    if (it != m_index.cend()) {
        m_entries[*it].second.push_back(std::move(record));
        return;
    }
    // The index is filled before the vector grows, so the size is the position the new entry will
    // take: with two entries stored, the third gets 2.
    m_index.insert(playerId, m_entries.size());
    m_entries.emplace_back(playerId, Records{std::move(record)});
}

void GameHistory::setRecords(const QString& playerId, Records records) {
    const auto it = m_index.constFind(playerId);
    if (it != m_index.cend()) {
        m_entries[*it].second = std::move(records);
        return;
    }
    m_index.insert(playerId, m_entries.size());
    m_entries.emplace_back(playerId, std::move(records));
}

bool GameHistory::remove(const QString& playerId) {
    const auto it = m_index.constFind(playerId);
    if (it == m_index.cend()) {
        return false;
    }
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(*it));
    // Erasing moves the later entries down by one: after removing position 1 of three, the entry
    // from position 2 sits at 1 and its old index would be out of range.
    rebuildIndex();
    return true;
}

void GameHistory::rebuildIndex() {
    m_index.clear();
    m_index.reserve(size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_index.insert(m_entries[i].first, i);
    }
}

Json GameHistory::toJson() const {
    Json out = Json::object();
    for (const auto& [playerId, records] : m_entries) {
        Json list = Json::array();
        for (const GameRecord& record : records) {
            list.push_back(record.toJson());
        }
        out[playerId.toStdString()] = std::move(list);
    }
    return out;
}

// Content that is not an object gives an empty history, not an error.
GameHistory GameHistory::fromJson(const Json& json) {
    GameHistory history;
    if (!json.is_object()) {
        return history;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        Records records;
        if (it.value().is_array()) {
            records.reserve(it.value().size());
            for (const Json& element : it.value()) {
                if (element.is_object()) {
                    records.push_back(GameRecord::fromJson(element));
                }
            }
        }
        // Stored even when the list is empty, so the player keeps an entry and its place in the
        // order. Going through setRecords() also keeps the index in step.
        history.setRecords(QString::fromStdString(it.key()), std::move(records));
    }
    return history;
}
