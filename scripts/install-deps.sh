#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run need.
# Idempotent and quiet when nothing is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang
    g++-multilib qemu-user
    libgtest-dev libgmock-dev libbenchmark-dev
    firebird3.0-server-core firebird3.0-server firebird3.0-utils libfbclient2 firebird-dev
    firebird3.0-examples
    qt6-base-dev xvfb xauth fonts-wine locales
    iso-codes wamerican
    # cpack -G DEB finds the binaries with file; the manual page's test
    # renders it with groff.
    file groff-base
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # The server package's service is never started by the project: the
    # tests start the server binary themselves on loopback.
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
