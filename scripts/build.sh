#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/ (Release by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

build_dir="${BLINDCLOCK_BUILD_DIR:-$root/build}"
build_type="${BLINDCLOCK_BUILD_TYPE:-RelWithDebInfo}"
# Line tables and function names (-g1) are what backtraces and profiles need; full debug information made
# every file take half as long again to compile and link. A Debug build has it all.
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$build_dir" -j2 "$@"
