// Building one tournament snapshot from the stores' values, as the projector synchronisation does ten times
// a second: 40 entries, 200 players with rebuys and typed purchases, 8 final payouts (goal: under 50 µs). The
// other figures add turning it into JSON and into its text, as the snapshot query answers.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/BenchmarkMain.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/projector/SnapshotBuilding.h"

namespace {
// A fixed moment instead of the real clock: the timer's start is derived from it and the builder
// receives it as the current time, so repeated runs measure the same snapshot.
constexpr qint64 kNow = 1'700'000'000'000;

// Each benchmark constructs this before its loop and keeps it const, so filling it is not timed
// and each iteration reads the same values.
struct EveningInputs {
    EveningInputs() {
        tournament = TournamentState::defaults();
        // Whatever levels the defaults bring are dropped, which leaves exactly the 40 added below.
        tournament.levels.clear();
        for (int i = 0; i < 40; ++i) {
            Level level;
            level.id = QStringLiteral("level-%1").arg(i);
            // Indices 5, 11, 17, 23, 29 and 35 become breaks, so five blind levels come before
            // each break.
            level.type = i % 6 == 5 ? LevelType::Break : LevelType::Blind;
            level.smallBlind = 100 * (i + 1);
            level.bigBlind = 200 * (i + 1);
            // The first four levels have no ante; index 4 is the first with one, 25 * 5 = 125
            // beside blinds of 500 and 1000.
            level.ante = i > 3 ? 25 * (i + 1) : 0;
            level.duration = level.type == LevelType::Break ? 600 : 1200;
            tournament.levels.push_back(level);
        }
        tournament.config.rebuyTypes = {
            RebuyType{QStringLiteral("r"), QStringLiteral("Rebuy"), 1000, 20000, false},
            RebuyType{QStringLiteral("a"), QStringLiteral("Add-on"), 800, 30000, true}};
        tournament.config.guarantee = 100000;
        for (int place = 1; place <= 8; ++place) {
            // The floating-point dividend keeps fractions: place 3 gets 3333.33 where integer
            // division would give 3333.
            tournament.payoutFinalization.finalPayouts.push_back(FinalPayout{place, 10000.0 / place});
        }
        tournament.payoutFinalization.isFinalized = true;
        for (int i = 0; i < 200; ++i) {
            Player player;
            player.id = QStringLiteral("player-%1").arg(i);
            player.name = QStringLiteral("Player %1").arg(i);
            // Different divisors mix the cases across the roster. Player 20, for example, has two
            // rebuys, no add-on, bonus chips and a typed purchase, and is eliminated. In all, 50
            // of the 200 are eliminated and 40 hold a typed purchase.
            player.rebuys = i % 3;
            player.addons = i % 2;
            player.bonusChips = i % 10 == 0 ? 5000 : 0;
            player.isEliminated = i % 4 == 0;
            if (i % 5 == 0) {
                player.rebuyEntries = {RebuyEntry{QStringLiteral("rebuy_r"), 1000, 20000}};
            }
            players.push_back(player);
        }
        timer.isRunning = true;
        timer.currentLevelIndex = 17;
        timer.timeRemainingMs = 900'000;
        // Set back from kNow, so the gap is 123,456 ms in each run.
        timer.startedAt = kNow - 123'456;
    }

    TournamentState tournament;
    Players players;
    TimerState timer;
};

// The building alone, to tell the two costs apart.
void BuildTournamentSnapshot(benchmark::State& state) {
    const EveningInputs inputs;
    for (auto _ : state) {
        ProjectorSnapshot snapshot = buildTournamentSnapshot(inputs.timer, inputs.tournament, inputs.players,
                                                             QStringLiteral("green"), kNow);
        // Keeps the compiler from discarding a result nobody reads. The snapshot's destruction
        // also falls inside the timed iteration.
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BuildTournamentSnapshot)->Unit(benchmark::kMicrosecond);

// Subtract BuildTournamentSnapshot's figure from this one to get the cost of toJson().
void BuildAndSerialiseTournamentSnapshot(benchmark::State& state) {
    const EveningInputs inputs;
    for (auto _ : state) {
        Json json = buildTournamentSnapshot(inputs.timer, inputs.tournament, inputs.players,
                                            QStringLiteral("green"), kNow)
                        .toJson();
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BuildAndSerialiseTournamentSnapshot)->Unit(benchmark::kMicrosecond);

void BuildSerialiseAndWriteTournamentSnapshotText(benchmark::State& state) {
    const EveningInputs inputs;
    for (auto _ : state) {
        // The temporary snapshot and JSON are destroyed at the end of this statement, so freeing
        // them is timed as well.
        std::string text = toJsonText(buildTournamentSnapshot(inputs.timer, inputs.tournament, inputs.players,
                                                              QStringLiteral("green"), kNow)
                                          .toJson());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BuildSerialiseAndWriteTournamentSnapshotText)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksIn<QCoreApplication>(argc, argv);
}
