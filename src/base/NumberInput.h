#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// The one place for how typed numbers are read, so every form agrees.

// A whole decimal number from the leading digits, after optional blanks and a sign: "12abc" -> 12,
// "7.9" -> 7, "-5" -> -5; nullopt when no digit leads.
std::optional<qint64> tryParseWholeNumber(QStringView text);
// As above, 0 when nothing can be parsed.
qint64 parseWholeNumber(QStringView text);

// The leading decimal number with its fraction: "7.5kg" -> 7.5, ".5" -> 0.5, "7,5" -> 7 (a comma ends the
// number), "1e3" -> 1 (an exponent is not read: what a field took is what it shows, without "e"); nullopt
// when none leads. Absurdly long numbers saturate at the largest double.
std::optional<double> tryParseDecimalNumber(QStringView text);
// As above, 0 when nothing can be parsed.
double parseDecimalNumber(QStringView text);
