/*
 * Turns a structure template into the JSON text that is kept for it and into the short duration
 * and buy-in texts that describe it.
 */
#include "ui/setup/TemplateFile.h"

#include "src/base/Json.h"
#include "ui/core/Format.h"

QString templateFileText(const StructureTemplate& structureTemplate) {
    return toJsonQString(structureTemplate.toJson());  // the config's JSON leaves the background out
}

QString templateDurationText(qint64 totalMinutes, const QString& hoursUnit, const QString& minutesUnit) {
    const qint64 hours = totalMinutes / 60;
    const qint64 minutes = totalMinutes % 60;
    if (hours > 0) {
        // 270 minutes gives 4 hours and 30 minutes. For 300 the minutes are left out, and
        // trimmed() removes the space after the hours.
        QString text = QStringLiteral("~%1%2 ").arg(hours).arg(hoursUnit);
        if (minutes > 0) {
            text += QString::number(minutes) + minutesUnit;
        }
        return text.trimmed();
    }
    return QStringLiteral("~%1%2").arg(minutes).arg(minutesUnit);
}

QString templateBuyInText(const TournamentConfig& config) {
    const QString currency = config.currency.isEmpty() ? QStringLiteral("₴") : config.currency;
    return formatPlainNumber(config.buyIn) + currency;
}
