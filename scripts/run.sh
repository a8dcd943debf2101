#!/usr/bin/env bash
# Builds zvhost and runs it on the embedded demo database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
scripts/build.sh build-run -DZV_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
exec build-run/bin/zvhost "$@"
