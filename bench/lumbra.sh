#!/usr/bin/env bash
# lumbra.sh - tarnex and Lumbra: entries generated from a template to LDIF, and 100,000 loaded
# into a private slapd beside ldapadd -c -f; the same as bench/tarnex.sh --template
#
#   bench/lumbra.sh                       build, measure, print (some five minutes)
#   bench/lumbra.sh --runs 1 --entries 20000
#   bench/lumbra.sh --work DIR            keep the templates and LDIF in DIR
exec "$(dirname "$0")/tarnex.sh" --template "$@"
