/*
 * Joins a heading line with a chart that is made by a function passed in, and keeps its own copy
 * of the bars. showTrend stores the bars, their kind and the currency, then hands the chart three
 * parallel lists. When the pointer enters a bar the chart calls back with its index, and
 * showBarDetails looks that index up in the stored bars. Without a chart the heading still works
 * and the value getters return empty lists.
 */
#include "ui/reports/views/ReportTrendCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/club/views/RowPainting.h"
#include "ui/club/views/SectionCard.h"
#include "ui/core/Format.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/reports/ReportTrendLabels.h"
#include "ui/reports/views/TrendChart.h"

// Both the theme and makeChart may be null: without a theme no colour change is followed, without
// makeChart the card shows a text instead of bars. The lookup is kept by reference and must
// outlive the card.
ReportTrendCard::ReportTrendCard(const TextLookup& texts, const Theme* theme, MakeChart makeChart,
                                 QWidget* parent)
    : QFrame(parent), m_texts(texts), m_theme(theme) {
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

    const TrendChartLook look{texts.text(u"reports.trendProfit"), texts.text(u"reports.trendClubFee"),
                              paintAccent(m_theme).accent, Theme::uiFont(12)};
    m_chart = makeChart != nullptr ? makeChart(look, this) : nullptr;
    if (m_chart == nullptr) {
        // The rest of the page holds the same figures; the card only says why its bars are missing.
        auto* unavailable = new QLabel(texts.text(u"reports.trendUnavailable"), this);
        unavailable->setObjectName(QStringLiteral("reportTrendUnavailable"));
        unavailable->setWordWrap(true);
        setStyleProperty(unavailable, "role", QStringLiteral("muted"));
        column->addWidget(unavailable);
        return;
    }
    column->addWidget(m_chart->widget());
    // The handler holds a bare pointer to this card, which is why the destructor takes it away
    // again.
    m_chart->setHoverHandler([this](int index) { showBarDetails(index); });
    if (m_theme != nullptr) {
        // Connected only after the early return above, so colourBars can use m_chart without a
        // check.
        connect(m_theme, &Theme::accentChanged, this, &ReportTrendCard::colourBars);
    }
}

ReportTrendCard::~ReportTrendCard() {
    // The chart outlives this card's members by a moment (it goes with the card's children): a late hover
    // must not reach them.
    if (m_chart != nullptr) {
        m_chart->setHoverHandler({});
    }
}

void ReportTrendCard::colourBars() {
    m_chart->setProfitColour(paintAccent(m_theme).accent);
}

// Takes over the bars and keeps them, as later hovers need the amounts, the kind and the currency
// long after this call.
void ReportTrendCard::showTrend(std::vector<TrendBar> bars, ReportPeriodKind kind, const QString& currency) {
    m_bars = std::move(bars);
    m_kind = kind;
    m_currency = currency;
    m_heading->setText(
        m_texts.text(kind == ReportPeriodKind::Week ? u"reports.trendWeeks" : u"reports.trendMonths"));

    if (m_chart != nullptr) {
        QStringList labels;
        QList<qreal> profits;
        QList<qreal> fees;
        // The three lists are filled in the order of m_bars, so an index reported by the chart
        // names the same bar here.
        for (std::size_t index = 0; index < m_bars.size(); ++index) {
            const TrendBar& bar = m_bars[index];
            labels << trendAxisLabel(bar, kind, index == 0, m_texts);
            profits << bar.profit;
            fees << bar.clubFee;
        }
        m_chart->showBars(profits, fees, labels);
    }
    // The details may still name a bar of the previous trend, so they are cleared with every new
    // one.
    showBarDetails(-1);
}

void ReportTrendCard::showBarDetails(int index) {
    // With twelve bars the indexes 0 to 11 show details; -1, sent when the pointer leaves, and 12
    // both clear the line.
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

// Read back from the chart and not from m_bars, so the answer is what the chart reports as drawn.
QList<qreal> ReportTrendCard::profitValues() const {
    return m_chart != nullptr ? m_chart->profitValues() : QList<qreal>();
}

QList<qreal> ReportTrendCard::clubFeeValues() const {
    return m_chart != nullptr ? m_chart->clubFeeValues() : QList<qreal>();
}

QStringList ReportTrendCard::periodLabels() const {
    return m_chart != nullptr ? m_chart->periodLabels() : QStringList();
}
