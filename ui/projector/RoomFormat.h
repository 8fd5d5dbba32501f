#pragma once

#include <QString>

#include "ui/game/records/Settings.h"

// Numbers and words as the room reads them on the projector and the live view, in the room's language
// (not the operator's): Ukrainian and Russian group thousands with a no-break space and write a decimal
// comma, English groups with a comma and writes a decimal point.

// 15000 is "15 000" (no-break space) in Ukrainian and Russian, "15,000" in English; at most three fraction
// digits.
QString roomNumber(double value, RoomLanguage language);
// The amount as roomNumber, directly followed by the currency symbol.
QString roomMoney(double amount, const QString& symbol, RoomLanguage language);
// Lower case by the language's own rules.
QString roomLowerCase(const QString& text, RoomLanguage language);
// A prize place: "1 місце", "1 место", "1st".
QString roomPlaceText(int place, RoomLanguage language);
