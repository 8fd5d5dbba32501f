// Cost of the ICM calculation, redone on every key typed into the dialog: the exact model at its largest
// (8 players, 9 paid places: every finishing order) and the approximation for a big field (200 players).
// Goal: 8 players under 2 ms.
//
//   icm_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <vector>

#include "bench/BenchmarkMain.h"
#include "ui/prizes/Icm.h"

namespace {
// Uneven stacks, as at a final table: no two alike, so no branch of the model is cheaper than another.
std::vector<double> stacks(int count) {
    std::vector<double> result;
    for (int i = 0; i < count; ++i) {
        result.push_back(15'000 + 7'919.0 * ((i * 37) % count));
    }
    return result;
}

const std::vector<double> kNinePlaces{3300, 2000, 1400, 1000, 800, 600, 500, 400, 300};

void BM_ExactEightPlayers(benchmark::State& state) {
    const std::vector<double> chips = stacks(8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeIcm(chips, kNinePlaces));
    }
}
BENCHMARK(BM_ExactEightPlayers)->Name("Icm/8_players_9_places")->Unit(benchmark::kMillisecond);

void BM_ApproximateTwoHundredPlayers(benchmark::State& state) {
    const std::vector<double> chips = stacks(200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeIcm(chips, kNinePlaces));
    }
}
BENCHMARK(BM_ApproximateTwoHundredPlayers)->Name("Icm/200_players")->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksIn<QCoreApplication>(argc, argv);
}
