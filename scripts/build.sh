#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/ (Release by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

build_dir="${BLINDCLOCK_BUILD_DIR:-$root/build}"
build_type="${BLINDCLOCK_BUILD_TYPE:-RelWithDebInfo}"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
cmake --build "$build_dir" -j2 "$@"
