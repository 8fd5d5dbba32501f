/*
 * Condenses a tournament structure into the few figures a list or card can show. A single pass
 * over the levels adds up the time and finds the first and last blind level, and the range text is
 * built from those two. The template overload only unpacks its fields into the main one.
 */
#include "ui/core/StructureSummary.h"

#include <cmath>

#include "ui/core/Format.h"

namespace {
QString blindPair(const Level& level) {
    return formatPlainNumber(level.smallBlind) + QLatin1Char('/') + formatPlainNumber(level.bigBlind);
}

// Halves go up (toward +infinity), without the x + 0.5 error just below one half.
double roundHalfUp(double x) {
    // For 2.5 the floor is 2 and the rest 0.5, giving 3; for -2.5 the floor is -3 and the rest
    // again 0.5, giving -2.
    const double lower = std::floor(x);
    return x - lower >= 0.5 ? lower + 1 : lower;
}
}  // namespace

StructureSummary structureSummary(const Levels& levels, const std::optional<TournamentConfig>& config,
                                  const std::optional<PayoutStructure>& payouts) {
    StructureSummary summary;
    double totalSeconds = 0;
    const Level* first = nullptr;
    const Level* last = nullptr;
    for (const Level& level : levels) {
        // Every entry adds to the duration, but only blind levels are counted and can become an
        // end of the range.
        totalSeconds += level.duration;
        if (level.isBlind()) {
            ++summary.levelCount;
            if (!first) {
                first = &level;
            }
            last = &level;
        }
    }
    const double minutes = roundHalfUp(totalSeconds / 60);
    // Converting an infinite or NaN double to an integer is undefined in C++, so such a total is
    // reported as 0. An ordinary one of 5430 seconds is 90.5 minutes and becomes 91.
    summary.totalDurationMinutes = std::isfinite(minutes) ? static_cast<qint64>(minutes) : 0;
    // `last` is set whenever `first` is, so testing `first` covers both; a single blind level
    // appears at both ends.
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
