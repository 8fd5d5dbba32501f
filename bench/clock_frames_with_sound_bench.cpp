// Frame pace of the running tournament clock while a sound cue and a spoken announcement play.
// The whole main window is built and shown, the clock started, and the gaps between the clock's frames are
// recorded: first with nothing sounding, then while a level-change cue and its announcement (synthesised on
// the speech worker) and a 30-second warning play through the real audio output. Run it against a sound
// server (e.g. a PulseAudio daemon with its null sink) to include the device path; without a device the
// audio output logs once and the figures show the synthesis alone.
//
//   clock_frames_with_sound_bench   (BLINDCLOCK_SOUND_SECONDS sets each phase's length, default 5)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "bench/BenchmarkMain.h"
#include "bench/RunningClockWindow.h"
#include "src/host/EventBus.h"
#include "ui/clock/ClockEvents.h"
#include "ui/clock/TimerStore.h"
#include "ui/core/AppContext.h"

namespace {

struct FramePace {
    double meanMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    int framesOver50Ms = 0;
};

// Gaps between successive changes of the timer store, i.e. the clock's frames, over `milliseconds`.
FramePace measureFrames(TimerStore& timer, int milliseconds, const std::function<void()>& atStart) {
    std::vector<double> gaps;
    QElapsedTimer sinceLast;
    sinceLast.start();
    const auto connection = QObject::connect(&timer, &TimerStore::changed, [&] {
        gaps.push_back(static_cast<double>(sinceLast.nsecsElapsed()) / 1e6);
        sinceLast.restart();
    });
    if (atStart) {
        atStart();
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);

    FramePace pace;
    if (gaps.size() < 2) {
        return pace;
    }
    gaps.erase(gaps.begin());  // the first gap starts before the measurement
    std::sort(gaps.begin(), gaps.end());
    double sum = 0;
    for (double gap : gaps) {
        sum += gap;
        pace.framesOver50Ms += gap > 50.0 ? 1 : 0;
    }
    pace.meanMs = sum / static_cast<double>(gaps.size());
    pace.p99Ms =
        gaps[std::min(gaps.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(gaps.size())))];
    pace.maxMs = gaps.back();
    return pace;
}

void report(benchmark::State& state, const char* prefix, const FramePace& pace) {
    const std::string name(prefix);
    state.counters[name + "_mean_ms"] = pace.meanMs;
    state.counters[name + "_p99_ms"] = pace.p99Ms;
    state.counters[name + "_max_ms"] = pace.maxMs;
    state.counters[name + "_frames_over_50ms"] = pace.framesOver50Ms;
}

void ClockFramesWhileSounding(benchmark::State& state) {
    const int seconds = qEnvironmentVariableIsSet("BLINDCLOCK_SOUND_SECONDS")
                            ? qEnvironmentVariableIntValue("BLINDCLOCK_SOUND_SECONDS")
                            : 5;
    for (auto _ : state) {
        RunningClockWindow running(RunningClockWindow::Services::Started);
        const AppContext& context = running.context();

        report(state, "quiet", measureFrames(*context.timer, seconds * 1000, {}));
        report(state, "sounding", measureFrames(*context.timer, seconds * 1000, [&] {
                   LevelChangePayload change;
                   change.levelIndex = 1;
                   change.level.type = LevelType::Blind;
                   change.level.smallBlind = 400;
                   change.level.bigBlind = 800;
                   change.level.ante = 100;
                   change.level.duration = 900;
                   context.events->send(kLevelChangeEvent, change.toJson());
                   QTimer::singleShot(1500, [&] {
                       context.events->send(kTimerWarningEvent, TimerWarningPayload{30}.toJson());
                   });
               }));
    }
}
BENCHMARK(ClockFramesWhileSounding)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksIn<QApplication>(argc, argv);
}
