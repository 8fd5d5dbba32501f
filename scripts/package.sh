#!/usr/bin/env bash
# Builds the Debian package in build-package/ (Release, hardened with Debian's build flags) and prints the
# path of the .deb. Install it with: sudo apt-get install ./build-package/blindclock_*.deb
#
#   scripts/package.sh
#   BLINDCLOCK_PACKAGE_DIR=/path scripts/package.sh     another build folder
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What the project builds with, plus dpkg-shlibdeps and dpkg-buildflags (dpkg-dev) and rsvg-convert for the
# bitmap icons.
"$root/scripts/install-deps.sh" dpkg-dev librsvg2-bin

build_dir="${BLINDCLOCK_PACKAGE_DIR:-$root/build-package}"

# The hardening and optimisation flags a Debian package is built with; CMake reads them from the environment
# when it first configures the folder.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
eval "$(dpkg-buildflags --export=sh)"
export CFLAGS="$CPPFLAGS $CFLAGS"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"

# Only the program, its sound module and the packaging files: no tests, benchmarks or developer tools.
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBLINDCLOCK_PACKAGING=ON -DBUILD_TESTING=OFF -DBLINDCLOCK_BENCHMARKS=OFF -DBLINDCLOCK_TOOLS=OFF >/dev/null
cmake --build "$build_dir" -j2

rm -f "$build_dir"/blindclock_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
deb=$(find "$build_dir" -maxdepth 1 -name 'blindclock_*.deb' -print -quit)
if [ -z "$deb" ]; then
    echo "package.sh: CPack made no blindclock_*.deb in $build_dir" >&2
    exit 1
fi
echo "$deb"
