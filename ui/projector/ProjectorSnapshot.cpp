/*
 * Looks up the current and the following entry of the structure by index, and carries the whole
 * snapshot to JSON and back. toJson and fromJson name the same keys, so a new member has to be
 * added to both or it is lost on the way. Reading starts from a default snapshot and goes member
 * by member, and numbers meant for an int are narrowed through one clamping helper.
 */
#include "ui/projector/ProjectorSnapshot.h"

#include <algorithm>
#include <limits>

namespace {
template <typename Record>
Json listToJson(const std::vector<Record>& records) {
    // Starting from an explicit array makes an empty vector come out as [] and not as null.
    Json list = Json::array();
    list.get_ref<Json::array_t&>().reserve(records.size());
    for (const Record& record : records) {
        list.push_back(record.toJson());
    }
    return list;
}

// Tolerant reading: a missing key or a value that is not an array gives an empty list, and
// elements that are not objects are skipped, so [{...}, 5, {...}] yields two records. The checks
// come before at(), which throws when the key is absent.
template <typename Record>
std::vector<Record> listFromJson(const Json& json, const char* key) {
    std::vector<Record> records;
    if (!json.is_object() || !json.contains(key) || !json.at(key).is_array()) {
        return records;
    }
    for (const Json& element : json.at(key)) {
        if (element.is_object()) {
            records.push_back(Record::fromJson(element));
        }
    }
    return records;
}

// Reads in 64 bits and clamps before narrowing, so 3000000000 becomes 2147483647 instead of
// wrapping to a negative number.
int jsonInt(const Json& json, const char* key, int fallback) {
    const qint64 value = jsonInteger(json, key, fallback);
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

// Null for a negative index or one past the end, hence for every index when the structure is
// empty. The pointer leads into `levels`: it is good only while this snapshot lives and its list
// is left unchanged.
const Level* ProjectorSnapshot::currentLevel() const {
    if (currentLevelIndex < 0 || currentLevelIndex >= static_cast<int>(levels.size())) {
        return nullptr;
    }
    return &levels[static_cast<std::size_t>(currentLevelIndex)];
}

const Level* ProjectorSnapshot::nextLevel() const {
    // Checking the current entry first is more than caution: an index of -1 would otherwise give
    // entry 0 as the next one, and the largest int, which a clamped index can be, would overflow
    // in the + 1.
    if (currentLevel() == nullptr || currentLevelIndex + 1 >= static_cast<int>(levels.size())) {
        return nullptr;
    }
    return &levels[static_cast<std::size_t>(currentLevelIndex + 1)];
}

Json ProjectorSnapshot::toJson() const {
    Json json = Json::object();
    // Room for every member up front: a growing object copies its members, the whole structure included.
    json.get_ref<Json::object_t&>().reserve(34);
    // The 34 reserved above is the number of keys set from here down to isPaused; raise it along
    // with a new key.
    json["gameMode"] = gameMode;
    json["currentLevelIndex"] = currentLevelIndex;
    json["timeRemainingMs"] = timeRemainingMs;
    json["totalElapsedMs"] = totalElapsedMs;
    json["isRunning"] = isRunning;
    json["tournamentName"] = tournamentName;
    json["totalEntries"] = totalEntries;
    json["playersIn"] = playersIn;
    json["avgStack"] = avgStack;
    json["chipCount"] = chipCount;
    json["totalPot"] = totalPot;
    json["currency"] = currency;
    json["nextBreakMs"] = nextBreakMs;
    json["lateRegistrationLevels"] = lateRegistrationLevels;
    json["accentColor"] = accentColor;
    json["levels"] = levelsToJson(levels);
    json["prizesFinalized"] = prizesFinalized;
    json["finalPayouts"] = listToJson(finalPayouts);
    json["clubFee"] = clubFee;
    json["netPool"] = netPool;
    json["registrationOpen"] = registrationOpen;
    json["guarantee"] = guarantee;
    json["totalRebuys"] = totalRebuys;
    json["totalAddons"] = totalAddons;
    json["rebuyTypes"] = listToJson(rebuyTypes);
    json["lateRegRemainingMs"] = lateRegRemainingMs;
    json["cashSmallBlind"] = cashSmallBlind;
    json["cashBigBlind"] = cashBigBlind;
    json["sessionElapsedMs"] = sessionElapsedMs;
    json["isOnBreak"] = isOnBreak;
    json["timeToNextBreakMs"] = timeToNextBreakMs;
    json["bountyPool"] = bountyPool;
    // Written as an id and not as the enumerator's number, so reordering RoomLanguage does not
    // change what the JSON means.
    json["language"] = roomLanguageId(language);
    json["isPaused"] = isPaused;
    // The conversion comes last because it takes the finished object; moving it in avoids copying
    // the whole structure.
    return withJavaScriptNumbers(std::move(json));
}

ProjectorSnapshot ProjectorSnapshot::fromJson(const Json& json) {
    ProjectorSnapshot s;
    s.gameMode = jsonString(json, "gameMode", s.gameMode);
    s.currentLevelIndex = jsonInt(json, "currentLevelIndex", s.currentLevelIndex);
    s.timeRemainingMs = jsonInteger(json, "timeRemainingMs");
    s.totalElapsedMs = jsonInteger(json, "totalElapsedMs");
    s.isRunning = jsonBool(json, "isRunning");
    s.tournamentName = jsonString(json, "tournamentName");
    s.totalEntries = jsonInt(json, "totalEntries", 0);
    s.playersIn = jsonInt(json, "playersIn", 0);
    s.avgStack = jsonNumber(json, "avgStack");
    s.chipCount = jsonNumber(json, "chipCount");
    s.totalPot = jsonNumber(json, "totalPot");
    s.currency = jsonString(json, "currency", s.currency);
    s.nextBreakMs = jsonInteger(json, "nextBreakMs");
    s.lateRegistrationLevels = jsonInt(json, "lateRegistrationLevels", 0);
    s.accentColor = jsonString(json, "accentColor", s.accentColor);
    // Only the presence of the key is checked here, as at() needs it; whatever value it holds is
    // left to levelsFromJson.
    if (json.is_object() && json.contains("levels")) {
        s.levels = levelsFromJson(json.at("levels"));
    }
    s.prizesFinalized = jsonBool(json, "prizesFinalized");
    s.finalPayouts = listFromJson<FinalPayout>(json, "finalPayouts");
    s.clubFee = jsonNumber(json, "clubFee");
    s.netPool = jsonNumber(json, "netPool");
    s.registrationOpen = jsonBool(json, "registrationOpen", s.registrationOpen);
    s.guarantee = jsonNumber(json, "guarantee");
    s.totalRebuys = jsonInt(json, "totalRebuys", 0);
    s.totalAddons = jsonInt(json, "totalAddons", 0);
    s.rebuyTypes = listFromJson<RebuyType>(json, "rebuyTypes");
    s.lateRegRemainingMs = jsonInteger(json, "lateRegRemainingMs");
    s.cashSmallBlind = jsonNumber(json, "cashSmallBlind");
    s.cashBigBlind = jsonNumber(json, "cashBigBlind");
    s.sessionElapsedMs = jsonInteger(json, "sessionElapsedMs");
    s.isOnBreak = jsonBool(json, "isOnBreak");
    s.timeToNextBreakMs = jsonInteger(json, "timeToNextBreakMs");
    s.bountyPool = jsonNumber(json, "bountyPool");
    // An id that roomLanguageFromId does not recognise leaves the default snapshot's language in
    // place.
    s.language = roomLanguageFromId(jsonString(json, "language")).value_or(s.language);
    s.isPaused = jsonBool(json, "isPaused");
    return s;
}
