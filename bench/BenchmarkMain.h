#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <type_traits>

// Runs the registered benchmarks inside a Qt application: QCoreApplication for those that need only an event
// loop, QApplication (offscreen unless a platform is chosen) for those that build widgets.
template <typename Application>
int runBenchmarksIn(int& argc, char** argv) {
    if constexpr (std::is_same_v<Application, QApplication>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
