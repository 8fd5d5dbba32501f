#include "ui/prizes/IcmStacks.h"

#include <algorithm>
#include <numeric>

#include "ui/clock/GameProgress.h"
#include "ui/core/Format.h"
#include "ui/core/NumberInput.h"

std::optional<qint64> readStackText(QStringView text) {
    const std::optional<qint64> value = tryParseWholeNumber(text);
    if (!value || *value > kLargestStack || *value < -kLargestStack) {
        return std::nullopt;
    }
    return value;
}

bool isRefusedStackText(QStringView text) {
    if (text.trimmed().isEmpty()) {
        return false;
    }
    const std::optional<qint64> stack = readStackText(text);
    return !stack || *stack < 0;
}

QString defaultStackText(const Player& player, const TournamentConfig& config) {
    return formatPlainNumber(config.startingChips + player.rebuys * config.startingChips + player.bonusChips);
}

bool isIcmOffered(const Players& players, const TimerState& timer) {
    const auto stillIn = std::count_if(players.begin(), players.end(),
                                       [](const Player& player) { return !player.isEliminated; });
    return offersGameActions(players, timer) && stillIn >= 2;
}

Players playersStillIn(const Players& players) {
    Players stillIn;
    std::copy_if(players.begin(), players.end(), std::back_inserter(stillIn),
                 [](const Player& player) { return !player.isEliminated; });
    return stillIn;
}

QString IcmStackMemory::textFor(const Player& player, const TournamentConfig& config) const {
    const QString typed = m_typed.value(player.id);
    return typed.isEmpty() ? defaultStackText(player, config) : typed;
}

void IcmStackMemory::remember(const QString& playerId, const QString& text) {
    m_typed.insert(playerId, text);
}

IcmOutcome computeIcmOutcome(const std::vector<QString>& stackTexts, const std::vector<double>& prizes) {
    IcmOutcome outcome;
    std::vector<double> stacks;
    stacks.reserve(stackTexts.size());
    for (const QString& text : stackTexts) {
        const auto typed = static_cast<double>(readStackText(text).value_or(0));
        outcome.totalChips += typed;
        stacks.push_back(std::max(0.0, typed));
    }
    const bool anyChips = std::any_of(stacks.begin(), stacks.end(), [](double stack) { return stack > 0; });
    if (!anyChips || prizes.empty()) {
        return outcome;
    }
    outcome.result = computeIcm(stacks, prizes);
    outcome.distributed =
        std::accumulate(outcome.result->equities.begin(), outcome.result->equities.end(), 0.0);
    outcome.clubRemainder = outcome.result->totalPrize - outcome.distributed;
    return outcome;
}
