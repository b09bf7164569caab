#!/usr/bin/env bash
# samples/run.sh - the main job on the shipped samples (run ./setup.sh first).
set -euo pipefail
cd "$(dirname "$0")/.."
lib=build/lib/libpellora.so
[ -f "$lib" ] || { echo "Build first: ./setup.sh" >&2; exit 1; }
echo "Pellora exports:"
nm -D --defined-only "$lib" | awk '$2 == "T" { print "  " $3 }'
