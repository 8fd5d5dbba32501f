#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "ui/reports/ReportFigures.h"

class QLabel;
class TextLookup;
class Theme;
class TrendChart;
struct TrendChartLook;

// The trend card of the reports page: the profit (accent colour) and the club fee (a calmer slate) of the
// last twelve months, or weeks in the week view, as pairs of bars. Periods without games stand as bars of 0.
// Hovering a bar names its period and both amounts in the card's heading line. The bars come from
// `makeChart` (see TrendChart.h); when there is none, or it makes none, the card says the chart is not shown.
class ReportTrendCard final : public QFrame {
    Q_OBJECT

public:
    using MakeChart = TrendChart* (*)(const TrendChartLook& look, QWidget* parent);

    ReportTrendCard(const TextLookup& texts, const Theme* theme, MakeChart makeChart,
                    QWidget* parent = nullptr);
    ~ReportTrendCard() override;

    void showTrend(std::vector<TrendBar> bars, ReportPeriodKind kind, const QString& currency);
    // What hovering bar `index` shows; a negative index clears it.
    void showBarDetails(int index);

    QLabel* heading() const { return m_heading; }
    QLabel* detailsLabel() const { return m_details; }
    // Null when the chart could not be made.
    TrendChart* chart() const { return m_chart; }
    // What the bars and the axis under them show, oldest first; empty without a chart.
    QList<qreal> profitValues() const;
    QList<qreal> clubFeeValues() const;
    QStringList periodLabels() const;

private:
    void colourBars();

    const TextLookup& m_texts;
    const Theme* m_theme;
    QLabel* m_heading = nullptr;
    QLabel* m_details = nullptr;
    // Owned by its widget, a child of this card.
    TrendChart* m_chart = nullptr;
    std::vector<TrendBar> m_bars;
    ReportPeriodKind m_kind = ReportPeriodKind::Month;
    QString m_currency;
};
