// Cost of the reports page's figures for a busy club over all time: 2,000 finished games of 20 players,
// 5,000 closed shifts and 10,000 database players with their game records. The page recomputes the report
// and the trend whenever the period or a record changes, so each should take well under a frame: the goal for
// the report is under 16 ms.
//
//   report_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>

#include "bench/BenchmarkMain.h"
#include "ui/reports/ReportFigures.h"

namespace {

constexpr int kSessions = 2000;
constexpr int kPlayersPerSession = 20;
constexpr int kShifts = 5000;
constexpr int kStaff = 25;
constexpr int kDbPlayers = 10000;
constexpr int kRecordsPerDbPlayer = 4;
// Milliseconds, in 64 bits: multiplying it by a count of days or shifts would overflow an int.
constexpr qint64 kDay = 24 * 3'600'000LL;

// Fixed so that the data does not drift with the calendar. ReportForOneMonth names December 2026
// explicitly, so move both together. It must stay above kAllTime, which copies it during
// initialisation in order of definition.
const qint64 kNow = QDateTime(QDate(2026, 12, 17), QTime(12, 0)).toMSecsSinceEpoch();

// Games and database players both take their ids from here, so the links between them match.
QString dbId(int i) {
    return QStringLiteral("db-%1").arg(i);
}

// A game finished `daysAgo` before now, its players drawn from the database, some paying by cash or card,
// some buying drinks or food, with two staff records.
Session pastGame(int number, double daysAgo) {
    Session session;
    session.id = QStringLiteral("session-%1").arg(number);
    // The cast comes after the product to keep part days: 0.1 days becomes 8,640,000 ms.
    session.finishedAt = kNow - static_cast<qint64>(daysAgo * kDay);
    session.date = QDateTime::fromMSecsSinceEpoch(session.finishedAt).date().toString(Qt::ISODate);
    session.config.name = QStringLiteral("Пятничный турнир №%1").arg(number);
    session.config.currency = QStringLiteral("₴");
    for (int p = 0; p < kPlayersPerSession; ++p) {
        SessionPlayer entry;
        entry.player.id = QStringLiteral("%1-%2").arg(session.id).arg(p);
        entry.player.name = QStringLiteral("Игрок %1").arg(p);
        // Players 3, 7, 11, 15 and 19 stay without a database link, leaving 15 linked players in
        // each game.
        if (p % 4 != 3) {
            // Game 1, player 2 gives 7 + 262 = 269, so "db-269". The largest step inside one game
            // is 18 * 131 = 2358, below kDbPlayers, so nobody appears twice in a game.
            entry.player.dbPlayerId = dbId((number * 7 + p * 131) % kDbPlayers);
        }
        entry.player.finishPosition = p + 1;
        entry.player.paymentMethod = static_cast<PaymentMethod>(p % 3);
        // Seven players buy drinks and four buy food; players 0 and 15 buy both.
        if (p % 3 == 0) {
            entry.player.extras.push_back({QStringLiteral("drinks"), 120, Json::object()});
        }
        if (p % 5 == 0) {
            entry.player.extras.push_back({QStringLiteral("food"), 250, Json::object()});
        }
        entry.totalOwed = 500 + (p % 4) * 300;
        entry.bountyEarnings = p % 6 == 0 ? 100 : 0;
        session.players.push_back(std::move(entry));
        // Read back from the vector because entry has just been moved from. The amounts 500, 800,
        // 1100 and 1400 occur five times each, adding 19,000 per game.
        session.summary.grossPool += session.players.back().totalOwed;
    }
    session.summary.totalPlayers = kPlayersPerSession;
    session.summary.totalRebuys = 8;
    session.summary.totalAddons = 5;
    // Needs the finished pool, so it follows the player loop; 19,000 gives a fee of 1,900.
    session.summary.clubFee = session.summary.grossPool * 0.1;
    for (int place = 1; place <= 3; ++place) {
        session.finalPayouts.push_back(
            {place, session.summary.grossPool * 0.9 / (place + 1), Json::object()});
    }
    for (int s = 0; s < 2; ++s) {
        StaffRecord record;
        // The same two ids in each game, both present among BusyClub's staff.
        record.staffId = QStringLiteral("staff-%1").arg(s);
        record.earnings = 900;
        session.staffRecords.push_back(record);
    }
    return session;
}

struct BusyClub {
    std::vector<Session> sessions;  // newest first
    std::vector<StaffMember> staff;
    std::vector<Shift> shifts;
    std::vector<DbPlayer> dbPlayers;
    GameHistory gameHistory;

