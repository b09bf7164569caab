#!/usr/bin/env bash
# fuzz/run.sh - builds the fuzz targets with clang and runs them
#
#   fuzz/run.sh build DIR               configure and build the targets in DIR (clang, ASan, UBSan)
#   fuzz/run.sh short DIR TARGET        fuzz TARGET for FUZZ_SECONDS (default 4) from its seeds
#   fuzz/run.sh replay DIR TARGET       run TARGET once on every seed and saved reproducer
#   fuzz/run.sh long DIR TARGET SECONDS fuzz TARGET for SECONDS of CPU time at the lowest
#                                       priority, from its seeds, reproducers and the corpus
#                                       kept in DIR/corpus; prints its summary line
#   fuzz/run.sh all SECONDS [DIR]       build in DIR (default build/fuzz), then, in the
#                                       background at the lowest priority, `long` every
#                                       target of the build one after the other; at the end
#                                       DIR/summary.txt holds one line per target (finding or
#                                       none, executions, CPU time, edges, features, memory)
#
# Seeds live in fuzz/seeds/TARGET, reproducers of mended faults in
# fuzz/crashes/TARGET. A finding of `short`, `long` or `all` is written to
# DIR/findings/; once mended, keep it in fuzz/crashes/TARGET.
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

# Every target: one program per *Fuzz.cpp, as the build makes them.
targets() { find "$here" -maxdepth 1 -name '*Fuzz.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort; }

# The directories a run reads its inputs from besides its own corpus.
inputs() {
    local d
    for d in "$here/seeds/$1" "$here/crashes/$1"; do
        [ -d "$d" ] && echo "$d"
    done
    return 0
}

short() {
    local exe corpus
    exe=$(program "$1" "$2")
    corpus=$(mktemp -d "${TMPDIR:-/tmp}/fuzz-corpus.XXXXXX")
    trap 'rm -rf "$corpus"' RETURN
    mkdir -p "$1/findings"
    mapfile -t opts < <(options "$2")
    mapfile -t dirs < <(inputs "$2")
    # New inputs go to the scratch corpus; seeds and reproducers are only
    # read; a finding is kept in DIR/findings.
    "$exe" "${opts[@]}" -max_total_time="${FUZZ_SECONDS:-4}" -artifact_prefix="$1/findings/$2-" \
        "$corpus" "${dirs[@]}"
}

replay() {
    local exe
    exe=$(program "$1" "$2")
    local files=() d
    while IFS= read -r d; do
        while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$d" -type f -print0 | sort -z)
    done < <(inputs "$2")
    ((${#files[@]})) || die "no seed or reproducer for $2"
    mapfile -t opts < <(options "$2")
    "$exe" "${opts[@]}" "${files[@]}"
    echo "$2: ${#files[@]} inputs replayed"
}

# Fuzzes TARGET for SECONDS of CPU time and prints its summary line.
# Returns 1 when the fuzzer stopped at a finding.
#
# The fuzzer runs at the lowest priority, where wall time says little
# about CPU time: it runs without a time limit while its CPU time is read
# every few seconds, and is interrupted (libFuzzer then prints its final
# statistics and exits with 72) once that reaches SECONDS. An input gets 60 s
# before it counts as a hang: on a busy machine a process at the lowest
# priority may wait that long for its share.
long() {
    local dir=$1 target=$2 seconds=$3
    local exe corpus log
    exe=$(program "$dir" "$target")
    corpus=$dir/corpus/$target
    log=$dir/logs/$target.log
    mkdir -p "$corpus" "$dir/logs" "$dir/findings"
    mapfile -t opts < <(options "$target")
    mapfile -t dirs < <(inputs "$target")
    : >"$log"
    : >"$log.time"
    rm -f "$log.pid"
    /usr/bin/time -f 'cpu %U %S maxrss_kb %M' -o "$log.time" \
        bash -c 'echo $$ >"$0" && exec nice -n 19 "$@"' "$log.pid" \
        "$exe" "${opts[@]}" -timeout=60 -artifact_prefix="$dir/findings/$target-" \
        "$corpus" "${dirs[@]}" >>"$log" 2>&1 &
    local runner=$! ticks limit pid stat
    limit=$((seconds * $(getconf CLK_TCK)))
    while kill -0 "$runner" 2>/dev/null; do
        sleep 2
        pid=$(cat "$log.pid" 2>/dev/null) || continue
        stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
        read -r -a stat <<<"${stat##*) }" # from the state on: ppid 2nd, utime 12th, stime 13th
        [ "${stat[1]}" = "$runner" ] || continue
        ticks=$((stat[11] + stat[12]))
        if [ "$ticks" -ge "$limit" ]; then
            kill -INT "$pid"
            break
        fi
    done
    local status=0 found=0
    wait "$runner" || status=$?
    rm -f "$log.pid"
    case $status in
        0 | 72) ;;
        *) found=1 ;;
    esac
    [ "$found" = 0 ] || { echo "$target: the fuzzer stopped with a finding; see $log"; tail -40 "$log"; } >&2
    summarise "$target" "$log" "$found"
    return "$found"
}

# One line: the finding (the file libFuzzer wrote) or none, then the
# executions of the run, its CPU time and executions per CPU second,
# libFuzzer's edges (cov) and features (ft) at the end, and the
# peak memory. A log of several runs holds one after the other, each
# beginning with its "INFO: Seed:" line.
summarise() {
    local target=$1 log=$2 found=$3
    local finding=none
    if [ "$found" = 1 ]; then
        finding=$(sed -n 's/.*Test unit written to \(.*\)$/finding \1/p' "$log" | tail -1)
        [ -n "$finding" ] || finding="finding (no input written; see $log)"
    fi
    local cpu peak
    read -r cpu peak < <(awk '/^cpu/ {s += $2 + $3; if ($5 > m) m = $5} END {printf "%.0f %d\n", s, m / 1024}' "$log.time")
    awk -v t="$target" -v finding="$finding" -v cpu="$cpu" -v peak="$peak" '
        function endPart() { runs += stat ? stat : last; stat = 0; last = 0 }
        function group(n,   s, out) {
            s = sprintf("%d", n)
            for (out = ""; length(s) > 3; s = substr(s, 1, length(s) - 3))
                out = "," substr(s, length(s) - 2) out
            return s out
        }
        /^INFO: Seed:/ {endPart()}
        /stat::number_of_executed_units/ {stat = $2}
        /^#[0-9]+/ {last = substr($1, 2); for (i = 1; i <= NF; i++) {if ($i == "cov:") cov = $(i+1); if ($i == "ft:") ft = $(i+1)}}
        END {
            endPart()
            printf "%s: %s; %s executions in %d s of CPU (%s a second); %s edges, %s features; peak %d MB\n",
                t, finding, group(runs), cpu, group(cpu > 0 ? runs / cpu : 0), group(cov), group(ft), peak
        }' "$log"
}

# The targets one after the other; the summary is written at the end.
campaign() {
    local seconds=$1 dir=$2
    local lines=() t line
    echo "Fuzzing every target for $seconds s of CPU, one after the other, from $(date '+%F %T')"
    for t in $(targets); do
        echo "== $t"
        if line=$(long "$dir" "$t" "$seconds"); then :; fi
        echo "$line"
        lines+=("$line")
    done
    {
        echo "$(date '+%F'), commit $(cat "$dir/campaign.commit"), $seconds s of CPU per target, one after the other:"
        printf '%s\n' "${lines[@]}"
    } >"$dir/summary.txt.new"
    mv "$dir/summary.txt.new" "$dir/summary.txt"
    echo "== summary ($dir/summary.txt)"
    cat "$dir/summary.txt"
    rm -f "$dir/campaign.pid"
}

all() {
    local seconds=$1 dir=$2
    [[ "$seconds" =~ ^[0-9]+$ ]] || die "SECONDS must be a whole number"
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    if [ -f "$dir/campaign.pid" ] && kill -0 "$(cat "$dir/campaign.pid")" 2>/dev/null; then
        die "a run is going on in $dir already (process $(cat "$dir/campaign.pid"))"
    fi
    build "$dir"
    local t
    for t in $(targets); do program "$dir" "$t" >/dev/null; done
    local commit
    commit=$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)
    [ -z "$(git -C "$here/.." status --porcelain --untracked-files=no 2>/dev/null)" ] ||
        commit="$commit with changes"
    echo "$commit" >"$dir/campaign.commit"
    rm -f "$dir/summary.txt"
    setsid nohup nice -n 19 "$0" campaign "$seconds" "$dir" </dev/null >"$dir/campaign.log" 2>&1 &
    echo $! >"$dir/campaign.pid"
    echo "Fuzzing $(targets | wc -l) targets for $seconds s of CPU each in the background (process $!)."
    echo "Progress: $dir/campaign.log; one line per target at the end: $dir/summary.txt"
}

case "${1:-}" in
    build) [ $# -eq 2 ] || die "usage: run.sh build DIR"; build "$2" ;;
    short) [ $# -eq 3 ] || die "usage: run.sh short DIR TARGET"; short "$2" "$3" ;;
    replay) [ $# -eq 3 ] || die "usage: run.sh replay DIR TARGET"; replay "$2" "$3" ;;
    long) [ $# -eq 4 ] || die "usage: run.sh long DIR TARGET SECONDS"; long "$2" "$3" "$4" ;;
    all) [ $# -ge 2 ] && [ $# -le 3 ] || die "usage: run.sh all SECONDS [DIR]"; all "$2" "${3:-$here/../build/fuzz}" ;;
    campaign) [ $# -eq 3 ] || die "usage: run.sh campaign SECONDS DIR (started by all)"; campaign "$2" "$3" ;;
    *) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
