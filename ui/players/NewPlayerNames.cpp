/*
 * Numbers the default names of new players and keeps the count for adding several at once within
 * its bounds.
 */
#include "ui/players/NewPlayerNames.h"

#include <algorithm>

QString quickAddName(const QString& defaultName, int rosterLength) {
    return defaultName + QLatin1Char(' ') + QString::number(rosterLength + 1);
}

QStringList bulkAddNames(const QString& defaultName, int rosterLength, int count) {
    QStringList names;
    names.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        // Each name counts the ones before it as added: with 3 on the roster and a count of 2, the
        // numbers are 4 and 5.
        names << quickAddName(defaultName, rosterLength + i);
    }
    return names;
}

TypedNumber checkBulkCount(QStringView text) {
    return checkTypedNumber(text, Quantity::Count, Fractions::Cut, kBulkCountLimit);
}

std::optional<int> bulkCountFromText(QStringView text) {
    const TypedNumber typed = checkBulkCount(text);
    if (typed.isRefused()) {
        return std::nullopt;
    }
    // Accepted text that yields no number counts as 1, and a 0 is raised to 1.
    return std::max(1, static_cast<int>(typed.value.value_or(1)));
}

int bulkCountStepped(int count, int step) {
    return std::clamp(count + step, kBulkSpinnerMin, kBulkSpinnerMax);
}
