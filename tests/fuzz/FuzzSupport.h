#pragma once

// What every fuzz target sets up once around the reader it calls.

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The application object the stores expect, and a silent diagnostic log: the readers log every refused
// input, and a line per run would slow the fuzzer down and bury its own report.
inline int startQuietApplication() {
    static int argc = 1;
    static char name[] = "blindclock-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* const application = new QCoreApplication(argc, argv);  // lives until exit
    (void)application;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace fuzz

// The two entry points libFuzzer calls, for a reader of outside_text (see OutsideTextReaders.h).
#define BLINDCLOCK_FUZZ_READER(reader)                                                  \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                \
        return fuzz::startQuietApplication();                                           \
    }                                                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        (void)outside_text::reader(fuzz::bytesOf(data, size));                          \
        return 0;                                                                       \
    }
