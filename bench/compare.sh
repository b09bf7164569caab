#!/usr/bin/env bash
# compare.sh - kortel and Pellora against xgettext, msgmerge, msgfmt and expat, on 20k to 1M messages
#
#   bench/compare.sh                      build, measure, print, and write the table into the READMEs
#   bench/compare.sh --runs 5 --sizes 20000,200000 --no-readme
#   bench/compare.sh --keep --work DIR    keep the generated trees in DIR
#
# Every pair runs on every core and again pinned to one core (taskset -c 0);
# the tables give wall and CPU time (user + system) of each process.
# It builds a release build of its own in build-bench/ (no sanitizers, no
# tests) and hands the rest to bench/compare.py. It needs the Debian
# packages gettext (xgettext, msgmerge, msgfmt) and time (/usr/bin/time,
# which gives each process's peak memory), and says so when they are missing.
# A full run takes some 30 minutes and some 4 GB of disk; the tests
# (./setup.sh --test) never run it.
set -euo pipefail
cd "$(dirname "$0")/.."

# The tools of the other side are no part of the tool chain: named here,
# not installed behind the user's back.
missing=()
for tool in xgettext msgmerge msgfmt python3 /usr/bin/time taskset; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]})); then
    echo "compare.sh: missing ${missing[*]}; on Debian: sudo apt-get install gettext time python3" >&2
    exit 1
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOOLCHAIN_SANITIZE=OFF -DTOOLCHAIN_TESTS=OFF -DTOOLCHAIN_BENCH=ON >/dev/null
cmake --build build-bench -j "$jobs" --target kortel XliffBench

exec python3 bench/compare.py --bin build-bench/bin "$@"
