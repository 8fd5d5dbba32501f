// What 64 phones on the live view cost the application: its CPU as a share of one core and the running
// clock's frame pace, with the live view on and nobody watching, then with 64 viewers on its channel (goal:
// the frame pace unchanged and under 2 % of a core added). The whole main window runs the clock with the live
// view's real server, switched on at a free port from 8470 up. The viewers are this binary again in a child
// process (their work is not the application's): 64 WebSockets on 127.0.0.1 that read and count every
// message, so the bench also reports what each viewer received and flags any that got less than about one
// message a second. The CPU share is process CPU time / wall time over a real event loop; the frame gaps are
// those of clock_frames_with_sound_bench. Between the two, the 64 connect all at once, as phones do when the
// live view comes back: the time until all have joined, and the CPU and frame pace of the 3 s from their
// start.
//
//   live_view_bench   (BLINDCLOCK_LIVE_SECONDS sets each phase's length, default 60)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bench/BenchmarkMain.h"
#include "bench/ClockFramePace.h"
#include "bench/LiveViewViewers.h"
#include "bench/ProcessCpu.h"
#include "bench/RunningClockWindow.h"
#include "src/host/LiveViewHttpServer.h"
#include "ui/game/SettingsStore.h"
#include "ui/projector/LiveViewService.h"

