// Memory of the application with the clock running and the projector open fullscreen on a full-HD wall:
// proportional set size (PSS, shared pages split between the processes that map them) from
// /proc/self/smaps_rollup after ten seconds of snapshots (goal: under 95 MB).
//
//   projector_memory_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include "bench/BenchmarkMain.h"
#include "bench/ProjectorOnWall.h"

namespace {
double proportionalSetMegabytes() {
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // A /proc file reports no size: read it whole instead of asking where it ends.
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:")) {
            return line.mid(4).simplified().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

void ProjectorOpenPss(benchmark::State& state) {
    for (auto _ : state) {
        ProjectorOnWall wall;
        QEventLoop loop;
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["pss_megabytes"] = proportionalSetMegabytes();
    }
}
BENCHMARK(ProjectorOpenPss)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
    useConsoleAndWallMonitors();
    return runBenchmarksIn<QApplication>(argc, argv);
}
