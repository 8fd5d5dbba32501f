/*
 * Turns times, amounts and blinds into display text. The Ukrainian, money and blinds forms all end
 * in formatGroupedNumber, which splits the rounded magnitude, groups the whole part and puts the
 * minus on last. The locale form leaves grouping to QLocale but uses the same split to decide on
 * the sign. Infinity and NaN get a text of their own in the number forms, while the clock forms
 * show them as zero.
 */
#include "ui/core/Format.h"

#include <QLocale>
#include <cmath>

#include "src/base/Json.h"

namespace {
const QChar kNoBreakSpace(0x00A0);

// Up to three fraction digits, rounded, trailing zeros dropped, as the browser's number format does.
// Returns the whole part and the fraction digits (possibly empty) of |value|.
std::pair<QString, QString> splitMagnitude(double value) {
    // Both parts come from one rounded text, so a carry reaches the whole part: 0.9996 becomes
    // "1.000" and gives "1" with no fraction, while 1234.5 gives "1234" and "5".
    const QString fixed = QString::number(std::fabs(value), 'f', 3);
    const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? fixed : fixed.left(dot);
    QString fraction = dot < 0 ? QString() : fixed.mid(dot + 1);
    while (fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    return {whole, fraction};
}

QString groupDigits(const QString& digits, const QString& separator) {
    QString grouped;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes in where the digits left are a multiple of three: "1234567" gets one at
        // i = 1 (six left) and at i = 4 (three left). The check on i keeps "123" from starting
        // with one.
        if (i > 0 && (n - i) % 3 == 0) {
            grouped += separator;
        }
        grouped += digits.at(i);
    }
    return grouped;
}

// Expects the fraction already trimmed by splitMagnitude, where -0.0004 has become "0" and an
// empty fraction.
bool roundsToZero(const QString& whole, const QString& fraction) {
    return fraction.isEmpty() && whole == QLatin1String("0");
}

QString nonFiniteText(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
}

QString twoDigits(qint64 n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
}  // namespace

QString formatClock(double seconds) {
    // A negative time never reaches a display on purpose; show zero rather than "-1:-5".
    const double s = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    // 3725 seconds give 1 hour, then 125 left over for 2 minutes, then 5 seconds: "1:02:05". The
    // hours are not padded.
    const auto hours = static_cast<qint64>(std::floor(s / 3600));
    const auto minutes = static_cast<qint64>(std::floor(std::fmod(s, 3600) / 60));
    const auto secs = static_cast<qint64>(std::floor(std::fmod(s, 60)));
    if (hours > 0) {
        return QStringLiteral("%1:%2:%3").arg(hours).arg(twoDigits(minutes), twoDigits(secs));
    }
    return QStringLiteral("%1:%2").arg(twoDigits(minutes), twoDigits(secs));
}

QString formatCountdown(double ms) {
    // 59001 ms rounds up to 60 seconds and shows "01:00"; exactly 59000 ms shows "00:59".
    const double seconds = std::isfinite(ms) ? std::ceil(ms / 1000) : 0.0;
    return formatClock(std::max(0.0, seconds));
}

QString formatUkrainianNumber(double value) {
    return formatGroupedNumber(value, kNoBreakSpace, QLatin1Char(','));
}

QString formatGroupedNumber(double value, QChar groupSeparator, QChar decimalSeparator) {
    if (!std::isfinite(value)) {
        return nonFiniteText(value);
    }
    const auto [whole, fraction] = splitMagnitude(value);
    QString text = groupDigits(whole, QString(groupSeparator));
    if (!fraction.isEmpty()) {
        text += decimalSeparator + fraction;
    }
    // An amount that rounds to nothing is shown as 0, never as "-0".
    if (value < 0 && !roundsToZero(whole, fraction)) {
        text.prepend(QLatin1Char('-'));
    }
    return text;
}

QString formatMoney(double amount, const QString& symbol) {
    return formatUkrainianNumber(amount) + symbol;
}

QString formatBlinds(double smallBlind, double bigBlind, std::optional<double> ante) {
    QString text = formatUkrainianNumber(smallBlind) + QLatin1Char('/') + formatUkrainianNumber(bigBlind);
    if (ante && *ante > 0) {
        text += QStringLiteral(" (") + formatUkrainianNumber(*ante) + QLatin1Char(')');
    }
    return text;
}

QString formatLocaleNumber(double value, const QLocale& locale) {
    if (!std::isfinite(value)) {
        return nonFiniteText(value);
    }
    // The locale knows its own grouping sizes and digits; only the fraction rule is ours.
    QString text = locale.toString(std::fabs(value), 'f', 3);
    const QString zero = locale.zeroDigit();
    const QString point = locale.decimalPoint();
    // The text has three decimals at this point, so trimming stops at the decimal point at the
    // latest and the zeros of a whole 100 survive. The zero digit is a string that may be longer
    // than one QChar, hence the chop by its size.
    while (text.endsWith(zero)) {
        text.chop(zero.size());
    }
    if (text.endsWith(point)) {
        text.chop(point.size());
    }
    // The split serves only the sign here: the locale's text may use other digits, which
    // roundsToZero would not recognise.
    const auto [whole, fraction] = splitMagnitude(value);
    if (value < 0 && !roundsToZero(whole, fraction)) {
        text.prepend(locale.negativeSign());
    }
    return text;
}

QString formatPlainMoney(double amount, const QString& symbol, const QLocale& locale) {
    return formatLocaleNumber(amount, locale) + symbol;
}

QString formatPlainNumber(double value) {
    if (!std::isfinite(value)) {
        return nonFiniteText(value);
    }
    const QString script = QString::fromStdString(toJsonText(Json(value)));
    if (!script.contains(QLatin1Char('e')) && !script.contains(QLatin1Char('E'))) {
        return script;
    }
    // Script text writes 1e+21 and 1e-7: no operator reads that, so such values are written out in digits.
    QString digits = QString::number(value, 'f', std::fabs(value) >= 1 ? 0 : 15);
    // Only text with a point is trimmed; otherwise 1e21, written without decimals, would shrink to
    // "1". Below 1 there are 15 decimals, so 1e-7 ends as "0.0000001".
    if (digits.contains(QLatin1Char('.'))) {
        while (digits.endsWith(QLatin1Char('0'))) {
            digits.chop(1);
        }
        if (digits.endsWith(QLatin1Char('.'))) {
            digits.chop(1);
        }
    }
    // A tiny negative such as -1e-20 has only zeros in its 15 decimals and is trimmed down to
    // "-0".
    return digits == QLatin1String("-0") ? QStringLiteral("0") : digits;
}
