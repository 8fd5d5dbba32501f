#pragma once

#include "ui/game/records/Player.h"
#include "ui/game/records/TournamentConfig.h"

// What the player owes for entries: buy-in, rebuys and add-ons. Extra sales and bounties are never part
// of it. Typed purchases count at their own price only while rebuy types are configured.
double computeTotalOwed(const Player& player, const TournamentConfig& config);
