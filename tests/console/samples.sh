#!/bin/sh
# samples.sh - the README's main job as a new user runs it (samples/run.sh):
# it must end well, and the sample program must print its lines in English
# as it is and in German with LANG=de_DE.UTF-8, the reordered one too.
set -u
out=$("$(dirname "$0")/../../samples/run.sh" 2>&1)
status=$?
printf '%s\n' "$out"
[ "$status" = 0 ] || { echo "FAILED: samples/run.sh exited with $status"; exit 1; }
# The lines of the two runs of each command, in order (N: the size copied).
runs=$(printf '%s\n' "$out" | sed -n '/^==> 8\./,$p' | grep -v -e '^==>' -e '^\$' -e '^$' |
       sed -E 's/[0-9]+ (bytes|Bytes)/N \1/')
expected='Good morning, Anna!
Good morning, Ben!
2 people greeted.
Have a nice day.
Copied N bytes from sample.msg to copy.msg.
Guten Morgen, Anna!
Guten Morgen, Ben!
2 Personen begrüßt.
Einen schönen Tag noch.
sample.msg wurde nach copy.msg kopiert (N Bytes).'
[ "$runs" = "$expected" ] || { printf 'FAILED: the sample program printed\n%s\n' "$runs"; exit 1; }
