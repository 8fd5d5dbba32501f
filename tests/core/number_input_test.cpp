/*
 * Checks the parsers for typed whole and decimal numbers, which read the number at the start of a
 * text and ignore what follows it. Each table row goes through both forms: the try form returns
 * nothing when no number leads, the plain form returns 0 instead.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ui/core/NumberInput.h"

// "0x1A" stops at the x and gives a real 0, which only the try form tells apart from no number.
// Too many digits clamp to the largest qint64 instead of failing.
TEST(ParseWholeNumber, LeadingDigitsLikeTypedFormsExpect) {
    const struct {
        const char* text;
        std::optional<qint64> value;
    } cases[] = {
        {"12abc", 12},       {"abc", std::nullopt},
        {"-5", -5},          {"+5", 5},
        {" 7", 7},           {"\t\n 42 ", 42},
        {"7.9", 7},          {"007", 7},
        {"", std::nullopt},  {"   ", std::nullopt},
        {"-", std::nullopt}, {"- 3", std::nullopt},
        {"1 000", 1},        {"0x1A", 0},
        {"12e3", 12},        {"99999999999999999999999", std::numeric_limits<qint64>::max()},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(tryParseWholeNumber(text), c.value) << c.text;
        EXPECT_EQ(parseWholeNumber(text), c.value.value_or(0)) << c.text;
    }
    // Only ASCII digits count, and a no-break space still leads like a blank.
    EXPECT_EQ(tryParseWholeNumber(QStringLiteral("٣")), std::nullopt);
    EXPECT_EQ(tryParseWholeNumber(QString(QChar(0x00A0)) + "15"), 15);
}

// An exponent without digits is dropped, so "1e+" is 1. Overflow ("1e400") gives no value, while
// underflow ("1e-400") gives 0.
TEST(ParseDecimalNumber, LeadingNumberWithFractionAndExponent) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"7.5", 7.5},
        {"7.5kg", 7.5},
        {"7,5", 7},  // a comma ends the number
        {".5", 0.5},
        {"5.", 5},
        {"-2.5e-1", -0.25},
        {"  +3", 3},
        {"1e3", 1000},
        {"1E+2x", 100},
        {"1e", 1},
        {"1e+", 1},
        {"1.2.3", 1.2},
        {"0.1", 0.1},
        {".", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"Infinity", std::nullopt},
        {"1e400", std::nullopt},
        {"1e-400", 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(tryParseDecimalNumber(text), c.value) << c.text;
        EXPECT_EQ(parseDecimalNumber(text), c.value.value_or(0)) << c.text;
    }
}
