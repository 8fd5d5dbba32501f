#!/usr/bin/env bash
# Builds the application and starts it with the default data folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" --target blindclock
exec "${BLINDCLOCK_BUILD_DIR:-$root/build}/blindclock" "$@"
