/*
 * Reads and writes the tournament settings and their rebuy types as JSON, and lays partial edits
 * over a config. Reading starts from a default-constructed config, so the initialisers in the
 * struct are the one source of fallback values. Unknown members travel through `extra` in both
 * directions. A patch works on its own copy of the config and replaces just the fields it holds.
 */
#include "ui/game/records/TournamentConfig.h"

namespace {
int jsonInt(const Json& object, const char* key, int fallback) {
    return static_cast<int>(jsonInteger(object, key, fallback));
}
}  // namespace

Json RebuyType::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["name"] = name;
    json["price"] = price;
    json["chips"] = chips;
    json["isAddon"] = isAddon;
    appendUnknownMembers(json, extra);
    return json;
}

RebuyType RebuyType::fromJson(const Json& json) {
    RebuyType type;
    type.id = jsonString(json, "id");
    type.name = jsonString(json, "name");
    type.price = jsonNumber(json, "price");
    type.chips = jsonNumber(json, "chips");
    type.isAddon = jsonBool(json, "isAddon");
    type.extra = unknownMembers(json, {"id", "name", "price", "chips", "isAddon"});
    return type;
}

Json TournamentConfig::toJson(bool withBackgroundImage) const {
    Json json = Json::object();
    json["name"] = name;
    json["buyIn"] = buyIn;
    json["rebuyAmount"] = rebuyAmount;
    json["addonAmount"] = addonAmount;
    json["bountyEnabled"] = bountyEnabled;
    json["bountyAmount"] = bountyAmount;
    json["maxRebuys"] = maxRebuys;
    json["rebuyLevelCutoff"] = rebuyLevelCutoff;
    json["addonAfterLevel"] = addonAfterLevel;
    json["currency"] = currency;
    json["startingChips"] = startingChips;
    json["lateRegistrationLevels"] = lateRegistrationLevels;
    json["clubPercent"] = clubPercent;
    json["guarantee"] = guarantee;
    Json types = Json::array();
    for (const RebuyType& type : rebuyTypes) {
        types.push_back(type.toJson());
    }
    json["rebuyTypes"] = std::move(types);
    // Leaves the key out altogether instead of writing an empty string; fromJson then falls back
    // to the default, which is no image.
    if (withBackgroundImage) {
        json["backgroundImage"] = backgroundImage;
    }
    appendUnknownMembers(json, extra);
    return json;
}

TournamentConfig TournamentConfig::fromJson(const Json& json) {
    // Supplies the fallback for each setting below: a file without "buyIn" reads as 200, one
    // without "maxRebuys" as 2. A changed default in the struct therefore also changes how files
    // lacking that member are read.
    const TournamentConfig d;
    TournamentConfig config;
    config.name = jsonString(json, "name", d.name);
    config.buyIn = jsonNumber(json, "buyIn", d.buyIn);
    config.rebuyAmount = jsonNumber(json, "rebuyAmount", d.rebuyAmount);
    config.addonAmount = jsonNumber(json, "addonAmount", d.addonAmount);
    config.bountyEnabled = jsonBool(json, "bountyEnabled", d.bountyEnabled);
    config.bountyAmount = jsonNumber(json, "bountyAmount", d.bountyAmount);
    config.maxRebuys = jsonInt(json, "maxRebuys", d.maxRebuys);
    config.rebuyLevelCutoff = jsonInt(json, "rebuyLevelCutoff", d.rebuyLevelCutoff);
    config.addonAfterLevel = jsonInt(json, "addonAfterLevel", d.addonAfterLevel);
    config.currency = jsonString(json, "currency", d.currency);
    config.startingChips = jsonNumber(json, "startingChips", d.startingChips);
    config.lateRegistrationLevels = jsonInt(json, "lateRegistrationLevels", d.lateRegistrationLevels);
    config.clubPercent = jsonNumber(json, "clubPercent", d.clubPercent);
    config.guarantee = jsonNumber(json, "guarantee", d.guarantee);
    // A missing or malformed list leaves `rebuyTypes` empty, and a single element that is not an
    // object is dropped without losing the others.
    if (json.is_object() && json.contains("rebuyTypes") && json.at("rebuyTypes").is_array()) {
        for (const Json& element : json.at("rebuyTypes")) {
            if (element.is_object()) {
                config.rebuyTypes.push_back(RebuyType::fromJson(element));
            }
        }
    }
    config.backgroundImage = jsonString(json, "backgroundImage", d.backgroundImage);
    // Has to name every key toJson writes. A key left out here would also land in `extra` and be
    // appended again on saving. "backgroundImage" is listed for the same reason: otherwise
    // toJson(false) would still carry the image out through `extra`.
    config.extra = unknownMembers(
        json, {"name", "buyIn", "rebuyAmount", "addonAmount", "bountyEnabled", "bountyAmount", "maxRebuys",
               "rebuyLevelCutoff", "addonAfterLevel", "currency", "startingChips", "lateRegistrationLevels",
               "clubPercent", "guarantee", "rebuyTypes", "backgroundImage"});
    return config;
}

TournamentConfig defaultTournamentConfig() {
    return TournamentConfig{};
}

TournamentConfig TournamentConfigPatch::appliedTo(TournamentConfig config) const {
    // Tests whether a value was given, not what it is, so zero, false and an empty string do
    // replace. Over a guarantee of 5000, a patch holding 0 gives 0, while a patch without the
    // field leaves 5000.
    auto take = [](auto& field, const auto& value) {
        if (value) {
            field = *value;
        }
    };
    take(config.name, name);
    take(config.buyIn, buyIn);
    take(config.rebuyAmount, rebuyAmount);
    take(config.addonAmount, addonAmount);
    take(config.bountyEnabled, bountyEnabled);
    take(config.bountyAmount, bountyAmount);
    take(config.maxRebuys, maxRebuys);
    take(config.rebuyLevelCutoff, rebuyLevelCutoff);
    take(config.addonAfterLevel, addonAfterLevel);
    take(config.currency, currency);
    take(config.startingChips, startingChips);
    take(config.lateRegistrationLevels, lateRegistrationLevels);
    take(config.clubPercent, clubPercent);
    take(config.guarantee, guarantee);
    // The list is replaced as a whole, not merged by id: a patch must hold all the types that are
    // to remain, and an empty list removes them.
    take(config.rebuyTypes, rebuyTypes);
    take(config.backgroundImage, backgroundImage);
    // `extra` has no counterpart in the patch, so unknown members of the config pass through
    // unchanged.
    return config;
}
