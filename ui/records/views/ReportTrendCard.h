#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "ui/records/ReportFigures.h"

class QBarCategoryAxis;
class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QValueAxis;
class TextLookup;
class Theme;

// The trend card of the reports page: the profit (accent colour) and the club fee (a calmer slate) of the
// last twelve months, or weeks in the week view, as pairs of bars. Periods without games stand as bars of 0.
// Hovering a bar names its period and both amounts in the card's heading line.
class ReportTrendCard final : public QFrame {
    Q_OBJECT

public:
    ReportTrendCard(const TextLookup& texts, const Theme* theme, QWidget* parent = nullptr);

    void showTrend(std::vector<TrendBar> bars, ReportPeriodKind kind, const QString& currency);
    // What hovering bar `index` shows; a negative index clears it.
    void showBarDetails(int index);

    QLabel* heading() const { return m_heading; }
    QLabel* detailsLabel() const { return m_details; }
    QChart* chart() const { return m_chart; }
    // What the bars and the axis under them show, oldest first.
    QList<qreal> profitValues() const;
    QList<qreal> clubFeeValues() const;
    QStringList periodLabels() const;

private:
    void colourBars();

    const TextLookup& m_texts;
    const Theme* m_theme;
    QLabel* m_heading = nullptr;
    QLabel* m_details = nullptr;
    QChartView* m_view = nullptr;
    QChart* m_chart = nullptr;
    QBarSet* m_profit = nullptr;
    QBarSet* m_clubFee = nullptr;
    QBarCategoryAxis* m_periods = nullptr;
    QValueAxis* m_amounts = nullptr;
    std::vector<TrendBar> m_bars;
    ReportPeriodKind m_kind = ReportPeriodKind::Month;
    QString m_currency;
};
