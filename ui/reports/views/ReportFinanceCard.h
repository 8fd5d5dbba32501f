#pragma once

#include <QFrame>
#include <array>

#include "ui/reports/ReportFigures.h"

class QLabel;
class TextLookup;

// The card "Финансы": the money of the period, a label and an amount per line. The takings, the staff costs
// and the extra sales each come after a divider and only when there is something to show; the profit
// closes the card, with a line under it saying what it counts (the extra sales shown above are not in it).
class ReportFinanceCard final : public QFrame {
    Q_OBJECT

public:
    enum Line {
        GrossPool,
        ClubFee,
        PrizesPaid,
        BountiesPaid,
        RebuysAddons,
        CashTakings,
        CardTakings,
        StaffCosts,
        Extras,
        Drinks,
        Food,
        Hookah,
        Profit,
        LineCount
    };
    enum Divider { TakingsDivider, StaffDivider, ExtrasDivider, ProfitDivider, DividerCount };

    explicit ReportFinanceCard(const TextLookup& texts, QWidget* parent = nullptr);

    void showReport(const Report& report);

    bool isLineShown(Line line) const;
    bool isDividerShown(Divider divider) const;
    QLabel* valueLabel(Line line) const { return m_lines[line].value; }
    QLabel* profitCaption() const { return m_profitCaption; }

private:
    struct LineWidgets {
        QLabel* label = nullptr;
        QLabel* value = nullptr;
    };
    std::array<LineWidgets, LineCount> m_lines;
    std::array<QFrame*, DividerCount> m_dividers{};
    QLabel* m_profitCaption = nullptr;
};
