/*
 * Converts finished games, with their players, pool figures and staff shifts, to JSON and back.
 * Session drives both directions: it handles its own plain keys and hands nested objects and lists
 * to the toJson and fromJson of the types they hold. The records here keep members they have no
 * field for in `extra` and append them after their own keys, so data they do not understand
 * survives a load and a save. A new key therefore has to be added to the writer, the reader and
 * the list of known keys together.
 */
#include "ui/club/records/Session.h"

#include <cmath>
#include <utility>

namespace {
// Gives a reference into `object`, or to one shared null value when the key is missing or `object`
// is no object at all. The reference must not outlive `object`, so do not pass a temporary.
const Json& member(const Json& object, const char* key) {
    static const Json kMissing;
    if (!object.is_object()) {
        return kMissing;
    }
    const auto it = object.find(key);
    return it == object.end() ? kMissing : *it;
}

// Reads every object of a JSON list; anything else in the list is not a record and is skipped.
template <typename Record>
std::vector<Record> recordsFromJson(const Json& list) {
    std::vector<Record> records;
    // A missing list arrives from member() as null and ends here as an empty vector, so a game
    // without it still loads.
    if (!list.is_array()) {
        return records;
    }
    records.reserve(list.size());
    for (const Json& element : list) {
        if (element.is_object()) {
            records.push_back(Record::fromJson(element));
        }
    }
    return records;
}

template <typename Record>
Json recordsToJson(const std::vector<Record>& records) {
    // Starting from an explicit array makes an empty vector come out as [] and not as null.
    Json list = Json::array();
    for (const Record& record : records) {
        list.push_back(record.toJson());
    }
    return list;
}

// The keys a SessionPlayer adds to the roster entry in the same flat object. fromJson erases them
// before Player reads it; a settlement key missing here would reach Player as an unknown member
// and be kept in `extra` besides its field.
constexpr const char* kSettlementKeys[] = {"totalOwed", "totalWon", "bountyEarnings", "netBalance",
                                           "isPaid",    "paidAt",   "addedToDatabase"};
}  // namespace

Json SessionPlayer::toJson() const {
    // The roster entry's own keys come first, then the settlement; unknown members of either go last.
    Player known = player;
    // Emptied on the copy only, so that known.toJson() writes just the roster keys; the unknown
    // members are still in `player.extra` for the append further down.
    known.extra = Json::object();
    Json out = known.toJson();
    out["totalOwed"] = totalOwed;
    out["totalWon"] = totalWon;
    out["bountyEarnings"] = bountyEarnings;
    out["netBalance"] = netBalance;
    out["isPaid"] = isPaid;
    out["paidAt"] = jsonNullable(paidAt);
    if (addedToDatabase) {
        out["addedToDatabase"] = true;
    }
    appendUnknownMembers(out, player.extra);
    appendUnknownMembers(out, extra);
    return out;
}

SessionPlayer SessionPlayer::fromJson(const Json& json) {
    SessionPlayer p;
    // A copy, because keys are erased from it. Erasing by key throws on anything but an object,
    // hence the empty object in place of other input.
    Json rosterPart = json.is_object() ? json : Json::object();
    for (const char* key : kSettlementKeys) {
        rosterPart.erase(key);
    }
    p.player = Player::fromJson(rosterPart);
    // Moves the unknown members from the player to this record and leaves the player with an empty
    // object, so they are held once. With "totalWon" and an unknown "x" in the input, "totalWon"
    // was erased above and only "x" arrives here.
    p.extra = std::exchange(p.player.extra, Json::object());
    // The settlement is read from `json`, since `rosterPart` has just lost these keys.
    p.totalOwed = jsonNumber(json, "totalOwed");
    p.totalWon = jsonNumber(json, "totalWon");
    p.bountyEarnings = jsonNumber(json, "bountyEarnings");
    p.netBalance = jsonNumber(json, "netBalance");
    p.isPaid = jsonBool(json, "isPaid");
    p.paidAt = jsonOptionalTimestamp(json, "paidAt");
    p.addedToDatabase = jsonBool(json, "addedToDatabase");
    return p;
}

// The figures go out as stored; none is recomputed from the others or from the players.
Json SessionSummary::toJson() const {
    Json out = Json::object();
    out["totalPlayers"] = totalPlayers;
    out["totalRebuys"] = totalRebuys;
    out["totalAddons"] = totalAddons;
    out["grossPool"] = grossPool;
    out["clubFee"] = clubFee;
    out["netPool"] = netPool;
    out["bountyPool"] = bountyPool;
    out["mainPool"] = mainPool;
    out["guarantee"] = guarantee;
    out["overlay"] = overlay;
    out["totalUnpaid"] = totalUnpaid;
    appendUnknownMembers(out, extra);
    return out;
}