namespace {

constexpr int kViewers = 64;
constexpr quint16 kFirstPort = 8470;
constexpr int kJoinTimeoutMs = 30'000;
// How long the clock's frames are watched from the moment the viewers' process starts.
constexpr int kJoinWindowMs = 3000;
// Then whatever the joining set off is left to drain before measuring.
constexpr int kSettleMs = 1000;
// The service looks at the picture every 250 ms and sends it when a second has passed, so a viewer gets a
// message every 1 to 1.25 s at the least: fewer than this many a second means it was starved.
constexpr double kLeastMessagesPerSecond = 0.75;

std::unique_ptr<LiveViewServer> makeRealServer() {
    return std::make_unique<LiveViewHttpServer>();
}

struct PhaseFigures {
    double cpuSharePercent = 0;
    FramePace pace;
};

PhaseFigures measurePhase(TimerStore& timer, int milliseconds, const std::function<void()>& atStart = {}) {
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer elapsed;
    elapsed.start();
    PhaseFigures figures;
    figures.pace = measureFrames(timer, milliseconds, atStart);
    figures.cpuSharePercent =
        (processCpuSeconds() - cpuBefore) / (static_cast<double>(elapsed.elapsed()) / 1000.0) * 100.0;
    return figures;
}

// Runs the event loop until `done` or `timeoutMs`; whether `done` came.
bool runEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() >= timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void reportPhase(benchmark::State& state, const std::string& prefix, const PhaseFigures& figures) {
    state.counters[prefix + "_cpu_percent"] = figures.cpuSharePercent;
    reportFramePace(state, prefix + "_frame", figures.pace);
}

// Per-viewer rates from the crowd's counts; false when the counts are not what the crowd prints.
bool reportViewerCounts(benchmark::State& state, const Json& counts) {
    const Json& messages = counts.value("messages", Json::array());
    const Json& bytes = counts.value("bytes", Json::array());
    const double seconds = counts.value("seconds", 0.0);
    if (!messages.is_array() || messages.empty() || !bytes.is_array() || bytes.size() != messages.size() ||
        seconds <= 0) {
        return false;
    }
    double fewest = messages.front().get<double>() / seconds;
    double messageSum = 0;
    double byteSum = 0;
    int starved = 0;
    for (size_t index = 0; index < messages.size(); ++index) {
        const double rate = messages[index].get<double>() / seconds;
        fewest = std::min(fewest, rate);
        messageSum += rate;
        byteSum += bytes[index].get<double>() / seconds;
        starved += rate < kLeastMessagesPerSecond ? 1 : 0;
    }
    const auto viewers = static_cast<double>(messages.size());
    state.counters["messages_per_viewer_per_second_min"] = fewest;
    state.counters["messages_per_viewer_per_second_mean"] = messageSum / viewers;
    state.counters["kib_per_viewer_per_second"] = byteSum / viewers / 1024.0;
    state.counters["viewers_joined"] = counts.value("joined", 0);
    state.counters["viewers_dropped"] = counts.value("dropped", 0);
    state.counters["viewers_starved"] = starved;
    if (starved > 0) {
        std::fprintf(stderr, "live_view_bench: %d of %d viewers received fewer than %.2f messages a second\n",
                     starved, static_cast<int>(messages.size()), kLeastMessagesPerSecond);
    }
    return true;
}

void ClockWithLiveViewViewers(benchmark::State& state) {
    const int seconds = qEnvironmentVariableIsSet("BLINDCLOCK_LIVE_SECONDS")
                            ? qEnvironmentVariableIntValue("BLINDCLOCK_LIVE_SECONDS")
                            : 60;
    for (auto _ : state) {
        RunningClockWindow running(RunningClockWindow::Services::Started, &makeRealServer);
        const AppContext& context = running.context();
        LiveViewService& liveView = *context.liveView;

        const std::optional<quint16> port = LiveViewHttpServer().nextFreePort(kFirstPort);
        if (!port) {
            state.SkipWithError("no free port from 8470 up");
            break;
        }
        liveView.usePort(*port);
        liveView.switchOn();
        if (liveView.state().status != LiveViewService::Status::Listening) {
            state.SkipWithError(
                ("the live view is not listening: " + liveView.state().error.toStdString()).c_str());
            break;
        }
        const QString channelUrl = QStringLiteral("ws://127.0.0.1:%1%2")
                                       .arg(liveView.state().port)
                                       .arg(liveViewChannelPath(context.settings->state().liveViewKey));

        const PhaseFigures alone = measurePhase(*context.timer, seconds * 1000);

        // The 64 come at once; the clock's frames are watched while they join and for a while after.
        std::optional<ViewerCrowdProcess> crowd;
        QElapsedTimer joining;
        qint64 allJoinedAfterMs = -1;
        const auto joinWatch = QObject::connect(&liveView, &LiveViewService::changed, [&] {
            if (allJoinedAfterMs < 0 && liveView.state().viewers == kViewers) {
                allJoinedAfterMs = joining.elapsed();
            }
        });
        const PhaseFigures joiningFigures = measurePhase(*context.timer, kJoinWindowMs, [&] {
            joining.start();
            crowd.emplace(kViewers, channelUrl);
        });
        runEventsUntil([&] { return allJoinedAfterMs >= 0 || !crowd->running(); }, kJoinTimeoutMs);
        QObject::disconnect(joinWatch);
        if (allJoinedAfterMs < 0) {
            const std::string joined = std::to_string(liveView.state().viewers);
            state.SkipWithError(("only " + joined + " of the 64 viewers joined" +
                                 (crowd->running() ? "" : "; their process ended"))
                                    .c_str());
            break;
        }
        runEventsUntil([] { return false; }, kSettleMs);

        crowd->mark();
        const PhaseFigures watched = measurePhase(*context.timer, seconds * 1000);
        state.counters["viewers_at_end"] = liveView.state().viewers;
        const std::optional<Json> counts = crowd->stop();

        reportPhase(state, "no_viewers", alone);
        reportPhase(state, "joining", joiningFigures);
        state.counters["joining_ms"] = static_cast<double>(allJoinedAfterMs);
        reportPhase(state, "viewers", watched);
        state.counters["added_cpu_percent"] = watched.cpuSharePercent - alone.cpuSharePercent;
        if (!counts || !reportViewerCounts(state, *counts)) {
            state.SkipWithError("the viewers' process printed no counts");
            break;
        }
    }
}
BENCHMARK(ClockWithLiveViewViewers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The viewers' own process: no window, no benchmark.
    if (argc == 4 && std::strcmp(argv[1], kViewersArgument) == 0) {
        return runViewerCrowd(argc, argv);
    }
    return runBenchmarksIn<QApplication>(argc, argv);
}
