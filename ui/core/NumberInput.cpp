/*
 * Reads the number at the start of a text and ignores whatever follows it. The try functions
 * return nullopt when no number leads the text, and the parse functions turn that into 0. Whole
 * numbers are added up digit by digit, while decimals are first rewritten into a plain form that
 * std::from_chars accepts.
 */
#include "ui/core/NumberInput.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {
// U+FEFF, the byte order mark, is not a space to QChar::isSpace, so it is named separately.
bool isBlank(QChar c) {
    return c.isSpace() || c == QChar(0xFEFF);
}

// ASCII digits only: QChar::isDigit also accepts other scripts, whose codes would not survive the
// cast to char in takeDigits.
bool isDigit(QChar c) {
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
        // Tests before multiplying, so the sum cannot overflow. The limit ends in 807: with
        // 922337203685477580 so far, a 7 still fits exactly, while an 8 saturates.
        if (value > (limit - d) / 10) {
            value = limit;
            break;
        }
        value = value * 10 + d;
    }
    // Negating cannot overflow, since value is at most the limit.
    return negative ? -value : value;
}

qint64 parseWholeNumber(QStringView text) {
    return tryParseWholeNumber(text).value_or(0);
}

std::optional<double> tryParseDecimalNumber(QStringView text) {
    qsizetype i = skipBlanks(text, 0);
    std::string number;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        // Only the minus is copied, because std::from_chars rejects a leading plus.
        if (text.at(i) == QLatin1Char('-')) {
            number += '-';
        }
        ++i;
    }
    std::string whole;
    i = takeDigits(text, i, whole);
    std::string fraction;
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        i = takeDigits(text, i + 1, fraction);
    }
    // One side of the point is enough: ".5" and "5." both pass, a lone "." does not.
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    number += whole.empty() ? "0" : whole;
    number += '.';
    number += fraction.empty() ? "0" : fraction;
    // An exponent counts only when digits follow it: "5e" is 5, "5e+" is 5, "5e2" is 500.
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-'))) {
            exponent += static_cast<char>(text.at(j).unicode());
            ++j;
        }
        std::string expDigits;
        takeDigits(text, j, expDigits);
        if (!expDigits.empty()) {
            number += exponent + expDigits;
        }
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // std::from_chars reports too large and too small with the same error, so the exponent's sign
    // tells them apart: 1e-400 gives zero, 1e400 goes on to nullopt.
    if (result.ec == std::errc::result_out_of_range && number.find("e-") != std::string::npos) {
        return number.front() == '-' ? -0.0 : 0.0;  // too small to tell from zero
    }
    // Too large: no amount of money or chips; treat it as unparseable.
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Here a typed 0 and text without a number look the same; callers that must tell them apart need
// the try form.
double parseDecimalNumber(QStringView text) {
    return tryParseDecimalNumber(text).value_or(0);
}
