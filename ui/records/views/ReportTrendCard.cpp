/*
 * Draws profit and club fee as paired bars on one chart with a heading line above it. The
 * constructor builds the chart once with empty bar sets; showTrend then refills the sets, the
 * period labels and the amount range on each call. It also keeps the bars, because hovering later
 * calls showBarDetails, which looks the period up by index. Colours are applied separately, so a
 * change of accent repaints the bars without touching their values.
 */
#include "ui/records/views/ReportTrendCard.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "ui/core/Format.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/records/ReportTrendLabels.h"
#include "ui/records/views/RowPainting.h"
#include "ui/records/views/SectionCard.h"

namespace {
constexpr int kChartHeight = 270;
// The club fee stands beside the profit without competing with it.
const QColor kClubFeeColour{0x64, 0x74, 0x8b};

void styleAxis(QAbstractAxis* axis, const QColor& labels) {
    axis->setLabelsColor(labels);
    axis->setLabelsFont(Theme::uiFont(12));
    axis->setLinePen(QPen(Palette::borderStrong, 1));
    axis->setGridLinePen(QPen(Palette::border, 1));
}
}  // namespace

ReportTrendCard::ReportTrendCard(const TextLookup& texts, const Theme* theme, QWidget* parent)
    : QFrame(parent), m_texts(texts), m_theme(theme) {
    // The section gets an empty title because the card builds its own heading row, with room for
    // the hover details on the right.
    QVBoxLayout* column = setUpSectionCard(this, QStringLiteral("reportTrendCard"), QString()).column;
    auto* headingRow = new QHBoxLayout;
    headingRow->setSpacing(12);
    m_heading = new QLabel(this);
    setStyleProperty(m_heading, "role", QStringLiteral("section"));
    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("reportTrendDetails"));
    m_details->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setStyleProperty(m_details, "mono", true);
    headingRow->addWidget(m_heading);
    headingRow->addStretch(1);
    headingRow->addWidget(m_details);
    column->addLayout(headingRow);

    m_profit = new QBarSet(texts.text(u"reports.trendProfit"));
    m_clubFee = new QBarSet(texts.text(u"reports.trendClubFee"));
    // The order of appending sets the order within a pair: profit on the left, club fee on the
    // right.
    auto* series = new QBarSeries;
    series->append(m_profit);
    series->append(m_clubFee);
    series->setBarWidth(0.7);

    m_chart = new QChart;
    m_chart->addSeries(series);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->setBackgroundVisible(false);
    m_chart->setPlotAreaBackgroundVisible(false);
    m_chart->setMargins(QMargins(0, 0, 0, 0));
    // The chart's own margins and those of its layout are separate, and both must be zero for the
    // plot to use the card's full width.
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    QLegend* legend = m_chart->legend();
    legend->setAlignment(Qt::AlignTop);
    legend->setLabelColor(Palette::textSecondary);
    legend->setFont(Theme::uiFont(12));

    m_periods = new QBarCategoryAxis;
    styleAxis(m_periods, Palette::textSecondary);
    // Vertical lines between periods are left out; the horizontal ones of the amount axis remain
    // for reading heights.
    m_periods->setGridLineVisible(false);
    m_amounts = new QValueAxis;
    styleAxis(m_amounts, Palette::textMuted);
    m_amounts->setLabelFormat(QStringLiteral("%.0f"));
    m_amounts->setLineVisible(false);
    m_chart->addAxis(m_periods, Qt::AlignBottom);
    m_chart->addAxis(m_amounts, Qt::AlignLeft);
    // A series can only be attached to axes its chart already holds, so this follows addSeries and
    // addAxis. Without it the bars would not follow the ranges set in showTrend.
    series->attachAxis(m_periods);
    series->attachAxis(m_amounts);

    // The view takes ownership of the chart, and the chart owns its series and axes, so m_chart
    // and the other chart pointers stay valid only as long as the view.
    m_view = new QChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("reportTrendChart"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFixedHeight(kChartHeight);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setBackgroundBrush(Qt::NoBrush);
    m_view->setStyleSheet(QStringLiteral("background: transparent;"));
    column->addWidget(m_view);

    // The index is the position within the set, the same for both bars of a pair, so either one
    // shows the same details. Leaving a bar passes -1, which clears the line.
    connect(series, &QBarSeries::hovered, this,
            [this](bool entered, int index, QBarSet*) { showBarDetails(entered ? index : -1); });
    if (m_theme != nullptr) {
        connect(m_theme, &Theme::accentChanged, this, &ReportTrendCard::colourBars);
    }
    // The signal reports later changes only, so the first colours are set here, with or without a
    // theme.
    colourBars();
}

