#pragma once

#include <sys/resource.h>

// CPU time the whole process has used so far, user and system, in seconds: the CPU benchmarks divide its
// growth by the wall time they ran.
inline double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
