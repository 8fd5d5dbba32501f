/*
 * Computes the trend chart's bars by walking back from the end of the report's period in whole
 * weeks or months. Each bar filters the full session list anew and runs it through
 * computeReportMoney(), so it also covers games outside the report's period and uses the same
 * profit formula.
 */
#include <QDate>
#include <QDateTime>

#include "ui/reports/ReportFigures.h"

namespace {
constexpr int kTrendBars = 12;

TrendBar barOver(qint64 start, qint64 end, const std::vector<Session>& sessions) {
    const ReportMoney money = computeReportMoney(sessionsIn(sessions, ReportPeriod{start, end, {}}));
    return {start, end, money.profit, money.clubFee};
}
}  // namespace

std::vector<TrendBar> computeTrend(ReportPeriodKind kind, const ReportPeriod& period,
                                   const std::vector<Session>& sessions) {
    // The end stands for every view: for "all" it is the moment the period was set.
    const QDate last = localDate(period.end);
    std::vector<TrendBar> bars;
    bars.reserve(kTrendBars);
    if (kind == ReportPeriodKind::Week) {
        const QDate lastMonday = last.addDays(1 - last.dayOfWeek());
        for (int back = kTrendBars - 1; back >= 0; --back) {
            // Counting `back` down from 11 to 0 starts 77 days before the last Monday and yields
            // the oldest bar first.
            const qint64 start = weekStart(lastMonday.addDays(-7 * back));
            bars.push_back(barOver(start, weekEnd(start), sessions));
        }
        return bars;
    }
    const QDate lastFirst(last.year(), last.month(), 1);
    for (int back = kTrendBars - 1; back >= 0; --back) {
        // Stepping from day 1 is exact, since every month has one; from the 31st, addMonths()
        // would have to shorten the date.
        const QDate first = lastFirst.addMonths(-back);
        const QDate end(first.year(), first.month(), first.daysInMonth());
        bars.push_back(
            barOver(first.startOfDay().toMSecsSinceEpoch(), end.endOfDay().toMSecsSinceEpoch(), sessions));
    }
    return bars;
}

Json TrendBar::toJson() const {
    return Json{{"start", start}, {"end", end}, {"profit", profit}, {"clubFee", clubFee}};
}
