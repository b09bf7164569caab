#!/usr/bin/env bash
# samples/run.sh - the main job on the shipped samples, in a scratch copy (run ./setup.sh first).
#
#   samples/run.sh          create, change, update, write the message file, show it
#   samples/run.sh --keep   the same, and keep the scratch directory to look around in
#
# The shipped files under samples/src are never changed. KORTEL names the
# program to run (default: build/bin/kortel).
set -euo pipefail
cd "$(dirname "$0")/.."
kortel=${KORTEL:-$PWD/build/bin/kortel}
[ -x "$kortel" ] || { echo "Build first: ./setup.sh" >&2; exit 1; }
keep=0
[ "${1:-}" = --keep ] && keep=1

work=$(mktemp -d "${TMPDIR:-/tmp}/kortel-samples.XXXXXX")
if [ "$keep" = 1 ]; then
    trap 'echo; echo "The files are in $work"' EXIT
else
    trap 'rm -rf "$work"' EXIT
fi
cp samples/src/greet.c samples/src/copy.c samples/src/msg.h "$work"
cd "$work"

step() { printf '\n==> %s\n' "$*"; }
kortel() {
    printf '$ kortel %s\n' "$*"
    "$kortel" "$@"
}

step "1. Create sample.xlf from greet.c and copy.c"
# -x: only the texts written MSG("...") are messages, not every string literal.
# -w: write the message numbers into the sources.
kortel -i -sgreet.c -scopy.c -osample.xlf -pSample -v1.0 -stCString -ffTVM -x -w
step "greet.c now carries the message numbers"
grep -n 'MSG(' greet.c
step "sample.xlf, the file for the translators"
cat sample.xlf

step "2. Change greet.c: reword one message, add another"
sed -i 's/Hello, %s!/Good morning, %s!/' greet.c
sed -i 's/^    return 0;$/    puts(MSG("Have a nice day."));\n    return 0;/' greet.c
grep -n 'MSG(' greet.c

step "3. Update sample.xlf from the changed greet.c"
kortel -u -sgreet.c -osample.xlf -x -w
step "greet.c after the update"
grep -n 'MSG(' greet.c

step "4. Write the run-time message file sample.msg (format TVM, from the file's header)"
kortel -em -ssample.xlf -osample.msg
step "sample.msg"
xxd sample.msg
