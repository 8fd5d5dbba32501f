/*
 * Builds a level's name from the looked-up word and a number zero-padded to two digits.
 */
#include "ui/clock/LevelTitle.h"

#include "ui/i18n/TextLookup.h"

QString blindLevelTitle(const TextLookup& texts, int blindLevelNumber) {
    return texts.text(u"timer.level") + QLatin1Char(' ') +
           QStringLiteral("%1").arg(blindLevelNumber, 2, 10, QLatin1Char('0'));
}
