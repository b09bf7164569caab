#!/usr/bin/env bash
# fuzz/hostile.sh - hostile inputs, made on the spot, run through kortel with time and peak memory measured
#
#   fuzz/hostile.sh [KORTEL]     default: build/bin/kortel
#
# Each case writes its input into a scratch directory (TMPDIR, else /tmp),
# runs one kortel command on it, and prints the exit code, the first line of
# kortel's output, the wall time and the peak resident memory. Nothing big is
# kept: the directory is removed at the end. Takes a few GB of disk for the
# 1 GB comment; run it on a release build for representative times.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
kortel=$(realpath "${1:-$here/../build/bin/kortel}")
[ -x "$kortel" ] || { echo "no kortel at $kortel" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/hostile.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

head='<?xml version="1.0" encoding="utf-8"?><xliff version="1.0"><file source-language="en" original="h.xlf" datatype="CString" category="TVM" product-name="P" product-version="1"><header><count-group name="Holvane"><count count-type="CString">COUNT</count></count-group></header><body><group datatype="CString">'
tail='</group></body></file></xliff>'

run() { # name, then the kortel arguments
    local name=$1 code=0
    shift
    /usr/bin/time -o time.out -f '%e s, peak %M KB' "$kortel" "$@" </dev/null >kortel.out 2>&1 || code=$?
    printf '%-34s exit %s, %s\n' "$name" "$code" "$(tail -1 time.out)"
    printf '%-34s %s\n' "" "$(tr -d '\r' <kortel.out | grep -v '^$' | head -2 | tr '\n' ' ' | cut -c1-110)"
}

# 1. A 50 MB XLIFF file on one line: about 250,000 messages, no line feed.
python3 - "$head" "$tail" <<'EOF'
import sys
head, tail = sys.argv[1], sys.argv[2]
units = []
size, n = len(head), 0
while size < 50 * 1024 * 1024:
    n += 1
    u = ('<trans-unit id="%d" maxbytes="0" translate="yes"><source>Message number %d with a parameter '
         '<x id="1" ts="%%s" /></source><note from="Dev">n</note></trans-unit>') % (n, n)
    units.append(u)
    size += len(u)
open("one-line.xlf", "w").write(head.replace("COUNT", str(n)) + "".join(units) + tail)
EOF
run "50 MB on one line: -em" -em -sone-line.xlf -oone-line.msg
cp one-line.xlf one-line-update.xlf
printf 'int x;\n' >none.c
run "50 MB on one line: -uol" -uol -snone.c -oone-line-update.xlf -pP -v2 -stCString -ffTVM
rm -f one-line*.xlf one-line.msg

# 1b. 50 MB of empty trans-units (4 million records), and a 50 MB C source
#     of 13 million two-byte strings: as many records as the memory holds,
#     some 110 bytes each besides their texts.
python3 - "$head" "$tail" <<'EOF'
import sys
head, tail = sys.argv[1], sys.argv[2]
n = 50 * 1024 * 1024 // 13
open("empty-units.xlf", "w").write(head.replace("COUNT", "1") + "<trans-unit/>" * n + tail)
open("tiny.c", "w").write('"m";' * (50 * 1024 * 1024 // 4))
EOF
run "50 MB of empty trans-units: -em" -em -sempty-units.xlf -oempty-units.msg
rm -f empty-units.xlf
run "50 MB of tiny strings: -i" -i -stiny.c -otiny.xlf -pP -v1 -stCString -ffTVM
rm -f tiny.c tiny.TMP tiny.xlf

# 2. One text of 1 MB.
{ printf '%s' "${head/COUNT/1}"; printf '<trans-unit id="1"><source>'; head -c 1048576 /dev/zero | tr '\0' 'a'; printf '</source></trans-unit>%s' "$tail"; } >one-mb-text.xlf
run "one 1 MB text: -em" -em -sone-mb-text.xlf -oone-mb-text.msg

# 3. 100,000 nested elements inside a message, and 100,000 nested groups.
python3 - "$head" "$tail" <<'EOF'
import sys
head, tail = sys.argv[1], sys.argv[2]
n = 100000
open("nested.xlf", "w").write(head.replace("COUNT", "1") + '<trans-unit id="1"><source>a' + "<b>" * n + "x" + "</b>" * n + "</source></trans-unit>" + tail)
open("nested-groups.xlf", "w").write(head.replace("COUNT", "1") + '<group datatype="CString">' * n + '<trans-unit id="1"><source>a</source></trans-unit>' + "</group>" * n + tail)
EOF
run "100,000 nested elements: -em" -em -snested.xlf -onested.msg
run "100,000 nested groups: -em" -em -snested-groups.xlf -onested-groups.msg

# 4. A C file of nothing but opening quotes (10 MB, an odd number of them).
head -c 10485761 /dev/zero | tr '\0' '"' >quotes.c
run "10 MB of quotes: -i" -i -squotes.c -oquotes.xlf -pP -v1 -stCString -ffTVM
rm -f quotes.c quotes.TMP

# 5. A C file whose first comment is 1 GB long, with a message after it.
{ printf '/*'; head -c 1073741824 /dev/zero | tr '\0' 'c'; printf '*/\nchar *m = "after the comment";\n'; } >comment.c
run "1 GB comment: -i" -i -scomment.c -ocomment.xlf -pP -v1 -stCString -ffTVM
ls -l comment.TMP 2>/dev/null | awk '{printf "%-34s the tagged copy holds %d bytes\n", "", $5}'
rm -f comment.c comment.TMP
{ printf '/*'; head -c 1073741824 /dev/zero | tr '\0' 'c'; } >open-comment.c
run "1 GB comment never closed: -i" -i -sopen-comment.c -oopen.xlf -pP -v1 -stCString -ffTVM
