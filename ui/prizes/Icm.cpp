#include "ui/prizes/Icm.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "src/base/Rounding.h"

namespace {
// The exact model walks every finishing order; beyond this many players that grows too fast for a dialog
// that recomputes on every key.
constexpr std::size_t kMaxExactPlayers = 8;

std::vector<double> usableStacks(const std::vector<double>& stacks) {
    std::vector<double> usable;
    usable.reserve(stacks.size());
    for (double stack : stacks) {
        usable.push_back(std::isfinite(stack) && stack > 0 ? stack : 0.0);
    }
    return usable;
}

double sumOf(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// The share of the total prize, one decimal; 0 when there is nothing to share.
std::vector<double> percentagesOf(const std::vector<double>& equities, double totalPrize) {
    std::vector<double> percentages;
    percentages.reserve(equities.size());
    for (double equity : equities) {
        percentages.push_back(totalPrize == 0 ? 0.0 : roundHalfUp(equity / totalPrize * 1000) / 10);
    }
    return percentages;
}

IcmResult resultFrom(const std::vector<double>& rawEquities, double totalPrize) {
    IcmResult result;
    result.equities = floorTo50(rawEquities);
    result.percentages = percentagesOf(result.equities, totalPrize);
    result.totalPrize = totalPrize;
    return result;
}

// The recursive visit of the exact model: players still without a place are the set bits of `remaining`.
// Sums and products are taken in player order, exactly as the model states them, so the rounding to 50
// falls the same way wherever it is computed.
class ExactIcm {
public:
    ExactIcm(const std::vector<double>& stacks, const std::vector<double>& prizes)
        : m_stacks(stacks),
          m_prizes(prizes),
          m_equities(stacks.size(), 0.0),
          m_chipsOf(std::size_t{1} << stacks.size(), 0.0) {
        // The chips of every set of players, each summed in player order.
        for (std::size_t set = 1; set < m_chipsOf.size(); ++set) {
            double chips = 0;
            for (std::size_t j = 0; j < stacks.size(); ++j) {
                if (set & (std::size_t{1} << j)) {
                    chips += stacks[j];
                }
            }
            m_chipsOf[set] = chips;
        }
    }

    std::vector<double> run() {
        visit(static_cast<std::uint32_t>(m_chipsOf.size() - 1), 0, 1.0);
        return m_equities;
    }

private:
    void visit(std::uint32_t remaining, std::size_t place, double probability) {
        if (place >= m_prizes.size() || remaining == 0) {
            return;
        }
        const double chips = m_chipsOf[remaining];
        if (chips <= 0) {
            return;
        }
        const double prize = m_prizes[place];
        const bool more = place + 1 < m_prizes.size() && (remaining & (remaining - 1)) != 0;
        for (std::uint32_t left = remaining; left != 0; left &= left - 1) {
            const auto j = static_cast<std::size_t>(std::countr_zero(left));
            const double takesPlace = probability * m_stacks[j] / chips;
            m_equities[j] += takesPlace * prize;
            // A player without chips never takes a place: that branch adds nothing anywhere.
            if (!more || takesPlace <= 0) {
                continue;
            }
            const std::uint32_t others = remaining & ~(std::uint32_t{1} << j);
            if ((others & (others - 1)) == 0) {
                lastOneStanding(others, place + 1, takesPlace);
            } else {
                visit(others, place + 1, takesPlace);
            }
        }
    }

    // The visit of a set of one player, written out: half of all visits are of this kind.
    void lastOneStanding(std::uint32_t player, std::size_t place, double probability) {
        const double chips = m_chipsOf[player];
        if (chips <= 0) {
            return;
        }
        const auto j = static_cast<std::size_t>(std::countr_zero(player));
        m_equities[j] += probability * m_stacks[j] / chips * m_prizes[place];
    }

    const std::vector<double>& m_stacks;
    const std::vector<double>& m_prizes;
    std::vector<double> m_equities;
    std::vector<double> m_chipsOf;  // by set of players, as a bit mask
};
}  // namespace

IcmResult computeIcm(const std::vector<double>& stacks, const std::vector<double>& prizes) {
    const std::vector<double> usable = usableStacks(stacks);
    if (usable.empty() || sumOf(usable) <= 0) {
        return {};
    }
    const double totalPrize = sumOf(prizes);
    if (usable.size() == 1) {
        IcmResult result;
        result.equities = {totalPrize};
        result.percentages = percentagesOf(result.equities, totalPrize);
        result.totalPrize = totalPrize;
        return result;
    }
    if (usable.size() > kMaxExactPlayers) {
        return approximateIcm(usable, prizes);
    }
    return resultFrom(ExactIcm(usable, prizes).run(), totalPrize);
}

IcmResult approximateIcm(const std::vector<double>& stacks, const std::vector<double>& prizes) {
    const std::vector<double> usable = usableStacks(stacks);
    const double chips = sumOf(usable);
    if (usable.empty() || chips <= 0) {
        return {};
    }
    const double totalPrize = sumOf(prizes);
    const double average = chips / static_cast<double>(usable.size());
    std::vector<double> weights;
    weights.reserve(usable.size());
    for (double stack : usable) {
        const double relative = stack / average;
        // A player without chips has no weight (and 0 to the power -0.15 has no value).
        if (!(relative > 0)) {
            weights.push_back(0);
            continue;
        }
        const double chipShare = stack / chips * totalPrize;
        weights.push_back(chipShare * std::pow(relative, 0.85) / relative);
    }
    const double totalWeight = sumOf(weights);
    std::vector<double> equities(usable.size(), 0.0);
    // No prize money means no weight at all: everyone's share is 0, not 0 / 0.
    if (totalWeight != 0) {
        for (std::size_t i = 0; i < usable.size(); ++i) {
            equities[i] = weights[i] / totalWeight * totalPrize;
        }
    }
    return resultFrom(equities, totalPrize);
}

std::vector<double> floorTo50(const std::vector<double>& values) {
    std::vector<double> floored;
    floored.reserve(values.size());
    for (double value : values) {
        floored.push_back(std::floor(value / 50) * 50);
    }
    return floored;
}

Json IcmResult::toJson() const {
    return Json{{"equities", equities}, {"percentages", percentages}, {"totalPrize", totalPrize}};
}

QString icmRefusal(const std::vector<double>& stacks, const std::vector<double>& prizes) {
    if (!std::isfinite(sumOf(usableStacks(stacks)))) {
        return QStringLiteral("the stacks add up to more than can be counted");
    }
    if (!std::isfinite(sumOf(prizes))) {
        return QStringLiteral("the prizes add up to more than can be counted");
    }
    return {};
}
