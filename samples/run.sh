#!/usr/bin/env bash
# samples/run.sh - the main job on the shipped samples, in a scratch copy (run ./setup.sh first).
#
#   samples/run.sh          create, change, update, write the message file, show it,
#                           translate into German, and run the sample program in
#                           English and in German
#   samples/run.sh --keep   the same, and keep the scratch directory to look around in
#
# The shipped files under samples/src are never changed. KORTEL names the
# program to run (default: build/bin/kortel); msgfile is taken from beside
# it. MSGFILE_CFLAGS are the compiler's flags for a program that uses
# libmsgfile (default: the header of this tree and the library of kortel's
# build).
set -euo pipefail
cd "$(dirname "$0")/.."
kortel=${KORTEL:-$PWD/build/bin/kortel}
[ -x "$kortel" ] || { echo "Build first: ./setup.sh" >&2; exit 1; }
msgfile_tool=$(dirname "$kortel")/msgfile
if [ -z "${MSGFILE_CFLAGS:-}" ]; then
    libdir=$(cd "$(dirname "$kortel")/../lib" && pwd)
    MSGFILE_CFLAGS="-I$PWD/runtime/include -L$libdir -Wl,-rpath,$libdir -lmsgfile"
    # A library built with the sanitizers (./setup.sh --test) needs them in
    # the program too.
    if readelf -d "$libdir/libmsgfile.so" | grep -q 'NEEDED.*libasan'; then
        MSGFILE_CFLAGS="-fsanitize=address,undefined $MSGFILE_CFLAGS"
    fi
fi
keep=0
[ "${1:-}" = --keep ] && keep=1

work=$(mktemp -d "${TMPDIR:-/tmp}/kortel-samples.XXXXXX")
if [ "$keep" = 1 ]; then
    trap 'echo; echo "The files are in $work"' EXIT
else
    trap 'rm -rf "$work"' EXIT
fi
cp samples/src/greet.c samples/src/copy.c samples/src/main.c samples/src/msg.h samples/src/sample_de.txt "$work"
cd "$work"

step() { printf '\n==> %s\n' "$*"; }
kortel() {
    printf '$ kortel %s\n' "$*"
    "$kortel" "$@"
}
msgfile() {
    printf '$ msgfile %s\n' "$*"
    "$msgfile_tool" "$@"
}
# Shows a command with the variables set for it, then runs it.
run() {
    printf '$ %s\n' "$*"
    env "$@"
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
step "sample.msg, as a program reads it"
msgfile sample.msg

step "5. Translate sample.xlf into German"
# -uol changes the label only: German (language 7) becomes the target language.
kortel -uol -osample.xlf -pSample -v1.0 -lg7 -stCString -ffTVM
cat sample_de.txt
# Each German text of sample_de.txt goes into a <target> after its message's
# <source>, its <1>, <2>, ... replaced by the source's placeholders.
awk -F '\t' '
    function placeholder(source, n) {
        match(source, "<x id=\"" n "\" ts=\"[^\"]*\" />")
        return substr(source, RSTART, RLENGTH)
    }
    NR == FNR { if (!/^#/) german[$1] = $2; next }
    /<trans-unit id="/ { split($0, quoted, "\""); id = quoted[2] }
    { print }
    /<source>/ && id in german {
        text = german[id]; target = ""
        while (match(text, /<[0-9]+>/)) {
            before = substr(text, 1, RSTART - 1); n = substr(text, RSTART + 1, RLENGTH - 2)
            text = substr(text, RSTART + RLENGTH)
            target = target before placeholder($0, n)
        }
        indent = $0; sub(/<source>.*/, "", indent)
        print indent "<target>" target text "</target>"
    }' sample_de.txt sample.xlf >sample.xlf.new
mv sample.xlf.new sample.xlf
grep -A1 '<source>Copied' sample.xlf

step "6. Write the German message file sample_de.msg (-t: the translations)"
kortel -em -ssample.xlf -osample_de.msg -t
msgfile sample_de.msg

step "7. Build the sample program against libmsgfile"
# main.c calls message_open(".", "sample"): the program reads sample_de.msg
# of the current directory when the user's language is German.
printf '$ cc -o sample main.c greet.c copy.c %s\n' "$MSGFILE_CFLAGS"
# shellcheck disable=SC2086 # the flags are words
cc -o sample main.c greet.c copy.c $MSGFILE_CFLAGS

step "8. Run it as it is, then in German"
# The language comes from LANG alone here.
unset LANGUAGE LC_ALL LC_MESSAGES LANG
run ./sample Anna Ben
run ./sample -c sample.msg copy.msg
run LANG=de_DE.UTF-8 ./sample Anna Ben
run LANG=de_DE.UTF-8 ./sample -c sample.msg copy.msg
