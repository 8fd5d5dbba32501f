/*
 * Converts cash game settings to and from JSON and lays partial changes over them. Reading passes
 * the defaults of a fresh CashConfig as fallbacks and sets unfamiliar members aside in extra, from
 * where writing puts them back. A patch works on its own copy of the settings and returns it.
 */
#include "ui/game/records/CashConfig.h"

Json CashConfig::toJson() const {
    Json json = Json::object();
    json["smallBlind"] = smallBlind;
    json["bigBlind"] = bigBlind;
    json["minBuyIn"] = minBuyIn;
    json["rake"] = rake;
    json["breakIntervalMin"] = breakIntervalMin;
    json["breakDurationMin"] = breakDurationMin;
    json["currency"] = currency;
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        json[it.key()] = it.value();
    }
    return json;
}

CashConfig CashConfig::fromJson(const Json& json) {
    const CashConfig d;
    CashConfig config;
    config.smallBlind = jsonNumber(json, "smallBlind", d.smallBlind);
    config.bigBlind = jsonNumber(json, "bigBlind", d.bigBlind);
    config.minBuyIn = jsonNumber(json, "minBuyIn", d.minBuyIn);
    config.rake = jsonNumber(json, "rake", d.rake);
    config.breakIntervalMin = static_cast<int>(jsonInteger(json, "breakIntervalMin", d.breakIntervalMin));
    config.breakDurationMin = static_cast<int>(jsonInteger(json, "breakDurationMin", d.breakDurationMin));
    config.currency = jsonString(json, "currency", d.currency);
    // The list has to name each member toJson writes. One left out would also land in extra, and
    // toJson, which writes extra last, would put the old value over the current one.
    config.extra = unknownMembers(json, {"smallBlind", "bigBlind", "minBuyIn", "rake", "breakIntervalMin",
                                         "breakDurationMin", "currency"});
    return config;
}

CashConfig defaultCashConfig() {
    return CashConfig{};
}

CashConfig CashConfigPatch::appliedTo(CashConfig config) const {
    // Generic because the patch mixes double, int and QString. The test asks whether the optional
    // is set, not what it holds, so a patch with rake 0 does replace a rake of 5.
    auto take = [](auto& field, const auto& value) {
        if (value) {
            field = *value;
        }
    };
    take(config.smallBlind, smallBlind);
    take(config.bigBlind, bigBlind);
    take(config.minBuyIn, minBuyIn);
    take(config.rake, rake);
    take(config.breakIntervalMin, breakIntervalMin);
    take(config.breakDurationMin, breakDurationMin);
    take(config.currency, currency);
    return config;
}
