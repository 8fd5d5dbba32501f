#include "ui/players/NewPlayerNames.h"

#include <algorithm>

#include "ui/core/NumberInput.h"

QString quickAddName(const QString& defaultName, int rosterLength) {
    return defaultName + QLatin1Char(' ') + QString::number(rosterLength + 1);
}

QStringList bulkAddNames(const QString& defaultName, int rosterLength, int count) {
    QStringList names;
    names.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        names << quickAddName(defaultName, rosterLength + i);
    }
    return names;
}

int bulkCountFromText(QStringView text) {
    const qint64 typed = tryParseWholeNumber(text).value_or(1);
    return static_cast<int>(std::clamp<qint64>(typed, 1, kBulkCountLimit));
}

int bulkCountStepped(int count, int step) {
    return std::clamp(count + step, kBulkSpinnerMin, kBulkSpinnerMax);
}
