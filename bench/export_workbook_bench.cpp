// Exporting the workbook of a big evening: 200 players with rebuys, bounties, extra sales and comments, and
// four staff shifts, written to a file on the user interface's thread as the session view's button does.
// Reported: laying the sheets out, rendering them to .xlsx bytes, and the whole export to disk.
// Goal: the whole export under 50 ms.
//
//   export_workbook_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench/BenchmarkMain.h"
#include "ui/game/records/Settings.h"
#include "ui/i18n/TextLookup.h"
#include "ui/workbook/SessionWorkbook.h"

namespace {

// One synthetic session, built by bigEvening() purely from loop indices so that every run gets the
// same data, feeds three benchmarks. They time sessionWorkbook() alone, renderXlsx() alone, and
// exportSessionWorkbook() with renderXlsx() passed in as its renderer. Each prepares its input
// before its timing loop, so building the session is never part of a figure.
constexpr int kPlayers = 200;

Session bigEvening() {
    Session session;
    session.id = QStringLiteral("big");
    session.date = QStringLiteral("2026-12-11");
    session.totalDurationMs = 6.5 * 3'600'000;
    session.config.name = QStringLiteral("Большой пятничный турнир #12");
    session.config.currency = QStringLiteral("₴");
    session.config.buyIn = 500;
    session.config.bountyEnabled = true;
    const char* categories[] = {"drinks", "food", "hookah"};
    for (int i = 0; i < kPlayers; ++i) {
        SessionPlayer entry;
        entry.player.id = QStringLiteral("p%1").arg(i);
        entry.player.name = QStringLiteral("Игрок номер %1").arg(i);
        // The different moduli mix the cases: the combination of rebuys, add-ons, bounties and
        // comments repeats only every 60 players.
        entry.player.rebuys = i % 3;
        entry.player.addons = i % 2;
        entry.player.bountyWins = i % 4;
        // Places run backwards, from 200 for the first player to 1 for the last, so the winners
        // are at the end of the list.
        entry.player.finishPosition = kPlayers - i;
        entry.player.paymentMethod = static_cast<PaymentMethod>(i % 3);
        // Zero to three sales each, priced 50, 75 and 100, which makes 300 across the 200 players.
        for (int sale = 0; sale < i % 4; ++sale) {
            entry.player.extras.push_back(
                {QString::fromLatin1(categories[sale % 3]), 50.0 + sale * 25, Json::object()});
        }
        if (i % 5 == 0) {
            entry.player.comment = QStringLiteral("Доплатит на следующей неделе, карта не прошла");
        }
        // Player 199 has one rebuy and one add-on, so owes 500 + 400 + 300 = 1200.
        entry.totalOwed = 500 + entry.player.rebuys * 400 + entry.player.addons * 300;
        // Only the last 20 win: player 180 gets 3000 and player 199 gets 4900. With three bounties
        // at 100, the latter nets 4900 + 300 - 1200 = 4000.
        entry.totalWon = i >= kPlayers - 20 ? 5000 - (kPlayers - i) * 100 : 0;
        entry.bountyEarnings = entry.player.bountyWins * 100;
        entry.netBalance = entry.totalWon + entry.bountyEarnings - entry.totalOwed;
        session.summary.grossPool += entry.totalOwed;
        session.players.push_back(entry);
    }
    session.summary.totalPlayers = kPlayers;
    // Must follow the player loop, which accumulates the gross pool: 209,600 here, so the fee is
    // 20,960 and the net pool 188,640.
    session.summary.clubFee = session.summary.grossPool * 0.1;
    session.summary.netPool = session.summary.grossPool - session.summary.clubFee;
    session.summary.mainPool = session.summary.netPool;
    for (int i = 0; i < 4; ++i) {
        StaffRecord record;
        record.name = QStringLiteral("Сотрудник %1").arg(i);
        record.role = static_cast<StaffRole>(i % 3);
        // Shifts start ten minutes apart, in milliseconds, and each lasts six hours, matching the
        // hours field below.
        record.startedAt = 1'765'400'000'000 + i * 600'000;
        record.endedAt = record.startedAt + 6 * 3'600'000;
        record.hours = 6;
        record.earnings = 900;
        session.staffRecords.push_back(record);
    }
    return session;
}

const QString kClubName = QStringLiteral("Ace Poker Club");

void BM_LayOutSheets(benchmark::State& state) {
    const Session session = bigEvening();
    for (auto _ : state) {
        benchmark::DoNotOptimize(sessionWorkbook(session, TextLookup(), kClubName));
    }
}
BENCHMARK(BM_LayOutSheets)->Name("ExportWorkbook/lay_out_200_players")->Unit(benchmark::kMillisecond);

void BM_RenderXlsx(benchmark::State& state) {
    // Laid out once, outside the loop, so only rendering is timed.
    const XlsxWorkbook workbook = sessionWorkbook(bigEvening(), TextLookup(), kClubName);
    for (auto _ : state) {
        const Result<QByteArray> bytes = renderXlsx(workbook);
        if (!bytes) {
            state.SkipWithError(bytes.error().toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(bytes.value().size());
    }
}
BENCHMARK(BM_RenderXlsx)
    ->Name("ExportWorkbook/render_200_players")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ExportToFile(benchmark::State& state) {
    const Session session = bigEvening();
    // Outlives the loop, so each iteration after the first exports to a path that already exists;
    // the folder is deleted when the benchmark function returns.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("evening.xlsx"));
    SettingsState settings;
    settings.clubName = kClubName;
    for (auto _ : state) {
        const Result<bool> written =
            exportSessionWorkbook(session, settings, TextLookup(), path, &renderXlsx);
        if (!written) {
            state.SkipWithError(written.error().toStdString().c_str());
            return;
        }
    }
}
// Wall time, unlike CPU time, includes any waiting on the disk.
BENCHMARK(BM_ExportToFile)
    ->Name("ExportWorkbook/export_200_players")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksIn<QCoreApplication>(argc, argv);
}
