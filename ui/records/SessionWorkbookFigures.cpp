/*
 * Reduces a session to its workbook figures and formats amounts and staff roles as text. The
 * players are walked once for the unpaid sum and the extras; the cash and card split and the staff
 * total come from shared helpers. The profit is computed last because it reads the extras and
 * staff total filled in before it.
 */
#include "ui/records/SessionWorkbookFigures.h"

#include "ui/core/Format.h"

ExtrasSums& ExtrasSums::operator+=(const ExtrasSums& other) {
    drinks += other.drinks;
    food += other.food;
    hookah += other.hookah;
    return *this;
}

// Categories are matched exactly, case included; a sale in another category enters no sum, nor
// total(). An empty list gives zeros.
ExtrasSums sumExtras(const std::vector<ExtraSale>& sales) {
    ExtrasSums sums;
    for (const ExtraSale& sale : sales) {
        if (sale.category == QLatin1String("drinks")) {
            sums.drinks += sale.amount;
        } else if (sale.category == QLatin1String("food")) {
            sums.food += sale.amount;
        } else if (sale.category == QLatin1String("hookah")) {
            sums.hookah += sale.amount;
        }
    }
    return sums;
}

SessionWorkbookFigures computeSessionWorkbookFigures(const Session& session) {
    SessionWorkbookFigures figures;
    figures.paid = computeSettlementSplit(session.players);
    for (const SessionPlayer& entry : session.players) {
        // A negative total does not offset another player's debt: 500 and -200, both without a
        // method, leave 500 unpaid.
        if (entry.player.paymentMethod == PaymentMethod::None && entry.totalOwed > 0) {
            figures.unpaid += entry.totalOwed;
        }
        figures.extras += sumExtras(entry.player.extras);
    }
    figures.staffTotal = computeStaffEarnings(session.staffRecords);
    // A fee of 1000, extras of 300 and staff at 400 give 900; the unpaid sum plays no part.
    figures.profit = session.summary.clubFee + figures.extras.total() - figures.staffTotal;
    return figures;
}

QString workbookMoneyText(double amount, const QString& currency) {
    return formatPlainNumber(amount) + currency;
}

QString workbookRoleText(StaffRole role) {
    switch (role) {
        case StaffRole::Manager:
            return QStringLiteral("Менеджер");
        case StaffRole::Admin:
            return QStringLiteral("Администратор");
        case StaffRole::Dealer:
            break;
    }
    return QStringLiteral("Дилер");
}
