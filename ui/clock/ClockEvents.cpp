/*
 * Converts the payloads of the two clock events to and from JSON, under the same keys in both
 * directions. Numbers are read with 0 as the fallback.
 */
#include "ui/clock/ClockEvents.h"

Json LevelChangePayload::toJson() const {
    Json payload = Json::object();
    payload["levelIndex"] = levelIndex;
    payload["level"] = level.toJson();
    return payload;
}

LevelChangePayload LevelChangePayload::fromJson(const Json& payload) {
    LevelChangePayload result;
    result.levelIndex = static_cast<int>(jsonInteger(payload, "levelIndex", 0));
    if (payload.is_object()) {
        const auto level = payload.find("level");
        // A missing or malformed level leaves the default one in the result;
        // ClockEventListener::carriesLevel tells that case apart on the raw payload.
        if (level != payload.end() && level->is_object()) {
            result.level = Level::fromJson(*level);
        }
    }
    return result;
}

Json TimerWarningPayload::toJson() const {
    Json payload = Json::object();
    payload["seconds"] = seconds;
    return payload;
}

TimerWarningPayload TimerWarningPayload::fromJson(const Json& payload) {
    return TimerWarningPayload{static_cast<int>(jsonInteger(payload, "seconds", 0))};
}
