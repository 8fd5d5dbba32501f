#pragma once

#include "ui/game/records/Level.h"

// One entry of a structure as a test writes it: its type, its duration in seconds and, for a blind level,
// its blinds and ante.
inline Level testLevel(LevelType type, double seconds, double smallBlind = 0, double bigBlind = 0,
                       double ante = 0) {
    Level level;
    level.type = type;
    level.duration = seconds;
    level.smallBlind = smallBlind;
    level.bigBlind = bigBlind;
    level.ante = ante;
    return level;
}
