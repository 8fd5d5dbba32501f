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
#include <QTimer>

#include "bench/BenchmarkMain.h"
#include "bench/ClockFramePace.h"
#include "bench/RunningClockWindow.h"
#include "src/host/EventBus.h"
#include "ui/clock/ClockEvents.h"
#include "ui/core/AppContext.h"
#include "ui/game/TimerStore.h"

namespace {

void ClockFramesWhileSounding(benchmark::State& state) {
    const int seconds = qEnvironmentVariableIsSet("BLINDCLOCK_SOUND_SECONDS")
                            ? qEnvironmentVariableIntValue("BLINDCLOCK_SOUND_SECONDS")
                            : 5;
    for (auto _ : state) {
        RunningClockWindow running(RunningClockWindow::Services::Started);
        const AppContext& context = running.context();

        reportFramePace(state, "quiet", measureFrames(*context.timer, seconds * 1000, {}));
        reportFramePace(state, "sounding", measureFrames(*context.timer, seconds * 1000, [&] {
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
