#!/usr/bin/env bash
# The server contenders of bench/run.sh, run by tests/host/run_server_test.sh
# (which starts a Firebird server of its own on loopback and names it in
# ZV_TEST_SERVER, ZV_TEST_SERVER_DIR, ISC_USER and ISC_PASSWORD):
#
#   SA  the engine's own loop (zvbench_engine_limit) over the TCP connection
#   SC  the generation run (zvhost --batch) over the same kind of connection
#
# Each in a fresh database on the server, the repetitions going round the
# two. Then the client's round trips per record, counted as the receive
# calls strace sees in a run of COUNT records less a run of one, and the
# rates they give on a network with 0.2 ms and 1 ms per round trip (the
# loopback time per record plus the round trips times the delay).
#
# Usage: server_run.sh BIN RECORDS REPS RESULTS FIELD-OPTIONS...
set -euo pipefail
bin=$1 records=$2 reps=$3 results=$4
shift 4
fields=("$@")
: "${ZV_TEST_SERVER:?run through tests/host/run_server_test.sh}"
dbfile=$ZV_TEST_SERVER_DIR/bench.fdb
conn=$ZV_TEST_SERVER:$dbfile
work=$(mktemp -d "${TMPDIR:-/tmp}/zvbench-server-XXXXXX")
trap 'rm -rf "$work"' EXIT

say() { echo "$*" | tee -a "$results"; }
median() { tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

command_of() {
    case $1 in
    SA) cmd=("$bin/zvbench_engine_limit" "$conn" "$2") ;;
    SC) cmd=("$bin/zvhost" --batch --table BENCH_DATA "${fields[@]}" --show 0 --count "$2"
             "$conn") ;;
    esac
}

# run_once KEY COUNT [PREFIX...]: a fresh database, the contender timed
# (prefixed by PREFIX, e.g. strace), the rows checked; sets wall.
run_once() {
    local key=$1 count=$2
    shift 2
    rm -f "$dbfile"
    "$bin/zvbench_db" create "$conn"
    command_of "$key" "$count"
    if ! /usr/bin/time -f '%e' -o "$work/time" "$@" "${cmd[@]}" >"$work/log" 2>&1; then
        echo "server_run.sh: contender $key failed:" >&2
        tail -n 20 "$work/log" >&2
        exit 1
    fi
    local rows
    rows=$("$bin/zvbench_db" count "$conn")
    [ "$rows" = "$count $count" ] || {
        echo "server_run.sh: $key left \"$rows\" rows, expected $count" >&2
        exit 1
    }
    wall=$(cat "$work/time")
}

declare -A walls fixeds rate
for ((i = 1; i <= reps; i++)); do
    for key in SA SC; do
        run_once "$key" 1
        fixeds[$key]="${fixeds[$key]:-} $wall"
        run_once "$key" "$records"
        walls[$key]="${walls[$key]:-} $wall"
        echo "   $key run $i: $wall s (1 record: ${fixeds[$key]##* } s)"
    done
done
say ""
say "== over a server on TCP loopback ($records records, median of $reps)"
for key in SA SC; do
    fixed=$(echo "${fixeds[$key]}" | median)
    mid=$(echo "${walls[$key]}" | median)
    rate[$key]=$(awk -v n="$records" -v t="$mid" -v f="$fixed" \
        'BEGIN {printf "%.0f", (t - f > t / 2 ? (n - 1) / (t - f) : n / t)}')
    case $key in
    SA) label="SA engine loop over the connection" ;;
    SC) label="SC zvhost batch run over the connection" ;;
    esac
    say "$(printf '%-46s %9s rec/s  fixed %5s s  walls %s' "$label" "${rate[$key]}" "$fixed" \
        "${walls[$key]# }")"
done
say "$(awk -v x="${rate[SC]}" -v y="${rate[SA]}" 'BEGIN {printf "SC/SA = %6.3f   (target >= 0.5)", x / y}')"

# Round trips: receive calls of the client, strace counting them.
if command -v strace >/dev/null; then
    probe=20000
    [ "$records" -lt "$probe" ] && probe=$records
    say ""
    say "== round trips per record ($probe records less 1, client receive calls) and the"
    say "   rate they give with a delay per round trip (loopback time per record + trips x delay)"
    say "$(printf '%-46s %8s %12s %12s' contender trips '0.2 ms' '1 ms')"
    for key in SA SC; do
        calls=()
        for n in 1 "$probe"; do
            run_once "$key" "$n" strace -f -qq -c -e trace=recvfrom,recvmsg,recv -o "$work/strace"
            calls+=("$(awk '$NF ~ /^recv/ {s += $4} END {print s + 0}' "$work/strace")")
        done
        trips=$(awk -v a="${calls[0]}" -v b="${calls[1]}" -v n="$probe" \
            'BEGIN {printf "%.4f", (b - a) / (n - 1)}')
        say "$(awk -v t="$trips" -v r="${rate[$key]}" -v k="$key" 'BEGIN {
            printf "%-46s %8s %12.0f %12.0f", k, t, 1 / (1 / r + t * 0.0002),
                1 / (1 / r + t * 0.001)}')"
    done
fi
