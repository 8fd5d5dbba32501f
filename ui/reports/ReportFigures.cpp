/*
 * Turns session, shift, staff and player records into the figures of one report, and those figures
 * into JSON. computeReport() drives the work: the records are first narrowed to the period as
 * pointers into the caller's vectors, and the compute functions then sum over those pointers. The
 * finished Report keeps none of them, but the source vectors must stay unchanged until it is
 * built. Grouping by staff member or player goes through a hash from id to vector position, which
 * preserves first-seen order for the stable sorts that follow.
 */
#include "ui/reports/ReportFigures.h"

#include <QHash>
#include <algorithm>

#include "src/base/Rounding.h"
#include "ui/club/SessionFigures.h"
#include "ui/club/StaffStatistics.h"
#include "ui/finish/SessionBuilding.h"
#include "ui/players/RosterView.h"
#include "ui/workbook/SessionWorkbookFigures.h"

namespace {
// Uses the same per-player extrasTotal() as computeReportMoney(), so the game lines add up to the
// report's extras total, apart from binary rounding.
double sessionExtras(const Session& session) {
    double total = 0;
    for (const SessionPlayer& entry : session.players) {
        total += extrasTotal(entry.player);
    }
    return total;
}

Json periodJson(const ReportPeriod& period) {
    return Json{{"start", period.start}, {"end", period.end}, {"label", period.label}};
}

template <typename Line>
Json linesJson(const std::vector<Line>& lines) {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    Json out = Json::array();
    for (const Line& line : lines) {
        out.push_back(line.toJson());
    }
    return out;
}
}  // namespace

Json ReportMoney::toJson() const {
    return Json{{"grossPool", grossPool},
                {"clubFee", clubFee},
                {"prizesPaid", prizesPaid},
                {"bountiesPaid", bountiesPaid},
                {"players", players},
                {"rebuys", rebuys},
                {"addons", addons},
                {"cashTakings", cashTakings},
                {"cardTakings", cardTakings},
                {"drinks", drinks},
                {"food", food},
                {"hookah", hookah},
                {"extrasTotal", extrasTotal},
                {"staffCosts", staffCosts},
                {"profit", profit}};
}

Json ReportStaffLine::toJson() const {
    return Json{{"staffId", staffId}, {"name", name},   {"role", staffRoleText(role)},
                {"shifts", shifts},   {"hours", hours}, {"pay", pay}};
}

Json ReportStaff::toJson() const {
    return Json{{"shifts", shifts}, {"hours", hours}, {"pay", pay}, {"members", linesJson(members)}};
}

Json ReportRatingLine::toJson() const {
    return Json{{"dbPlayerId", dbPlayerId}, {"name", name}, {"points", points}, {"games", games}};
}

Json ReportGameLine::toJson() const {
    return Json{{"sessionId", sessionId},
                {"name", name},
                {"date", date},
                {"totalPlayers", totalPlayers},
                {"grossPool", grossPool},
                {"clubFee", clubFee},
                {"staffCosts", staffCosts},
                {"extrasTotal", extrasTotal}};
}

Json Report::toJson() const {
    return Json{{"period", periodJson(period)},
                {"currency", currency},
                {"money", money.toJson()},
                {"staff", staff.toJson()},
                {"periodRating", linesJson(periodRating)},
                {"overallRating", linesJson(overallRating)},
                {"games", linesJson(games)}};
}

// A session is placed by the moment it finished, so a game that runs past midnight on the last day
// of a month counts for the next month.
std::vector<const Session*> sessionsIn(const std::vector<Session>& sessions, const ReportPeriod& period) {
    std::vector<const Session*> selected;
    for (const Session& session : sessions) {
        if (period.contains(session.finishedAt)) {
            selected.push_back(&session);
        }
    }
    return selected;
}

// A shift belongs whole to the period in which it was closed; its hours and pay are never split
// between two periods.
std::vector<const Shift*> shiftsIn(const std::vector<Shift>& shifts, const ReportPeriod& period) {
    std::vector<const Shift*> selected;
    for (const Shift& shift : shifts) {
        if (shift.endedAt && period.contains(*shift.endedAt)) {
            selected.push_back(&shift);
        }
    }
    return selected;
}

