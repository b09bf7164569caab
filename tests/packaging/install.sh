#!/usr/bin/env bash
# install.sh BUILD - the build as a user installs it, in a temporary prefix.
#
# Installs BUILD with `cmake --install --prefix`, then:
#  - every manual page passes `mandoc -T lint`, every desktop entry
#    desktop-file-validate;
#  - libpellora.so.1 exports the public C interface in the node PELLORA_1
#    and the tool chain's own record access in PELLORA_PRIVATE, nothing else;
#    libmsgfile.so.1 the calls of MsgFile.h in MSGFILE_1, nothing else;
#  - the installed kortel makes an XLIFF file from the samples, and a small
#    C program (consumer/walk.c) built against the installed library, once
#    through pkg-config and once through find_package(Pellora), loads it and
#    walks its records; the installed kortel writes a message file of it,
#    which msgfile checks and another (consumer/show.c, built the same two
#    ways against libmsgfile) shows and speaks from;
#  - every installed program starts, tarnex loads both handlers;
#  - all that still runs with the build and source trees hidden (an empty
#    directory mounted over each in a namespace of our own).
# SANITIZE_FLAGS: the compiler flags of a sanitizers' build, for walk.c.
set -euo pipefail
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source_tree=$(cd "$here/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/toolchain-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
pc=$(find "$prefix" -name pellora.pc)
[ -n "$pc" ] || fail "pellora.pc is not installed"
libdir=$(dirname "$(dirname "$pc")")
for program in kortel quorlis holvane edrane mdbtool tarnex msgfile; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not installed"
    [ -f "$prefix/share/man/man1/$program.1.gz" ] || fail "the manual page of $program is not installed"
done

echo "== manual pages and desktop entries"
[ -f "$prefix/share/man/man3/libmsgfile.3.gz" ] || fail "the manual page of libmsgfile is not installed"
for page in "$prefix"/share/man/man1/*.1.gz "$prefix"/share/man/man3/libmsgfile.3.gz; do
    mandoc -T lint -W warning "$page" || fail "mandoc: $page"
    echo "$(basename "$page"): mandoc -T lint passes"
done
for program in quorlis holvane edrane; do
    [ -f "$prefix/share/applications/$program.desktop" ] || fail "the desktop entry of $program is not installed"
done
for entry in "$prefix"/share/applications/*.desktop; do
    desktop-file-validate "$entry" || fail "desktop-file-validate: $entry"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -f "$prefix/share/icons/hicolor/64x64/apps/$icon.png" ] || fail "$entry: no icon $icon"
    echo "$(basename "$entry"): valid, icon $icon"
done

echo "== exports of libpellora.so.1"
library=$libdir/libpellora.so.1
[ -f "$library" ] || fail "libpellora.so.1 is not installed"
soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libpellora.so.1 ] || fail "the soname is \"$soname\""
nm -D --defined-only "$library" | awk '{print $3}' >"$work/exports"
public=$(grep -c '@@PELLORA_1$' "$work/exports" || true)
private=$(grep '@@PELLORA_PRIVATE$' "$work/exports" | sed 's/@.*//' | sort | tr '\n' ' ')
stray=$(grep -v -e '@@PELLORA_1$' -e '@@PELLORA_PRIVATE$' -e '^PELLORA_1$' -e '^PELLORA_PRIVATE$' "$work/exports" || true)
[ "$public" = 26 ] || fail "PELLORA_1 holds $public names, not the 26 of Pellora.h"
[ "$private" = "AddRecordFields ChangeRecord GetFirstRecord GetNextRecord ReadRecord " ] ||
    fail "PELLORA_PRIVATE holds: $private"
[ -z "$stray" ] || fail "exported outside the version nodes: $stray"
[ ! -e "$prefix/include/PelloraRecords.h" ] || fail "the private header is installed"
echo "$public public names, private: $private"

echo "== libmsgfile.so.1 and its header"
library=$libdir/libmsgfile.so.1
[ -f "$library" ] || fail "libmsgfile.so.1 is not installed"
[ -f "$prefix/include/MsgFile.h" ] || fail "MsgFile.h is not installed"
[ -f "$libdir/pkgconfig/msgfile.pc" ] || fail "msgfile.pc is not installed"
[ -f "$libdir/cmake/MsgFile/MsgFileConfig.cmake" ] || fail "the CMake package MsgFile is not installed"
soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libmsgfile.so.1 ] || fail "the soname is \"$soname\""
nm -D --defined-only "$library" | awk '{print $3}' >"$work/exports"
sed -n 's/^MSGFILE_API .*[ *]\([A-Za-z_][A-Za-z0-9_]*\)(.*/\1@@MSGFILE_1/p' "$prefix/include/MsgFile.h" |
    sort >"$work/declared"
grep -v '^MSGFILE_1$' "$work/exports" | sort | diff "$work/declared" - || fail "libmsgfile.so.1 exports other names"
for name in $(sed 's/@.*//' "$work/declared"); do
    [ "$(readlink "$prefix/share/man/man3/$name.3.gz")" = libmsgfile.3.gz ] || fail "no manual page $name(3)"
