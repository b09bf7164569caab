#!/usr/bin/env bash
# lumbra.sh - tarnex and Lumbra: 10,000 and 100,000 entries generated from a template to LDIF,
# and 100,000 loaded into a private slapd beside ldapadd -c -f of the same entries
#
#   bench/lumbra.sh                       build, measure, print (some five minutes)
#   bench/lumbra.sh --runs 1 --entries 20000
#   bench/lumbra.sh --work DIR            keep the templates and LDIF in DIR
#
# It builds a release build of its own in build-bench/ (no sanitizers, no
# tests) and hands the rest to bench/lumbra.py. It needs slapd and
# ldap-utils, which ./setup.sh installs; the tests never run it.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in python3 ldapadd ldapsearch /usr/sbin/slapd; do
    command -v "$tool" >/dev/null 2>&1 || { echo "lumbra.sh: missing $tool (./setup.sh installs it)" >&2; exit 1; }
done

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOOLCHAIN_SANITIZE=OFF -DTOOLCHAIN_TESTS=OFF -DTOOLCHAIN_BENCH=ON >/dev/null
cmake --build build-bench -j "$jobs" --target tarnex lumbra

exec python3 bench/lumbra.py --bin build-bench/bin "$@"
