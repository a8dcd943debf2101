#!/usr/bin/env bash
# Builds the Debian package from an x86-64 build folder, installs it with
# apt-get (and so its dependencies), runs the installed /usr/bin/zvhost
# without a display: --version, then one batch run that creates the demo
# database in a temporary HOME and fills it; checks the rows with isql-fb and
# removes the package again (also when a step fails). A zvdatagenerator
# installed before is replaced and removed too.
# Usage: scripts/package-check.sh BUILD_DIR
set -euo pipefail
if [ $# -ne 1 ] || [ ! -f "$1/CMakeCache.txt" ]; then
    echo "usage: $0 BUILD_DIR (a configured x86-64 build folder)" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq
     -o DPkg::Lock::Timeout=120)

work=$(mktemp -d)
installed=0
finish() {
    status=$?
    if [ "$installed" -eq 1 ]; then
        "${apt[@]}" purge zvdatagenerator >/dev/null || status=1
    fi
    rm -rf "$work"
    [ "$status" -eq 0 ] && echo "package check: passed" || echo "package check: FAILED" >&2
    exit "$status"
}
trap finish EXIT

cmake --build "$build" >/dev/null
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/zvdatagenerator_*.deb)
echo "== $(basename "$deb")"
dpkg-deb --field "$deb" Version Depends
dpkg-deb --contents "$deb" | awk '{print $6}'

installed=1
"${apt[@]}" install --reinstall --no-install-recommends "$deb" >/dev/null

expected="zvhost (zvDataGenerator) $(dpkg-deb --field "$deb" Version)"
actual=$(/usr/bin/zvhost --version)
echo "== /usr/bin/zvhost --version: $actual"
[ "$actual" = "$expected" ] || { echo "expected \"$expected\"" >&2; exit 1; }
[ -f /usr/share/man/man1/zvhost.1.gz ] || { echo "no manual page" >&2; exit 1; }

# A user's first run without a display: the demo database is created in the
# user's data folder and 100 CUSTOMER records go into it.
mkdir "$work/home"
echo "== /usr/bin/zvhost --batch --seed 1 (HOME=$work/home)"
env -i PATH=/usr/bin:/bin HOME="$work/home" /usr/bin/zvhost --batch --seed 1 --quiet
database="$work/home/.local/share/zvDataGenerator/demo.fdb"
rows=$(printf 'SELECT COUNT(*) FROM CUSTOMER;\n' |
       isql-fb -q "$database" | awk 'NF == 1 && $1 ~ /^[0-9]+$/ {print $1}')
echo "== CUSTOMER holds ${rows:-no} rows"
[ "$rows" = 100 ] || exit 1
