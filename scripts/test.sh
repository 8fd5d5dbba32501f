#!/usr/bin/env bash
# Builds everything and runs every test headless; CTest's summary closes the output.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "${BLINDCLOCK_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j2 --timeout 300
