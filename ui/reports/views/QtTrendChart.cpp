/*
 * Draws the trend with Qt Charts as a pair of bars per period, profit beside club fee, behind the
 * TrendChart interface. The constructor sets up the series, axes and colours once, and showBars()
 * then replaces the values, period names and scale together. The bar sets and the category axis
 * are the only store of what is shown, and the getters read it back from them. Hovering is
 * reported as an index into the lists last passed to showBars().
 */
#include "ui/reports/views/QtTrendChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegend>
#include <QValueAxis>
#include <algorithm>

#include "ui/core/Palette.h"

namespace {
constexpr int kChartHeight = 270;
// The club fee stands beside the profit without competing with it.
constexpr QColor kClubFeeColour{0x64, 0x74, 0x8b};

void styleAxis(QAbstractAxis* axis, const QColor& labels, const QFont& font) {
    axis->setLabelsColor(labels);
    axis->setLabelsFont(font);
    axis->setLinePen(QPen(Palette::borderStrong, 1));
    axis->setGridLinePen(QPen(Palette::border, 1));
}

// Lives in an unnamed namespace and is reached through createQtTrendChart(). Callers hold it as a
// TrendChart and use widget() to place it in a layout.
class QtTrendChart final : public QChartView, public TrendChart {
public:
    // The view is handed its chart when it is made: given none, it would make a default one that setChart()
    // would then release without deleting.
    QtTrendChart(const TrendChartLook& look, QWidget* parent) : QChartView(new QChart, parent) {
        // The series owns the sets once they are appended, and the chart owns the series after
        // addSeries(). The member pointers are therefore not deleted here.
        m_profit = new QBarSet(look.profitName);
        m_clubFee = new QBarSet(look.clubFeeName);
        auto* series = new QBarSeries;
        series->append(m_profit);
        series->append(m_clubFee);
        // Each pair takes up 70% of its period's width; the rest is the gap to the neighbours.
        series->setBarWidth(0.7);

        QChart* chart = this->chart();
        chart->addSeries(series);
        chart->setAnimationOptions(QChart::NoAnimation);
        chart->setBackgroundVisible(false);
        chart->setPlotAreaBackgroundVisible(false);
        chart->setMargins(QMargins(0, 0, 0, 0));
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        QLegend* legend = chart->legend();
        legend->setAlignment(Qt::AlignTop);
        legend->setLabelColor(Palette::textSecondary);
        legend->setFont(look.labelFont);

        m_periods = new QBarCategoryAxis;
        styleAxis(m_periods, Palette::textSecondary, look.labelFont);
        m_periods->setGridLineVisible(false);
        m_amounts = new QValueAxis;
        styleAxis(m_amounts, Palette::textMuted, look.labelFont);
        m_amounts->setLabelFormat(QStringLiteral("%.0f"));
        m_amounts->setLineVisible(false);
        chart->addAxis(m_periods, Qt::AlignBottom);
        chart->addAxis(m_amounts, Qt::AlignLeft);
        // attachAxis() works only when series and axis already belong to the same chart, so
        // addSeries() and addAxis() must come first. Unattached, the bars would not follow the
        // range set in showBars().
        series->attachAxis(m_periods);
        series->attachAxis(m_amounts);

        setObjectName(QStringLiteral("reportTrendChart"));
        setRenderHint(QPainter::Antialiasing);
        setFixedHeight(kChartHeight);
        setFrameShape(QFrame::NoFrame);
        setBackgroundBrush(Qt::NoBrush);
        setStyleSheet(QStringLiteral("background: transparent;"));

        // The signal also fires when the pointer leaves a bar, and the handler then gets -1.
        // m_hover is looked up at each event, so the handler may be set or replaced after
        // construction.
        QObject::connect(series, &QBarSeries::hovered, this, [this](bool entered, int index, QBarSet*) {
            if (m_hover) {
                m_hover(entered ? index : -1);
            }
        });
        setProfitColour(look.profit);
        m_clubFee->setColor(kClubFeeColour);
        m_clubFee->setBorderColor(kClubFeeColour);
    }

    QWidget* widget() override { return this; }

    void setProfitColour(const QColor& colour) override {
        m_profit->setColor(colour);
        // The outline has a colour of its own, so it must change along with the fill.
        m_profit->setBorderColor(colour);
    }

    // The lists belong together by position: entry n of each describes the same period.
    void showBars(const QList<qreal>& profits, const QList<qreal>& clubFees,
                  const QStringList& periods) override {
        // Starting both limits at 0 keeps zero within the range. Values from 200 to 500 give 0 to
        // 500, and values from -200 to -50 give -200 to 0.
        qreal low = 0;
        qreal high = 0;
        for (const QList<qreal>* values : {&profits, &clubFees}) {
            for (const qreal value : *values) {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
        // The sets are emptied and refilled in place, which keeps their colours, legend entries
        // and place in the series.
        m_profit->remove(0, m_profit->count());
        m_profit->append(profits);
        m_clubFee->remove(0, m_clubFee->count());
        m_clubFee->append(clubFees);
        m_periods->setCategories(periods);
        // Zero always shows, and a year without a single game still gets a sensible scale.
        if (high <= low) {
            // As low is at most 0 and high at least 0, this happens only when both are 0; the axis
            // then runs from 0 to 100.
            high = low + 100;
        }
        m_amounts->setRange(low, high);
        // Widens the range to round tick values, so it has to follow setRange().
        m_amounts->applyNiceNumbers();
    }

    void setHoverHandler(std::function<void(int)> handler) override { m_hover = std::move(handler); }

    QList<qreal> profitValues() const override { return values(m_profit); }
    QList<qreal> clubFeeValues() const override { return values(m_clubFee); }
    QStringList periodLabels() const override { return m_periods->categories(); }

private:
    static QList<qreal> values(const QBarSet* set) {
        QList<qreal> result;
        for (int index = 0; index < set->count(); ++index) {
            result << set->at(index);
        }
        return result;
    }

    QBarSet* m_profit = nullptr;
    QBarSet* m_clubFee = nullptr;
    QBarCategoryAxis* m_periods = nullptr;
    QValueAxis* m_amounts = nullptr;
    std::function<void(int)> m_hover;
};
}  // namespace

// A non-null parent deletes the view by Qt's ownership rule; with a null parent that falls to the
// caller.
TrendChart* createQtTrendChart(const TrendChartLook& look, QWidget* parent) {
    return new QtTrendChart(look, parent);
}
