/*
 * Turns the stack texts of the ICM dialog into numbers and the numbers into a result. A line
 * starts from textFor, which prefers a remembered text to the computed default, and
 * computeIcmOutcome reads all the texts again through checkStackText on each call. Nothing but the
 * typed texts is kept between calls.
 */
#include "ui/prizes/IcmStacks.h"

#include <algorithm>
#include <numeric>

#include "ui/core/Format.h"
#include "ui/game/GameProgress.h"

TypedNumber checkStackText(QStringView text) {
    return checkTypedNumber(text, Quantity::Chips);
}

bool isUnreadableStackText(QStringView text) {
    const TypedNumber typed = checkStackText(text);
    // A refused number was read but not accepted, so it is not counted as unreadable; neither is a
    // blank field.
    return !text.trimmed().isEmpty() && !typed.value && !typed.isRefused();
}

QString takenStackText(QStringView accepted) {
    if (accepted.trimmed().isEmpty()) {
        return QString();
    }
    return formatPlainNumber(checkStackText(accepted).valueOrZero());
}

QString defaultStackText(const Player& player, const TournamentConfig& stored) {
    const double startingChips = usableValue(stored.startingChips, Quantity::Chips);
    // With 10000 starting chips, 2 rebuys and 500 bonus chips this gives 10000 + 20000 + 500 =
    // 30500.
    return formatPlainNumber(startingChips + player.rebuys * startingChips +
                             usableValue(player.bonusChips, Quantity::Chips));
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
    // A player never remembered and one whose text was cleared both yield an empty string here, so
    // both get the default.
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
        const TypedNumber typed = checkStackText(text);
        const double stack = typed.isRefused() ? 0.0 : typed.valueOrZero();
        outcome.totalChips += stack;
        stacks.push_back(stack);
    }
    const bool anyChips = std::any_of(stacks.begin(), stacks.end(), [](double stack) { return stack > 0; });
    // The result stays unset, but totalChips is already summed and remains valid for display.
    if (!anyChips || prizes.empty()) {
        return outcome;
    }
    outcome.result = computeIcm(stacks, prizes);
    outcome.distributed =
        std::accumulate(outcome.result->equities.begin(), outcome.result->equities.end(), 0.0);
    // Equities are rounded down to 50, and the rest lands here. Two equal stacks playing for 700
    // and 350 are worth 525 each, rounded to 500, so 1000 of 1050 is distributed and 50 remains.
    // Prizes for places that too few players are left to reach also end up in it.
    outcome.clubRemainder = outcome.result->totalPrize - outcome.distributed;
    return outcome;
}
