#pragma once

#include <QLatin1String>

#include "src/base/Json.h"
#include "ui/game/records/Level.h"

// Events the level clock sends to every window; the sound cues and the voice listen to them.

// The clock advanced by itself because the current entry ran out (never for a move by hand).
inline constexpr QLatin1String kLevelChangeEvent{"level-change"};
// The live remaining time fell to 60 or 30 seconds (the cash clock sends 60 before a break).
inline constexpr QLatin1String kTimerWarningEvent{"timer-warning"};

struct LevelChangePayload {
    int levelIndex = 0;  // index of the new entry
    Level level;         // the new entry, all its fields

    Json toJson() const;
    static LevelChangePayload fromJson(const Json& payload);
};

struct TimerWarningPayload {
    int seconds = 0;  // 60 or 30

    Json toJson() const;
    static TimerWarningPayload fromJson(const Json& payload);
};
