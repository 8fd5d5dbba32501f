// Start-up cost of the kept stores, and the cost of the writes they make while the program runs.
//
// The storage file is built by the real stores from a realistic evening (bench/KeptEvening.h).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "bench/BenchmarkMain.h"
#include "bench/KeptEvening.h"
#include "src/app/KeptStores.h"
#include "src/base/Clock.h"
#include "src/host/LocalStorage.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/LanguageStore.h"

namespace {

using kept_evening::bindAllKeptStores;
using kept_evening::KeptStores;

// The storage file of the evening, made once.
const QString& eveningFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("local-storage.json"));
        kept_evening::writeEvening(file);
        return file;
    }();
    return path;
}

// Start-up: read and parse the file, then restore and repair every kept store.
void BM_RestoreAllKeptStores(benchmark::State& state) {
    const QString& file = eveningFile();
    SystemClock clock;
    for (auto _ : state) {
        LocalStorage storage(file);
        KeptStores stores(clock);
        bindAllKeptStores(stores, storage);
        benchmark::DoNotOptimize(stores.players.state().players.size());
    }
    state.counters["fileBytes"] = static_cast<double>(QFileInfo(file).size());
}
BENCHMARK(BM_RestoreAllKeptStores)->Unit(benchmark::kMillisecond);

// A change of any tournament field rewrites the whole record, templates included, in memory.
void BM_TournamentChangeWritesRecord(benchmark::State& state) {
    SystemClock clock;
    LocalStorage source(eveningFile());
    LocalStorage storage{QString()};
    storage.setItem(kTournamentStorageKey, source.getItem(kTournamentStorageKey).value_or(QString()));
    TournamentStore tournament(clock);
    bindTournamentStore(tournament, storage);
    bool bounty = false;
    for (auto _ : state) {
        bounty = !bounty;
        TournamentConfigPatch patch;
        patch.bountyEnabled = bounty;
        tournament.updateConfig(patch);
    }
    state.counters["recordBytes"] = storage.getItem(kTournamentStorageKey).value_or(QString()).size();
}
BENCHMARK(BM_TournamentChangeWritesRecord)->Unit(benchmark::kMicrosecond);

// While the clock runs its record is written every frame.
void BM_TimerTickWritesRecord(benchmark::State& state) {
    SystemClock clock;
    LocalStorage storage{QString()};
    TimerStore timer(clock);
    bindTimerStore(timer, storage);
    timer.startTimer(1'200'000);
    qint64 now = clock.steadyMs();
    for (auto _ : state) {
        now += 16;
        timer.tick(now);
    }
}
BENCHMARK(BM_TimerTickWritesRecord)->Unit(benchmark::kMicrosecond);

// What the storage does twice a second while anything changes: serialise everything and replace the file.
void BM_FlushWholeStorageFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("local-storage.json"));
    QFile::copy(eveningFile(), file);
    LocalStorage storage(file);
    int i = 0;
    for (auto _ : state) {
        storage.setItem(QStringLiteral("bench"), QString::number(++i));
        storage.flushNow();
    }
}
BENCHMARK(BM_FlushWholeStorageFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The storage's flush timer needs an event dispatcher.
    return runBenchmarksIn<QCoreApplication>(argc, argv);
}
