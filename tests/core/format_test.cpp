/*
 * Pins down the exact text produced for clocks, money, blinds and plain numbers, and the summary
 * line of a tournament structure. Most tests walk a table of inputs and expected strings, picked
 * around the points where rounding, grouping or sign handling changes the result. The structure
 * tests feed in level lists and check the count, the minutes and the blind range together.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

#include "ui/core/Format.h"
#include "ui/game/DefaultStructure.h"
#include "ui/game/StructureSummary.h"

namespace {
// The money formats must group with a no-break space, never an ordinary one.
QString nb(QString text) {
    // Expected texts write the no-break space as an underscore, since the real character looks
    // like an ordinary space in source. The text is taken by value because replace() changes it in
    // place.
    return text.replace(QLatin1Char('_'), QChar(0x00A0));
}
}  // namespace

// Part seconds are dropped, so 59.9 still reads 00:59. Minutes are padded to two digits, hours are
// not, and a negative time shows as zero.
TEST(FormatClock, MinutesAndSecondsWithHoursOnlyWhenThereAreAny) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},      {59, "00:59"},     {60, "01:00"},       {900, "15:00"},  {3599, "59:59"},
        {3600, "1:00:00"}, {3661, "1:01:01"}, {36000, "10:00:00"}, {59.9, "00:59"}, {-5, "00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatClock(c.seconds), c.text) << c.seconds;
    }
}

// Rounds up, the opposite of formatClock: 1 ms left still shows 00:01, and 59001 ms counts as 60
// seconds and shows 01:00. Zero therefore appears only when no time remains.
TEST(FormatCountdown, ShowsASecondUntilItHasFullyRunOut) {
    const struct {
        double ms;
        const char* text;
    } cases[] = {
        {0, "00:00"},    {-5, "00:00"},   {-1500, "00:00"}, {1, "00:01"},      {999, "00:01"},
        {1000, "00:01"}, {1001, "00:02"}, {59001, "01:00"}, {900000, "15:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatCountdown(c.ms), c.text) << c.ms;
    }
}

// At most three fraction digits are kept and trailing zeros are dropped, which also hides binary
// noise: 0.1 + 0.2 is slightly above 0.3 but prints as 0,3. The sign has to be decided after
// rounding, or -0.0001 would print as -0.
TEST(FormatMoney, UkrainianGroupingDecimalCommaAndSymbol) {
    const struct {
        double amount;
        QString symbol;
        QString text;
    } cases[] = {
        {15000, "$", nb("15_000$")},
        {0, "$", "0$"},
        {999, "$", "999$"},
        {1000, "$", nb("1_000$")},
        {1234567, "€", nb("1_234_567€")},
        {1234.5, "$", nb("1_234,5$")},
        {0.125, "$", "0,125$"},
        {2.00049, "$", "2$"},  // beyond three fraction digits
        {2.0006, "$", "2,001$"},
        {0.1 + 0.2, "$", "0,3$"},
        {-1500, "$", nb("-1_500$")},
        {-0.5, "$", "-0,5$"},
        {-0.0001, "$", "0$"},  // rounds to nothing: no "-0"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatMoney(c.amount, c.symbol), c.text) << c.amount;
    }
    EXPECT_EQ(formatMoney(200), "200₴");
}

TEST(FormatBlinds, AnteOnlyWhenGivenAndAboveZero) {
    EXPECT_EQ(formatBlinds(1000, 2000, 0), nb("1_000/2_000"));
    EXPECT_EQ(formatBlinds(100, 200, 25), "100/200 (25)");
    EXPECT_EQ(formatBlinds(100, 200), "100/200");
    EXPECT_EQ(formatBlinds(5000, 10000, 1000), nb("5_000/10_000 (1_000)"));
}

TEST(FormatPlainMoney, FollowsTheGivenLocaleWithTheMinusInFront) {
    // Locales are named explicitly so that the expected texts do not depend on the settings of the
    // machine running the test.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale in(QLocale::Hindi, QLocale::India);
    const struct {
        double amount;
        QLocale locale;
        QString text;
    } cases[] = {
        {1500, us, "1,500₴"},    {-1500, us, "-1,500₴"}, {1234567.25, de, "1.234.567,25₴"},
        {0.1 + 0.2, de, "0,3₴"}, {2.0006, us, "2.001₴"}, {-0.0001, us, "0₴"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatPlainMoney(c.amount, "₴", c.locale), c.text) << c.amount;
    }
    // Grouping sizes are the locale's own, not always threes.
    EXPECT_EQ(formatLocaleNumber(1234567, in).remove(in.groupSeparator()).size(), 7);
    // Compared with QLocale's own output instead of a fixed string, so the test holds whatever
    // grouping Qt uses for this locale.
    EXPECT_EQ(formatLocaleNumber(1234567, in), in.toString(1234567));
}

TEST(FormatPlainNumber, ScriptTextWithoutEverAnExponent) {
    // Several values sit on edges. 9223372036854775807.0 cannot be held exactly by a double and
    // becomes 2^63, one more than a qint64 can store, so a plain cast would overflow. Tiny values
    // of either sign collapse to 0 with no minus.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {25, "25"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {-1500, "-1500"},
        {1e12, "1000000000000"},
        {1e21, "1000000000000000000000"},
        {-1e21, "-1000000000000000000000"},
        {9223372036854775807.0, "9223372036854775808"},
        {1e-7, "0.0000001"},
        {1e-20, "0"},
        {-1e-20, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatPlainNumber(c.value), c.text) << c.value;
    }
    EXPECT_EQ(formatPlainNumber(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(StructureSummary, CountsBlindLevelsRoundsMinutesAndNamesTheRange) {
    const StructureSummary defaults = structureSummary(defaultStructure());
    // These figures mirror the built-in default structure, so changing its levels means updating
    // them here. Unlike formatBlinds, the range is written without grouping.
    EXPECT_EQ(defaults.levelCount, 17);
    EXPECT_EQ(defaults.totalDurationMinutes, 285);
    EXPECT_EQ(defaults.blindRange, "25/50 → 5000/10000");
    EXPECT_FALSE(defaults.hasConfig);
    EXPECT_FALSE(defaults.hasPayouts);

    const StructureSummary empty = structureSummary(Levels{});
    EXPECT_EQ(empty.levelCount, 0);
    EXPECT_EQ(empty.totalDurationMinutes, 0);
    EXPECT_EQ(empty.blindRange, "—");

    auto level = [](LevelType type, double sb, double bb, double duration) {
        Level l;
        l.type = type;
        l.smallBlind = sb;
        l.bigBlind = bb;
        l.duration = duration;
        return l;
    };
    // Breaks and markers count for time but not for levels or the range; halves of a minute round up.
    const Levels mixed{level(LevelType::Break, 0, 0, 600), level(LevelType::Blind, 12.5, 25, 90),
                       level(LevelType::RegistrationClose, 0, 0, 60),
                       level(LevelType::Blind, 1500, 3000, 600)};
    // Passing a config and payouts only sets the two flags; count, minutes and range come from the
    // levels. The seconds are summed before rounding: 600 + 90 + 60 + 600 = 1350.
    const StructureSummary s = structureSummary(mixed, defaultTournamentConfig(), defaultPayoutStructure());
    EXPECT_EQ(s.levelCount, 2);
    EXPECT_EQ(s.totalDurationMinutes, 23);  // 1350 s = 22.5 min
    EXPECT_EQ(s.blindRange, "12.5/25 → 1500/3000");
    EXPECT_TRUE(s.hasConfig);
    EXPECT_TRUE(s.hasPayouts);

    // 29 seconds is under half a minute and rounds down to 0. A list with nothing but a break has
    // no blinds to name, so it gets the same dash as an empty one.
    EXPECT_EQ(structureSummary(Levels{level(LevelType::Break, 0, 0, 29)}).totalDurationMinutes, 0);
    EXPECT_EQ(structureSummary(Levels{level(LevelType::Break, 0, 0, 600)}).blindRange, "—");
}
