/*
 * Derives the workbook's sums from a session and builds the number formats and role names its
 * cells use. The players are walked once for the unpaid amounts and the extras; staff pay and
 * profit follow from there. The format functions only describe how a number is shown, so the cells
 * keep their exact values.
 */
#include "ui/workbook/SessionWorkbookFigures.h"

#include <cmath>

#include "ui/i18n/TextLookup.h"

ExtrasSums& ExtrasSums::operator+=(const ExtrasSums& other) {
    drinks += other.drinks;
    food += other.food;
    hookah += other.hookah;
    return *this;
}

ExtrasSums sumExtras(const std::vector<ExtraSale>& sales) {
    ExtrasSums sums;
    for (const ExtraSale& sale : sales) {
        // A sale of another category is passed over, so it is missing from the extras total and
        // from the profit too.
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
        // Amounts of 0 or below are not set against the others: players without a payment method
        // at 500 and -200 give 500 unpaid, not 300.
        if (entry.player.paymentMethod == PaymentMethod::None && entry.totalOwed > 0) {
            figures.unpaid += entry.totalOwed;
        }
        figures.extras += sumExtras(entry.player.extras);
    }
    figures.staffTotal = computeStaffEarnings(session.staffRecords);
    // Needs the complete extras and staff sums from above: a fee of 1000, extras of 300 and staff
    // of 1500 give -200.
    figures.profit = session.summary.clubFee + figures.extras.total() - figures.staffTotal;
    return figures;
}

namespace {
// The symbol as literal text of a number format: quoted, a quote inside it written on its own.
QString literalText(const QString& text) {
    QString literal = QStringLiteral("\"");
    for (const QChar c : text) {
        // A quote would end the literal, so it is closed, the quote written with a backslash, and
        // the literal opened again: a"b becomes "a"\""b".
        literal += c == QLatin1Char('"') ? QStringLiteral("\"\\\"\"") : QString(c);
    }
    return literal + QLatin1Char('"');
}
}  // namespace

QString workbookMoneyFormat(double amount, const QString& currency, bool withSign) {
    // Whole amounts need their own format, because "#,##0.##" would show 400 as "400." with a bare
    // decimal point.
    const bool whole = std::floor(amount) == amount;
    const QString digits = whole ? QStringLiteral("#,##0") : QStringLiteral("#,##0.##");
    const QString symbol = literalText(currency);
    if (!withSign) {
        return digits + symbol;
    }
    // Positive; negative; zero.
    return QStringLiteral("+") + digits + symbol + QStringLiteral(";-") + digits + symbol +
           QStringLiteral(";+0") + symbol;
}

QString workbookHoursFormat(const QString& unit) {
    // Unquoted, a unit such as "h" would be read as a format code for hours.
    return QStringLiteral("General") + literalText(unit);
}

QString workbookRoleText(StaffRole role, const TextLookup& texts) {
    switch (role) {
        case StaffRole::Manager:
            return texts.text(u"workbook.manager");
        case StaffRole::Admin:
            return texts.text(u"workbook.admin");
        case StaffRole::Dealer:
            break;
    }
    // Reached by dealers and by a value outside the enumeration.
    return texts.text(u"workbook.dealer");
}