done
echo "$(wc -l <"$work/declared") names of MsgFile.h in MSGFILE_1, each with its manual page"

echo "== a program built against the installed library"
export PKG_CONFIG_PATH=$(dirname "$pc")
# The flags a careful C user builds with: the header must pass them.
cc -std=c99 -Wall -Wextra -pedantic -Werror ${SANITIZE_FLAGS:-} "$here/consumer/walk.c" \
    $(pkg-config --cflags --libs pellora) -Wl,-rpath,"$(pkg-config --variable=libdir pellora)" \
    -o "$work/walk-pkgconfig"
cc -std=c11 -Wall -Wextra -pedantic -Werror ${SANITIZE_FLAGS:-} "$here/consumer/show.c" \
    $(pkg-config --cflags --libs msgfile) -Wl,-rpath,"$(pkg-config --variable=libdir msgfile)" \
    -o "$work/show-pkgconfig"
cmake -S "$here/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_FLAGS="${SANITIZE_FLAGS:-}" >"$work/consumer.log" || { cat "$work/consumer.log"; fail "find_package"; }
cmake --build "$work/consumer" >>"$work/consumer.log" || { cat "$work/consumer.log"; fail "consumer build"; }

mkdir "$work/run"
cp "$source_tree"/samples/src/greet.c "$source_tree"/samples/src/copy.c "$work/run"
# Everything the installed programs need, run in the directory given.
cat >"$work/run.sh" <<RUN
set -e
cd "$work/run"
rm -f sample.xlf
"$prefix/bin/kortel" -i -sgreet.c -scopy.c -osample.xlf -pSample -v1.0 -stCString -ffTVM -x >/dev/null
"$work/walk-pkgconfig" sample.xlf >walk-pkgconfig.txt
"$work/consumer/walk" sample.xlf >walk-cmake.txt
"$prefix/bin/kortel" -em -ssample.xlf -osample_en.msg >/dev/null
"$prefix/bin/msgfile" --check sample_en.msg
LANG=en_US.UTF-8 "$work/show-pkgconfig" sample_en.msg . sample >show-pkgconfig.txt
LANG=en_US.UTF-8 "$work/consumer/show" sample_en.msg . sample >show-cmake.txt
# Each program loads the libraries it needs; tarnex its handlers.
for program in quorlis holvane edrane mdbtool; do "$prefix/bin/\$program" --version >/dev/null; done
"$prefix/bin/tarnex" -S SCH -h | grep -q 'SCH Source Handler'
"$prefix/bin/tarnex" -S LOAD -h >/dev/null
RUN
bash "$work/run.sh"
cmp "$work/run/walk-pkgconfig.txt" "$work/run/walk-cmake.txt" || fail "the two builds walk differently"
cat "$work/run/walk-pkgconfig.txt"
grep -q '^product Sample 1.0, en to none$' "$work/run/walk-pkgconfig.txt" || fail "the header was not read"
grep -q '^S 1 greet.c:' "$work/run/walk-pkgconfig.txt" || fail "the first record was not walked"
grep -q '^[1-9][0-9]* record(s)$' "$work/run/walk-pkgconfig.txt" || fail "no record was walked"
cmp "$work/run/show-pkgconfig.txt" "$work/run/show-cmake.txt" || fail "the two builds of show.c differ"
cat "$work/run/show-pkgconfig.txt"
grep -q '^language en, [1-9][0-9]* messages from 0$' "$work/run/show-pkgconfig.txt" || fail "show: the header was not read"
grep -q '^2: Hello, %s!$' "$work/run/show-pkgconfig.txt" || fail "show: message 2 was not read"
grep -q '^message_open: 1$' "$work/run/show-pkgconfig.txt" || fail "show: message_open found no sample_en.msg"
grep -q '^Hello, consumer!$' "$work/run/show-pkgconfig.txt" || fail "show: message_text gave no text of the file"

echo "== the same with the build and source trees hidden"
for f in "$prefix"/bin/* "$libdir"/*.so* "$libdir"/*/*.so; do
    if readelf -d "$f" 2>/dev/null | grep -E 'R(UN)?PATH' | grep -q -e "$build" -e "$source_tree"; then
        fail "$f looks for libraries in the build or source tree"
    fi
done
if grep -rl -e "$build" -e "$source_tree" "$libdir/pkgconfig" "$libdir/cmake"; then
    fail "the files above name the build or source tree"
fi
hide='mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && ! ls "$1/bin" >/dev/null 2>&1 && bash "$3"'
mkdir "$work/probe"
if unshare -rm sh -c 'mount -t tmpfs none "$1"' probe "$work/probe" 2>/dev/null; then
    unshare -rm sh -c "$hide" hide "$build" "$source_tree" "$work/run.sh" || fail "the programs need the build tree"
    cmp "$work/run/walk-pkgconfig.txt" "$work/run/walk-cmake.txt"
    cmp "$work/run/show-pkgconfig.txt" "$work/run/show-cmake.txt"
    echo "the installed programs, tarnex's handlers and both builds of walk.c and show.c ran with $build and $source_tree hidden"
else
    echo "skipped: no mount namespace can be made here (unshare -rm), the run without the trees"
fi
echo "installed tree: passed"
