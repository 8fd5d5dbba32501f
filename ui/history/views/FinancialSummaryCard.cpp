/*
 * Builds a card with one label and value pair per pool figure and fills it from a session's
 * summary. The constructor creates the widgets for all lines once and stores them by Line;
 * showSession afterwards just sets texts and visibility, so it can be called again for another
 * session. The figures are taken as the summary holds them, with no arithmetic here.
 */
#include "ui/history/views/FinancialSummaryCard.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/club/views/SectionCard.h"
#include "ui/core/Format.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/prizes/views/FigureLabel.h"

FinancialSummaryCard::FinancialSummaryCard(const TextLookup& texts, QWidget* parent) : QFrame(parent) {
    const SectionCard card = setUpSectionCard(this, QStringLiteral("financialSummaryCard"),
                                              texts.text(u"history.financialSummary"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    // The label column takes the spare width, which pushes the values to the right edge.
    grid->setColumnStretch(0, 1);
    // The Line value serves both as index into `m_lines` and as grid row, so the enum sets the
    // order on the card, not this table. Each Line needs an entry, as showSession uses the widgets
    // without a null check.
    const struct {
        Line line;
        const char16_t* key;
        const char* tone;
    } lines[] = {
        {GrossPool, u"history.grossPool", nullptr}, {ClubFee, u"history.clubFee", "red"},
        {NetPool, u"history.netPool", nullptr},     {BountyPool, u"history.bountyPool", "amber"},
        {MainPool, u"history.mainPool", "gold"},    {Guarantee, u"prizes.guarantee", nullptr},
        {Overlay, u"prizes.overlay", "yellow"},
    };
    for (const auto& line : lines) {
        LineWidgets& widgets = m_lines[line.line];
        widgets.label = new QLabel(texts.text(QStringView(line.key)), card.frame);
        widgets.label->setObjectName(QStringLiteral("summaryLineLabel"));
        widgets.value = figureLabel(card.frame, QStringLiteral("summaryLineValue"),
                                    line.tone ? QString::fromLatin1(line.tone) : QString());
        widgets.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(widgets.label, line.line, 0);
        grid->addWidget(widgets.value, line.line, 1);
    }
    // The prize pool is what the places were paid from: it stands out.
    setStyleProperty(m_lines[MainPool].label, "emphasis", true);
    setStyleProperty(m_lines[MainPool].value, "emphasis", true);
    card.column->addLayout(grid);
    // Takes up spare height below the grid, so the lines stay together at the top of a taller
    // card.
    card.column->addStretch(1);
}

void FinancialSummaryCard::showSession(const Session& session) {
    const SessionSummary& summary = session.summary;
    const QString& currency = session.config.currency;
    // The text is set even when the line is hidden, so valueLabel() doesn't keep a figure from an
    // earlier session.
    const auto show = [this](Line line, bool shown, const QString& value) {
        m_lines[line].value->setText(value);
        m_lines[line].label->setVisible(shown);
        m_lines[line].value->setVisible(shown);
    };
    show(GrossPool, true, formatMoney(summary.grossPool, currency));
    // The minus marks the fee as a deduction: a fee of 450 shows as "-" and the formatted 450.
    // Hiding the line at zero avoids a "-0".
    show(ClubFee, summary.clubFee > 0, QLatin1Char('-') + formatMoney(summary.clubFee, currency));
    show(NetPool, true, formatMoney(summary.netPool, currency));
    show(BountyPool, summary.bountyPool > 0, formatMoney(summary.bountyPool, currency));
    show(MainPool, true, formatMoney(summary.mainPool, currency));
    const bool guarantee = summary.guarantee > 0;
    show(Guarantee, guarantee, formatMoney(summary.guarantee, currency));
    // Needs both conditions: an overlay of 500 shows beside a guarantee of 5000, but stays hidden
    // when the guarantee is 0.
    show(Overlay, guarantee && summary.overlay > 0, formatMoney(summary.overlay, currency));
}

bool FinancialSummaryCard::isLineShown(Line line) const {
    // isHidden() reports the line's own state. isVisible() would also be false while the card or
    // its window is not on screen.
    return !m_lines[line].value->isHidden();
}
