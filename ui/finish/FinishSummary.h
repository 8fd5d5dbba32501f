#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "ui/club/records/Staff.h"
#include "ui/game/records/Payouts.h"
#include "ui/game/records/Player.h"
#include "ui/game/records/TournamentConfig.h"

struct TimerState;

// What the finish dialog shows before the operator confirms. Pure: the time is passed in.

// The summary box.
struct FinishSummary {
    qint64 players = 0;  // roster entries, eliminated ones included
    double grossPool = 0;
    qint64 durationMs = 0;  // playing time on the clock
    qint64 totalRebuys = 0;
    qint64 totalAddons = 0;
    bool prizesFinalized = false;  // false: the recorded payouts will be the computed ones
};

FinishSummary summarizeFinish(const TournamentConfig& config, const Players& players,
                              const PayoutStructure& payoutStructure, const PayoutFinalization& finalization,
                              const TimerState& timer);

// One open shift as the dialog lists it: the member's name and role, the time on shift and the pay so far by
// the member's current terms.
struct StaffOnGameLine {
    QString shiftId;
    QString name;
    StaffRole role = StaffRole::Dealer;
    qint64 elapsedMs = 0;
    double pay = 0;  // whole units
};

// The open shifts whose member still exists, in the order of the shift list.
std::vector<StaffOnGameLine> staffOnGame(const std::vector<StaffMember>& staff, const std::vector<Shift>& shifts,
                                         qint64 nowMs);
double staffOnGameTotal(const std::vector<StaffOnGameLine>& lines);
