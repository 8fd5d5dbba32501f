/*
 * Lays out a two-column grid of labels and amounts once, then refills it for each report and hides
 * the lines that have nothing to say. The constructor walks a table in display order and stores
 * the widgets in m_lines and m_dividers, indexed by the header's enums. showReport changes only
 * texts, visibility and the profit's tone, so the grid rows keep their numbers from one report to
 * the next. isLineShown and isDividerShown read the state back from the widgets themselves, with
 * no separate flags to keep in step.
 */
#include "ui/reports/views/ReportFinanceCard.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/club/views/SectionCard.h"
#include "ui/core/Format.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/prizes/views/FigureLabel.h"

namespace {
constexpr int kIndent = 18;

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    setStyleProperty(line, "separator", QStringLiteral("true"));
    line->setFixedHeight(1);
    return line;
}
}  // namespace

ReportFinanceCard::ReportFinanceCard(const TextLookup& texts, QWidget* parent) : QFrame(parent) {
    const SectionCard card =
        setUpSectionCard(this, QStringLiteral("reportFinanceCard"), texts.text(u"reports.finance"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(9);
    grid->setColumnStretch(0, 1);

    // The order here is the order on the card. Every Line needs an entry, because showReport uses
    // the label and the value of each one and both stay null for a line left out.
    const struct {
        Line line;
        const char16_t* labelKey;
        const char* tone;
        bool indented;
    } lines[] = {
        {GrossPool, u"history.grossPool", nullptr, false},
        {ClubFee, u"history.clubFee", "accent", false},
        {PrizesPaid, u"reports.prizesPaid", nullptr, false},
        {BountiesPaid, u"reports.bountiesPaid", nullptr, false},
        {RebuysAddons, u"reports.rebuysAddons", "secondary", false},
        {CashTakings, u"history.totalCash", "green", false},
        {CardTakings, u"history.totalCard", "blue", false},
        {StaffCosts, u"reports.staffCosts", "red", false},
        {Extras, u"reports.extras", nullptr, false},
        {Drinks, u"players.drinks", "secondary", true},
        {Food, u"players.food", "secondary", true},
        {Hookah, u"players.hookah", "secondary", true},
        {Profit, u"reports.profitTotal", nullptr, false},
    };
    // Each divider goes right before the line it introduces.
    const struct {
        // showReport toggles the first three dividers, so each must be placed here. It leaves
        // ProfitDivider alone, since the profit line is shown for every report.
        Divider divider;
        Line before;
    } dividers[] = {{TakingsDivider, CashTakings},
                    {StaffDivider, StaffCosts},
                    {ExtrasDivider, Extras},
                    {ProfitDivider, Profit}};

    int row = 0;
    for (const auto& line : lines) {
        // A divider takes a grid row of its own. The first five lines fill rows 0 to 4, so
        // TakingsDivider lands in row 5 and CashTakings in row 6.
        for (const auto& placed : dividers) {
            if (placed.before == line.line) {
                m_dividers[placed.divider] = divider(card.frame);
                grid->addWidget(m_dividers[placed.divider], row++, 0, 1, 2);
            }
        }
        LineWidgets& widgets = m_lines[line.line];
        widgets.label = new QLabel(texts.text(QStringView(line.labelKey)), card.frame);
        widgets.label->setObjectName(QStringLiteral("reportLineLabel"));
        if (line.indented) {
            widgets.label->setIndent(kIndent);
            setStyleProperty(widgets.label, "minor", true);
        }
        widgets.value = figureLabel(card.frame, QStringLiteral("reportLineValue"),
                                    line.tone ? QString::fromLatin1(line.tone) : QString());
        widgets.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (line.indented) {
            setStyleProperty(widgets.value, "minor", true);
        }
        grid->addWidget(widgets.label, row, 0);
        grid->addWidget(widgets.value, row, 1);
        ++row;
    }
    setStyleProperty(m_lines[Profit].label, "emphasis", true);
    setStyleProperty(m_lines[Profit].value, "emphasis", true);
    m_profitCaption = new QLabel(texts.text(u"reports.profitCaption"), card.frame);
    m_profitCaption->setObjectName(QStringLiteral("reportProfitCaption"));
    m_profitCaption->setWordWrap(true);
    // The loop has already moved `row` past the profit line, so the caption goes right under it
    // and spans both columns.
    grid->addWidget(m_profitCaption, row, 0, 1, 2);
    card.column->addLayout(grid);
    // The stretch takes the spare height, so the lines stay together at the top when the card is
    // taller than they need.
    card.column->addStretch(1);
}

void ReportFinanceCard::showReport(const Report& report) {
    const ReportMoney& money = report.money;
    const auto amount = [&report](double value) { return formatPlainMoney(value, report.currency); };
    // Label and value are switched together, which is why isLineShown can ask the value alone. A
    // hidden line still gets its new text, so no amount of an earlier report lingers in it.
    const auto show = [this](Line line, bool shown, const QString& value = QString()) {
        m_lines[line].value->setText(value);
        m_lines[line].label->setVisible(shown);
        m_lines[line].value->setVisible(shown);
    };
    show(GrossPool, true, amount(money.grossPool));
    show(ClubFee, true, amount(money.clubFee));
    show(PrizesPaid, true, amount(money.prizesPaid));
    show(BountiesPaid, money.bountiesPaid > 0, amount(money.bountiesPaid));
    show(RebuysAddons, true,
         QString::number(money.rebuys) + QStringLiteral(" / ") + QString::number(money.addons));

    // Either kind of takings brings the divider. With cash at 0 and cards at 500, the divider and
    // the card line show and the cash line stays hidden.
    const bool takings = money.cashTakings > 0 || money.cardTakings > 0;
    m_dividers[TakingsDivider]->setVisible(takings);
    show(CashTakings, money.cashTakings > 0, amount(money.cashTakings));
    show(CardTakings, money.cardTakings > 0, amount(money.cardTakings));

    const bool staff = money.staffCosts > 0;
    m_dividers[StaffDivider]->setVisible(staff);
    // Staff costs are held as a positive figure and the minus is added for display. At zero the
    // line is hidden, so the sign in front of a zero is not seen.
    show(StaffCosts, staff, QLatin1Char('-') + amount(money.staffCosts));

    const bool extras = money.extrasTotal > 0;
    m_dividers[ExtrasDivider]->setVisible(extras);
    show(Extras, extras, amount(money.extrasTotal));
    // The breakdown depends on the total as well as on its own amount: with extrasTotal at 0 none
    // of the three indented lines appears.
    show(Drinks, extras && money.drinks > 0, amount(money.drinks));
    show(Food, extras && money.food > 0, amount(money.food));
    show(Hookah, extras && money.hookah > 0, amount(money.hookah));

    // A profit of exactly zero counts as a gain, with a plus and the green tone. A loss gets no
    // sign here and goes to formatPlainMoney as the negative number it is.
    const bool gain = money.profit >= 0;
    show(Profit, true, (gain ? QStringLiteral("+") : QString()) + amount(money.profit));
    // The tone is set on every call, so a loss shown after a gain does not keep the green.
    setStyleProperty(m_lines[Profit].value, "tone", gain ? QStringLiteral("green") : QStringLiteral("red"));
}

bool ReportFinanceCard::isLineShown(Line line) const {
    // isHidden rather than isVisible: isVisible is also false while the card or its page is not on
    // screen, whereas this asks only whether the line itself was switched off.
    return !m_lines[line].value->isHidden();
}

bool ReportFinanceCard::isDividerShown(Divider divider) const {
    return !m_dividers[divider]->isHidden();
}
