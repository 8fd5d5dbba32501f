/*
 * Checks the arithmetic and wording behind staff pay through free functions on plain values, with
 * no store involved. Two helpers build shifts, one left open and one given an end and a ready pay
 * figure. The pay tests close an open shift and inspect the result, while the statistics and query
 * tests pass lists that mix members with open and closed shifts, so that filtering and order show
 * in the outcome. The text tests run figures through a Russian and an English lookup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/club/StaffPay.h"
#include "ui/club/StaffQueries.h"
#include "ui/club/StaffStatistics.h"
#include "ui/i18n/TextLookup.h"
#include "ui/staff/StaffTexts.h"

namespace {
constexpr qint64 kStart = 1'765'000'000'000;
constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 60 * kMinute;

// The id comes from the start time alone, so shifts opened at the same moment share an id even for
// different members. The end and the typed hours keep their defaults, which leaves the shift open.
Shift openShift(PaymentType type, qint64 startedAt = kStart, const char* staffId = "m1") {
    Shift shift;
    shift.id = QStringLiteral("s-%1").arg(startedAt);
    shift.staffId = QString::fromLatin1(staffId);
    shift.paymentType = type;
    shift.startedAt = startedAt;
    return shift;
}

Shift closedShift(qint64 startedAt, qint64 lengthMs, double earnings, std::optional<double> manualHours = {},
                  const char* staffId = "m1") {
    Shift shift = openShift(PaymentType::Hourly, startedAt, staffId);
    shift.endedAt = startedAt + lengthMs;
    // The pay is taken as given, not worked out from hours and a rate, so totals can be tested
    // with a figure such as 450.4.
    shift.earnings = earnings;
    shift.manualHours = manualHours;
    return shift;
}
}  // namespace

TEST(StaffPay, ClosingFixesPayByTheShiftsOwnRuleAndTheMembersCurrentRate) {
    const struct {
        const char* what;
        PaymentType shiftType;
        double memberRate;
        qint64 lengthMs;
        // Empty means the clock decides; a value replaces the clock for hourly pay even when it is
        // zero. Five hours on the clock with 0.0 typed pays 0, not 5 × 150 = 750.
        std::optional<double> typedHours;
        // Pay is rounded to a whole amount after multiplying: half an hour at 45 is 22.5 and
        // becomes 23, and 1.5 hours at 120.5 is 180.75 and becomes 181.
        double pay;
    } cases[] = {
        {"hourly from the clock", PaymentType::Hourly, 150, 2 * kHour + 20 * kMinute, {}, 350},
        {"hourly with hours typed in", PaymentType::Hourly, 150, 2 * kHour + 20 * kMinute, 3.0, 450},
        {"daily, ten minutes", PaymentType::Daily, 1000, 10 * kMinute, {}, 1000},
        {"daily, fourteen hours", PaymentType::Daily, 1000, 14 * kHour, {}, 1000},
        {"daily ignores typed hours", PaymentType::Daily, 1000, 14 * kHour, 2.0, 1000},
        // The member went from hourly to daily at 1000 while this hourly shift was open.
        {"opened hourly, member now daily", PaymentType::Hourly, 1000, 3 * kHour, {}, 3000},
        {"manual zero hours", PaymentType::Hourly, 150, 5 * kHour, 0.0, 0},
        {"halves go up", PaymentType::Hourly, 45, 30 * kMinute, {}, 23},
        {"a member who is gone earns 0", PaymentType::Hourly, 0, 3 * kHour, {}, 0},
        {"decimal hours and rate", PaymentType::Hourly, 120.5, 0, 1.5, 181},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shift shift = openShift(c.shiftType);
        shift.notes = QStringLiteral("kept");
        const Shift closed = closeShift(shift, c.memberRate, kStart + c.lengthMs, c.typedHours);
        EXPECT_EQ(closed.earnings, c.pay);
        EXPECT_EQ(closed.endedAt, kStart + c.lengthMs);
        // An empty optional must stay empty: hours taken from the clock are not stored as if they
        // had been typed in.
        EXPECT_EQ(closed.manualHours, c.typedHours);
        EXPECT_EQ(closed.notes, QStringLiteral("kept")) << "notes are replaced only when given";
        EXPECT_EQ(closed.paymentType, c.shiftType);
    }
    EXPECT_EQ(closeShift(openShift(PaymentType::Hourly), 0, kStart, {}, QStringLiteral("late")).notes,
              QStringLiteral("late"));
}

// NaN makes ordered comparisons false, so a check for hours below zero would let it pass, and
// infinity is above zero. Both have to be ruled out separately, while zero itself stays valid.
TEST(StaffPay, OnlyFiniteHoursOfZeroOrMoreAreAcceptable) {
    EXPECT_TRUE(isAcceptableHours(0));
    EXPECT_TRUE(isAcceptableHours(7.5));
    EXPECT_FALSE(isAcceptableHours(-0.1));
    EXPECT_FALSE(isAcceptableHours(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(isAcceptableHours(std::numeric_limits<double>::infinity()));
}

TEST(StaffPay, WorkDurationIsWholeHoursAndMinutesUnpadded) {
    // Leftover seconds are cut off, not rounded, so 59 min 59.999 s stays 59m. Minutes are shown
    // after an hour even when zero, and hours run past 24 without turning into days.
    const struct {
        qint64 ms;
        const char* ru;
        const char* en;
    } cases[] = {
        {0, "0м", "0m"},
        {45 * kMinute, "45м", "45m"},
        {59 * kMinute + 59'999, "59м", "59m"},
        {kHour, "1ч 0м", "1h 0m"},
        {2 * kHour + 5 * kMinute, "2ч 5м", "2h 5m"},
        {25 * kHour + 30 * kMinute, "25ч 30м", "25h 30m"},
        {-5 * kMinute, "0м", "0m"},  // a clock set back while a shift runs
    };
    // The lookup gets its language code from this callback; one built without a callback answers
    // in Russian.
    const TextLookup english([] { return QStringLiteral("en"); });
    for (const auto& c : cases) {
        EXPECT_EQ(formatWorkDuration(c.ms, TextLookup()), QString::fromUtf8(c.ru)) << c.ms;
        EXPECT_EQ(formatWorkDuration(c.ms, english), QString::fromUtf8(c.en)) << c.ms;
    }
}

TEST(StaffStatistics, CountClosedShiftsOnlyButTakeTheLastOpeningFromAll) {
    const std::vector<Shift> shifts = {
        closedShift(kStart, 2 * kHour, 300),
        closedShift(kStart + 24 * kHour, 10 * kHour, 450.4, 3.0),  // hours typed in count, not the clock
        closedShift(kStart + 30 * kHour, 5 * kHour, 999, {}, "other"),
        openShift(PaymentType::Hourly, kStart + 48 * kHour),
    };
    // For m1 the clock gives 2 hours and the typed value 3, so the total is 5 although the second
    // shift ran for 10. Pay is 300 + 450.4 = 750.4, rounded to 750. The open shift adds to
    // neither, yet its start is the latest.
    const StaffStats stats = computeStaffStats(shifts, QStringLiteral("m1"));
    EXPECT_EQ(stats.totalShifts, 2);
    EXPECT_DOUBLE_EQ(stats.totalHours, 5.0);
    EXPECT_EQ(stats.totalEarned, 750);
    EXPECT_EQ(stats.lastShift, kStart + 48 * kHour);

    EXPECT_EQ(computeStaffStats(shifts, QStringLiteral("nobody")), StaffStats());
    const StaffStats onlyOpen = computeStaffStats({openShift(PaymentType::Daily)}, QStringLiteral("m1"));
    EXPECT_EQ(onlyOpen.totalShifts, 0);
    EXPECT_EQ(onlyOpen.lastShift, kStart);
}

TEST(StaffStatistics, TotalHoursAreRoundedToOneDecimalOnlyAfterSumming) {
    // Three shifts of 20 minutes: each rounded alone would give 0.3 + 0.3 + 0.3 = 0.9.
    const std::vector<Shift> shifts = {closedShift(kStart, 20 * kMinute, 0),
                                       closedShift(kStart + kHour, 20 * kMinute, 0),
                                       closedShift(kStart + 2 * kHour, 20 * kMinute, 0)};
    EXPECT_DOUBLE_EQ(computeStaffStats(shifts, QStringLiteral("m1")).totalHours, 1.0);
}

TEST(StaffQueries, MembersShiftsComeLatestFirstAndOpenOnesInListOrder) {
    std::vector<Shift> shifts = {closedShift(kStart + kHour, kHour, 0),
                                 openShift(PaymentType::Hourly, kStart, "m2"), closedShift(kStart, kHour, 0),
                                 openShift(PaymentType::Hourly, kStart + 5 * kHour)};
    const std::vector<Shift> own = shiftsOfMember(shifts, QStringLiteral("m1"));
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0].startedAt, kStart + 5 * kHour);
    EXPECT_EQ(own[1].startedAt, kStart + kHour);
    EXPECT_EQ(own[2].startedAt, kStart);

    // Open shifts are not sorted: m2 stays first because it stands first in the list, although
    // m1's open shift began five hours later.
    const std::vector<Shift> open = openShifts(shifts);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].staffId, QStringLiteral("m2"));
    EXPECT_EQ(openShiftOf(shifts, QStringLiteral("m1"))->startedAt, kStart + 5 * kHour);
    // No open shift gives a null pointer, so a caller has to check before reading through it.
    EXPECT_EQ(openShiftOf({closedShift(kStart, kHour, 0)}, QStringLiteral("m1")), nullptr);
}

TEST(StaffQueries, SearchLowerCasesNamesButTakesPhonesAsTyped) {
    StaffMember member;
    member.name = QStringLiteral("Ірина ЁЛКИНА");
    member.phone = QStringLiteral("+380 67 123");
    // Upper and lower case match in both directions for Cyrillic names. Spaces count as typed, so
    // "67 1" is found inside the phone number, but a trailing space after its last digit is not.
    const struct {
        const char* query;
        bool matches;
    } cases[] = {
        {"", true},
        {"ёлк", true},
        {"ІРИНА", true},
        {"67 1", true},
        {" ірина", false},  // not trimmed
        {"+380 67 123 ", false},
        {"olga", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchesStaffSearch(member, QString::fromUtf8(c.query)), c.matches) << c.query;
    }
}

TEST(StaffTexts, RowDetailsShowTermsAndFiguresAndPayOnlyAboveZero) {
    StaffMember hourly;
    hourly.rate = 150;
    const TextLookup russian;
    const TextLookup english([] { return QStringLiteral("en"); });
    EXPECT_EQ(staffRowDetails(hourly, StaffStats{4, 12.5, 1875, {}}, russian),
              QStringLiteral("150₴/ч · 4 смены · 12.5ч · ") + staffMoneyText(1875));
    EXPECT_EQ(staffRowDetails(hourly, StaffStats{1, 2, 300, {}}, english),
              QStringLiteral("150₴/h · 1 shift · 2h · ") + staffMoneyText(300));
    StaffMember daily;
    daily.paymentType = PaymentType::Daily;
    daily.rate = 1000;
    // With nothing earned the money part disappears together with its separator, while zero shifts
    // and zero hours are still written out. The row uses the short unit "д"; the rate text on its
    // own uses "день".
    EXPECT_EQ(staffRowDetails(daily, StaffStats(), russian), QStringLiteral("1000₴/д · 0 смен · 0ч"));
    EXPECT_EQ(staffRateText(1000, PaymentType::Daily, russian), QStringLiteral("1000₴/день"));
    EXPECT_EQ(staffRateText(120.5, PaymentType::Hourly, russian), QStringLiteral("120.5₴/час"));
    EXPECT_EQ(staffRateText(1000, PaymentType::Daily, english), QStringLiteral("1000₴/day"));
}
