#!/usr/bin/env bash
# Starts a Firebird server of its own on loopback (its own configuration,
# port, lock folder and security database under a temporary folder, and a
# SYSDBA password made up for this run), runs the test program given against
# it, and stops the server again. Exits 77 (skipped) without a server binary.
# Usage: run_server_test.sh TEST_PROGRAM [ARGUMENTS...]
set -euo pipefail

server=${ZV_FIREBIRD_SERVER:-/usr/sbin/firebird}
isql=$(command -v isql-fb || command -v isql || true)
if [ ! -x "$server" ] || [ -z "$isql" ]; then
    echo "No Firebird server ($server) or isql: skipped"
    exit 77
fi
messages=""
for dir in /usr/lib/x86_64-linux-gnu/firebird/3.0 /usr/lib/firebird/3.0 /opt/firebird; do
    if [ -f "$dir/firebird.msg" ]; then messages=$dir; break; fi
done
if [ -z "$messages" ]; then
    echo "No firebird.msg found: skipped"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zvhost-server-XXXXXX")
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/root" "$work/lock" "$work/db"
chmod 700 "$work"

port=""
for _ in $(seq 100); do
    candidate=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
        port=$candidate
        break
    fi
done
[ -n "$port" ] || { echo "No free port on 127.0.0.1"; exit 1; }

password=$(head -c 30 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)

ln -s "$messages/firebird.msg" "$work/root/firebird.msg"
ln -s "$messages/plugins.conf" "$work/root/plugins.conf"
: >"$work/root/databases.conf"
cat >"$work/root/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $work/security3.fdb
AuthServer = Srp
UserManager = Srp
ServerMode = Super
CONF

# The security database and its SYSDBA login, made with the embedded engine
# under the same configuration. The password goes through standard input
# only, never on a command line.
export FIREBIRD="$work/root" FIREBIRD_LOCK="$work/lock"
"$isql" -q <<<"create database '$work/security3.fdb';"
"$isql" -q -user SYSDBA "$work/security3.fdb" <<<"create user SYSDBA password '$password' using plugin Srp; commit;"

"$server" >"$work/server.log" 2>&1 &
pid=$!
unset FIREBIRD FIREBIRD_LOCK

for _ in $(seq 200); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "The server did not start:"; cat "$work/server.log"; exit 1
    fi
    sleep 0.1
done

status=0
ISC_USER=SYSDBA ISC_PASSWORD="$password" ZV_TEST_SERVER="127.0.0.1/$port" \
    ZV_TEST_SERVER_DIR="$work/db" ZV_TEST_SERVER_PID="$pid" "$@" || status=$?
if [ "$status" -ne 0 ] && [ -s "$work/server.log" ]; then
    echo "--- server log"; cat "$work/server.log"
fi
exit "$status"
