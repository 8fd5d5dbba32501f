// Start-up cost of the kept stores, and the cost of the writes they make while the program runs.
//
// The storage file is built by the real stores from a realistic evening: a tournament with a 30-entry
// structure and 10 saved templates, 60 players with rebuys, add-ons and payments, changed settings and a
// clock part-way through a level. A store added to the kept set gets a line in bindAllKeptStores().

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "bench/BenchmarkMain.h"
#include "src/host/LocalStorage.h"
#include "ui/clock/TimerStore.h"
#include "ui/core/Clock.h"
#include "ui/core/KeptStores.h"
#include "ui/core/SettingsStore.h"
#include "ui/core/TournamentStore.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/players/PlayersStore.h"

namespace {

struct KeptStores {
    explicit KeptStores(const Clock& clock) : tournament(clock), timer(clock), players(clock) {}
    LanguageStore language;
    SettingsStore settings;
    TournamentStore tournament;
    TimerStore timer;
    PlayersStore players;
};

void bindAllKeptStores(KeptStores& stores, LocalStorage& storage) {
    bindLanguageStore(stores.language, storage);
    bindSettingsStore(stores.settings, storage);
    bindTournamentStore(stores.tournament, storage);
    bindTimerStore(stores.timer, storage);
    bindPlayersStore(stores.players, storage);
}

Levels structureOf(int entries, int seed) {
    Levels levels;
    double bigBlind = 100 + seed * 10;
    for (int i = 0; i < entries; ++i) {
        Level level;
        level.id = QStringLiteral("lvl-%1-%2").arg(seed).arg(i);
        if (i % 6 == 5) {
            level.type = LevelType::Break;
            level.duration = 600;
        } else {
            level.smallBlind = bigBlind / 2;
            level.bigBlind = bigBlind;
            level.ante = i >= 10 ? bigBlind : 0;
            level.duration = 1200;
            bigBlind = bigBlind * 1.3;
        }
        levels.push_back(level);
    }
    return levels;
}

// Plays an evening through the real stores so that the storage holds what they really write.
void fillEvening(KeptStores& stores, const Clock& clock) {
    stores.language.setLang(QStringLiteral("en"));
    stores.settings.setAccentColor(QStringLiteral("blue"));
    stores.settings.setCurrency(QStringLiteral("₴"));
    stores.settings.setSoundPreset(QStringLiteral("bell"));
    stores.settings.setSpeechVolume(0.6);

    stores.tournament.setLevels(structureOf(30, 0));
    for (int t = 1; t <= 10; ++t) {
        StructureTemplate saved;
        saved.id = QStringLiteral("template-%1").arg(t);
        saved.name = QStringLiteral("Пятничный турбо №%1").arg(t);
        saved.levels = structureOf(30, t);
        saved.config = stores.tournament.state().config;
        saved.payoutStructure = stores.tournament.state().payoutStructure;
        TournamentState next = stores.tournament.state();
        next.customTemplates.push_back(saved);
        stores.tournament.replaceState(next);
    }

    for (int p = 0; p < 60; ++p) {
        const QString id = stores.players.addPlayer(QStringLiteral("Игрок %1").arg(p + 1));
        if (p % 3 == 0) {
            stores.players.addRebuy(id);
        }
        if (p % 4 == 0) {
            stores.players.addAddon(id);
        }
        stores.players.markPaid(id, 400, p % 2 ? PaymentMethod::Cash : PaymentMethod::Card);
        stores.players.setComment(id, QStringLiteral("стол %1").arg(p % 8 + 1));
    }
    for (int p = 0; p < 20; ++p) {
        stores.players.eliminatePlayer(stores.players.state().players.at(p).id);
    }

    stores.timer.startTimer(1'200'000);
    stores.timer.skipToLevel(7, 1'200'000);
    stores.timer.tick(clock.nowMs() + 400'000);
    stores.timer.pauseTimer();
}

// The storage file of the evening, made once.
const QString& eveningFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("local-storage.json"));
        SystemClock clock;
        LocalStorage storage(file);
        KeptStores stores(clock);
        bindAllKeptStores(stores, storage);
        fillEvening(stores, clock);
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
    qint64 now = clock.nowMs();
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
