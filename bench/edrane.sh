#!/usr/bin/env bash
# bench/edrane.sh - Edrane from its start to a filled window, beside expat alone, at 100,000 and 1,000,000 messages
#
#   bench/edrane.sh [--bin DIR] [--runs N] [N ...]
#
# For each N (default 100000 and 1000000) EdraneBench writes an XLIFF file of
# N messages (the layout kortel writes, some 650 bytes a message). Then, in
# every round, each process runs by itself, free to use every core and again
# pinned to one (taskset -c 0): the empty window (the program started and
# shown, no file), the window opening the file as the command line opens it
# (start to rows shown: reading, filling, sorting, drawing), and expat
# parsing the same file with handlers that do nothing. Printed: the median
# wall time, CPU time (user + system) and peak resident memory of each, and
# the bytes a message costs above the empty window. Last, the time of a sort
# by each column. The window runs on Qt's offscreen platform.
#
# The program comes from a release build of its own in build-rel/ (no
# sanitizers), or from the directory --bin names. Needs /usr/bin/time
# (Debian package time); the files take some 720 MB of TMPDIR.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=
runs=3
sizes=()
while (($#)); do
    case $1 in
        --bin) bin=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        *) sizes+=("$1"); shift ;;
    esac
done
((${#sizes[@]})) || sizes=(100000 1000000)
if [ -z "$bin" ]; then
    top=$(cd "$here/.." && pwd)
    cmake -S "$top" -B "$top/build-rel" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTOOLCHAIN_SANITIZE=OFF -DTOOLCHAIN_TESTS=OFF -DTOOLCHAIN_BENCH=ON >/dev/null
    cmake --build "$top/build-rel" -j "$(nproc 2>/dev/null || echo 2)" --target EdraneBench >/dev/null
    bin=$top/build-rel/bin
fi
bin=$(cd "$bin" 2>/dev/null && pwd) || { echo "edrane.sh: no directory $bin" >&2; exit 2; }
[ -x "$bin/EdraneBench" ] || { echo "edrane.sh: $bin/EdraneBench is not built" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "edrane.sh: needs /usr/bin/time (apt-get install time)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d "${TMPDIR:-/tmp}/edrane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
for n in "${sizes[@]}"; do
    "$bin/EdraneBench" "--write=$n" "$work/m$n.xlf"
done

# timed KEY COMMAND...: one run, appended to the results as KEY wall cpu peak_kb
timed() {
    local key=$1; shift
    /usr/bin/time -f '%e %U %S %M' -o "$work/time.txt" "$@" >/dev/null
    read -r wall user sys peak <"$work/time.txt"
    echo "$key $wall $(awk -v u="$user" -v s="$sys" 'BEGIN {print u + s}') $peak" >>"$work/results"
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for ((round = 1; round <= runs; round++)); do
    for cores in all one; do
        pin=()
        [ "$cores" = one ] && pin=(taskset -c 0)
        timed "$cores empty" "${pin[@]}" "$bin/EdraneBench" --open
        for n in "${sizes[@]}"; do
            timed "$cores open $n" "${pin[@]}" "$bin/EdraneBench" "--open=$work/m$n.xlf"
            timed "$cores expat $n" "${pin[@]}" "$bin/EdraneBench" "--expat=$work/m$n.xlf"
        done
    done
done

median() { # KEY FIELD: the median of a field (2 wall, 3 cpu, 4 peak) over the runs
    awk -v k="$1" -v f="$2" '{key = $1 " " $2; if (NF == 6) key = key " " $3} key == k {print $(f + 1 + (NF == 6))}' \
        "$work/results" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, $runs runs of each (medians); load average $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after."
echo
echo '| messages | cores | edrane: wall s | edrane: CPU s | expat: wall s | expat: CPU s | ratio CPU | edrane: peak MiB | above the empty window: B/msg |'
echo '|---:|---:|---:|---:|---:|---:|---:|---:|---:|'
for cores in all one; do
    empty=$(median "$cores empty" 4)
    for n in "${sizes[@]}"; do
        ow=$(median "$cores open $n" 2); oc=$(median "$cores open $n" 3); op=$(median "$cores open $n" 4)
        ew=$(median "$cores expat $n" 2); ec=$(median "$cores expat $n" 3)
        awk -v n="$n" -v c="$cores" -v ow="$ow" -v oc="$oc" -v op="$op" -v ew="$ew" -v ec="$ec" -v e="$empty" \
            'BEGIN {printf "| %\047d | %s | %.2f | %.2f | %.2f | %.2f | %.2f | %.0f | %.0f |\n",
                    n, (c == "one" ? "1" : "2"), ow, oc, ew, ec, (ec > 0 ? oc / ec : 0), op / 1024, (op - e) * 1024 / n}'
    done
done
echo
echo "The empty window: peak $(awk -v p="$(median 'all empty' 4)" 'BEGIN {printf "%.0f", p / 1024}') MiB, CPU $(median 'all empty' 3) s."
echo
for n in "${sizes[@]}"; do
    echo "Sorting $n rows (after the fill, one click on each column):"
    "$bin/EdraneBench" "--sort=$work/m$n.xlf" | sed 's/^/    /'
done