// Adds up the given sessions in one pass, partly from their stored summaries and partly from their
// payouts, players and staff records. An empty list gives zeros throughout. computeTrend() relies
// on it for each bar, so a change to a formula here moves the chart as well.
ReportMoney computeReportMoney(const std::vector<const Session*>& sessions) {
    ReportMoney money;
    for (const Session* session : sessions) {
        const SessionSummary& summary = session->summary;
        money.grossPool += summary.grossPool;
        money.clubFee += summary.clubFee;
        // The per-game totals are added, so one person who played in three games counts three
        // times.
        money.players += summary.totalPlayers;
        money.rebuys += summary.totalRebuys;
        money.addons += summary.totalAddons;
        for (const FinalPayout& payout : session->finalPayouts) {
            money.prizesPaid += payout.amount;
        }
        const SettlementSplit split = computeSettlementSplit(session->players);
        money.cashTakings += split.cash;
        money.cardTakings += split.card;
        for (const SessionPlayer& entry : session->players) {
            money.bountiesPaid += entry.bountyEarnings;
            const ExtrasSums sums = sumExtras(entry.player.extras);
            money.drinks += sums.drinks;
            money.food += sums.food;
            money.hookah += sums.hookah;
            // Every sale counts in the total, an unknown category too.
            money.extrasTotal += extrasTotal(entry.player);
        }
        // These costs come from the records kept with the session, while computeReportStaff() sums
        // the pay of shifts. The two are separate sources and need not agree.
        money.staffCosts += computeStaffEarnings(session->staffRecords);
    }
    // Bounties leave the club's till like prizes do, so they come off the profit too.
    money.profit = money.grossPool - money.prizesPaid - money.bountiesPaid - money.staffCosts;
    // A gross pool of 1000 with 700 in prizes, 100 in bounties and 50 in staff costs leaves a
    // profit of 150. The club fee is reported beside it and not added again.
    return money;
}

// Groups the shifts by staff id in one pass, building the overall totals and the members' lines
// side by side.
ReportStaff computeReportStaff(const std::vector<const Shift*>& shifts,
                               const std::vector<StaffMember>& staff) {
    // Holds pointers into `staff`. If an id occurs twice, the later member wins, because insert()
    // replaces the earlier value.
    QHash<QString, const StaffMember*> membersById;
    membersById.reserve(static_cast<qsizetype>(staff.size()));
    for (const StaffMember& member : staff) {
        membersById.insert(member.id, &member);
    }

    ReportStaff report;
    // Positions stay valid when push_back() moves the lines to new memory; pointers to the lines
    // would not.
    QHash<QString, std::size_t> lineOf;  // staffId -> position in report.members, in order of first shift
    for (const Shift* shift : shifts) {
        const double hours = countedHours(*shift);
        ++report.shifts;
        // The total takes each shift rounded while the member's line takes it unrounded, so they
        // can differ: three shifts of 1.04 hours add 1.0 each to the total, giving 3.0, but 3.12
        // to the line.
        report.hours += roundHalfUp(hours * 10) / 10;
        report.pay += shift->earnings;

        auto found = lineOf.constFind(shift->staffId);
        if (found == lineOf.cend()) {
            ReportStaffLine line;
            line.staffId = shift->staffId;
            if (const StaffMember* member = membersById.value(shift->staffId, nullptr)) {
                line.name = member->name;
                line.role = member->role;
            } else {
                // Shifts of an id missing from `staff` are kept, so the members' pay still adds up
                // to the total. Dealer merely fills the field and tells nothing about the role the
                // person had.
                line.name = QStringLiteral("?");
                line.role = StaffRole::Dealer;
            }
            // The size before push_back() is the index the new line is about to get, so these two
            // statements must keep their order.
            found = lineOf.insert(shift->staffId, report.members.size());
            report.members.push_back(std::move(line));
        }
        ReportStaffLine& line = report.members[*found];
        ++line.shifts;
        line.hours += hours;
        line.pay += shift->earnings;
    }
    // Summing tenths in binary leaves tails like 0.30000000000000004; the total is a one-decimal figure.
    report.hours = roundHalfUp(report.hours * 10) / 10;
    std::stable_sort(report.members.begin(), report.members.end(),
                     [](const ReportStaffLine& a, const ReportStaffLine& b) { return a.pay > b.pay; });
    return report;
}

