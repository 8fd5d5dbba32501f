/*
 * Reads numbers from typed text by hand: skip blanks, take one optional sign, collect ASCII
 * digits, and ignore whatever follows. The digits go into a plain string first, so that conversion
 * deals with the magnitude alone. The try functions tell "no number" from zero; the other two fold
 * both into 0.
 */
#include "src/base/NumberInput.h"

#include <charconv>
#include <limits>
#include <string>

namespace {
bool isBlank(QChar c) {
    // isSpace() does not count the byte order mark U+FEFF, so it is tested by itself.
    return c.isSpace() || c == QChar(0xFEFF);
}

bool isDigit(QChar c) {
    // QChar::isDigit() would also accept digits of other scripts, which the narrowing to char in
    // takeDigits would garble.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype skipBlanks(QStringView text, qsizetype i) {
    while (i < text.size() && isBlank(text.at(i))) {
        ++i;
    }
    return i;
}

// Appends the ASCII digits starting at i; returns the index after them.
qsizetype takeDigits(QStringView text, qsizetype i, std::string& out) {
    while (i < text.size() && isDigit(text.at(i))) {
        out += static_cast<char>(text.at(i).unicode());
        ++i;
    }
    return i;
}
}  // namespace

std::optional<qint64> tryParseWholeNumber(QStringView text) {
    qsizetype i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    std::string digits;
    takeDigits(text, i, digits);
    if (digits.empty()) {
        return std::nullopt;
    }
    // Absurdly long numbers saturate instead of wrapping round to something plausible.
    const qint64 limit = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (char c : digits) {
        const int d = c - '0';
        // Tested before multiplying, since signed overflow is undefined. With 922337203685477580
        // collected, a next digit of 7 still fits and gives the maximum; an 8 lowers the bound to
        // 922337203685477579 and saturates.
        if (value > (limit - d) / 10) {
            value = limit;
            break;
        }
        value = value * 10 + d;
    }
    // Saturated negatives end at -max, one above the smallest qint64, so the negation cannot
    // overflow.
    return negative ? -value : value;
}

qint64 parseWholeNumber(QStringView text) {
    return tryParseWholeNumber(text).value_or(0);
}

std::optional<double> tryParseDecimalNumber(QStringView text) {
    qsizetype i = skipBlanks(text, 0);
    std::string number;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        if (text.at(i) == QLatin1Char('-')) {
            number += '-';
        }
        ++i;
    }
    std::string whole;
    i = takeDigits(text, i, whole);
    std::string fraction;
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        takeDigits(text, i + 1, fraction);
    }
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    // A missing side is filled with 0: "-.5" is converted as "-0.5" and "5." as "5.0".
    number += whole.empty() ? "0" : whole;
    number += '.';
    number += fraction.empty() ? "0" : fraction;
    double value = 0;
    // from_chars ignores the locale, so the point is the decimal separator everywhere.
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Hundreds of digits: held at the largest double, as whole numbers saturate, so range checks refuse
        // it.
        value = number.front() == '-' ? std::numeric_limits<double>::lowest()
                                      : std::numeric_limits<double>::max();
    }
    return value;
}

double parseDecimalNumber(QStringView text) {
    return tryParseDecimalNumber(text).value_or(0);
}
