#!/usr/bin/env bash
# Start-up time: launch until the main window is mapped, under a private Xvfb, for a bare Qt Widgets window
# (one label: the floor) and for blindclock restoring a realistic evening's kept state from a fresh data
# folder. Launches alternate between the programs so that a slow moment on the machine hits all alike; one
# unmeasured launch of each warms the disk cache first. Prints every time, the medians and the difference.
#
#   bench/startup.sh [--runs N] [--sound] [--compare BLINDCLOCK]
#
#   --runs N                launches of each program (default 7)
#   --sound                 start a PulseAudio daemon with a null sink first, as on a machine with a sound server
#   --compare BLINDCLOCK    also time another build of the application (an earlier version), in the same run
#
# Builds into $BLINDCLOCK_BUILD_DIR (default build/) with $BLINDCLOCK_BUILD_TYPE (default RelWithDebInfo),
# like scripts/build.sh. The programs' own output goes to startup-bench.log in a temporary folder that is
# kept when a launch fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

runs=7
sound=0
other=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --sound) sound=1; shift ;;
    --compare) other="$(realpath "$2")"; shift 2 ;;
    *) echo "usage: bench/startup.sh [--runs N] [--sound] [--compare BLINDCLOCK]" >&2; exit 2 ;;
  esac
done

# libxcb1-dev for the launcher; Xvfb is among the project's packages already.
"$root/scripts/install-deps.sh" libxcb1-dev
build_dir="${BLINDCLOCK_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" --target blindclock bare_window launch_to_map startup_seed >/dev/null

work="$(mktemp -d)"
log="$work/startup-bench.log"
xvfb_pid=""
pulse_started=0
cleanup() {
  local status=$?
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  if [ "$pulse_started" = 1 ]; then pulseaudio --kill 2>/dev/null || true; fi
  if [ "$status" = 0 ]; then rm -rf "$work"; else echo "programs' output kept in $log" >&2; fi
}
trap cleanup EXIT

# A display of our own, numbered away from those other tools take; Xvfb writes the number to descriptor 3
# once it accepts connections. -noreset: between two launches no client is connected, and a server that
# resets then refuses the next one for a moment.
display=$((300 + $$ % 600))
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>>"$log" &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not open display :$display" >&2; exit 1; }
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
unset QT_DEBUG_PLUGINS QT_LOGGING_RULES

if [ "$sound" = 1 ]; then
  if ! pulseaudio --check 2>/dev/null; then
    pulseaudio --daemonize --exit-idle-time=-1 -n --load=module-null-sink \
      --load=module-native-protocol-unix 2>>"$log"
    pulse_started=1
  fi
fi

seed="$work/seed"
"$build_dir/bench/startup_seed" "$seed"

measure() {
  "$build_dir/bench/launch_to_map" --log "$log" -- "$@"
}

measure_bare() {
  measure "$build_dir/bench/bare_window"
}

# Every launch gets a fresh copy of the seeded data folder: nothing one launch writes reaches the next.
measure_app() {
  local program="${1:-$build_dir/blindclock}"
  local data="$work/data"
  rm -rf "$data"
  cp -r "$seed" "$data"
  chmod 700 "$data"
  BLINDCLOCK_DATA_DIR="$data" measure "$program"
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

measure_bare >/dev/null
measure_app >/dev/null
if [ -n "$other" ]; then measure_app "$other" >/dev/null; fi

bare_times=()
app_times=()
other_times=()
printf '%-7s %12s %12s' launch "bare (ms)" "blindclock"
if [ -n "$other" ]; then printf ' %12s' "compared"; fi
printf '\n'
for i in $(seq "$runs"); do
  bare_times+=("$(measure_bare)")
  app_times+=("$(measure_app)")
  printf '%-7s %12s %12s' "$i" "${bare_times[-1]}" "${app_times[-1]}"
  if [ -n "$other" ]; then
    other_times+=("$(measure_app "$other")")
    printf ' %12s' "${other_times[-1]}"
  fi
  printf '\n'
done

bare_median="$(printf '%s\n' "${bare_times[@]}" | median)"
app_median="$(printf '%s\n' "${app_times[@]}" | median)"
printf '%-7s %12s %12s' median "$bare_median" "$app_median"
if [ -n "$other" ]; then
  other_median="$(printf '%s\n' "${other_times[@]}" | median)"
  printf ' %12s' "$other_median"
fi
printf '\n'
awk -v a="$app_median" -v b="$bare_median" 'BEGIN { printf "blindclock over the bare window: %.1f ms (goal: at most 40)\n", a - b }'
if [ -n "$other" ]; then
  awk -v a="$other_median" -v b="$bare_median" 'BEGIN { printf "compared build over the bare window: %.1f ms\n", a - b }'
fi
