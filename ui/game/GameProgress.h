#pragma once

#include "ui/game/TimerStore.h"
#include "ui/game/records/Player.h"

// Whether the game is under way: the clock has run since its last reset.
bool hasGameBegun(const TimerState& timer);

// Whether the clock screen offers the game's own actions (finishing it, the ICM calculator): someone is
// registered and the game is under way.
bool offersGameActions(const Players& players, const TimerState& timer);
