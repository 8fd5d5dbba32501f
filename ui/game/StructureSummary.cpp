/*
 * Condenses a list of levels into the figures of a StructureSummary in one pass. Every entry adds
 * to the duration, while blind entries alone are counted and set the ends of the blind range. The
 * template overload forwards its own levels, config and payouts to the general one.
 */
#include "ui/game/StructureSummary.h"

#include <algorithm>
#include <cmath>

#include "src/base/Rounding.h"
#include "ui/core/Format.h"

namespace {
QString blindPair(const Level& level) {
    return formatPlainNumber(level.smallBlind) + QLatin1Char('/') + formatPlainNumber(level.bigBlind);
}
}  // namespace

StructureSummary structureSummary(const Levels& levels, const std::optional<TournamentConfig>& config,
                                  const std::optional<PayoutStructure>& payouts) {
    StructureSummary summary;
    double totalSeconds = 0;
    const Level* first = nullptr;
    const Level* last = nullptr;
    for (const Level& level : levels) {
        totalSeconds += level.duration;
        if (level.isBlind()) {
            ++summary.levelCount;
            if (!first) {
                // Set once, while `last` moves on with each blind entry. With a single 25/50 entry
                // both point to it and the range reads "25/50 → 25/50".
                first = &level;
            }
            last = &level;
        }
    }
    // A hand-made file may hold any durations: the total is cut to what the count of minutes can hold.
    constexpr double kMostMinutes = 1e18;
    const double minutes = std::clamp(roundedMinutes(totalSeconds), -kMostMinutes, kMostMinutes);
    // The clamp has already bounded infinities, so this test catches NaN, which passes through
    // std::clamp and has no defined conversion to an integer.
    summary.totalDurationMinutes = std::isfinite(minutes) ? static_cast<qint64>(minutes) : 0;
    summary.blindRange =
        first ? blindPair(*first) + QStringLiteral(" → ") + blindPair(*last) : QStringLiteral("—");
    summary.hasConfig = config.has_value();
    summary.hasPayouts = payouts.has_value();
    return summary;
}

StructureSummary structureSummary(const StructureTemplate& structureTemplate) {
    return structureSummary(structureTemplate.levels, structureTemplate.config,
                            structureTemplate.payoutStructure);
}
