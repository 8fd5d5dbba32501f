#!/usr/bin/env bash
# Builds everything and runs every test headless, twice: the normal build, then a second tree built with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, where any report fails its test.
# CTest's summary closes the output of each run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen

"$root/scripts/build.sh"
(cd "${BLINDCLOCK_BUILD_DIR:-$root/build}" && ctest --output-on-failure -j2)

# The sanitizer tree skips the benchmarks and tools; -O1 keeps the suite quick under the checks. The options
# are exported before the build because test discovery runs the test programs while building.
sanitizer_dir="${BLINDCLOCK_SANITIZER_BUILD_DIR:-$root/build-sanitizers}"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S "$root" -B "$sanitizer_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DBLINDCLOCK_SANITIZE=ON -DBLINDCLOCK_BENCHMARKS=OFF -DBLINDCLOCK_TOOLS=OFF >/dev/null
cmake --build "$sanitizer_dir" -j2
(cd "$sanitizer_dir" && ctest --output-on-failure -j2)
