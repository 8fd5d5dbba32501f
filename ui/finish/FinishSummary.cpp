/*
 * Gathers the figures shown before a finish is confirmed, without changing a store. One part
 * condenses the prize pool, clock and finalisation flag into a summary; the other joins open
 * shifts to their staff members, and the total adds up the resulting lines.
 */
#include "ui/finish/FinishSummary.h"

#include <algorithm>

#include "ui/club/StaffPay.h"
#include "ui/game/TimerStore.h"
#include "ui/prizes/PrizePool.h"

FinishSummary summarizeFinish(const TournamentConfig& config, const Players& players,
                              const PayoutStructure& payoutStructure, const PayoutFinalization& finalization,
                              const TimerState& timer) {
    // The pool is computed from the roster as it stands, before the remaining entries receive
    // their places.
    const PrizePoolSummary pool = computePrizePool(config, players, payoutStructure);
    FinishSummary summary;
    summary.players = static_cast<qint64>(players.size());
    summary.grossPool = pool.grossPool;
    summary.durationMs = timer.totalElapsedMs;
    summary.totalRebuys = pool.totalRebuys;
    summary.totalAddons = pool.totalAddons;
    summary.prizesFinalized = finalization.isFinalized;
    return summary;
}

std::vector<StaffOnGameLine> staffOnGame(const std::vector<StaffMember>& staff, const std::vector<Shift>& shifts,
                                         qint64 nowMs) {
    std::vector<StaffOnGameLine> lines;
    for (const Shift& shift : shifts) {
        if (!shift.isOpen()) {
            continue;
        }
        const auto member = std::find_if(staff.begin(), staff.end(),
                                         [&](const StaffMember& m) { return m.id == shift.staffId; });
        if (member == staff.end()) {
            continue;  // closed all the same when the game ends, but there is nobody to show
        }
        StaffOnGameLine line;
        line.shiftId = shift.id;
        line.name = member->name;
        line.role = member->role;
        // Both the elapsed time and the pay are measured to the same `nowMs`, so one line
        // describes one moment.
        line.elapsedMs = nowMs - shift.startedAt;
        line.pay = shiftPay(member->paymentType, member->rate, clockHours(shift, nowMs));
        lines.push_back(line);
    }
    return lines;
}

// Sums the pay already worked out per line, so the total matches the list it is given; an empty
// list gives 0.
double staffOnGameTotal(const std::vector<StaffOnGameLine>& lines) {
    double total = 0;
    for (const StaffOnGameLine& line : lines) {
        total += line.pay;
    }
    return total;
}
