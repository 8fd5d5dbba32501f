#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get, checks the installed program and its desktop files,
# runs lintian on the package and purges the package again. Prints a summary; fails when a check fails or
# lintian reports an error. Installs and removes system-wide: run it on a build machine, not a club's PC.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/install-deps.sh" dpkg-dev librsvg2-bin lintian desktop-file-utils appstream man-db

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

passed=0
failed=0
results=()
record() {  # record NAME STATUS [DETAIL]
    if [ "$2" -eq 0 ]; then
        passed=$((passed + 1))
        results+=("ok    $1")
    else
        failed=$((failed + 1))
        results+=("FAIL  $1${3:+: $3}")
    fi
}
# Runs a check, keeping its output in the log and its verdict in the summary.
check() {  # check NAME COMMAND...
    local name=$1
    shift
    echo "== $name"
    if "$@"; then record "$name" 0; else record "$name" 1; fi
}

work=$(mktemp -d)
installed=0
cleanup() {
    if [ "$installed" -eq 1 ]; then $SUDO apt-get purge -y -qq blindclock >/dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "== build the package"
deb=$("$root/scripts/package.sh" | tail -n 1)
deb_dir=$(dirname "$deb")
version=$(dpkg-deb --field "$deb" Version)
echo "$deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

install_package() { (cd "$deb_dir" && $SUDO apt-get install -y -qq ./blindclock_*.deb); }
check "apt-get install ./$(basename "$deb")" install_package
if dpkg-query -W -f='${Status}' blindclock 2>/dev/null | grep -q 'install ok installed'; then installed=1; fi

program=/usr/bin/blindclock
version_is_the_package_version() {
    local printed
    printed=$("$program" --version)
    echo "$printed"
    [ "$printed" = "Blindclock $version" ]
}
help_exits_zero() { "$program" --help | head -n 1 | grep -q '^usage: blindclock '; }
# A command writes into a fresh data folder and a second one reads it back, from the installed program.
command_runs() {
    local data="$work/data"
    BLINDCLOCK_DATA_DIR="$data" "$program" --command save_template '{"name":"Пятничный турнир","data":"{}"}' &&
        [ "$(BLINDCLOCK_DATA_DIR="$data" "$program" --command list_templates)" = '["Пятничный турнир"]' ]
}
query_runs() { [ "$(BLINDCLOCK_DATA_DIR="$work/data" "$program" --query leaderboard)" = "[]" ]; }
# The modules are loaded with dlopen, so nothing else would notice a library one cannot find.
modules_link() {
    local name module
    for name in audio liveview charts workbook; do
        module=/usr/lib/blindclock/libblindclock-$name.so
        [ -f "$module" ] || { echo "missing: $module"; return 1; }
        if ldd "$module" | grep 'not found'; then return 1; fi
    done
}
manual_page_renders() {
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l /usr/share/man/man1/blindclock.1.gz 2>"$work/man.err" >/dev/null
    cat "$work/man.err"
    [ ! -s "$work/man.err" ]
}
icons_installed() {
    local size
    for size in 48 128 256 512; do
        [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/blindclock.png" ] || return 1
    done
    [ -f /usr/share/icons/hicolor/scalable/apps/blindclock.svg ]
}
if [ "$installed" -eq 1 ]; then
    check "blindclock --version prints Blindclock $version" version_is_the_package_version
    check "blindclock --help" help_exits_zero
    check "blindclock --command save_template, list_templates" command_runs
    check "blindclock --query leaderboard" query_runs
    check "the sound, live view, chart and workbook modules find their libraries" modules_link
    check "icons in the hicolor theme" icons_installed
    check "manual page renders without warnings" manual_page_renders
    check "desktop-file-validate" desktop-file-validate /usr/share/applications/com.blindclock.app.desktop
    check "appstreamcli validate --no-net" \
        appstreamcli validate --no-net /usr/share/metainfo/com.blindclock.app.metainfo.xml
fi

# Errors fail the run; warnings and notes are listed in the summary for a person to weigh.
echo "== lintian"
lintian --display-info --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
lintian_errors=$(grep -c '^E: ' "$work/lintian" || true)
lintian_warnings=$(grep -c '^W: ' "$work/lintian" || true)
lintian_infos=$(grep -c '^I: ' "$work/lintian" || true)
record "lintian: $lintian_errors errors, $lintian_warnings warnings, $lintian_infos notes" \
    "$([ "$lintian_errors" -eq 0 ] && echo 0 || echo 1)"

# Purged rather than removed: dpkg keeps a removed package's record while it has maintainer scripts.
removed_cleanly() {
    $SUDO apt-get purge -y -qq blindclock && installed=0 &&
        ! dpkg-query -W blindclock >/dev/null 2>&1 &&
        [ ! -e /usr/bin/blindclock ] && [ ! -e /usr/lib/blindclock ] &&
        [ ! -e /usr/share/applications/com.blindclock.app.desktop ] && [ ! -e /usr/share/doc/blindclock ]
}
if [ "$installed" -eq 1 ]; then check "apt-get purge blindclock leaves no file behind" removed_cleanly; fi

echo
echo "Package $(basename "$deb") ($version):"
printf '  %s\n' "${results[@]}"
if [ -s "$work/lintian" ]; then
    echo "  lintian findings:"
    grep -E '^[EWI]: ' "$work/lintian" | sed 's/^/    /' || true
fi
echo "package checks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
