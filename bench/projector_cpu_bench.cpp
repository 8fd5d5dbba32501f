// CPU the application uses with the tournament clock running on its screen and the projector open fullscreen
// on a full-HD wall, fed ten snapshots a second, as a share of one core (goal: under 6 %). The figure is
// process CPU time / wall time over a real event loop.
//
//   projector_cpu_bench   (BLINDCLOCK_CPU_SECONDS sets the run length, default 30; BLINDCLOCK_WALL_SIZE the
//                          wall, "3840x2160", default full HD)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "bench/BenchmarkMain.h"
#include "bench/ProcessCpu.h"
#include "bench/ProjectorOnWall.h"

namespace {
void ClockAndProjectorCpuShare(benchmark::State& state) {
    const int seconds = qEnvironmentVariableIsSet("BLINDCLOCK_CPU_SECONDS")
                            ? qEnvironmentVariableIntValue("BLINDCLOCK_CPU_SECONDS")
                            : 30;
    for (auto _ : state) {
        ProjectorOnWall wall;
        const double cpuBefore = processCpuSeconds();
        QElapsedTimer elapsed;
        elapsed.start();
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["cpu_share_of_one_core_percent"] =
            (processCpuSeconds() - cpuBefore) / (static_cast<double>(elapsed.elapsed()) / 1000.0) * 100.0;
    }
}
BENCHMARK(ClockAndProjectorCpuShare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
    useConsoleAndWallMonitors();
    return runBenchmarksIn<QApplication>(argc, argv);
}
