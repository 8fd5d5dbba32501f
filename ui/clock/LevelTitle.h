#pragma once

#include <QString>

class TextLookup;

// A playing level as the clock names it: "Уровень 05" / "Level 05". The clock screen and its notices say it
// alike.
QString blindLevelTitle(const TextLookup& texts, int blindLevelNumber);
