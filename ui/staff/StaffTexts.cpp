#include "ui/staff/StaffTexts.h"

#include "ui/core/AmountCheck.h"
#include "ui/core/Format.h"

QString staffMoneyText(double amount) {
    return formatPlainMoney(amount, QStringLiteral("₴"));
}

QString staffRateText(double rate, PaymentType type) {
    return formatPlainNumber(usableValue(rate, Quantity::Money)) +
           (type == PaymentType::Hourly ? QStringLiteral("₴/час") : QStringLiteral("₴/день"));
}

QString staffRowDetails(const StaffMember& member, const StaffStats& stats) {
    QString text =
        formatPlainNumber(usableValue(member.rate, Quantity::Money)) +
        (member.paymentType == PaymentType::Hourly ? QStringLiteral("₴/ч") : QStringLiteral("₴/д")) +
        QStringLiteral(" · ") + QString::number(stats.totalShifts) + QStringLiteral(" смен · ") +
        formatPlainNumber(stats.totalHours) + QStringLiteral("ч");
    if (stats.totalEarned > 0) {
        text += QStringLiteral(" · ") + staffMoneyText(stats.totalEarned);
    }
    return text;
}