    BusyClub() {
        // Two games a day or so, going back almost three years.
        for (int i = 0; i < kSessions; ++i) {
            // The newest game ended 0.1 days before kNow and the last one 999.6 days before it,
            // which gives the newest-first order.
            sessions.push_back(pastGame(i, i * 0.5 + 0.1));
        }
        for (int i = 0; i < kStaff; ++i) {
            StaffMember member;
            member.id = QStringLiteral("staff-%1").arg(i);
            member.name = QStringLiteral("Сотрудник %1").arg(i);
            member.role = static_cast<StaffRole>(i % 3);
            staff.push_back(member);
        }
        for (int i = 0; i < kShifts; ++i) {
            Shift shift;
            shift.id = QStringLiteral("shift-%1").arg(i);
            // Ids run from staff-0 to staff-26 while members stop at staff-24, so 370 of the 5,000
            // shifts refer to nobody in the staff list.
            shift.staffId = QStringLiteral("staff-%1").arg(i % (kStaff + 2));  // a couple of deleted members
            // Five shifts start per day, oldest first, unlike the sessions: shift 0 starts 1,000
            // days before kNow.
            shift.startedAt = kNow - (kShifts - i) * kDay / 5;
            shift.endedAt = shift.startedAt + 6 * 3'600'000LL;
            shift.earnings = 600 + (i % 4) * 150;
            if (i % 9 == 0) {
                // Differs from the six hours between start and end, so these shifts carry two
                // unequal lengths.
                shift.manualHours = 5.5;
            }
            shifts.push_back(shift);
        }
        for (int i = 0; i < kDbPlayers; ++i) {
            DbPlayer player;
            player.id = dbId(i);
            player.name = QStringLiteral("Игрок базы %1").arg(i);
            player.ratingAdjustment = i % 10 == 0 ? 5 : 0;
            // Copied, not moved, because player.id is still needed for the record ids and as the
            // history key.
            dbPlayers.push_back(player);
            GameHistory::Records records;
            for (int r = 0; r < kRecordsPerDbPlayer; ++r) {
                GameRecord record;
                record.tournamentName = QStringLiteral("Пятница");
                record.date = kNow - r * kDay;
                record.placement = 1 + (i + r) % 20;
                // Stays between 1 and 10: i = 7, r = 3 gives placement 11 and 10 points.
                record.ratingPoints = 10 - (i + r) % 10;
                record.id = QStringLiteral("%1-%2").arg(player.id).arg(r);
                records.push_back(record);
            }
            gameHistory.setRecords(player.id, std::move(records));
        }
    }

    // Called inside the timed loops, so its own cost counts in the report figures.
    ReportSources sources() const { return {sessions, staff, shifts, dbPlayers, gameHistory}; }
};

const BusyClub& club() {
    // Built on the first call and shared by the benchmarks after that. They call club() before
    // their loops, which keeps the construction out of the timings.
    static const BusyClub built;
    return built;
}

const ReportPeriod kAllTime{0, kNow, QStringLiteral("За всё время")};

void ReportForAllTime(benchmark::State& state) {
    const BusyClub& records = club();
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeReport(kAllTime, records.sources()));
    }
}
BENCHMARK(ReportForAllTime)->Unit(benchmark::kMillisecond);

void ReportForOneMonth(benchmark::State& state) {
    const BusyClub& records = club();
    // Local-time bounds that include the last millisecond of the month. About 33 of the 2,000
    // games fall inside, so comparing with ReportForAllTime shows how the cost depends on the
    // period.
    const ReportPeriod december{QDate(2026, 12, 1).startOfDay().toMSecsSinceEpoch(),
                                QDate(2026, 12, 31).endOfDay().toMSecsSinceEpoch(), QString()};
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeReport(december, records.sources()));
    }
}
BENCHMARK(ReportForOneMonth)->Unit(benchmark::kMillisecond);

void TrendForAllTime(benchmark::State& state) {
    const BusyClub& records = club();
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeTrend(ReportPeriodKind::All, kAllTime, records.sessions));
    }
}
BENCHMARK(TrendForAllTime)->Unit(benchmark::kMillisecond);

void TrendForAWeek(benchmark::State& state) {
    const BusyClub& records = club();
    for (auto _ : state) {
        // Only the kind differs from TrendForAllTime; the period and sessions are the same, so the
        // gap between the two figures comes from the kind.
        benchmark::DoNotOptimize(computeTrend(ReportPeriodKind::Week, kAllTime, records.sessions));
    }
}
BENCHMARK(TrendForAWeek)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksIn<QCoreApplication>(argc, argv);
}
