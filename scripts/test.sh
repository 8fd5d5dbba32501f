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
# Runs CTest in a tree and counts its test cases. Where every case is a CTest test, the counts are CTest's
# summary line ("100% tests passed, 0 tests failed out of 750"); where a CTest test runs a whole program, they
# are summed from the programs' reports, and a failed program that left no report counts as one failed case.
passed=0
failed=0
run_tests() {
    local log
    log=$(mktemp)
    local status=0
    rm -rf "$1/test-reports"
    (cd "$1" && ctest --output-on-failure -j2) | tee "$log" || status=$?
    if grep -q '^BLINDCLOCK_TEST_EACH_CASE:BOOL=OFF$' "$1/CMakeCache.txt"; then
        count_reports "$1/test-reports" "$log"
    else
        local summary
        summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1 || true)
        if [[ $summary =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
            failed=$((failed + BASH_REMATCH[1]))
            passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
        fi
    fi
    rm -f "$log"
    return "$status"
}
# count_reports FOLDER CTEST_LOG: adds the cases of each program's report (its first line naming the totals,
# <testsuites tests="34" failures="0" disabled="0" errors="0" ...>).
count_reports() {
    local report totals cases failures errors
    for report in "$1"/*.xml; do
        [[ -e $report ]] || continue
        totals=$(grep -m1 '<testsuites ' "$report" || true)
        [[ $totals =~ \ tests=\"([0-9]+)\" ]] && cases=${BASH_REMATCH[1]} || continue
        [[ $totals =~ \ failures=\"([0-9]+)\" ]] && failures=${BASH_REMATCH[1]} || failures=0
        [[ $totals =~ \ errors=\"([0-9]+)\" ]] && errors=${BASH_REMATCH[1]} || errors=0
        failed=$((failed + failures + errors))
        passed=$((passed + cases - failures - errors))
    done
    local program
    while read -r program; do
        [[ -e $1/$program.xml ]] || failed=$((failed + 1))
    done < <(sed -n '/The following tests FAILED:/,$p' "$2" | grep -oE '^[[:space:]]+[0-9]+ - [A-Za-z0-9_]+' |
        awk '{print $3}')
}

build_dir="${BLINDCLOCK_BUILD_DIR:-$root/build}"
phase "install packages" "$root/scripts/install-deps.sh"
phase "build" "$root/scripts/build.sh"
phase "tests" run_tests "$build_dir"

# The sanitizer tree skips the benchmarks and tools; -O1 keeps the suite quick under the checks, and each test
# program runs its cases in one process, since every process starts several times slower under them.
sanitizer_dir="${BLINDCLOCK_SANITIZER_BUILD_DIR:-$root/build-sanitizers}"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
configure_sanitizers() {
    cmake -S "$root" -B "$sanitizer_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
        -DBLINDCLOCK_SANITIZE=ON -DBLINDCLOCK_BENCHMARKS=OFF -DBLINDCLOCK_TOOLS=OFF \
        -DBLINDCLOCK_TEST_EACH_CASE=OFF >/dev/null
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
