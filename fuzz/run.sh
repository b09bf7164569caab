#!/usr/bin/env bash
# fuzz/run.sh - builds the fuzz targets with clang and runs them
#
#   fuzz/run.sh build DIR               configure and build the targets in DIR (clang, ASan, UBSan)
#   fuzz/run.sh short DIR TARGET        fuzz TARGET for FUZZ_SECONDS (default 4) from its seeds
#   fuzz/run.sh replay DIR TARGET       run TARGET once on every seed and saved reproducer
#   fuzz/run.sh long DIR TARGET SECONDS fuzz TARGET for SECONDS of CPU time at the lowest
#                                       priority, with a kept corpus in DIR/corpus; prints
#                                       executions per second, coverage and peak memory
#   fuzz/run.sh all SECONDS [DIR]       build (default DIR build/fuzz), then `long` every target
#
# Seeds live in fuzz/seeds/TARGET, reproducers of mended faults in
# fuzz/crashes/TARGET; a new crash found by `long` is written to
# fuzz/crashes/TARGET as well, to be kept once mended.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

die() { echo "run.sh: $*" >&2; exit 2; }

compiler() {
    local c
    for c in "$@"; do
        if command -v "$c" >/dev/null 2>&1; then echo "$c"; return; fi
    done
    die "no clang found (install clang and libclang-rt-14-dev)"
}

options() { # the flags every run shares
    local target=$1
    local dict=$here/dict/$target.dict
    printf '%s\n' -rss_limit_mb=2048 -timeout=20 -print_final_stats=1
    [ -f "$dict" ] && printf '%s\n' "-dict=$dict"
    return 0
}

build() {
    local dir=$1
    local cc cxx
    cc=$(compiler clang clang-14)
    cxx=$(compiler clang++ clang++-14)
    local gen=()
    command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
    CC=$cc CXX=$cxx cmake -S "$here" -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)"
}

program() {
    local exe=$1/bin/$2
    [ -x "$exe" ] || die "$exe is not built (fuzz/run.sh build $1)"
    echo "$exe"
}

short() {
    local exe corpus
    exe=$(program "$1" "$2")
    corpus=$(mktemp -d "${TMPDIR:-/tmp}/fuzz-corpus.XXXXXX")
    trap 'rm -rf "$corpus"' RETURN
    mkdir -p "$1/findings"
    mapfile -t opts < <(options "$2")
    # New inputs go to the scratch corpus; seeds and reproducers are only
    # read; a finding is kept in DIR/findings.
    "$exe" "${opts[@]}" -max_total_time="${FUZZ_SECONDS:-4}" -artifact_prefix="$1/findings/$2-" \
        "$corpus" "$here/seeds/$2" $( [ -d "$here/crashes/$2" ] && echo "$here/crashes/$2" )
}

replay() {
    local exe
    exe=$(program "$1" "$2")
    local files=()
    for d in "$here/seeds/$2" "$here/crashes/$2"; do
        [ -d "$d" ] && while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$d" -type f -print0 | sort -z)
    done
    ((${#files[@]})) || die "no seed or reproducer for $2"
    mapfile -t opts < <(options "$2")
    "$exe" "${opts[@]}" "${files[@]}"
    echo "$2: ${#files[@]} inputs replayed"
}

long() {
    local dir=$1 target=$2 seconds=$3
    local exe corpus log
    exe=$(program "$dir" "$target")
    corpus=$dir/corpus/$target
    log=$dir/logs/$target.log
    mkdir -p "$corpus" "$dir/logs" "$here/crashes/$target"
    mapfile -t opts < <(options "$target")
    # One worker: wall time at the lowest priority is not CPU time, so the
    # run is repeated until the CPU time of all its parts reaches SECONDS.
    local used=0 part=0
    : >"$log"
    : >"$log.time"
    while [ "$used" -lt "$seconds" ]; do
        part=$((part + 1))
        local left=$((seconds - used))
        /usr/bin/time -f 'cpu %U %S maxrss_kb %M' -a -o "$log.time" \
            nice -n 19 "$exe" "${opts[@]}" -max_total_time="$left" \
            -artifact_prefix="$here/crashes/$target/" "$corpus" "$here/seeds/$target" >>"$log" 2>&1 ||
            { echo "$target: the fuzzer stopped with a finding; see $log"; tail -40 "$log"; return 1; }
        used=$(awk '/^cpu/ {s += $2 + $3} END {printf "%d", s}' "$log.time")
    done
    summarise "$target" "$log"
}

summarise() {
    local target=$1 log=$2
    awk -v t="$target" '
        /stat::number_of_executed_units/ {runs += $2}
        /stat::peak_rss_mb/ {if ($2 > rss) rss = $2}
        /^#[0-9]+/ {for (i = 1; i <= NF; i++) {if ($i == "cov:") cov = $(i+1); if ($i == "ft:") ft = $(i+1); if ($i == "corp:") corp = $(i+1)}}
        END {printf "%s: %d executions, cov %s, ft %s, corpus %s, peak RSS %s MB\n", t, runs, cov, ft, corp, rss}' "$log"
    awk -v t="$target" '/^cpu/ {s += $2 + $3; if ($5 > m) m = $5} END {printf "%s: %.0f s CPU, peak %d MB\n", t, s, m / 1024}' "$log.time"
}

targets() { find "$here" -maxdepth 1 -name '*Fuzz.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort; }

case "${1:-}" in
    build) [ $# -eq 2 ] || die "usage: run.sh build DIR"; build "$2" ;;
    short) [ $# -eq 3 ] || die "usage: run.sh short DIR TARGET"; short "$2" "$3" ;;
    replay) [ $# -eq 3 ] || die "usage: run.sh replay DIR TARGET"; replay "$2" "$3" ;;
    long) [ $# -eq 4 ] || die "usage: run.sh long DIR TARGET SECONDS"; long "$2" "$3" "$4" ;;
    all)
        [ $# -ge 2 ] || die "usage: run.sh all SECONDS [DIR]"
        dir=${3:-$here/../build/fuzz}
        build "$dir"
        for t in $(targets); do
            long "$dir" "$t" "$2"
        done
        ;;
    *) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
