/*
 * Checks the way from typed text to a number a form can use. The lenient parsers take the longest
 * leading number and ignore what follows; checkTypedNumber adds a sign check and an upper bound
 * for each quantity and returns either a value, a refusal or neither. usableValue covers numbers
 * that are already stored, which are pulled into range instead of being refused. Comparisons are
 * exact throughout, so minus zero needs its own check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "src/base/NumberInput.h"
#include "ui/core/AmountCheck.h"
#include "ui/i18n/TextLookup.h"

// Reading skips leading blanks, takes one optional sign and stops at the first character that is
// no digit. So "0x1A" gives 0, "1 000" gives 1, and "- 3" gives nothing because the sign must
// touch its digits. Too many digits saturate at the largest qint64 instead of wrapping around.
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
        // The plain variant cannot tell "nothing to read" from a typed 0; callers that care need
        // the try variant.
        EXPECT_EQ(parseWholeNumber(text), c.value.value_or(0)) << c.text;
    }
    // Only ASCII digits count, and a no-break space still leads like a blank.
    EXPECT_EQ(tryParseWholeNumber(QStringLiteral("٣")), std::nullopt);
    EXPECT_EQ(tryParseWholeNumber(QString(QChar(0x00A0)) + "15"), 15);
}

// Digits may be missing on one side of the point but not on both: ".5" and "5." are numbers, "."
// is not. A second point ends the number, so "1.2.3" gives 1.2.
TEST(ParseDecimalNumber, LeadingNumberWithFractionButNeverAnExponent) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"7.5", 7.5},
        {"7.5kg", 7.5},
        {"7,5", 7},  // a comma ends the number
        {".5", 0.5},
        {"5.", 5},
        {"  +3", 3},
        // An exponent is not read: a field shows what it took, and "1e3" took 1.
        {"-2.5e-1", -2.5},
        {"1e3", 1},
        {"1E+2x", 1},
        {"1e400", 1},
        {"1.2.3", 1.2},
        {"0.1", 0.1},
        {".", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"Infinity", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(tryParseDecimalNumber(text), c.value) << c.text;
        EXPECT_EQ(parseDecimalNumber(text), c.value.value_or(0)) << c.text;
    }
    // Hundreds of digits saturate, as whole numbers do, so a range check refuses them.
    EXPECT_EQ(tryParseDecimalNumber(QString(400, QLatin1Char('9'))), std::numeric_limits<double>::max());
    // The negative end is lowest(), since min() of a double is the smallest positive normal value.
    EXPECT_EQ(tryParseDecimalNumber(QLatin1Char('-') + QString(400, QLatin1Char('9'))),
              std::numeric_limits<double>::lowest());
}

// Each row has one of three outcomes: a value without a refusal, a refusal without a value, or
// neither when there is nothing to read. Keep that in new rows: a refused number never comes with
// a value, so a form cannot use it by mistake.
TEST(CheckTypedNumber, EachQuantityRefusesWhatItCannotHold) {
    const std::optional<double> none;
    // A named string, because the table keeps only a pointer to its characters; a temporary would
    // be gone before the loop reads it.
    const std::string digits400(400, '9');
    const struct {
        Quantity quantity;
        // Cut drops the fraction and Kept leaves it: "150.75" gives 150 or 150.75. The choice also
        // matters at the bound, where "1000000000000.5" with Kept is refused for its half alone.
        Fractions fractions;
        const char* text;
        std::optional<double> value;
        Refusal refusal;
    } cases[] = {
        // Fine values, by the leading-digits rule: a point, an exponent or text ends the number.
        {Quantity::Money, Fractions::Cut, "200", 200, Refusal::None},
        {Quantity::Money, Fractions::Cut, "150.75", 150, Refusal::None},
        {Quantity::Money, Fractions::Kept, "150.75", 150.75, Refusal::None},
        {Quantity::Money, Fractions::Cut, "1e6", 1, Refusal::None},
        {Quantity::Money, Fractions::Kept, "2.5e3", 2.5, Refusal::None},
        {Quantity::Chips, Fractions::Cut, "12abc", 12, Refusal::None},
        {Quantity::Count, Fractions::Cut, "0", 0, Refusal::None},
        {Quantity::Duration, Fractions::Cut, "-0", 0, Refusal::None},
        {Quantity::Percentage, Fractions::Cut, "100", 100, Refusal::None},
        {Quantity::Percentage, Fractions::Cut, "1e6", 1, Refusal::None},
        // Nothing to read is no refusal: the form decides what an empty field means.
        {Quantity::Money, Fractions::Cut, "", none, Refusal::None},
        {Quantity::Chips, Fractions::Kept, "abc", none, Refusal::None},
        // A lone minus starts a negative number: refused at once rather than read as 0.
        {Quantity::Money, Fractions::Cut, "-", none, Refusal::Negative},
        {Quantity::Chips, Fractions::Kept, " -x", none, Refusal::Negative},
        {Quantity::Percentage, Fractions::Cut, "-", none, Refusal::OutsidePercent},
        // Negative.
        {Quantity::Money, Fractions::Cut, "-1", none, Refusal::Negative},
        {Quantity::Money, Fractions::Kept, "-0.5", none, Refusal::Negative},
        {Quantity::Chips, Fractions::Cut, " -300", none, Refusal::Negative},
        {Quantity::Count, Fractions::Cut, "-2", none, Refusal::Negative},
        {Quantity::Duration, Fractions::Kept, "-1.5", none, Refusal::Negative},
        // Beyond the bound: 10^12 for money and chips, 10^6 for counts and durations.
        {Quantity::Money, Fractions::Cut, "1000000000000", 1e12, Refusal::None},
        {Quantity::Money, Fractions::Cut, "1000000000001", none, Refusal::TooLarge},
        {Quantity::Chips, Fractions::Cut, "99999999999999999999999", none, Refusal::TooLarge},
        {Quantity::Money, Fractions::Kept, "1000000000000.5", none, Refusal::TooLarge},
        {Quantity::Chips, Fractions::Kept, digits400.c_str(), none, Refusal::TooLarge},
        {Quantity::Count, Fractions::Cut, "1000000", 1e6, Refusal::None},
        {Quantity::Count, Fractions::Cut, "1000001", none, Refusal::TooLarge},
        {Quantity::Duration, Fractions::Cut, "5000000000", none, Refusal::TooLarge},
        // A percentage is 0 to 100, either side refused alike.
        {Quantity::Percentage, Fractions::Cut, "101", none, Refusal::OutsidePercent},
        {Quantity::Percentage, Fractions::Cut, "-5", none, Refusal::OutsidePercent},
        {Quantity::Percentage, Fractions::Cut, "99999999999999999999", none, Refusal::OutsidePercent},
    };
    for (const auto& c : cases) {
        const TypedNumber typed = checkTypedNumber(QString::fromLatin1(c.text), c.quantity, c.fractions);
        EXPECT_EQ(typed.value, c.value) << c.text;
        EXPECT_EQ(typed.refusal, c.refusal) << c.text;
        // Needed besides the comparison above, because -0.0 equals 0.0 and "-0" would pass there
        // with its sign still on.
        EXPECT_FALSE(typed.value && std::signbit(*typed.value)) << c.text << ": never minus zero";
    }
    // A form's own tighter bound is named in the refusal.
    const TypedNumber bulk = checkTypedNumber(u"1001", Quantity::Count, Fractions::Cut, 1000);
    // 1001 is well within the usual bound of a count, 10^6, so only the bound of 1000 passed in
    // can have refused it.
    EXPECT_EQ(bulk.refusal, Refusal::TooLarge);
    // The result carries the bound that was applied, and the message below names it, with a
    // no-break space between the digit groups.
    EXPECT_EQ(bulk.largest, 1000);
    EXPECT_EQ(refusalText(bulk, TextLookup()),
              QString::fromUtf16(u"Слишком большое число: не больше 1\u00A0000"));
}

// Stored values have no one to refuse them to, so each is moved to the nearest end of its range:
// -500 in money becomes 0, 150 percent becomes 100. Infinity goes to the upper bound like any
// other large number. NaN becomes 0 and needs care in a change, as it compares false with both
// bounds and slips through a plain clamp.
TEST(UsableValue, StoredValuesAreHeldWithinTheirRangeForFiguresAndFields) {
    const struct {
        double stored;
        Quantity quantity;
        double usable;
    } cases[] = {
        {-500, Quantity::Money, 0},
        {250, Quantity::Money, 250},
        {9223372036854775807.0, Quantity::Chips, 1e12},
        {150, Quantity::Percentage, 100},
        {-0.0, Quantity::Percentage, 0},
        {5e9, Quantity::Duration, 1e6},
        {std::numeric_limits<double>::quiet_NaN(), Quantity::Money, 0},
        {std::numeric_limits<double>::infinity(), Quantity::Money, 1e12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(usableValue(c.stored, c.quantity), c.usable) << c.stored;
        // Catches the stored -0.0, which the comparison with 0 cannot tell from a plain zero.
        EXPECT_FALSE(std::signbit(usableValue(c.stored, c.quantity))) << c.stored;
    }
}
