#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// Whole seconds as "MM:SS", or "H:MM:SS" once there are hours.
QString formatClock(double seconds);
// Milliseconds rounded up to whole seconds (a second shows until it has fully run out), never negative.
QString formatCountdown(double ms);
// The amount in the Ukrainian number format (no-break space grouping, decimal comma, at most three
// fraction digits) immediately followed by the symbol.
QString formatMoney(double amount, const QString& symbol = QStringLiteral("₴"));
// "SB/BB", with " (ante)" when an ante above 0 is given; numbers in the Ukrainian format.
QString formatBlinds(double smallBlind, double bigBlind, std::optional<double> ante = std::nullopt);
// The amount with the digit grouping of the user's own locale, then the symbol; a minus sign in front.
QString formatPlainMoney(double amount, const QString& symbol, const QLocale& locale = QLocale::system());
// A number in the Ukrainian format without a symbol.
QString formatUkrainianNumber(double value);
// A number with groups of three digits split by `groupSeparator` and at most three fraction digits after
// `decimalSeparator`, no symbol; a minus sign in front.
QString formatGroupedNumber(double value, QChar groupSeparator, QChar decimalSeparator);
// A number as script text shows it, e.g. in an input: 25, 2.5; no grouping. Never with an exponent: what
// script text would write as 1e+21 or 1e-7 is written out in digits.
QString formatPlainNumber(double value);
// A number with the digit grouping of the user's own locale (at most three fraction digits), no symbol.
QString formatLocaleNumber(double value, const QLocale& locale = QLocale::system());
