#!/usr/bin/env bash
# Builds and runs every test, each in the flavour it needs:
# - the sanitizer build (address, undefined, leaks) runs every test that can
#   run under the sanitizers: the toolkit, the plug-in, the host against
#   embedded Firebird databases, whole batch runs;
# - the plain x86-64 build makes and runs the rest (label nosanitize: the Qt
#   backend offscreen and under Xvfb, programs that count their own
#   allocations, zvhost's command line and signals, a Firebird server on
#   loopback);
# - the Debian package is built, installed and run once;
# - the i386 build runs the plug-in's boundary under qemu-i386;
# - the fuzz build (clang) runs each libFuzzer target for a few seconds.
# Each stage's time is printed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

times=()
stage() {
    local name=$1
    shift
    local start=$SECONDS
    echo "== $name"
    "$@"
    times+=("$(printf '%-40s %4d s' "$name" $((SECONDS - start)))")
}

stage "install" scripts/install-deps.sh

sanitized() {
    scripts/build.sh build-asan -DZV_SANITIZE=address,undefined -DZV_WITH_QT=OFF
    (cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j 2 -LE nosanitize)
}
stage "sanitizers: build and test" sanitized

unsanitized() {
    scripts/build.sh build --target zv_unsanitized_tests
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 2 -L nosanitize)
}
stage "x86-64 (nosanitize): build and test" unsanitized

# The Debian package, built from a folder of the program alone (no tests),
# installed, run once on a fresh demo database without a display, removed.
package() {
    scripts/build.sh build-package -DZV_TESTS=OFF
    scripts/package-check.sh build-package
}
stage "Debian package: build, install, run once" package

i386() {
    scripts/build.sh build-i386 -DZV_I386=ON
    (cd build-i386 && ctest --output-on-failure -j 2)
}
stage "i386 (qemu-i386): build and test" i386

# Every reader of outside input under libFuzzer for a few seconds each, from
# its seed corpus (fuzz/run.sh builds only the fuzz targets); longer runs by
# hand: fuzz/run.sh 300.
stage "fuzz: build and 11 targets x 5 s" fuzz/run.sh 5

echo "== stage times"
printf '%s\n' "${times[@]}"
