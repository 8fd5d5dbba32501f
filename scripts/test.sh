#!/usr/bin/env bash
# Builds everything and runs every test headless, twice: the normal build, then a second tree built with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, where any report fails the test.
# At the end it prints how long each phase took and one line counting the test cases of both runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen

phases=()
started=$SECONDS
# phase NAME COMMAND...: runs the command and keeps its time for the summary.
phase() {
    local name=$1 begin=$SECONDS
    shift
    "$@"
    phases+=("$(printf '%-22s %5d s' "$name" $((SECONDS - begin)))")
}
# Runs CTest in a tree, keeping its summary line ("100% tests passed, 0 tests failed out of 750").
passed=0
failed=0
run_tests() {
    local log
    log=$(mktemp)
    local status=0
    (cd "$1" && ctest --output-on-failure -j2) | tee "$log" || status=$?
    local summary
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1 || true)
    rm -f "$log"
    if [[ $summary =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
        failed=$((failed + BASH_REMATCH[1]))
        passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
    fi
    return "$status"
}

build_dir="${BLINDCLOCK_BUILD_DIR:-$root/build}"
phase "install packages" "$root/scripts/install-deps.sh"
phase "build" "$root/scripts/build.sh"
phase "tests" run_tests "$build_dir"

# The sanitizer tree skips the benchmarks and tools; -O1 keeps the suite quick under the checks. The options
# are exported before the build because test discovery runs the test programs while building.
sanitizer_dir="${BLINDCLOCK_SANITIZER_BUILD_DIR:-$root/build-sanitizers}"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
configure_sanitizers() {
    cmake -S "$root" -B "$sanitizer_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
        -DBLINDCLOCK_SANITIZE=ON -DBLINDCLOCK_BENCHMARKS=OFF -DBLINDCLOCK_TOOLS=OFF >/dev/null
    cmake --build "$sanitizer_dir" -j2
}
phase "sanitizer build" configure_sanitizers
phase "sanitizer tests" run_tests "$sanitizer_dir"

echo
echo "Time of each phase:"
printf '  %s\n' "${phases[@]}"
printf '  %-22s %5d s\n' "all" $((SECONDS - started))
echo
echo "$passed passed, $failed failed"
