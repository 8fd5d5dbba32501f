#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "ui/club/records/Session.h"

// The figures of a finished game that the history shows and its settlement changes: what is still owed,
// how the settled players paid, the order of the results table. Pure functions of the session.

// What the unsettled losing players still owe the club, as a positive amount: the sum of -netBalance over
// the players not paid whose balance is below 0.
double computeTotalUnpaid(const std::vector<SessionPlayer>& players);

// The session with that player's settlement marked: `method`, paid unless the method is None, `paidAt` =
// `now` when paid and empty otherwise; the session's totalUnpaid follows. An unknown player id changes
// nothing.
Session withPlayerPayment(Session session, const QString& playerId, PaymentMethod method, qint64 now);

// What a settlement toggle does when pressed: the method it stands for, or None when that method is already
// the player's (pressing the lit toggle clears it).
PaymentMethod toggledPaymentMethod(PaymentMethod current, PaymentMethod pressed);

// The cost of the games settled by cash and by card: the players' totalOwed above 0, by their method.
struct SettlementSplit {
    double cash = 0;
    double card = 0;

    bool operator==(const SettlementSplit&) const = default;
};
SettlementSplit computeSettlementSplit(const std::vector<SessionPlayer>& players);

// Whether the history page marks the session with the red "unpaid" badge.
bool hasUnpaidBalance(const Session& session);

// The positions in `players` in the order of the results table: by finishPosition ascending; players
// without a position last, in stored order.
std::vector<std::size_t> resultsOrder(const std::vector<SessionPlayer>& players);

// The name of the first player who finished in `place`; empty when nobody did.
std::optional<QString> playerNameAtPlace(const std::vector<SessionPlayer>& players, int place);

// The pay of the game's staff, whole currency units.
double computeStaffEarnings(const std::vector<StaffRecord>& records);

// What a player won in the game: the prize for the place and the bounties. The results table's "won", the
// workbook's prize column and (through the game record) the database card count the same.
double sessionPlayerWinnings(const SessionPlayer& player);

// The level the game ended at, as the clock and the projector numbered it, recorded at the finish. Records
// from before it was kept show what they always showed: the entry's position in the whole structure.
int sessionEndLevel(const Session& session);
