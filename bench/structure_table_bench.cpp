// Cost of the level table on a long structure: building it, and bringing it up to date after one edited
// cell or one moved row (the store's change plus the table's update, as the operator waits for it).
//
//   structure_table_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench/BenchmarkMain.h"
#include "src/app/windows/AppServices.h"
#include "src/base/Ids.h"
#include "ui/core/AppContext.h"
#include "ui/game/TournamentStore.h"
#include "ui/game/records/Level.h"
#include "ui/setup/views/StructureTable.h"

namespace {

Levels longStructure(int count) {
    Levels levels;
    double bigBlind = 50;
    for (int i = 0; i < count; ++i) {
        Level level;
        level.id = newId();
        if (i % 5 == 4) {
            level.type = LevelType::Break;
            level.duration = 600;
            level.label = QStringLiteral("Break");
        } else {
            level.type = LevelType::Blind;
            level.smallBlind = bigBlind / 2;
            level.bigBlind = bigBlind;
            level.ante = bigBlind / 4;
            level.duration = 900;
            bigBlind *= 1.25;
        }
        levels.push_back(level);
    }
    return levels;
}

// Services over a private storage file, the structure loaded, the table shown.
struct ShownTable {
    explicit ShownTable(int rows) {
        AppServices::Options options;
        options.storageFile = data.filePath(QStringLiteral("local-storage.json"));
        services = std::make_unique<AppServices>(options);
        services->context().tournament->setLevels(longStructure(rows));
    }
    void show() {
        table = std::make_unique<StructureTable>(services->context());
        table->resize(1040, 900);
        table->show();
        QApplication::processEvents();
    }
    TournamentStore& tournament() { return *services->context().tournament; }

    QTemporaryDir data;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<StructureTable> table;
};

void BuildTable(benchmark::State& state) {
    ShownTable fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fixture.show();
        state.PauseTiming();
        fixture.table.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildTable)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

void EditOneCell(benchmark::State& state) {
    ShownTable fixture(static_cast<int>(state.range(0)));
    fixture.show();
    const QString id = fixture.tournament().state().levels[2].id;
    double smallBlind = 100;
    for (auto _ : state) {
        LevelPatch patch;
        patch.smallBlind = ++smallBlind;
        fixture.tournament().updateLevel(id, patch);
        QApplication::processEvents();
    }
}
BENCHMARK(EditOneCell)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);

void MoveOneRow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    ShownTable fixture(rows);
    fixture.show();
    bool down = true;
    for (auto _ : state) {
        // Back and forth, so the list stays the same shape.
        fixture.tournament().moveLevel(down ? 1 : rows - 2, down ? rows - 2 : 1);
        down = !down;
        QApplication::processEvents();
    }
}
BENCHMARK(MoveOneRow)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksIn<QApplication>(argc, argv);
}