SessionSummary SessionSummary::fromJson(const Json& json) {
    SessionSummary s;
    s.totalPlayers = static_cast<int>(jsonInteger(json, "totalPlayers"));
    s.totalRebuys = static_cast<int>(jsonInteger(json, "totalRebuys"));
    s.totalAddons = static_cast<int>(jsonInteger(json, "totalAddons"));
    s.grossPool = jsonNumber(json, "grossPool");
    s.clubFee = jsonNumber(json, "clubFee");
    s.netPool = jsonNumber(json, "netPool");
    s.bountyPool = jsonNumber(json, "bountyPool");
    s.mainPool = jsonNumber(json, "mainPool");
    s.guarantee = jsonNumber(json, "guarantee");
    s.overlay = jsonNumber(json, "overlay");
    s.totalUnpaid = jsonNumber(json, "totalUnpaid");
    // This list has to match the fields read above. A key left out would also be kept in `extra`;
    // a key listed but not read would be lost on the next save.
    s.extra =
        unknownMembers(json, {"totalPlayers", "totalRebuys", "totalAddons", "grossPool", "clubFee", "netPool",
                              "bountyPool", "mainPool", "guarantee", "overlay", "totalUnpaid"});
    return s;
}

Json StaffRecord::toJson() const {
    Json out = Json::object();
    out["staffId"] = staffId;
    out["name"] = name;
    // Role and payment type are stored as words, so reordering the enums does not change the
    // meaning of saved records.
    out["role"] = staffRoleText(role);
    out["shiftId"] = shiftId;
    out["startedAt"] = startedAt;
    out["endedAt"] = endedAt;
    out["paymentType"] = paymentTypeText(paymentType);
    out["hours"] = hours;
    out["earnings"] = earnings;
    appendUnknownMembers(out, extra);
    return out;
}

StaffRecord StaffRecord::fromJson(const Json& json) {
    StaffRecord r;
    r.staffId = jsonString(json, "staffId");
    r.name = jsonString(json, "name");
    // A role text that is not recognised becomes Dealer here and is written back as "dealer", so
    // the original word is not kept.
    r.role = staffRoleFromText(jsonString(json, "role"));
    r.shiftId = jsonString(json, "shiftId");
    r.startedAt = jsonInteger(json, "startedAt");
    r.endedAt = jsonInteger(json, "endedAt");
    r.paymentType = paymentTypeFromText(jsonString(json, "paymentType"));
    r.hours = jsonNumber(json, "hours");
    r.earnings = jsonNumber(json, "earnings");
    r.extra = unknownMembers(json, {"staffId", "name", "role", "shiftId", "startedAt", "endedAt",
                                    "paymentType", "hours", "earnings"});
    return r;
}

Json Session::toJson() const {
    Json out = Json::object();
    out["id"] = id;
    out["date"] = date;
    out["finishedAt"] = finishedAt;
    // An unknown start keeps its key in the output, unlike finalBlindLevel, which is left out
    // altogether.
    out["startedAt"] = jsonNullable(startedAt);
    out["totalDurationMs"] = totalDurationMs;
    out["finalLevelIndex"] = finalLevelIndex;
    if (finalBlindLevel) {
        out["finalBlindLevel"] = *finalBlindLevel;
    }
    out["config"] = config.toJson();
    out["levels"] = levelsToJson(levels);
    out["payoutStructure"] = payoutStructure.toJson();
    out["finalPayouts"] = recordsToJson(finalPayouts);
    out["players"] = recordsToJson(players);
    out["summary"] = summary.toJson();
    out["notes"] = notes;
    out["staffRecords"] = recordsToJson(staffRecords);
    appendUnknownMembers(out, extra);
    return out;
}

Session Session::fromJson(const Json& json) {
    Session s;
    s.id = jsonString(json, "id");
    s.date = jsonString(json, "date");
    s.finishedAt = jsonInteger(json, "finishedAt");
    s.startedAt = jsonOptionalTimestamp(json, "startedAt");
    s.totalDurationMs = jsonNumber(json, "totalDurationMs");
    s.finalLevelIndex = static_cast<int>(jsonInteger(json, "finalLevelIndex"));
    // The optional read decides whether the level is known and the integer read supplies it. A
    // missing level stays empty, and toJson leaves the key out again.
    if (jsonOptionalNumber(json, "finalBlindLevel")) {
        s.finalBlindLevel = static_cast<int>(jsonInteger(json, "finalBlindLevel"));
    }
    // For a missing part member() passes null, so each nested reader decides what its absence
    // means.
    s.config = TournamentConfig::fromJson(member(json, "config"));
    s.levels = levelsFromJson(member(json, "levels"));
    s.payoutStructure = PayoutStructure::fromJson(member(json, "payoutStructure"));
    s.finalPayouts = recordsFromJson<FinalPayout>(member(json, "finalPayouts"));
    s.players = recordsFromJson<SessionPlayer>(member(json, "players"));
    s.summary = SessionSummary::fromJson(member(json, "summary"));
    s.notes = jsonString(json, "notes");
    s.staffRecords = recordsFromJson<StaffRecord>(member(json, "staffRecords"));
    // The nested parts are listed as well; otherwise whole lists such as "players" would be held a
    // second time in `extra`.
    s.extra =
        unknownMembers(json, {"id", "date", "finishedAt", "startedAt", "totalDurationMs", "finalLevelIndex",
                              "finalBlindLevel", "config", "levels", "payoutStructure", "finalPayouts",
                              "players", "summary", "notes", "staffRecords"});
    return s;
}
