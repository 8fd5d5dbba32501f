#pragma once

#include <QLocale>
#include <QString>

#include "ui/game/records/TournamentConfig.h"

class TextLookup;

// The name of the next rebuy type: the base name for the first one, then the base name and the count the list
// will have ("Ребай", "Ребай 2", ...). The count, not the highest number used: removing one in the middle and
// adding again repeats a name, which the operator can edit.
QString nextRebuyTypeName(const QString& baseName, std::size_t currentCount);

// A new rebuy type under a fresh id, priced and stacked as a plain rebuy is now; later changes of those
// settings do not follow into it.
RebuyType newRebuyType(const TournamentConfig& config, const QString& baseName);

// What the rebuy types card says while there are none: the plain rebuy and add-on with their price and chips.
QString standardRebuysText(const TournamentConfig& config, const TextLookup& texts,
                           const QLocale& locale = QLocale::system());
