#pragma once

#include <QString>
#include <vector>

#include "src/base/Json.h"
#include "ui/club/PlayerRatings.h"
#include "ui/club/records/DbPlayer.h"
#include "ui/club/records/Session.h"
#include "ui/club/records/Staff.h"
#include "ui/reports/ReportPeriod.h"

// Everything the reports page shows, computed afresh from the records; nothing of it is stored.

// The money that went through the period's games.
struct ReportMoney {
    double grossPool = 0;
    double clubFee = 0;
    double prizesPaid = 0;    // the amounts of every final payout
    double bountiesPaid = 0;  // the session players' bounty earnings, also paid out by the club
    int players = 0;
    int rebuys = 0;
    int addons = 0;
    double cashTakings = 0;
    double cardTakings = 0;
    double drinks = 0;
    double food = 0;
    double hookah = 0;
    double extrasTotal = 0;  // every extra sale, whatever its category
    double staffCosts = 0;   // the staff records kept with the games
    // gross pool − prizes paid − bounties paid − staff costs; extra sales stay out.
    double profit = 0;

    Json toJson() const;
    bool operator==(const ReportMoney&) const = default;
};

// One staff member's closed shifts of the period.
struct ReportStaffLine {
    QString staffId;
    QString name;  // "?" when the member no longer exists
    StaffRole role = StaffRole::Dealer;
    int shifts = 0;
    double hours = 0;  // summed unrounded
    double pay = 0;

    Json toJson() const;
    bool operator==(const ReportStaffLine&) const = default;
};

struct ReportStaff {
    int shifts = 0;
    double hours = 0;  // each shift rounded to one decimal, then summed
    double pay = 0;
    std::vector<ReportStaffLine> members;  // highest pay first; ties keep the order of first shifts

    Json toJson() const;
    bool operator==(const ReportStaff&) const = default;
};

// One line of the period's rating.
struct ReportRatingLine {
    QString dbPlayerId;
    QString name;  // the current database name
    qint64 points = 0;
    int games = 0;

    Json toJson() const;
    bool operator==(const ReportRatingLine&) const = default;
};

// One game of the period, as the "Игры" card lists it.
struct ReportGameLine {
    QString sessionId;
    QString name;
    QString date;
    int totalPlayers = 0;
    double grossPool = 0;
    double clubFee = 0;
    double staffCosts = 0;
    double extrasTotal = 0;

    Json toJson() const;
    bool operator==(const ReportGameLine&) const = default;
};

struct Report {
    ReportPeriod period;
    QString currency;  // of the period's newest game
    ReportMoney money;
    ReportStaff staff;
    std::vector<ReportRatingLine> periodRating;   // highest points first
    std::vector<LeaderboardEntry> overallRating;  // the database leaderboard, whole
    std::vector<ReportGameLine> games;            // newest first

    Json toJson() const;
    bool operator==(const Report&) const = default;
};

// What the report reads; the lists are the stores' own, in their own order.
struct ReportSources {
    const std::vector<Session>& sessions;  // newest first
    const std::vector<StaffMember>& staff;
    const std::vector<Shift>& shifts;
    const std::vector<DbPlayer>& dbPlayers;
    const GameHistory& gameHistory;
};

// The sessions finished within the period (both ends included), in the history's order.
std::vector<const Session*> sessionsIn(const std::vector<Session>& sessions, const ReportPeriod& period);
// The closed shifts whose closing lies within the period, in list order; open shifts never count.
std::vector<const Shift*> shiftsIn(const std::vector<Shift>& shifts, const ReportPeriod& period);

ReportMoney computeReportMoney(const std::vector<const Session*>& sessions);
ReportStaff computeReportStaff(const std::vector<const Shift*>& shifts,
                               const std::vector<StaffMember>& staff);
std::vector<ReportRatingLine> computePeriodRating(const std::vector<const Session*>& sessions,
                                                  const std::vector<DbPlayer>& dbPlayers);

Report computeReport(const ReportPeriod& period, const ReportSources& sources);

// The overall rating card is left out of the all-time view, where it would repeat the period's own rating.
bool showsOverallRating(ReportPeriodKind kind, const Report& report);

// One bar pair of the trend chart: a month or a week, with the period's profit and club fee.
struct TrendBar {
    qint64 start = 0;
    qint64 end = 0;
    double profit = 0;
    double clubFee = 0;

    Json toJson() const;
    bool operator==(const TrendBar&) const = default;
};

// Twelve bars, oldest first, ending with the week (week view) or month (every other view) that holds the
// end of `period`. Periods without games give bars of 0, never gaps.
std::vector<TrendBar> computeTrend(ReportPeriodKind kind, const ReportPeriod& period,
                                   const std::vector<Session>& sessions);
