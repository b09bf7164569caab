#!/usr/bin/env bash
# screenshots.sh - shows a desktop program's real windows on a private X
# server (Xvfb) and saves a PNG of each.
#
#   tests/screenshots.sh PROGRAM [DIR]   runs build/bin/PROGRAM_screens DIR;
#                                        DIR defaults to a new temporary directory,
#                                        which is named at the end and kept
#
# PROGRAM is quorlis, holvane or edrane. Each has a small program of the test
# build (PROGRAM_screens, built by ./setup.sh --test or
# `cmake --build build --target PROGRAM_screens`) that opens the windows and
# saves what the display shows of them. SCREENS_PROGRAM names another build
# of it. Needs xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 PROGRAM [DIR]" >&2
    exit 2
fi
name=$1
out=${2:-}
program=${SCREENS_PROGRAM:-build/bin/${name}_screens}
if [ ! -x "$program" ]; then
    echo "$program is missing: build it with ./setup.sh --test" >&2
    exit 1
fi
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing: apt-get install xvfb xauth" >&2
    exit 1
fi
if [ -z "$out" ]; then
    out=$(mktemp -d "${TMPDIR:-/tmp}/$name-screenshots.XXXXXX")
    trap 'echo "The screenshots are in $out"' EXIT
fi
mkdir -p "$out"
# In the sanitizers' build, the X libraries' own allocations kept until
# exit are no leaks of ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/utility/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# A display of its own (-a: the first free number), gone when the program ends.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" "$program" "$out"
