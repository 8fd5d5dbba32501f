// Cost of the roster and the player database at club scale: one roster operation with the players page
// brought up to date for 1,000 players, filtering 10,000 database players by a search text, and building the
// leaderboard from 10,000 players with 50,000 game records. Goal: each within one frame (16 ms).
//
//   roster_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

#include "bench/BenchmarkMain.h"
#include "src/app/windows/AppServices.h"
#include "ui/club/PlayerRatings.h"
#include "ui/core/AppContext.h"
#include "ui/game/PlayersStore.h"
#include "ui/players/views/PlayersPage.h"

namespace {
const QStringList kFirstNames = {QStringLiteral("Иван"),  QStringLiteral("Олег"),   QStringLiteral("Анна"),
                                 QStringLiteral("Мария"), QStringLiteral("Сергей"), QStringLiteral("Пётр"),
                                 QStringLiteral("Ольга"), QStringLiteral("Дмитрий")};
const QStringList kLastNames = {QStringLiteral("Петренко"), QStringLiteral("Коваленко"), QStringLiteral("Бондаренко"),
                                QStringLiteral("Шевченко"), QStringLiteral("Ткаченко"),  QStringLiteral("Кравченко")};

// `count` players with names, nicknames and phones, and `recordsEach` game records per player.
struct ClubDatabase {
    std::vector<DbPlayer> players;
    GameHistory history;
};

ClubDatabase clubDatabase(int count, int recordsEach) {
    ClubDatabase club;
    QRandomGenerator random(42);
    club.players.reserve(count);
    for (int i = 0; i < count; ++i) {
        DbPlayer player;
        player.id = QStringLiteral("player-%1").arg(i);
        player.name = kFirstNames[i % kFirstNames.size()] + QLatin1Char(' ') + kLastNames[(i / 8) % kLastNames.size()];
        player.nickname = i % 3 == 0 ? QStringLiteral("nick%1").arg(i) : QString();
        player.phone = QStringLiteral("+380 %1 %2").arg(50 + i % 50).arg(1000000 + i);
        player.ratingAdjustment = i % 17 == 0 ? 5 : 0;
        club.players.push_back(player);
        GameHistory::Records records;
        for (int g = 0; g < recordsEach; ++g) {
            GameRecord record;
            record.tournamentName = QStringLiteral("Friday");
            record.placement = static_cast<int>(random.bounded(1, 40));
            record.ratingPoints = static_cast<int>(random.bounded(0, 30));
            record.prize = random.bounded(0, 5000);
            record.totalSpent = 200;
            records.push_back(record);
        }
        club.history.setRecords(player.id, std::move(records));
    }
    return club;
}

void BM_DatabaseSearch(benchmark::State& state, const char* text) {
    const ClubDatabase club = clubDatabase(10'000, 0);
    const QString query = QString::fromUtf8(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(searchDbPlayers(club.players, query));
    }
}
BENCHMARK_CAPTURE(BM_DatabaseSearch, name_10000, "ив")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DatabaseSearch, phone_10000, "067")->Unit(benchmark::kMillisecond);

void BM_Leaderboard(benchmark::State& state) {
    const ClubDatabase club = clubDatabase(10'000, 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeLeaderboard(club.players, club.history));
    }
}
BENCHMARK(BM_Leaderboard)->Name("Leaderboard/10000_players_50000_records")->Unit(benchmark::kMillisecond);

// The whole path the operator waits for: the store's operation, its write into the kept state, and the shown
// page brought up to date.
void BM_RosterOperationWithPage(benchmark::State& state) {
    QTemporaryDir data;
    AppServices::Options options;
    options.storageFile = data.filePath(QStringLiteral("local-storage.json"));
    AppServices services(options);
    PlayersStore& players = *services.context().players;
    for (int i = 0; i < 1'000; ++i) {
        const QString id = players.addPlayer(kFirstNames[i % kFirstNames.size()] + QStringLiteral(" %1").arg(i + 1));
        if (i % 7 == 0) {
            players.addRebuy(id);
        }
    }
    PlayersPage page(services.context());
    page.resize(1280, 800);
    page.show();
    QApplication::processEvents();

    const QString someone = players.state().players[500].id;
    bool out = false;
    for (auto _ : state) {
        // Eliminate and restore in turn: the row moves between the two parts of the list each time.
        if (out) {
            players.restorePlayer(someone);
        } else {
            players.eliminatePlayer(someone);
        }
        out = !out;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RosterOperationWithPage)->Name("RosterOperationWithPage/1000_players")->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksIn<QApplication>(argc, argv);
}
