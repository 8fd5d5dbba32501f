/*
 * Turns the page's selection into a closed range of local time with a label, and moves that
 * selection back and forward. The arithmetic is done on calendar days and converted to
 * milliseconds last, because a day with a clock change lasts 23 or 25 hours and adding fixed
 * amounts would miss midnight. Months count from 0 in ReportSelection but from 1 in QDate, so each
 * crossing between the two adds or subtracts 1.
 */
#include "ui/reports/ReportPeriod.h"

#include <QDateTime>
#include <QStringList>

#include "ui/i18n/TextLookup.h"

namespace {
// startOfDay/endOfDay rather than a 00:00 QDateTime: on a day whose midnight falls in a daylight-saving gap
// they still give the day's first and last instant.
qint64 startOfDayMs(QDate date) {
    return date.startOfDay().toMSecsSinceEpoch();
}

qint64 endOfDayMs(QDate date) {
    return date.endOfDay().toMSecsSinceEpoch();
}

QDate mondayOf(QDate date) {
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday: a Monday moves by 0 days, a Sunday by 1
    // - 7 = -6.
    return date.addDays(1 - date.dayOfWeek());
}

QString dayRangeLabel(QDate first, QDate last) {
    return formatDayMonth(first) + QStringLiteral(" — ") + formatDayMonth(last);
}

// Months counted from year 0, so stepping and comparing need no special case at the year's turn.
int monthIndex(int year, int month) {
    // With the month counted from 0, December 2025 gives 24311 and January 2026 gives 24312, so
    // neighbouring months differ by 1.
    return year * 12 + month;
}
}  // namespace

QString reportPeriodKindText(ReportPeriodKind kind) {
    switch (kind) {
        case ReportPeriodKind::Week:
            return QStringLiteral("week");
        case ReportPeriodKind::Month:
            return QStringLiteral("month");
        case ReportPeriodKind::Custom:
            return QStringLiteral("custom");
        case ReportPeriodKind::All:
            return QStringLiteral("all");
    }
    // Reached only by a value outside the four enumerators, such as one cast from a number.
    return QStringLiteral("month");
}

// Compares with the output of reportPeriodKindText(), so both directions share one spelling. The
// match is case-sensitive, and a new kind must be added to this list as well.
std::optional<ReportPeriodKind> reportPeriodKindFromText(const QString& text) {
    for (ReportPeriodKind kind :
         {ReportPeriodKind::Week, ReportPeriodKind::Month, ReportPeriodKind::Custom, ReportPeriodKind::All}) {
        if (text == reportPeriodKindText(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

ReportSelection ReportSelection::startingAt(qint64 nowMs) {
    const QDate today = localDate(nowMs);
    ReportSelection selection;
    selection.kind = ReportPeriodKind::Month;
    selection.month = today.month() - 1;
    selection.year = today.year();
    selection.setAtMs = nowMs;
    return selection;
}

qint64 weekStart(QDate date) {
    return startOfDayMs(mondayOf(date));
}

// Expects a result of weekStart(); any other instant gives the end of the day six days after it.
qint64 weekEnd(qint64 weekStartMs) {
    return endOfDayMs(localDate(weekStartMs).addDays(6));
}

QString formatDayMonth(QDate date) {
    return date.toString(QStringLiteral("dd.MM"));
}

QDate localDate(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).date();
}

ReportPeriod reportPeriodOf(const ReportSelection& selection, const TextLookup& texts) {
    switch (selection.kind) {
        case ReportPeriodKind::Week: {
            // Weeks are counted from the day of setAtMs, not from the clock. If that day is a
            // Wednesday, offset -1 gives the Monday nine days before it.
            const QDate monday =
                mondayOf(localDate(selection.setAtMs)).addDays(7 * qint64{selection.weekOffset});
            const QDate sunday = monday.addDays(6);
            return {startOfDayMs(monday), endOfDayMs(sunday), dayRangeLabel(monday, sunday)};
        }
        case ReportPeriodKind::Month: {
            // A month outside 0–11 is carried into the year rather than giving an invalid date.
            const int index = monthIndex(selection.year, selection.month);
            // Integer division truncates towards zero, so a negative index is shifted by 11 to
            // round down: -1 gives year -12 / 12 = -1 and month -1 + 12 = 11. Month 12 of 2025 has
            // index 24312 and becomes month 0 of 2026.
            const int year = index >= 0 ? index / 12 : (index - 11) / 12;
            const int month = index - year * 12;
            const QDate first(year, month + 1, 1);
            const QDate last(year, month + 1, first.daysInMonth());
            const QStringList names = texts.list(u"reports.months");
            // `month` is within 0 to 11 by now, so only a short name list needs a guard; the label
            // is then a space and the year.
            const QString name = month < names.size() ? names.at(month) : QString();
            return {startOfDayMs(first), endOfDayMs(last), name + QLatin1Char(' ') + QString::number(year)};
        }
        case ReportPeriodKind::Custom:
            if (selection.firstDay && selection.lastDay && selection.firstDay->isValid() &&
                selection.lastDay->isValid()) {
                // A first day after the last gives start > end: a period that holds nothing.
                return {startOfDayMs(*selection.firstDay), endOfDayMs(*selection.lastDay),
                        dayRangeLabel(*selection.firstDay, *selection.lastDay)};
            }
            // A missing or invalid day leaves the switch and ends in the all-time period below.
            break;
        case ReportPeriodKind::All:
            break;
    }
    // The range starts at the epoch and stops at setAtMs, so a game finished after that moment is
    // outside until setAtMs is renewed.
    return {0, selection.setAtMs, texts.text(u"reports.allTimeLabel")};
}

// There is no lower limit. Custom and All have nothing to step and come back unchanged.
ReportSelection steppedBack(ReportSelection selection) {
    if (selection.kind == ReportPeriodKind::Week) {
        --selection.weekOffset;
    } else if (selection.kind == ReportPeriodKind::Month) {
        if (selection.month <= 0) {
            selection.month = 11;
            --selection.year;
        } else {
            --selection.month;
        }
    }
    return selection;
}

ReportSelection steppedForward(ReportSelection selection, qint64 nowMs) {
    if (selection.kind == ReportPeriodKind::Week) {
        // Offset 0 is the week of setAtMs, so this branch does not look at nowMs.
        if (selection.weekOffset < 0) {
            ++selection.weekOffset;
        }
    } else if (selection.kind == ReportPeriodKind::Month) {
        const QDate today = localDate(nowMs);
        // A month already beyond the current one is not pulled back, only kept from moving
        // further.
        if (monthIndex(selection.year, selection.month) < monthIndex(today.year(), today.month() - 1)) {
            if (selection.month >= 11) {
                selection.month = 0;
                ++selection.year;
            } else {
                ++selection.month;
            }
        }
    }
    return selection;
}

bool canStepForward(const ReportSelection& selection, qint64 nowMs) {
    // Tries the step and compares, so the limits live in steppedForward() alone. This holds as
    // long as a refused step returns an equal selection.
    return steppedForward(selection, nowMs) != selection;
}
