#pragma once

#include "ui/game/records/Level.h"

// Registration closes once the clock is past the first registration-close entry; standing on it, it is
// still open. Without such an entry it never closes here.
bool isRegistrationClosed(const Levels& levels, int currentLevelIndex);

// Index of the first registration-close entry, or -1.
int firstRegistrationCloseIndex(const Levels& levels);
