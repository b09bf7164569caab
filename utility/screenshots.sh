#!/usr/bin/env bash
# screenshots.sh - shows Quorlis's windows on a private X server (Xvfb) and
# saves a PNG of each page, of the directory dialog and of the "Status" box.
#
#   utility/screenshots.sh [DIR]     DIR defaults to build/screenshots
#
# Needs the test build (./setup.sh --test, or
# cmake --build build --target quorlis_screens) and xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
program=${QUORLIS_SCREENS:-build/bin/quorlis_screens}
if [ ! -x "$program" ]; then
    echo "$program is missing: build it with ./setup.sh --test" >&2
    exit 1
fi
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing: apt-get install xvfb xauth" >&2
    exit 1
fi
mkdir -p "$out"
# In the sanitizers' build, the X libraries' own allocations kept until
# exit are no leaks of ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/utility/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# A display of its own (-a: the first free number), gone when the program ends.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" "$program" "$out"
