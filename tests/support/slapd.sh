#!/usr/bin/env bash
# slapd.sh - a private OpenLDAP server for tests and benchmarks: never the system's service
#
#   slapd.sh start DIR [--tls] [--ldapi]
#                        writes DIR/slapd.conf, starts slapd on a free loopback port with
#                        its database in DIR/db, waits until it answers, and prints
#                        three lines: the URI, the administrator's dn, its password file;
#                        then, with --ldapi, "ldapi=URI" (a local socket in DIR), and with
#                        --tls, "ldaps=URI" and "cacert=FILE"
#   slapd.sh stop DIR    stops that slapd and waits until it is gone
#
# DIR must exist and be private to the caller (it holds the password). The
# server serves the suffix o=test (core, cosine, inetorgperson schemas;
# the administrator cn=admin,o=test) and cn=config (administrator
# cn=config, same password), so that schema can be added over LDAP.
#
# --tls makes a certificate authority of its own and a server certificate
# for localhost and 127.0.0.1 signed by it (openssl, in DIR/tls); the
# server then takes StartTLS on its ldap:// port and listens on an ldaps://
# port too. A client checks the certificate against cacert=FILE
# (LDAPTLS_CACERT=FILE for OpenLDAP's tools and libldap).
# --ldapi listens on DIR/ldapi as well, where a client of the user that runs
# the tests may bind with SASL EXTERNAL as
# gidNumber=GID+uidNumber=UID,cn=peercred,cn=external,cn=auth, which may
# write under o=test.
set -euo pipefail

die() { echo "slapd.sh: $*" >&2; exit 2; }
[ $# -ge 2 ] || die "usage: slapd.sh start DIR [--tls] [--ldapi] | slapd.sh stop DIR"
dir=$(cd "$2" && pwd) || die "no directory $2"
slapd=${SLAPD:-/usr/sbin/slapd}
tls=no
ldapi=no
for option in "${@:3}"; do
    case "$option" in
        --tls) tls=yes ;;
        --ldapi) ldapi=yes ;;
        *) die "unknown option $option" ;;
    esac
done

# A certificate authority and a server certificate signed by it, valid for
# two days.
make_certificates() {
    command -v openssl >/dev/null || die "openssl is missing (./setup.sh --test installs it)"
    local t="$dir/tls"
    rm -rf "$t"
    (umask 077 && mkdir -p "$t")
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
        -subj "/CN=slapd.sh test authority" -keyout "$t/ca.key" -out "$t/ca.crt" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
        >/dev/null 2>&1 || die "openssl could not make the certificate authority"
    openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj "/CN=localhost" \
        -keyout "$t/server.key" -out "$t/server.csr" >/dev/null 2>&1 || die "openssl could not make the request"
    printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n' >"$t/server.ext"
    openssl x509 -req -in "$t/server.csr" -CA "$t/ca.crt" -CAkey "$t/ca.key" -CAcreateserial -days 2 \
        -extfile "$t/server.ext" -out "$t/server.crt" >/dev/null 2>&1 || die "openssl could not sign the certificate"
}

start() {
    [ -x "$slapd" ] || die "$slapd is missing (./setup.sh installs slapd)"
    command -v ldapsearch >/dev/null || die "ldapsearch is missing (./setup.sh installs ldap-utils)"
    rm -rf "$dir/db"
    mkdir -p "$dir/db"
    (umask 077 && head -c 18 /dev/urandom | base64 | tr -d '/+=\n' >"$dir/password")
    local password
    password=$(cat "$dir/password")
    local tlsconf="" aclconf=""
    if [ $tls = yes ]; then
        make_certificates
        tlsconf="TLSCACertificateFile $dir/tls/ca.crt
TLSCertificateFile $dir/tls/server.crt
TLSCertificateKeyFile $dir/tls/server.key"
    fi
    if [ $ldapi = yes ]; then
        aclconf="access to * by dn.exact=\"gidNumber=$(id -g)+uidNumber=$(id -u),cn=peercred,cn=external,cn=auth\" write by * read"
    fi
    (umask 077 && cat >"$dir/slapd.conf") <<CONF
include /etc/ldap/schema/core.schema
include /etc/ldap/schema/cosine.schema
include /etc/ldap/schema/inetorgperson.schema
pidfile $dir/slapd.pid
argsfile $dir/slapd.args
modulepath /usr/lib/ldap
moduleload back_mdb
$tlsconf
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
$aclconf
CONF
    # A port another process holds makes slapd end at once: then the next
    # one is tried.
    local try port pid urls socket
    socket="$dir/ldapi"
    rm -f "$socket"
    for try in $(seq 1 20); do
        port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
        urls="ldap://127.0.0.1:$port/"
        [ $tls = no ] || urls+=" ldaps://127.0.0.1:$((port + 1))/"
        [ $ldapi = no ] || urls+=" ldapi://${socket//\//%2F}"
        "$slapd" -f "$dir/slapd.conf" -h "$urls" -d 0 >"$dir/slapd.log" 2>&1 &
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
                [ $ldapi = no ] || echo "ldapi=ldapi://${socket//\//%2F}"
                [ $tls = no ] || printf 'ldaps=ldaps://127.0.0.1:%s/\ncacert=%s\n' $((port + 1)) "$dir/tls/ca.crt"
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
    *) die "usage: slapd.sh start DIR [--tls] [--ldapi] | slapd.sh stop DIR" ;;
esac