// Works in three steps: gather points and games per player id, fetch the current names from the
// database, then keep and sort the players found there.
std::vector<ReportRatingLine> computePeriodRating(const std::vector<const Session*>& sessions,
                                                  const std::vector<DbPlayer>& dbPlayers) {
    // Points are gathered by the ids met first and matched with the database afterwards, so the (often far
    // larger) database is passed over once instead of being indexed.
    std::vector<ReportRatingLine> met;
    QHash<QString, std::size_t> lineOf;  // dbPlayerId -> position in `met`, in order of first meeting
    for (const Session* session : sessions) {
        for (const SessionPlayer& entry : session->players) {
            // Without a database id a player cannot be recognised from one game to the next, so
            // the entry is left out of the rating. Its money still counts in computeReportMoney().
            if (!entry.player.dbPlayerId) {
                continue;
            }
            const QString& id = *entry.player.dbPlayerId;
            auto found = lineOf.constFind(id);
            if (found == lineOf.cend()) {
                found = lineOf.insert(id, met.size());
                met.push_back({id, QString(), 0, 0});
            }
            ReportRatingLine& line = met[*found];
            line.points += pointsForPlace(entry.player.finishPosition);
            // The game is counted whatever points the place brings.
            ++line.games;
        }
    }

    // Runs parallel to `met`: the same index means the same player. A separate flag is needed
    // because an empty name cannot tell a missing player from one stored without a name.
    std::vector<bool> inDatabase(met.size(), false);
    for (const DbPlayer& player : dbPlayers) {
        // The flag also makes the first database entry win if an id occurs twice.
        if (const auto found = lineOf.constFind(player.id); found != lineOf.cend() && !inDatabase[*found]) {
            inDatabase[*found] = true;
            met[*found].name = player.name;  // the current name, not the one the game was played under
        }
    }
    // A player deleted from the database since keeps the id in the sessions but earns nothing here.
    std::vector<ReportRatingLine> rating;
    rating.reserve(met.size());
    for (std::size_t i = 0; i < met.size(); ++i) {
        if (inDatabase[i]) {
            // The line is moved out, so `met` must not be read for its contents after this loop.
            rating.push_back(std::move(met[i]));
        }
    }
    // Players with equal points stay in the order they were first met, which starts from the
    // newest game when the sessions come newest first.
    std::stable_sort(rating.begin(), rating.end(), [](const ReportRatingLine& a, const ReportRatingLine& b) {
        return a.points > b.points;
    });
    return rating;
}

// The sessions are filtered once and shared by the money, the period rating and the game lines, so
// these describe the same games. The overall rating ignores the period and reads the whole
// database and game history.
Report computeReport(const ReportPeriod& period, const ReportSources& sources) {
    const std::vector<const Session*> sessions = sessionsIn(sources.sessions, period);
    Report report;
    report.period = period;
    // front() must not be called on an empty vector. A period without games leaves the currency
    // empty.
    if (!sessions.empty()) {
        report.currency = sessions.front()->config.currency;
    }
    report.money = computeReportMoney(sessions);
    report.staff = computeReportStaff(shiftsIn(sources.shifts, period), sources.staff);
    report.periodRating = computePeriodRating(sessions, sources.dbPlayers);
    report.overallRating = computeLeaderboard(sources.dbPlayers, sources.gameHistory);
    report.games.reserve(sessions.size());
    for (const Session* session : sessions) {
        // The values must follow the field order of ReportGameLine. The last four are all doubles,
        // so swapping two of them would still compile and show wrong figures.
        report.games.push_back({session->id, session->config.name, session->date,
                                session->summary.totalPlayers, session->summary.grossPool,
                                session->summary.clubFee, computeStaffEarnings(session->staffRecords),
                                sessionExtras(*session)});
    }
    return report;
}

// Apart from the all-time view, an empty leaderboard hides the card too.
bool showsOverallRating(ReportPeriodKind kind, const Report& report) {
    return kind != ReportPeriodKind::All && !report.overallRating.empty();
}