void ReportTrendCard::colourBars() {
    const QColor accent = paintAccent(m_theme).accent;
    m_profit->setColor(accent);
    m_profit->setBorderColor(accent);
    m_clubFee->setColor(kClubFeeColour);
    m_clubFee->setBorderColor(kClubFeeColour);
}

void ReportTrendCard::showTrend(std::vector<TrendBar> bars, ReportPeriodKind kind, const QString& currency) {
    // From here on the loop must read m_bars, as the parameter has been moved from.
    m_bars = std::move(bars);
    m_kind = kind;
    m_currency = currency;
    m_heading->setText(
        m_texts.text(kind == ReportPeriodKind::Week ? u"reports.trendWeeks" : u"reports.trendMonths"));

    QStringList labels;
    QList<qreal> profits;
    QList<qreal> fees;
    // Starting both bounds at 0 keeps the zero line in the range. Profits of 300 and -50 with fees
    // of 100 and 80 give -50 to 300; without the loss the range would start at 0.
    qreal low = 0;
    qreal high = 0;
    for (std::size_t index = 0; index < m_bars.size(); ++index) {
        const TrendBar& bar = m_bars[index];
        labels << trendAxisLabel(bar, kind, index == 0, m_texts);
        profits << bar.profit;
        fees << bar.clubFee;
        low = std::min({low, static_cast<qreal>(bar.profit), static_cast<qreal>(bar.clubFee)});
        high = std::max({high, static_cast<qreal>(bar.profit), static_cast<qreal>(bar.clubFee)});
    }
    // The sets are emptied and refilled rather than replaced, so the series, the legend and the
    // member pointers stay as they are.
    m_profit->remove(0, m_profit->count());
    m_profit->append(profits);
    m_clubFee->remove(0, m_clubFee->count());
    m_clubFee->append(fees);
    // The axis drops repeated categories, so the labels must differ from each other to stay lined
    // up with the bars.
    m_periods->setCategories(labels);
    // Zero always shows, and a year without a single game still gets a sensible scale.
    if (high <= low) {
        // Since low is at most 0 and high at least 0, this happens only when every value is 0, and
        // gives 0 to 100.
        high = low + 100;
    }
    m_amounts->setRange(low, high);
    // Widens the range to round numbers and adjusts the tick count, so it must follow setRange.
    m_amounts->applyNiceNumbers();
    // Details left from the previous bars would name a period that may no longer be shown.
    showBarDetails(-1);
}

void ReportTrendCard::showBarDetails(int index) {
    // An index past the end clears the line just as a negative one does, so a late hover after the
    // list has shrunk is harmless.
    if (index < 0 || index >= static_cast<int>(m_bars.size())) {
        m_details->clear();
        return;
    }
    const TrendBar& bar = m_bars[index];
    m_details->setText(trendPeriodText(bar, m_kind, m_texts) + QStringLiteral("  ·  ") +
                       m_texts.text(u"reports.trendProfit") + QLatin1Char(' ') +
                       formatPlainMoney(bar.profit, m_currency) + QStringLiteral("  ·  ") +
                       m_texts.text(u"reports.trendClubFee") + QLatin1Char(' ') +
                       formatPlainMoney(bar.clubFee, m_currency));
}

// Reads back from the bar set rather than from m_bars, so the result is what the chart really
// holds.
QList<qreal> ReportTrendCard::profitValues() const {
    QList<qreal> values;
    for (int index = 0; index < m_profit->count(); ++index) {
        values << m_profit->at(index);
    }
    return values;
}

QList<qreal> ReportTrendCard::clubFeeValues() const {
    QList<qreal> values;
    for (int index = 0; index < m_clubFee->count(); ++index) {
        values << m_clubFee->at(index);
    }
    return values;
}

QStringList ReportTrendCard::periodLabels() const {
    return m_periods->categories();
}
