/*
 * Shows a computed prize pool as a large total above a grid of label and value lines. The
 * constructor creates a label pair for every Line and files it in an array indexed by the enum;
 * showSummary() then rewrites the texts and decides which lines are visible. No widget is added or
 * removed after construction, and the card does no pool arithmetic of its own. The accessors read
 * back what the labels hold.
 */
#include "ui/prizes/views/PoolCard.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/Format.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/prizes/views/FigureLabel.h"

// The text lookup is kept by reference, since showSummary() builds labels from it later; it has to
// outlive the card.
PoolCard::PoolCard(const TextLookup& texts, QWidget* parent) : QFrame(parent), m_texts(texts) {
    setObjectName(QStringLiteral("poolCard"));
    setStyleProperty(this, "card", QStringLiteral("strong"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 22);
    column->setSpacing(4);

    auto* heading = new QLabel(texts.text(u"prizes.totalPrizePool"), this);
    heading->setObjectName(QStringLiteral("poolHeading"));
    column->addWidget(heading);
    m_total = figureLabel(this, QStringLiteral("poolTotal"));
    column->addWidget(m_total);
    column->addSpacing(14);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 1);
    // The order of these calls is the order on screen, because addLine() and addRule() append
    // below the last row. A new Line needs its call here too, or showSummary() would meet null
    // labels.
    addLine(grid, Line::Players, texts.text(u"prizes.players"));
    addLine(grid, Line::Rebuys, texts.text(u"prizes.totalRebuys"));
    addLine(grid, Line::Addons, texts.text(u"prizes.totalAddons"));
    addLine(grid, Line::ClubFee, texts.text(u"prizes.clubFee"), "red");
    addLine(grid, Line::NetPool, texts.text(u"prizes.netPool"));
    addLine(grid, Line::BountyPool, texts.text(u"prizes.bountyPool"), "amber");
    addLine(grid, Line::MainPool, texts.text(u"prizes.mainPool"));
    m_prizePoolRule = addRule(grid);
    addLine(grid, Line::PrizePool, texts.text(u"prizes.prizePool"), "gold");
    widgets(Line::PrizePool).label->setObjectName(QStringLiteral("poolPrizePoolLabel"));
    widgets(Line::PrizePool).value->setObjectName(QStringLiteral("poolPrizePoolValue"));
    m_guaranteeRule = addRule(grid);
    // No label yet: showSummary() writes it together with the guaranteed amount.
    addLine(grid, Line::Guarantee, QString());
    widgets(Line::Guarantee).label->setObjectName(QStringLiteral("poolGuaranteeLabel"));
    // The overlay (or "met") is a pill: as wide as its text, at the right.
    QLabel* pill = widgets(Line::Guarantee).value;
    pill->setObjectName(QStringLiteral("poolGuaranteePill"));
    setStyleProperty(pill, "mono", false);
    // Without an alignment on the grid item the label would fill its whole cell, and the pill's
    // background with it.
    grid->setAlignment(pill, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(grid);
    column->addStretch(1);
}

void PoolCard::addLine(QGridLayout* grid, Line line, const QString& label, const char* tone) {
    // An empty QGridLayout already counts one row, so the first line lands in row 1 and row 0
    // stays empty.
    const int row = grid->rowCount();
    LineWidgets& entry = widgets(line);
    entry.label = new QLabel(label, this);
    entry.label->setObjectName(QStringLiteral("poolLineLabel"));
    // A missing tone (nullptr) becomes a null string.
    entry.value = figureLabel(this, QStringLiteral("poolLineValue"), QString::fromLatin1(tone));
    entry.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(entry.label, row, 0);
    grid->addWidget(entry.value, row, 1);
}

QFrame* PoolCard::addRule(QGridLayout* grid) {
    auto* rule = new QFrame(this);
    setStyleProperty(rule, "separator", QStringLiteral("true"));
    rule->setFixedHeight(1);
    // Spans both columns, so the rule runs under the label and the value alike.
    grid->addWidget(rule, grid->rowCount(), 0, 1, 2);
    return rule;
}

// Label and value are switched together, which is why isLineShown() can ask the label alone.
void PoolCard::setLineShown(Line line, bool shown) {
    widgets(line).label->setVisible(shown);
    widgets(line).value->setVisible(shown);
}

// Texts are written even for lines that end up hidden, so a line that reappears already has
// current figures. Visibility is set both ways on each call, as a setting may be switched on or
// off between two calls.
void PoolCard::showSummary(const PrizePoolSummary& summary, const TournamentConfig& config) {
    const QString& currency = config.currency;
    m_total->setText(formatMoney(summary.grossPool, currency));
    widgets(Line::Players).value->setText(QString::number(summary.totalEntries));
    widgets(Line::Rebuys).value->setText(QString::number(summary.totalRebuys));
    widgets(Line::Addons).value->setText(QString::number(summary.totalAddons));

    // The net pool differs from the gross pool by the fee, so the two lines come and go together.
    const bool clubFee = config.clubPercent > 0;
    widgets(Line::ClubFee)
        .label->setText(m_texts.text(u"prizes.clubFee") + QStringLiteral(" (") +
                        formatPlainNumber(config.clubPercent) + QStringLiteral("%)"));
    widgets(Line::ClubFee).value->setText(QLatin1Char('-') + formatMoney(summary.clubFee, currency));
    widgets(Line::NetPool).value->setText(formatMoney(summary.netPool, currency));
    setLineShown(Line::ClubFee, clubFee);
    setLineShown(Line::NetPool, clubFee);

    const bool bounties = config.bountyEnabled;
    widgets(Line::BountyPool).value->setText(formatMoney(summary.bountyPool, currency));
    widgets(Line::MainPool).value->setText(formatMoney(summary.mainPool, currency));
    setLineShown(Line::BountyPool, bounties);
    setLineShown(Line::MainPool, bounties);

    // The same figure as the main pool line, set apart under its rule. With neither a fee nor
    // bounties, the rule and this line are hidden and the total at the top stands alone.
    widgets(Line::PrizePool).value->setText(formatMoney(summary.mainPool, currency));
    m_prizePoolRule->setVisible(clubFee || bounties);
    setLineShown(Line::PrizePool, clubFee || bounties);

    const bool guarantee = summary.guarantee > 0;
    LineWidgets& line = widgets(Line::Guarantee);
    line.label->setText(m_texts.text(u"prizes.guarantee") + QStringLiteral(": ") +
                        formatMoney(summary.guarantee, currency));
    // An overlay above 0 gives the yellow pill with the missing amount, otherwise the green "met"
    // one. A game without a guarantee also takes the second branch, but its line is hidden below.
    if (summary.overlay > 0) {
        line.value->setText(m_texts.text(u"prizes.overlay") + QStringLiteral(": ") +
                            formatMoney(summary.overlay, currency));
        setStyleProperty(line.value, "pill", QStringLiteral("yellow"));
    } else {
        line.value->setText(m_texts.text(u"prizes.guaranteeMet"));
        setStyleProperty(line.value, "pill", QStringLiteral("green"));
    }
    m_guaranteeRule->setVisible(guarantee);
    setLineShown(Line::Guarantee, guarantee);
}

QString PoolCard::totalText() const {
    return m_total->text();
}

bool PoolCard::isLineShown(Line line) const {
    // isHidden() reads the label's own flag. isVisible() would also be false while the card or its
    // window is not on screen.
    return !widgets(line).label->isHidden();
}

QString PoolCard::labelText(Line line) const {
    return widgets(line).label->text();
}

QString PoolCard::valueText(Line line) const {
    return widgets(line).value->text();
}

QLabel* PoolCard::valueLabel(Line line) const {
    return widgets(line).value;
}
