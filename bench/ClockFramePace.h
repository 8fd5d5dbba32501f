#pragma once

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ui/game/TimerStore.h"

// How evenly the running clock draws: the gaps between its frames over a stretch of real event loop.
struct FramePace {
    double meanMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    int framesOver50Ms = 0;
};

// Gaps between successive changes of the timer store, i.e. the clock's frames, over `milliseconds`;
// `atStart` runs once the first frame is being watched.
inline FramePace measureFrames(TimerStore& timer, int milliseconds,
                               const std::function<void()>& atStart = {}) {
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

// The four figures as counters named "<prefix>_mean_ms" and so on.
inline void reportFramePace(benchmark::State& state, const std::string& prefix, const FramePace& pace) {
    state.counters[prefix + "_mean_ms"] = pace.meanMs;
    state.counters[prefix + "_p99_ms"] = pace.p99Ms;
    state.counters[prefix + "_max_ms"] = pace.maxMs;
    state.counters[prefix + "_frames_over_50ms"] = pace.framesOver50Ms;
}
