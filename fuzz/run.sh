#!/usr/bin/env bash
# Builds the fuzz targets (clang, address and undefined sanitizers; nothing
# else of the project but the libraries they read with) and runs each for
# SECONDS from its corpus in fuzz/corpus/NAME, new inputs kept in
# build-fuzz/corpus/NAME. A fault stops with the input that shows it
# (build-fuzz/crash-NAME-*) and the status 1.
# Usage: fuzz/run.sh SECONDS [NAME...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
shift || true
cd "$root"
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DZV_FUZZ=ON -DZV_TESTS=OFF -DZV_WITH_QT=OFF \
    -DZV_SANITIZE=address,undefined --target zv_fuzz_targets
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    names=(conversions check mask weighted profile schema dictionary table_sample column_names
           command_line trigger_source)
fi
status=0
for name in "${names[@]}"; do
    mkdir -p "build-fuzz/corpus/$name"
    echo "== fuzz $name (${seconds} s)"
    if ! ASAN_OPTIONS=detect_leaks=1 "build-fuzz/bin/zv_fuzz_$name" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
        -artifact_prefix="build-fuzz/crash-$name-" \
        "build-fuzz/corpus/$name" "fuzz/corpus/$name" 2>"build-fuzz/fuzz-$name.log"; then
        tail -n 40 "build-fuzz/fuzz-$name.log"
        status=1
    else
        tail -n 1 "build-fuzz/fuzz-$name.log"
    fi
done
exit $status
