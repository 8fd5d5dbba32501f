#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// What the trend chart is drawn with, handed over when it is made.
struct TrendChartLook {
    QString profitName;
    QString clubFeeName;
    QColor profit;
    QFont labelFont;
};

// The bars of the reports page's trend card. They are drawn with Qt Charts, which brings Qt OpenGL with it
// and is the largest library the application uses; only this page needs it, so the bars are built in a module
// of their own (libblindclock-charts.so), loaded the first time the reports page is opened
// (src/app/windows/ChartsModuleLoader.h). Tests and tools make them directly (QtTrendChart.h). Objects made by the
// module are used only through these virtual functions and a plain callback.
class TrendChart {
public:
    virtual ~TrendChart() = default;

    // The chart's widget: a child of the parent it was made with, which deletes it, and this object with it.
    virtual QWidget* widget() = 0;
    virtual void setProfitColour(const QColor& colour) = 0;
    // Pairs of bars, oldest first, with their periods under them. The scale always includes 0.
    virtual void showBars(const QList<qreal>& profits, const QList<qreal>& clubFees,
                          const QStringList& periods) = 0;
    // Called with the index of the period whose bar the pointer enters, and -1 when it leaves.
    virtual void setHoverHandler(std::function<void(int)> handler) = 0;

    // What the bars and the axis under them show, oldest first.
    virtual QList<qreal> profitValues() const = 0;
    virtual QList<qreal> clubFeeValues() const = 0;
    virtual QStringList periodLabels() const = 0;
};

// The one symbol the chart module exports, and its type.
inline constexpr char kChartsModuleEntryPoint[] = "blindclock_create_trend_chart";
using CreateTrendChartFunction = TrendChart* (*)(const TrendChartLook& look, QWidget* parent);
