#!/usr/bin/env bash
# bench/convert.sh - message databases made, loaded, converted and saved again, each program timed
#
#   bench/convert.sh [--bin DIR] [--wrap] [N ...]
#
# For each N (default 100000) ConvertBench writes the export of N messages,
# `mdbtool load` builds the database, `holvane --batch` converts it and
# `mdbtool save` writes the export back (which must give the same bytes).
# Each program's wall time, CPU time (user + system) and peak resident
# memory are printed. The programs come from a release build of its own in
# build-bench/ (no sanitizers), or from the directory --bin names; --wrap
# numbers all messages in the two sets the converter reads, so that numbers
# past 32,767 wrap to negative ones. Needs /usr/bin/time (Debian package time).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=
wrap=
sizes=()
while (($#)); do
    case $1 in
        --bin) bin=$2; shift 2 ;;
        --wrap) wrap=:wrap; shift ;;
        *) sizes+=("$1"); shift ;;
    esac
done
((${#sizes[@]})) || sizes=(100000)
if [ -z "$bin" ]; then
    top=$(cd "$here/.." && pwd)
    cmake -S "$top" -B "$top/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTOOLCHAIN_SANITIZE=OFF -DTOOLCHAIN_TESTS=OFF -DTOOLCHAIN_BENCH=ON >/dev/null
    cmake --build "$top/build-bench" -j "$(nproc 2>/dev/null || echo 2)" --target ConvertBench mdbtool holvane >/dev/null
    bin=$top/build-bench/bin
fi
bin=$(cd "$bin" 2>/dev/null && pwd) || { echo "convert.sh: no directory $bin" >&2; exit 2; }
for p in ConvertBench mdbtool holvane; do
    [ -x "$bin/$p" ] || { echo "convert.sh: $bin/$p is not built" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "convert.sh: needs /usr/bin/time (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/convert-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

timed() { # NAME COMMAND...: runs the command, prints its row
    local name=$1; shift
    /usr/bin/time -f '%e %U %S %M' -o time.txt "$@" >/dev/null
    read -r wall user sys peak <time.txt
    awk -v n="$name" -v s="$SIZE" -v w="$wall" -v u="$user" -v y="$sys" -v p="$peak" \
        'BEGIN {printf "| %s | %s | %.2f | %.2f | %.0f |\n", n, s, w, u + y, p / 1024}'
}

echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg)${wrap:+; numbers wrap}"
echo
echo '| run | messages | wall s | CPU s | peak MiB |'
echo '|---|---:|---:|---:|---:|'
for SIZE in "${sizes[@]}"; do
    "$bin/ConvertBench" "--write-export=$SIZE:in.exp$wrap"
    rm -f m.mdb m.xlf Holvane.log
    timed "mdbtool load" "$bin/mdbtool" load m.mdb in.exp
    timed "holvane --batch" "$bin/holvane" --batch m.mdb
    grep -q 'm.xlf is successfully created.' Holvane.log || { echo "convert.sh: the conversion failed" >&2; cat Holvane.log >&2; exit 1; }
    timed "mdbtool save" "$bin/mdbtool" save m.mdb out.exp
    cmp -s in.exp out.exp || { echo "convert.sh: the saved export differs" >&2; exit 1; }
done
echo
echo "Files at the last size: export $(($(stat -c %s in.exp) / 1048576)) MiB, database $(($(stat -c %s m.mdb) / 1048576)) MiB, XLIFF $(($(stat -c %s m.xlf) / 1048576)) MiB."
