#pragma once

#include "ui/game/records/Level.h"

// The structure used on first start and whenever the stored one is missing or empty:
// 17 blind levels of 15 minutes and 3 breaks of 10 minutes. Every call makes fresh ids.
Levels defaultStructure();
