#!/usr/bin/env bash
# tarnex.sh - tarnex and its handlers, on a release build:
#   Vantor: 10,000 and 100,000 SCH records to LDIF, and 10,000 entries applied to a private
#   slapd beside ldapadd -c -f (bench/tarnex.py, some two minutes);
#   with --template, Lumbra: 10,000 and 100,000 entries generated from a template to LDIF, and
#   100,000 loaded into a private slapd beside ldapadd -c -f (bench/lumbra.py, some five minutes)
#
#   bench/tarnex.sh                       build, measure, print
#   bench/tarnex.sh --runs 3 --entries 20000
#   bench/tarnex.sh --work DIR            keep the generated files in DIR
#   bench/tarnex.sh --template [--runs 1 --entries 20000 --work DIR]   (also bench/lumbra.sh)
#
# It builds a release build of its own in build-bench/ (no sanitizers, no
# tests) and hands the rest to the Python script. It needs slapd and
# ldap-utils, which ./setup.sh installs; the tests never run it.
set -euo pipefail
cd "$(dirname "$0")/.."

script=bench/tarnex.py
if [ "${1:-}" = --template ]; then
    script=bench/lumbra.py
    shift
fi

for tool in python3 ldapadd ldapsearch /usr/sbin/slapd; do
    command -v "$tool" >/dev/null 2>&1 || { echo "tarnex.sh: missing $tool (./setup.sh installs it)" >&2; exit 1; }
done

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOOLCHAIN_SANITIZE=OFF -DTOOLCHAIN_TESTS=OFF -DTOOLCHAIN_BENCH=ON >/dev/null
cmake --build build-bench -j "$jobs" --target tarnex vantor lumbra

exec python3 "$script" --bin build-bench/bin "$@"
