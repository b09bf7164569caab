#!/usr/bin/env bash
# compare.sh - kortel and Pellora against xgettext, msgmerge, msgfmt and expat, on 20k to 200k messages
#
#   bench/compare.sh                      build, measure, print, and write the table into bench/README.md
#   bench/compare.sh --runs 3 --sizes 20000,200000 --no-readme
#   bench/compare.sh --keep --work DIR    keep the generated trees in DIR
#
# It builds a release build of its own in build-bench/ (no sanitizers, no
# tests), installs the Debian packages it needs when they are missing
# (gettext for xgettext, msgmerge and msgfmt; time for /usr/bin/time, which
# gives each process's peak memory), and hands the rest to bench/compare.py.
# A full run takes some 15 minutes and a few GB of memory and disk; the
# tests (./setup.sh --test) never run it.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
for tool in xgettext msgmerge msgfmt; do
    command -v "$tool" >/dev/null 2>&1 || need=(gettext)
done
[ -x /usr/bin/time ] || need+=(time)
command -v python3 >/dev/null 2>&1 || need+=(python3)
if ((${#need[@]})); then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    echo "Installing: ${need[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${need[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOOLCHAIN_SANITIZE=OFF -DTOOLCHAIN_TESTS=OFF -DTOOLCHAIN_BENCH=ON >/dev/null
cmake --build build-bench -j "$jobs" --target kortel XliffBench

exec python3 bench/compare.py --bin build-bench/bin "$@"
