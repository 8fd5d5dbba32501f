/*
 * Words the axis labels and hover texts of the trend bars, turning each bar's instants back into
 * local days first.
 */
#include "ui/reports/ReportTrendLabels.h"

#include <QDate>
#include <QStringList>

#include "ui/i18n/TextLookup.h"

namespace {
QString monthName(QDate date, const TextLookup& texts) {
    const QStringList names = texts.list(u"reports.months");
    const int index = date.month() - 1;
    // A list without the name gives the month's number, so the bar keeps a label. An invalid date
    // has month 0 and thus index -1, hence the lower check.
    return index >= 0 && index < names.size() ? names.at(index) : QString::number(date.month());
}
}  // namespace

QString trendAxisLabel(const TrendBar& bar, ReportPeriodKind kind, bool firstBar, const TextLookup& texts) {
    const QDate start = localDate(bar.start);
    if (kind == ReportPeriodKind::Week) {
        return formatDayMonth(start);
    }
    QString label = monthName(start, texts).left(3);
    if (firstBar || start.month() == 1) {
        // Padding keeps two digits: 2026 becomes ’26 and 2005 becomes ’05.
        label +=
            QStringLiteral(" ’") + QString::number(start.year() % 100).rightJustified(2, QLatin1Char('0'));
    }
    return label;
}

QString trendPeriodText(const TrendBar& bar, ReportPeriodKind kind, const TextLookup& texts) {
    const QDate start = localDate(bar.start);
    if (kind == ReportPeriodKind::Week) {
        return formatDayMonth(start) + QStringLiteral(" — ") + formatDayMonth(localDate(bar.end));
    }
    return monthName(start, texts) + QLatin1Char(' ') + QString::number(start.year());
}
