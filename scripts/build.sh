#!/usr/bin/env bash
# Configures and builds one flavour of the project.
# Usage: scripts/build.sh BUILD_DIR [extra cmake arguments...] [--target TARGET...]
# Without --target everything is built. A compiler cache (ccache) is used
# when the machine has one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
configure=()
targets=()
while [ $# -gt 0 ]; do
    if [ "$1" = "--target" ]; then
        targets+=("$1" "$2")
        shift 2
    else
        configure+=("$1")
        shift
    fi
done
if command -v ccache >/dev/null; then
    configure=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache "${configure[@]}")
fi
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
cmake --build "$root/$dir" -j "$(nproc)" "${targets[@]}"
