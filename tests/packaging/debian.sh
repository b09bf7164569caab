#!/usr/bin/env bash
# debian.sh - the Debian packages, made, checked, installed, run and removed.
#
# Builds the tool chain for /usr in a temporary directory, makes the .deb
# files with `cpack -G DEB`, checks them with lintian (no error may be
# reported; the warnings are shown), installs them with
# `apt-get install ./….deb`, runs kortel --version, kortel -h and the
# README's round trip (samples/run.sh) from the installed programs, the
# sample program built against the installed libmsgfile through pkg-config
# and speaking German, then purges the packages and checks that none of
# their files is left.
#
# It installs and removes packages of the machine: run it only on a machine
# that may be changed so (./setup.sh --test runs it when
# TOOLCHAIN_DISPOSABLE_MACHINE=1, as .ci/run sets). Needs apt-get, lintian
# and file; root, or sudo.
set -euo pipefail
source_tree=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/toolchain-debian.XXXXXX")
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
packages=(message-toolchain libpellora-dev libpellora1 libmsgfile-dev libmsgfile1)
installed=0
cleanup() {
    if [ "$installed" = 1 ]; then
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y "${packages[@]}" >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

for p in "${packages[@]}"; do
    if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        fail "$p is installed already: remove it first"
    fi
done

echo "== build for /usr and make the packages"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Debian's build flags, with every hardening (fortified calls, stack
# protector, relocations read-only and bound at load).
eval "$(cd "$source_tree" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS" \
cmake -S "$source_tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_PREFIX=/usr "${launcher[@]}" >"$work/configure.log" ||
    { cat "$work/configure.log"; fail "configure"; }
cmake --build "$work/build" -j "$(nproc 2>/dev/null || echo 2)" >"$work/build.log" ||
    { tail -50 "$work/build.log"; fail "build"; }
(cd "$work/build" && cpack -G DEB -B "$work/debs" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
debs=()
for p in "${packages[@]}"; do
    deb=$(find "$work/debs" -maxdepth 1 -name "${p}_*.deb")
    [ -n "$deb" ] || fail "no package $p"
    debs+=("$deb")
    echo "$(basename "$deb"):"
    dpkg-deb --field "$deb" Depends | sed 's/^/    Depends: /'
done

echo "== lintian"
lintian --fail-on error --display-level '>=warning' "${debs[@]}" || fail "lintian reports errors"

echo "== install"
# Every path of the packages, and those the machine has before (they stay).
for deb in "${debs[@]}"; do dpkg-deb --fsys-tarfile "$deb" | tar -t; done |
    sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^/$' | sort -u >"$work/paths"
while read -r f; do
    if [ -e "$f" ] || [ -L "$f" ]; then echo "$f"; fi
done <"$work/paths" >"$work/paths-before"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${debs[@]}" \
    >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt-get install"; }
installed=1

echo "== run the installed programs"
[ "$(command -v kortel)" = /usr/bin/kortel ] || fail "kortel is not /usr/bin/kortel"
kortel --version
status=0
kortel -h >"$work/usage.txt" || status=$?
[ "$status" = 1 ] || fail "kortel -h exited with $status, not 1"
grep -q 'Create XLIFF: Kortel -i' "$work/usage.txt" || fail "kortel -h shows no usage"
head -4 "$work/usage.txt"
[ "$(command -v msgfile)" = /usr/bin/msgfile ] || fail "msgfile is not /usr/bin/msgfile"
KORTEL=/usr/bin/kortel MSGFILE_CFLAGS="$(pkg-config --cflags --libs msgfile)" "$source_tree/samples/run.sh" \
    >"$work/samples.log" || { cat "$work/samples.log"; fail "samples/run.sh"; }
grep -q 'Final file was successfully created.' "$work/samples.log" || fail "the round trip wrote no message file"
grep -qx 'Guten Morgen, Anna!' "$work/samples.log" || fail "the sample program speaks no German"
echo "samples/run.sh: the README's round trip passes with /usr/bin/kortel, /usr/bin/msgfile and libmsgfile1"

echo "== remove"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y "${packages[@]}" >"$work/purge.log" 2>&1 ||
    { cat "$work/purge.log"; fail "apt-get purge"; }
installed=0
left=()
while read -r f; do
    if { [ -e "$f" ] || [ -L "$f" ]; } && ! grep -qxF "$f" "$work/paths-before"; then
        left+=("$f")
    fi
done <"$work/paths"
((${#left[@]} == 0)) || fail "left behind: ${left[*]}"
echo "$(wc -l <"$work/paths") paths of the packages ($(wc -l <"$work/paths-before") there before, as /usr): none is left"
echo "packages: 1 passed, 0 failed"
