/*
 * Derives the figures of a finished game from its players and staff records, and marks how a
 * player settled. The functions work on their arguments alone, so a settlement takes effect only
 * when the caller stores the session that withPlayerPayment() returns. That function also
 * refreshes the stored totalUnpaid, which hasUnpaidBalance() reads without adding it up again;
 * code that changes balances or paid marks elsewhere has to refresh it too.
 */
#include "ui/club/SessionFigures.h"

#include <algorithm>
#include <numeric>

double computeTotalUnpaid(const std::vector<SessionPlayer>& players) {
    double total = 0;
    for (const SessionPlayer& entry : players) {
        // Subtracting a negative balance adds to the total. With unpaid players at -500 and 300
        // and a paid one at -200, the result is 500: winners and settled players add nothing.
        if (!entry.isPaid && entry.netBalance < 0) {
            total -= entry.netBalance;
        }
    }
    return total;
}

Session withPlayerPayment(Session session, const QString& playerId, PaymentMethod method, qint64 now) {
    const auto it = std::find_if(session.players.begin(), session.players.end(),
                                 [&](const SessionPlayer& entry) { return entry.player.id == playerId; });
    if (it == session.players.end()) {
        return session;
    }
    const bool paid = method != PaymentMethod::None;
    // Method, paid mark and time are set together so that they cannot disagree; going back to None
    // also clears the time of an earlier settlement.
    it->player.paymentMethod = method;
    it->isPaid = paid;
    it->paidAt = paid ? std::optional<qint64>(now) : std::nullopt;
    // Has to follow the change of isPaid, which the sum reads.
    session.summary.totalUnpaid = computeTotalUnpaid(session.players);
    return session;
}

PaymentMethod toggledPaymentMethod(PaymentMethod current, PaymentMethod pressed) {
    return current == pressed ? PaymentMethod::None : pressed;
}

SettlementSplit computeSettlementSplit(const std::vector<SessionPlayer>& players) {
    SettlementSplit split;
    for (const SessionPlayer& entry : players) {
        if (entry.totalOwed <= 0) {
            continue;
        }
        // A player whose method is neither cash nor card counts in neither sum, so the two
        // together may come to less than the total owed.
        if (entry.player.paymentMethod == PaymentMethod::Cash) {
            split.cash += entry.totalOwed;
        } else if (entry.player.paymentMethod == PaymentMethod::Card) {
            split.card += entry.totalOwed;
        }
    }
    return split;
}

bool hasUnpaidBalance(const Session& session) {
    return session.summary.totalUnpaid > 0;
}

std::vector<std::size_t> resultsOrder(const std::vector<SessionPlayer>& players) {
    std::vector<std::size_t> order(players.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const std::optional<int>& left = players[a].player.finishPosition;
        const std::optional<int>& right = players[b].player.finishPosition;
        // Exactly one of the two has a position, and that one goes first.
        if (left.has_value() != right.has_value()) {
            return left.has_value();
        }
        // Two players without a position compare as equal, which the sort needs for a consistent
        // order and which keeps them in stored order. Positions none, 2, 1 give the order 2, 1, 0.
        return left.has_value() && *left < *right;
    });
    return order;
}

std::optional<QString> playerNameAtPlace(const std::vector<SessionPlayer>& players, int place) {
    for (const SessionPlayer& entry : players) {
        // An empty finishPosition never equals a number, so unplaced players are passed over.
        if (entry.player.finishPosition == place) {
            return entry.player.name;
        }
    }
    return std::nullopt;
}

double sessionPlayerWinnings(const SessionPlayer& player) {
    return player.totalWon + player.bountyEarnings;
}

int sessionEndLevel(const Session& session) {
    // The fallback turns an index counted from 0 into a level counted from 1: index 4 gives level
    // 5.
    return session.finalBlindLevel.value_or(session.finalLevelIndex + 1);
}

double computeStaffEarnings(const std::vector<StaffRecord>& records) {
    double total = 0;
    for (const StaffRecord& record : records) {
        total += record.earnings;
    }
    return total;
}
