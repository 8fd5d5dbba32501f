/*
 * Checks how a report selection (a kind, a month and year, a week offset, two optional days and
 * the moment it was set) turns into a labelled period of local time. A small helper builds the
 * selections; tests then change single fields and pass the result to reportPeriodOf, or move it
 * with the functions behind the back and forward arrows. Expected instants come mostly from
 * localMs, and two are also pinned in UTC, so the zone has to be Kyiv before the tests run. Week,
 * month and custom periods end inclusively at 23:59:59.999 local time, while all time ends at the
 * moment the selection was set.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "tests/support/LocalTime.h"
#include "ui/i18n/TextLookup.h"
#include "ui/reports/ReportPeriod.h"

namespace {
// Initialised at namespace scope, so the zone is switched as the program starts, before a test
// calls localMs; the first test asserts that the switch worked.
const bool kPeriodKyivTime = useKyivTime();

// The Z that ends the text makes Qt read it as UTC, which gives an expected value that does not
// pass through the local zone being tested.
qint64 utcMs(const char* isoText) {
    return QDateTime::fromString(QString::fromLatin1(isoText), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

// Built without a language source, this lookup gives the Russian texts; the English one is handed
// a function that returns the language code.
const TextLookup kRussian;
const TextLookup kEnglish([] { return QStringLiteral("en"); });

// startingAt fills month and year from setAtMs and leaves the week offset at 0, so a test has to
// set only the fields it is about.
ReportSelection selectionOf(ReportPeriodKind kind, qint64 setAtMs) {
    ReportSelection selection = ReportSelection::startingAt(setAtMs);
    selection.kind = kind;
    return selection;
}
}  // namespace

TEST(ReportWeekTest, WeeksRunMondayToSundayInLocalTime) {
    ASSERT_TRUE(kPeriodKyivTime);
    struct Case {
        QDate day;
        QDate monday;
    };
    const Case cases[] = {
        {QDate(2026, 12, 20), QDate(2026, 12, 14)},  // a Sunday belongs to the week begun six days before
        {QDate(2026, 12, 14), QDate(2026, 12, 14)},  // a Monday starts its own week
        {QDate(2026, 12, 17), QDate(2026, 12, 14)},
        {QDate(2027, 1, 3), QDate(2026, 12, 28)},  // across the year's turn
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weekStart(c.day), localMs(c.monday.year(), c.monday.month(), c.monday.day()))
            << c.day.toString(Qt::ISODate).toStdString();
    }
    // Kyiv is two hours ahead of UTC in winter: the local midnight, not the UTC one.
    EXPECT_EQ(weekStart(QDate(2026, 12, 20)), utcMs("2026-12-13T22:00:00.000Z"));
}

TEST(ReportWeekTest, AWeekEndsOnSundayEveningEvenWhenTheClocksGoForward) {
    // 25 March is a Wednesday. Adding a fixed 7 × 24 hours to the midnight of Monday 23 March
    // would reach 01:00 on Monday 30 March, so the week's end must come from calendar days.
    const qint64 monday = weekStart(QDate(2026, 3, 25));
    EXPECT_EQ(monday, localMs(2026, 3, 23));
    // The clocks go forward on 29 March: that week is an hour shorter than 7 × 24 hours.
    EXPECT_EQ(weekEnd(monday), localMs(2026, 3, 29, 23, 59, 59, 999));
    // By that Sunday evening Kyiv is three hours ahead of UTC, not two: 23:59:59.999 less three
    // hours is 20:59:59.999.
    EXPECT_EQ(weekEnd(monday), utcMs("2026-03-29T20:59:59.999Z"));
}

TEST(ReportWeekTest, TheWeekViewStepsFromTheWeekOfTheDayItWasSet) {
    const qint64 sundayEvening = localMs(2026, 12, 20, 21, 30);
    ReportSelection selection = selectionOf(ReportPeriodKind::Week, sundayEvening);

    ReportPeriod period = reportPeriodOf(selection, kRussian);
    EXPECT_EQ(period.start, localMs(2026, 12, 14));
    EXPECT_EQ(period.end, localMs(2026, 12, 20, 23, 59, 59, 999));
    EXPECT_EQ(period.label, QStringLiteral("14.12 — 20.12"));

    // The offset counts whole weeks from the week that holds setAtMs: three weeks before Monday 14
    // December is 23 November.
    selection.weekOffset = -3;
    period = reportPeriodOf(selection, kRussian);
    EXPECT_EQ(period.start, localMs(2026, 11, 23));
    EXPECT_EQ(period.label, QStringLiteral("23.11 — 29.11"));

    // 6 January 2027 is a Wednesday in the week from 4 January, so one week back starts on 28
    // December. Changing setAtMs moves the week that offset 0 stands for.
    selection.setAtMs = localMs(2027, 1, 6, 9);
    selection.weekOffset = -1;
    EXPECT_EQ(reportPeriodOf(selection, kRussian).label, QStringLiteral("28.12 — 03.01"));
}

TEST(ReportMonthTest, AMonthHoldsItsLastMillisecondButNotTheNextMidnight) {
    ReportSelection selection = selectionOf(ReportPeriodKind::Month, localMs(2027, 2, 10));
    // Months count from 0, so 11 is December. The day the selection was set, in February 2027, has
    // no say in the month view.
    selection.month = 11;
    selection.year = 2026;
    const ReportPeriod december = reportPeriodOf(selection, kRussian);
    EXPECT_EQ(december.start, localMs(2026, 12, 1));
    EXPECT_EQ(december.end, localMs(2026, 12, 31, 23, 59, 59, 999));
    EXPECT_TRUE(december.contains(localMs(2026, 12, 31, 23, 59, 59, 999)));
    EXPECT_FALSE(december.contains(localMs(2027, 1, 1)));
    EXPECT_TRUE(december.contains(localMs(2026, 12, 1)));
    EXPECT_FALSE(december.contains(localMs(2026, 12, 1) - 1));
    EXPECT_EQ(december.label, QStringLiteral("Декабрь 2026"));
    EXPECT_EQ(reportPeriodOf(selection, kEnglish).label, QStringLiteral("December 2026"));

    // Month 1 is February, and 2028 is a leap year, so the last day has to be the 29th.
    selection.month = 1;
    selection.year = 2028;
    const ReportPeriod leapFebruary = reportPeriodOf(selection, kRussian);
    EXPECT_EQ(leapFebruary.end, localMs(2028, 2, 29, 23, 59, 59, 999));
    EXPECT_EQ(leapFebruary.label, QStringLiteral("Февраль 2028"));
}

TEST(ReportCustomTest, BothDaysChosenSpanWholeLocalDays) {
    ReportSelection selection = selectionOf(ReportPeriodKind::Custom, localMs(2026, 12, 17));
    selection.firstDay = QDate(2026, 3, 3);
    selection.lastDay = QDate(2026, 3, 5);
    const ReportPeriod period = reportPeriodOf(selection, kRussian);
    EXPECT_EQ(period, (ReportPeriod{localMs(2026, 3, 3), localMs(2026, 3, 5, 23, 59, 59, 999),
                                    QStringLiteral("03.03 — 05.03")}));

    // The first day after the last: a period that holds no instant at all.
    std::swap(selection.firstDay, selection.lastDay);
    // No instant is both on or after 5 March and on or before 3 March. The three probes miss in
    // different ways: the first is too early for the start, the second fails both bounds, the
    // third is too late for the end.
    const ReportPeriod backwards = reportPeriodOf(selection, kRussian);
    for (const qint64 ms : {localMs(2026, 3, 3), localMs(2026, 3, 4, 12), localMs(2026, 3, 5, 23, 59)}) {
        EXPECT_FALSE(backwards.contains(ms));
    }
}

TEST(ReportCustomTest, AMissingDayOrTheAllViewMeansAllTimeUntilTheMomentItWasSet) {
    const qint64 setAt = localMs(2026, 12, 17, 14, 5);
    struct Case {
        const char* what;
        ReportPeriodKind kind;
        std::optional<QDate> firstDay;
        std::optional<QDate> lastDay;
    };
    const Case cases[] = {
        {"custom, first day only", ReportPeriodKind::Custom, QDate(2026, 3, 3), std::nullopt},
        {"custom, last day only", ReportPeriodKind::Custom, std::nullopt, QDate(2026, 3, 3)},
        {"custom, no day", ReportPeriodKind::Custom, std::nullopt, std::nullopt},
        {"all, days ignored", ReportPeriodKind::All, QDate(2026, 3, 3), QDate(2026, 3, 5)},
    };
    for (const Case& c : cases) {
        ReportSelection selection = selectionOf(c.kind, setAt);
        selection.firstDay = c.firstDay;
        selection.lastDay = c.lastDay;
        // The period runs from epoch 0 to setAt itself, 14:05, and not to the end of that day.
        EXPECT_EQ(reportPeriodOf(selection, kRussian),
                  (ReportPeriod{0, setAt, QStringLiteral("За всё время")}))
            << c.what;
        EXPECT_EQ(reportPeriodOf(selection, kEnglish).label, QStringLiteral("All time")) << c.what;
    }
}

TEST(ReportSelectionTest, ThePageOpensOnTheCurrentMonth) {
    // 00:30 in Kyiv is 22:30 UTC on the day before, so a selection built from the UTC date would
    // open on month 11 of 2026.
    const qint64 now = localMs(2027, 1, 1, 0, 30);  // still 31 December in UTC
    const ReportSelection selection = ReportSelection::startingAt(now);
    EXPECT_EQ(selection.kind, ReportPeriodKind::Month);
    EXPECT_EQ(selection.month, 0);
    EXPECT_EQ(selection.year, 2027);
    EXPECT_EQ(selection.weekOffset, 0);
    EXPECT_EQ(selection.setAtMs, now);
}

TEST(ReportSelectionTest, KindsReadBackFromTheirTexts) {
    for (ReportPeriodKind kind :
         {ReportPeriodKind::Week, ReportPeriodKind::Month, ReportPeriodKind::Custom, ReportPeriodKind::All}) {
        EXPECT_EQ(reportPeriodKindFromText(reportPeriodKindText(kind)), kind);
    }
    EXPECT_EQ(reportPeriodKindText(ReportPeriodKind::Custom), QStringLiteral("custom"));
    // Matching is exact, capitals included, and an unknown text gives nullopt instead of falling
    // back to some default kind.
    EXPECT_EQ(reportPeriodKindFromText(QStringLiteral("Month")), std::nullopt);
    EXPECT_EQ(reportPeriodKindFromText(QStringLiteral("year")), std::nullopt);
}

TEST(ReportArrowsTest, BackStepsAWeekOrAMonthAcrossTheYear) {
    const qint64 now = localMs(2026, 12, 17, 12);
    ReportSelection month = selectionOf(ReportPeriodKind::Month, now);
    // January is month 0, so a step back has to wrap to 11 and lower the year; the next step, from
    // 11 to 10, is plain subtraction.
    month.month = 0;
    month.year = 2026;
    const ReportSelection december = steppedBack(month);
    EXPECT_EQ(december.month, 11);
    EXPECT_EQ(december.year, 2025);
    EXPECT_EQ(steppedBack(december).month, 10);

    ReportSelection week = selectionOf(ReportPeriodKind::Week, now);
    EXPECT_EQ(steppedBack(week).weekOffset, -1);
    EXPECT_EQ(steppedBack(steppedBack(week)).weekOffset, -2);

    // These kinds have nothing to step through, so the selection must come back unchanged.
    for (ReportPeriodKind kind : {ReportPeriodKind::Custom, ReportPeriodKind::All}) {
        const ReportSelection other = selectionOf(kind, now);
        EXPECT_EQ(steppedBack(other), other);
    }
}

TEST(ReportArrowsTest, ForwardNeverGoesPastTheCurrentWeekOrMonth) {
    const qint64 now = localMs(2026, 12, 17, 12);

    const ReportSelection currentMonth = selectionOf(ReportPeriodKind::Month, now);
    EXPECT_EQ(steppedForward(currentMonth, now), currentMonth) << "the current month's forward does nothing";
    EXPECT_FALSE(canStepForward(currentMonth, now));
    // One step back from December reaches November, and the step forward must restore a selection
    // equal to the one it started from.
    const ReportSelection previousMonth = steppedBack(currentMonth);
    EXPECT_TRUE(canStepForward(previousMonth, now));
    EXPECT_EQ(steppedForward(previousMonth, now), currentMonth);

    ReportSelection lastDecember = currentMonth;
    // December 2025 is behind the current month, so the step is allowed; month 11 wraps to 0 and
    // the year rises to 2026.
    lastDecember.year = 2025;
    const ReportSelection january = steppedForward(lastDecember, now);
    EXPECT_EQ(january.month, 0);
    EXPECT_EQ(january.year, 2026);

    // A month after the current one (typed into the query, say) is never moved further ahead.
    ReportSelection future = currentMonth;
    future.year = 2027;
    EXPECT_FALSE(canStepForward(future, now));

    const ReportSelection currentWeek = selectionOf(ReportPeriodKind::Week, now);
    EXPECT_FALSE(canStepForward(currentWeek, now));
    EXPECT_EQ(steppedForward(currentWeek, now).weekOffset, 0);
    const ReportSelection lastWeek = steppedBack(currentWeek);
    EXPECT_TRUE(canStepForward(lastWeek, now));
    EXPECT_EQ(steppedForward(lastWeek, now), currentWeek);

    for (ReportPeriodKind kind : {ReportPeriodKind::Custom, ReportPeriodKind::All}) {
        EXPECT_FALSE(canStepForward(selectionOf(kind, now), now));
    }
}

TEST(ReportPeriodFormatTest, DayAndMonthAreTwoDigitsEach) {
    EXPECT_EQ(formatDayMonth(QDate(2026, 3, 3)), QStringLiteral("03.03"));
    EXPECT_EQ(formatDayMonth(QDate(2026, 12, 31)), QStringLiteral("31.12"));
    EXPECT_EQ(localDate(localMs(2027, 1, 1, 0, 30)), QDate(2027, 1, 1)) << "the local day, not the UTC one";
}
