#!/usr/bin/env bash
# setup.sh - install what the tool chain needs on Debian 12, then build it.
#
#   ./setup.sh          install missing packages, release build of the programs
#                       and libraries into build/ (no tests, benchmarks or fuzz targets)
#   ./setup.sh --test   the same with AddressSanitizer and UBSan, with the tests,
#                       benchmarks and fuzz targets, then run every test (the fuzz
#                       targets are built with clang in build/fuzz and run briefly;
#                       fuzz/run.sh runs them for longer)
#
# With TOOLCHAIN_DISPOSABLE_MACHINE=1 (CI sets it), --test then also makes the
# Debian packages and installs, runs and purges them (tests/packaging/debian.sh):
# that changes the machine's installed packages, so it runs nowhere else.
#
# Packages are installed with apt-get only when missing, so a second run is quick.
set -euo pipefail
cd "$(dirname "$0")"

mode=build
case "${1:-}" in
    "") ;;
    --test) mode=test ;;
    *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

# What the programs need, then what only the tests, benchmarks and fuzz
# targets need.
packages=(
    build-essential cmake ninja-build pkg-config
    libexpat1-dev libicu-dev libsqlite3-dev libldap2-dev
    qt6-base-dev
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    ldap-utils slapd openssl
    clang libclang-rt-14-dev time
    xvfb xauth poppler-utils
    mandoc desktop-file-utils
    translate-toolkit python3-translate gettext
)
# Only for the Debian packages' test (dpkg-shlibdeps is in build-essential).
package_test_packages=(lintian file)
disposable=0
if [ "$mode" = test ] && [ "${TOOLCHAIN_DISPOSABLE_MACHINE:-0}" = 1 ]; then
    disposable=1
fi
if [ "$mode" = test ]; then
    packages+=("${test_packages[@]}")
fi
if [ "$disposable" = 1 ]; then
    packages+=("${package_test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    echo "Installing: ${missing[*]}"
    # Installing slapd must start no directory service of the system's: the
    # tests run private instances of their own. Where the machine has no
    # policy on service starts, one that refuses them all stands for the
    # install and goes again after it.
    policy=/usr/sbin/policy-rc.d
    if [[ " ${missing[*]} " == *" slapd "* ]] && [ ! -e "$policy" ]; then
        trap '"${sudo[@]}" rm -f "$policy"' EXIT
        printf '#!/bin/sh\n# refuses every service start while setup.sh installs packages\nexit 101\n' |
            "${sudo[@]}" tee "$policy" >/dev/null
        "${sudo[@]}" chmod 755 "$policy"
    fi
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
    if [ "$(trap -p EXIT)" ]; then
        "${sudo[@]}" rm -f "$policy"
        trap - EXIT
    fi
fi

jobs=$(nproc 2>/dev/null || echo 2)
if [ "$mode" = test ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
        -DTOOLCHAIN_SANITIZE=ON -DTOOLCHAIN_TESTS=ON -DTOOLCHAIN_BENCH=ON
    cmake --build build -j "$jobs"
    ctest --test-dir build --output-on-failure -j "$jobs"
    if [ "$disposable" = 1 ]; then
        tests/packaging/debian.sh
    fi
else
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_DEBUG="-g" \
        -DTOOLCHAIN_SANITIZE=OFF -DTOOLCHAIN_TESTS=OFF -DTOOLCHAIN_BENCH=OFF
    cmake --build build -j "$jobs"
fi
