#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

class TextLookup;

// Which stretch of time the reports page sums up. Pure: "now" is always passed in.
enum class ReportPeriodKind { Week, Month, Custom, All };

// "week", "month", "custom", "all".
QString reportPeriodKindText(ReportPeriodKind kind);
// Empty for any other text.
std::optional<ReportPeriodKind> reportPeriodKindFromText(const QString& text);

// What the page's period switch, arrows and date fields hold.
struct ReportSelection {
    ReportPeriodKind kind = ReportPeriodKind::Month;
    int weekOffset = 0;  // weeks relative to the current one, never above 0
    int month = 0;       // 0 = January
    int year = 1970;
    std::optional<QDate> firstDay;
    std::optional<QDate> lastDay;
    // When the period was last set: the end of "all" (and of "custom" with a day missing), and "today" for
    // the week view.
    qint64 setAtMs = 0;

    // The page as it opens: the month view of the current month.
    static ReportSelection startingAt(qint64 nowMs);
    bool operator==(const ReportSelection&) const = default;
};

// Both ends included, milliseconds since the epoch, local time.
struct ReportPeriod {
    qint64 start = 0;
    qint64 end = 0;
    QString label;

    bool contains(qint64 ms) const { return ms >= start && ms <= end; }
    bool operator==(const ReportPeriod&) const = default;
};

// 00:00:00.000 local time of the Monday of the date's week (a Sunday belongs to the week begun six days
// before).
qint64 weekStart(QDate date);
// 23:59:59.999 local time six days after the week's start.
qint64 weekEnd(qint64 weekStartMs);
// "03.03": two-digit day and month.
QString formatDayMonth(QDate date);
// The local calendar day of an instant.
QDate localDate(qint64 ms);

// The period the selection stands for; month names and the all-time label come from `texts`.
ReportPeriod reportPeriodOf(const ReportSelection& selection, const TextLookup& texts);

// The arrows. Back: a week earlier, or the previous month (January steps to December of the year before).
ReportSelection steppedBack(ReportSelection selection);
// Forward: a week later but never past the current one; the next month only while the shown month is before
// the current one. Otherwise the selection comes back unchanged.
ReportSelection steppedForward(ReportSelection selection, qint64 nowMs);
// Whether the forward arrow would change anything (the page disables it otherwise).
bool canStepForward(const ReportSelection& selection, qint64 nowMs);
