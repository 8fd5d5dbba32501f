#pragma once

#include "ui/game/records/TournamentConfig.h"

// The settings as figures and forms use them. A kept state or template from an older version may hold a
// negative buy-in, a 150 % club share or a saturated twenty-digit stack; the record keeps what it holds (it
// is written back unchanged), while the pool, the owed amounts, the chip counts and the fields work with each
// number held within its range.
TournamentConfig usableConfig(const TournamentConfig& config);
