#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang and runs each for SECONDS (default 60) on a copy of
# its seed corpus (tests/fuzz/corpus/<name>/). Fails when a target finds a crash, a hang or a leak, and names
# the input that caused it; the run's folder keeps it for replaying (./<name>_fuzz <input>).
#
#   scripts/fuzz.sh [SECONDS]
#   FUZZ_TARGETS="kept_state custom_sound" scripts/fuzz.sh 600    only these targets
#   FUZZ_JOBS=2 scripts/fuzz.sh                                  two targets at a time (the machine has two cores)
#   FUZZ_BUILD_DIR=/path scripts/fuzz.sh                         another build folder (default build-fuzz)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${FUZZ_JOBS:-1}

if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS]  (a whole number above 0)" >&2
  exit 2
fi

# What the project builds with, plus clang and libFuzzer (install-deps.sh; quick when all is present).
"$root/scripts/install-deps.sh" clang libfuzzer-14-dev

# The longest input worth trying per target: a little above what its format needs to reach every path (the
# nesting limit takes about a kilobyte of brackets; the stores' files hold a few records).
max_len_of() {
  case "$1" in
    custom_sound) echo 4096 ;;
    local_storage | kept_state) echo 32768 ;;
    *) echo 16384 ;;
  esac
}

# The words a target's format is made of, so that mutations reach past the first check.
dict_of() {
  case "$1" in
    custom_sound) echo data-url.dict ;;
    *) echo json.dict ;;
  esac
}

all_targets=()
for source in "$root"/tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  all_targets+=("$name")
done
read -r -a targets <<<"${FUZZ_TARGETS:-${all_targets[*]}}"
for name in "${targets[@]}"; do
  if [ ! -f "$root/tests/fuzz/${name}_fuzz.cpp" ]; then
    echo "no fuzz target named $name (there are: ${all_targets[*]})" >&2
    exit 2
  fi
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBLINDCLOCK_FUZZ=ON >/dev/null
build_targets=()
for name in "${targets[@]}"; do build_targets+=("${name}_fuzz"); done
cmake --build "$build" -j2 --target "${build_targets[@]}"

runs="$build/runs/$(date +%Y%m%d-%H%M%S)"
mkdir -p "$runs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:symbolize=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

# Runs one target in its own folder; its exit status says whether it found anything.
run_target() {
  local name=$1
  local dir="$runs/$name"
  mkdir -p "$dir/corpus"
  cp -r "$root/tests/fuzz/corpus/$name/." "$dir/corpus/"
  nice -n 19 "$build/tests/fuzz/${name}_fuzz" "$dir/corpus" -dict="$root/tests/fuzz/$(dict_of "$name")" \
    -max_total_time="$seconds" -max_len="$(max_len_of "$name")" -timeout=10 -rss_limit_mb=2048 \
    -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$dir/" >"$dir/log" 2>&1
}

# Says what a finished target found; fails when that was a crash, a hang or a leak.
report_target() {
  local name=$1 status=$2
  local dir="$runs/$name"
  local last
  last=$(grep -E '^#[0-9]+' "$dir/log" | tail -n 1 || true)
  local found=()
  while IFS= read -r -d '' artifact; do found+=("$artifact"); done \
    < <(find "$dir" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
        -o -name 'oom-*' -o -name 'slow-unit-*' \) -print0)
  if [ "$status" -eq 0 ] && [ ${#found[@]} -eq 0 ]; then
    echo "ok    $name: $last"
    return 0
  fi
  echo "FAIL  $name (exit $status): $last"
  grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|ALARM|==[0-9]+== ERROR: libFuzzer)' "$dir/log" | head -n 5 |
    sed 's/^/      /'
  for artifact in "${found[@]}"; do
    echo "      input: $artifact"
    echo "      replay: $build/tests/fuzz/${name}_fuzz $artifact"
  done
  echo "      log: $dir/log"
  return 1
}

echo "Fuzzing ${targets[*]} for ${seconds}s each, $jobs at a time; runs in $runs"
failed=0
running=0
declare -A name_of=()
finish_one() {
  local done_pid status
  wait -n -p done_pid && status=0 || status=$?
  report_target "${name_of[$done_pid]}" "$status" || failed=1
  unset "name_of[$done_pid]"
  running=$((running - 1))
}
for name in "${targets[@]}"; do
  while [ "$running" -ge "$jobs" ]; do finish_one; done
  run_target "$name" &
  name_of[$!]=$name
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do finish_one; done

if [ "$failed" -ne 0 ]; then
  echo "Fuzzing found problems; the inputs are listed above." >&2
  exit 1
fi
echo "No crash, hang or leak found."
