// CPU the running application uses while the tournament clock runs on its screen, outside the last minute,
// as a share of one core. The whole main window is built and shown (offscreen), the clock started, and the
// event loop left to run for the measured time; the figure is process CPU time / wall time.
//
//   clock_cpu_bench [--benchmark_min_time=...]   (BLINDCLOCK_CPU_SECONDS sets the run length, default 30)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "bench/BenchmarkMain.h"
#include "bench/ProcessCpu.h"
#include "bench/RunningClockWindow.h"

namespace {
void RunningClockCpuShare(benchmark::State& state) {
    const int seconds = qEnvironmentVariableIsSet("BLINDCLOCK_CPU_SECONDS")
                            ? qEnvironmentVariableIntValue("BLINDCLOCK_CPU_SECONDS")
                            : 30;
    for (auto _ : state) {
        RunningClockWindow running(RunningClockWindow::Services::StoresOnly);
        const double cpuBefore = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        // A real event loop: it sleeps between events as the application does.
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double share =
            (processCpuSeconds() - cpuBefore) / (static_cast<double>(wall.elapsed()) / 1000.0);
        state.counters["cpu_share_of_one_core_percent"] = share * 100.0;
    }
}
BENCHMARK(RunningClockCpuShare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksIn<QApplication>(argc, argv);
}
