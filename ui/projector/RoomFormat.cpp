/*
 * Formats numbers, money, lower case and prize places by the language passed in, not by the
 * system's locale. Money is built on the number format, so the two cannot drift apart.
 */
#include "ui/projector/RoomFormat.h"

#include <QLocale>
#include <cstdlib>

#include "ui/clock/voice/SpeechPhrases.h"
#include "ui/core/Format.h"

namespace {
QLocale roomLocale(RoomLanguage language) {
    switch (language) {
        case RoomLanguage::Russian:
            return QLocale(QLocale::Russian, QLocale::Russia);
        case RoomLanguage::English:
            return QLocale(QLocale::English, QLocale::UnitedKingdom);
        case RoomLanguage::Ukrainian:
            // Ukrainian leaves the switch for the return below, which also serves a value outside
            // the enum.
            break;
    }
    return QLocale(QLocale::Ukrainian, QLocale::Ukraine);
}

// "1st", "2nd", "3rd", "4th", "11th", "21st".
QString englishOrdinal(int n) {
    // The last two digits are looked at first, because 11 to 13 take "th" whatever they end in:
    // 112 gives 12 and stays "112th", while 122 gives 22 and becomes "122nd".
    const int lastTwo = std::abs(n) % 100;
    const int last = std::abs(n) % 10;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        suffix = last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    }
    return QString::number(n) + QLatin1String(suffix);
}
}  // namespace

QString roomNumber(double value, RoomLanguage language) {
    if (language == RoomLanguage::English) {
        return formatGroupedNumber(value, QLatin1Char(','), QLatin1Char('.'));
    }
    return formatUkrainianNumber(value);
}

QString roomMoney(double amount, const QString& symbol, RoomLanguage language) {
    return roomNumber(amount, language) + symbol;
}

QString roomLowerCase(const QString& text, RoomLanguage language) {
    return roomLocale(language).toLower(text);
}

QString roomPlaceText(int place, RoomLanguage language) {
    // English numbers its places; the Slavic languages name the place after its number.
    if (language == RoomLanguage::English) {
        return englishOrdinal(place);
    }
    return QString::number(place) + QLatin1Char(' ') + speechPhrase(language, "projector.place");
}
