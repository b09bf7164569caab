#!/usr/bin/env bash
# msgfile.sh - libmsgfile beside glibc's gettext on the same 200,000 messages
#
#   bench/msgfile.sh                       build, make the files, measure free and pinned to one core
#   bench/msgfile.sh --messages 20000 --rounds 5 --work /tmp/mf
#
# It builds a release build of its own in build-rel/ (no sanitizers, no
# tests; ccache when there is one), generates the comparison's source tree
# (bench/gentree.py) and translates it (bench/translate.py), then writes
# the TVM file with kortel -em -t and the .mo of the same translations with
# msgfmt (xgettext, then msgfmt: Debian's gettext package), and runs
# MsgFileBench on them twice: free to use every core, and pinned to the
# first one (taskset -c 0). The tests never run it.
set -euo pipefail
cd "$(dirname "$0")/.."
messages=200000
rounds=11
work=${TMPDIR:-/tmp}/msgfile-bench
while (($#)); do
    case $1 in
    --messages) messages=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    *) echo "usage: bench/msgfile.sh [--messages N] [--rounds N] [--work DIR]" >&2; exit 2 ;;
    esac
done
for tool in xgettext msgfmt python3 taskset; do
    command -v "$tool" >/dev/null 2>&1 || { echo "msgfile.sh: missing $tool (sudo apt-get install gettext python3 util-linux)" >&2; exit 1; }
done

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOOLCHAIN_SANITIZE=OFF \
    -DTOOLCHAIN_TESTS=OFF -DTOOLCHAIN_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build build-rel -j 2 --target kortel MsgFileBench
bin=$PWD/build-rel/bin

tree=$work/tree
if [ ! -f "$work/de.msg" ] || [ "$(cat "$work/messages" 2>/dev/null)" != "$messages" ]; then
    rm -rf "$work"
    mkdir -p "$work/mo/de/LC_MESSAGES"
    python3 bench/gentree.py --messages "$messages" --out "$tree"
    (
        cd "$tree"
        mapfile -t files <plain.list
        "$bin/kortel" -i "-ls${files[0]}" "${files[@]:1}" -ofirst.xlf -pBench -v1.0 -stCString -ffTVM >/dev/null
        xgettext --keyword=_ -o first.pot --files-from=gettext.list
    )
    python3 bench/translate.py xliff "$tree/first.xlf" "$work/de.xlf"
    python3 bench/translate.py po "$tree/first.pot" "$work/de.po"
    (cd "$work" && "$bin/kortel" -em -sde.xlf -ode.msg -t >/dev/null)
    msgfmt -o "$work/mo/de/LC_MESSAGES/bench.mo" "$work/de.po"
    echo "$messages" >"$work/messages"
fi
ls -l "$work/de.msg" "$work/mo/de/LC_MESSAGES/bench.mo"

echo
echo "== every core ($(nproc) cores), load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$bin/MsgFileBench" --msg="$work/de.msg" --mo-dir="$work/mo" --rounds="$rounds"
echo
echo "== pinned to one core (taskset -c 0), load average $(cut -d' ' -f1-3 /proc/loadavg)"
taskset -c 0 "$bin/MsgFileBench" --msg="$work/de.msg" --mo-dir="$work/mo" --rounds="$rounds"
