/*
 * Builds the money, rate, hours and row texts of the staff views from raw figures, joining
 * formatted numbers to a fixed ₴ sign or to unit words looked up through TextLookup.
 */
#include "ui/staff/StaffTexts.h"

#include "ui/core/AmountCheck.h"
#include "ui/core/Format.h"
#include "ui/i18n/Plural.h"
#include "ui/i18n/TextLookup.h"

QString staffMoneyText(double amount) {
    return formatPlainMoney(amount, QStringLiteral("₴"));
}

QString staffRateText(double rate, PaymentType type, const TextLookup& texts) {
    // The rate is brought within the Money bounds before it is written, and a type other than
    // Hourly reads as per day.
    return formatPlainNumber(usableValue(rate, Quantity::Money)) + QStringLiteral("₴") +
           texts.text(type == PaymentType::Hourly ? u"staff.perHour" : u"staff.perDay");
}

QString staffHoursText(double hours, const TextLookup& texts) {
    return formatPlainNumber(hours) + texts.text(u"common.hoursShort");
}

QString staffRowDetails(const StaffMember& member, const StaffStats& stats, const TextLookup& texts) {
    QString text =
        formatPlainNumber(usableValue(member.rate, Quantity::Money)) + QStringLiteral("₴") +
        texts.text(member.paymentType == PaymentType::Hourly ? u"staff.perHourShort" : u"staff.perDayShort") +
        QStringLiteral(" · ") + countText(texts, u"plural.shifts", stats.totalShifts) +
        QStringLiteral(" · ") + staffHoursText(stats.totalHours, texts);
    // A zero total adds neither the figure nor its separator.
    if (stats.totalEarned > 0) {
        text += QStringLiteral(" · ") + staffMoneyText(stats.totalEarned);
    }
    return text;
}
