// Saving and loading a 10 MiB record file (the largest a save accepts) through the command dispatcher:
// asynchronously on the I/O worker as the user interface does, and synchronously as the command line does.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include "bench/BenchmarkMain.h"
#include "src/host/CommandDispatcher.h"
#include "src/host/DataFilesService.h"
#include "src/host/IoWorker.h"

namespace {
const std::string& tenMiBRecord() {
    static const std::string text = [] {
        std::string s = "{\"sessions\":[";
        while (s.size() < 10'485'760 - 64) {
            s += "{\"id\":\"8c1b\",\"name\":\"Пятничный турнир\",\"buyIn\":100},";
        }
        s.back() = ']';
        s += '}';
        return s;
    }();
    return text;
}

struct Fixture {
    QTemporaryDir dir;
    IoWorker worker;
    CommandDispatcher dispatcher{&worker};
    Fixture() {
        qputenv("BLINDCLOCK_DATA_DIR", dir.path().toUtf8());
        registerDataFileCommands(dispatcher);
    }
    // As the user interface calls: invoke, then let the event loop run until the answer arrives. Like a
    // store, the callback reads the answer in place instead of copying it.
    QString invokeAndWait(const QString& name, const Json& args) {
        std::optional<QString> error;
        QEventLoop loop;
        dispatcher.invoke(name, args, [&](const Result<Json>& r) {
            error = r ? QString() : r.error();
            loop.quit();
        });
        if (!error) {
            loop.exec();
        }
        return *error;
    }
};

void checkOk(benchmark::State& state, const QString& error) {
    if (!error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
    }
}

void checkOk(benchmark::State& state, const Result<Json>& r) {
    checkOk(state, r ? QString() : r.error());
}

void BM_SaveRecordFileAsync(benchmark::State& state) {
    Fixture f;
    const Json args = {{"data", tenMiBRecord()}};
    for (auto _ : state) {
        checkOk(state, f.invokeAndWait("save_game_history", args));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(tenMiBRecord().size()));
}

void BM_LoadRecordFileAsync(benchmark::State& state) {
    Fixture f;
    checkOk(state, f.dispatcher.invokeNow("save_game_history", {{"data", tenMiBRecord()}}));
    for (auto _ : state) {
        checkOk(state, f.invokeAndWait("load_game_history", Json::object()));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(tenMiBRecord().size()));
}

void BM_SaveRecordFileNow(benchmark::State& state) {
    Fixture f;
    const Json args = {{"data", tenMiBRecord()}};
    for (auto _ : state) {
        checkOk(state, f.dispatcher.invokeNow("save_game_history", args));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(tenMiBRecord().size()));
}

void BM_LoadRecordFileNow(benchmark::State& state) {
    Fixture f;
    checkOk(state, f.dispatcher.invokeNow("save_game_history", {{"data", tenMiBRecord()}}));
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.dispatcher.invokeNow("load_game_history", Json::object()));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(tenMiBRecord().size()));
}

// How long the calling (user-interface) thread is held by one asynchronous 10 MiB save: only the hand-over.
void BM_SaveRecordFileAsyncCallerTime(benchmark::State& state) {
    Fixture f;
    const Json args = {{"data", tenMiBRecord()}};
    for (auto _ : state) {
        bool done = false;
        f.dispatcher.invoke("save_game_history", args, [&done](const Result<Json>&) { done = true; });
        state.PauseTiming();
        f.worker.drain();
        while (!done) {
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();
    }
}

BENCHMARK(BM_SaveRecordFileAsync)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadRecordFileAsync)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveRecordFileNow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadRecordFileNow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveRecordFileAsyncCallerTime)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
    // The answers of asynchronous calls arrive through the application's event loop.
    return runBenchmarksIn<QCoreApplication>(argc, argv);
}
