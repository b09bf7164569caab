#!/usr/bin/env bash
# slapd.sh - a private OpenLDAP server for tests and benchmarks: never the system's service
#
#   slapd.sh start DIR   writes DIR/slapd.conf, starts slapd on a free loopback port with
#                        its database in DIR/db, waits until it answers, and prints
#                        three lines: the URI, the administrator's dn, its password file
#   slapd.sh stop DIR    stops that slapd and waits until it is gone
#
# DIR must exist and be private to the caller (it holds the password). The
# server serves the suffix o=test (core, cosine, inetorgperson schemas;
# the administrator cn=admin,o=test) and cn=config (administrator
# cn=config, same password), so that schema can be added over LDAP.
set -euo pipefail

die() { echo "slapd.sh: $*" >&2; exit 2; }
[ $# -eq 2 ] || die "usage: slapd.sh start|stop DIR"
dir=$(cd "$2" && pwd) || die "no directory $2"
slapd=${SLAPD:-/usr/sbin/slapd}

start() {
    [ -x "$slapd" ] || die "$slapd is missing (./setup.sh installs slapd)"
    command -v ldapsearch >/dev/null || die "ldapsearch is missing (./setup.sh installs ldap-utils)"
    rm -rf "$dir/db"
    mkdir -p "$dir/db"
    (umask 077 && head -c 18 /dev/urandom | base64 | tr -d '/+=\n' >"$dir/password")
    local password
    password=$(cat "$dir/password")
    (umask 077 && cat >"$dir/slapd.conf") <<CONF
include /etc/ldap/schema/core.schema
include /etc/ldap/schema/cosine.schema
include /etc/ldap/schema/inetorgperson.schema
pidfile $dir/slapd.pid
argsfile $dir/slapd.args
modulepath /usr/lib/ldap
moduleload back_mdb
database config
rootdn "cn=config"
rootpw $password
database mdb
suffix "o=test"
rootdn "cn=admin,o=test"
rootpw $password
directory $dir/db
maxsize 1073741824
dbnosync
CONF
    # A port another process holds makes slapd end at once: then the next
    # one is tried.
    local try port pid
    for try in $(seq 1 20); do
        port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
        "$slapd" -f "$dir/slapd.conf" -h "ldap://127.0.0.1:$port/" -d 0 >"$dir/slapd.log" 2>&1 &
        pid=$!
        echo "$pid" >"$dir/slapd.pid.own"
        for _ in $(seq 1 100); do
            if ! kill -0 "$pid" 2>/dev/null; then
                break
            fi
            if ldapsearch -x -H "ldap://127.0.0.1:$port/" -D cn=admin,o=test -y "$dir/password" \
                -b "" -s base >/dev/null 2>&1; then
                echo "ldap://127.0.0.1:$port/"
                echo "cn=admin,o=test"
                echo "$dir/password"
                return 0
            fi
            sleep 0.02
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    die "slapd did not start; see $dir/slapd.log"
}

stop() {
    [ -f "$dir/slapd.pid.own" ] || return 0
    local pid
    pid=$(cat "$dir/slapd.pid.own")
    rm -f "$dir/slapd.pid.own"
    # Only the process this script started, and only while it is that slapd.
    if [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qF -- "-f $dir/slapd.conf"; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 250); do
            if [ ! -d "/proc/$pid" ] || grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null; then
                return 0
            fi
            sleep 0.02
        done
        kill -9 "$pid" 2>/dev/null || true
    fi
}

case "$1" in
    start) start ;;
    stop) stop ;;
    *) die "usage: slapd.sh start|stop DIR" ;;
esac
