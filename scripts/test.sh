#!/usr/bin/env bash
# Builds and runs every test: the x86-64 suites (Qt offscreen and under
# Xvfb, embedded Firebird, a Firebird server on loopback), the i386 plug-in
# under qemu-i386, and the sanitizer pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh

echo "== x86-64"
scripts/build.sh build
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 2)

echo "== i386 (qemu-i386)"
scripts/build.sh build-i386 -DZV_I386=ON
(cd build-i386 && ctest --output-on-failure -j 2)

echo "== address and undefined-behaviour sanitizers"
scripts/build.sh build-asan -DZV_SANITIZE=address,undefined -DZV_WITH_QT=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j 2 -LE nosanitize)
