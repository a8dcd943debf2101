#!/usr/bin/env bash
# Builds the benchmarks (Release, in their own build directory) and runs them
# all, printing one table: what a generation run costs beyond the database,
# side by side with the engine's own limit, a plain client loop and a peer.
#
#   A  engine limit: one EXECUTE BLOCK inserting every record inside the engine
#   B  client loop: a C++ prepared INSERT executed per record, the plug-in's
#      generators, nothing else in between
#   C  the generation run: zvhost in batch mode, the real plug-in library and
#      the real host services, headless
#   D  the same run with the Qt backend (offscreen)
#   E  the peer: Node.js, node-firebird-driver-native and @faker-js/faker
#   H  (diagnostic) B plus the host's service entries and the parameter
#      variants, in the run's order, without the dialog and the toolkit
#   W  C writing its records into an SQL script (--script) instead of
#      inserting them: the same run, nothing inserted
#   S  the server contenders (bench/server_run.sh): A's loop and C's run over
#      TCP loopback against a Firebird server the script starts for them
#      (tests/host/run_server_test.sh), their round trips per record, and
#      the rates those give with 0.2 ms and 1 ms per round trip
#
# Every contender fills the same 11-column table in a fresh embedded database
# made by the same tool (page size 8192, forced writes off, UTF8), with the
# same record count; each figure is the median of the repetitions, measured
# as the wall time of the whole process (engine start, attach, prepare, the
# records, commit). Then the peak resident memory of C at two large counts,
# and the generator micro-benchmarks. --memory-without-blob repeats the
# memory runs with the BLOB column left unticked: Firebird 3 keeps an entry
# per blob a client sends until the transaction ends, so only without blobs
# does a flat curve show what the run itself holds. --instructions N counts
# the instructions per record of A, B, H, C and D under valgrind's callgrind
# (a run of N records less a run of one): a measure the load of a shared
# machine does not move.
#
# Usage: bench/run.sh [--records N] [--reps N] [--memory "N1 N2" | --no-memory]
#                     [--memory-without-blob] [--instructions N]
#                     [--only "A B H C D E W S"] [--no-micro]
# Defaults: 200000 records, 3 repetitions, memory at 1000000 and 10000000.
# The same settings can be given as ZV_BENCH_RECORDS, ZV_BENCH_REPS,
# ZV_BENCH_MEMORY and ZV_BENCH_ONLY. The build directory is build-bench
# (ZV_BENCH_BUILD).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

records=${ZV_BENCH_RECORDS:-200000}
reps=${ZV_BENCH_REPS:-3}
memory=${ZV_BENCH_MEMORY:-"1000000 10000000"}
only=${ZV_BENCH_ONLY:-"A B H C D E W S"}
micro=1
memory_without_blob=0
instructions=""
build=${ZV_BENCH_BUILD:-build-bench}

while [ $# -gt 0 ]; do
    case $1 in
    --records) records=$2; shift 2 ;;
    --reps) reps=$2; shift 2 ;;
    --memory) memory=$2; shift 2 ;;
    --no-memory) memory=""; shift ;;
    --memory-without-blob) memory_without_blob=1; shift ;;
    --instructions) instructions=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --no-micro) micro=0; shift ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench/run.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
for n in $records $reps $memory $instructions; do
    [[ $n =~ ^[1-9][0-9]*$ ]] || { echo "bench/run.sh: not a count: $n" >&2; exit 2; }
done

wants() { [[ " $only " == *" $1 "* ]]; }

scripts/install-deps.sh
# valgrind is the benchmark's own need (--instructions), not the build's.
if [ -n "$instructions" ] && ! command -v valgrind >/dev/null; then
    echo "Installing: valgrind"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends valgrind >/dev/null
fi
echo "== building ($build, Release)"
scripts/build.sh "$build" -DZV_BENCH=ON -DZV_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
bin=$root/$build/bin
if wants E; then
    echo "== installing the peer's packages (bench/peer)"
    # The driver's native part is compiled against the installed Node headers.
    (cd bench/peer && npm_config_nodedir=/usr npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

work=$root/$build/bench-work
mkdir -p "$work"
db=$work/bench.fdb
results=$work/results.txt
: >"$results"

say() { echo "$*" | tee -a "$results"; }

# run_once LABEL COUNT COMMAND...: a fresh database, the command run with
# the words {db} and {count} replaced by the database and the count, timed,
# the rows checked; sets wall (seconds) and rss (KiB).
run_once() {
    local label=$1 count=$2
    shift 2
    rm -f "$db"
    "$bin/zvbench_db" create "$db"
    local log=$work/$label.log timing=$work/$label.time word command=()
    for word in "$@"; do
        case $word in
        {db}) command+=("$db") ;;
        {count}) command+=("$count") ;;
        *) command+=("$word") ;;
        esac
    done
    if ! /usr/bin/time -f '%e %M' -o "$timing" "${command[@]}" >"$log" 2>&1; then
        echo "bench/run.sh: contender $label failed:" >&2
        tail -n 20 "$log" >&2
        exit 1
    fi
    local rows expected="$count $count"
    # A script run inserts nothing; its script holds one INSERT per record.
    case $label in W*)
        expected="0 0"
        if [ "$(grep -c '^INSERT' "$work/script.sql")" != "$count" ]; then
            echo "bench/run.sh: contender $label wrote no script of $count records" >&2
            exit 1
        fi ;;
    esac
    rows=$("$bin/zvbench_db" count "$db")
    if [ "$rows" != "$expected" ]; then
        echo "bench/run.sh: contender $label left \"$rows\" rows and distinct keys, expected $expected" >&2
        exit 1
    fi
    read -r wall rss <"$timing"
}

declare -A rate gross fixed runs peak
median() { tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# command_of KEY: sets cmd to the contender's command, with the words {db}
# and {count} standing for the database and the record count.
command_of() {
    case $1 in
    A) cmd=("$bin/zvbench_engine_limit" {db} {count}) ;;
    B) cmd=("$bin/zvbench_client_loop" {db} {count}) ;;
    H) cmd=("$bin/zvbench_host_loop" {db} {count}) ;;
    C) cmd=("$bin/zvhost" --batch --table BENCH_DATA "${batch_fields[@]}" --show 0
            --count {count} {db}) ;;
    D) cmd=(env QT_QPA_PLATFORM=offscreen "$bin/zvbench_qt_run" --table BENCH_DATA
            "${batch_fields[@]}" --count {count} {db}) ;;
    E) cmd=(node bench/peer/peer.mjs {db} {count}) ;;
    W) cmd=("$bin/zvhost" --batch --table BENCH_DATA "${batch_fields[@]}" --show 0
            --count {count} --script "$work/script.sql" {db}) ;;
    esac
}

# The repetitions go round the contenders (A B H C D E, A B H C D E, ...), so
# a change of the machine's load during the script touches all alike. In each
# repetition a contender runs once with a single record (its fixed cost:
# start of the process, the engine, attach, prepare, commit) and once with
# $records. The rate is per record beyond the fixed cost, (records - 1) /
# (median wall - median fixed wall); gross is records / median wall. When the
# fixed cost is half the wall or more (too few records), the rate is gross.
keys=()
for key in A B H C D E W; do wants $key && keys+=("$key"); done
declare -A walls rsses fixeds
# The run's settings for the table, as a user enters them in the dialog; the
# client loop draws with the same settings (bench/common/BenchFields.cpp).
# The key ID is left unticked: its identity fills it.
batch_fields=(
    --field N_SMALL
    --field N_BIG --min -2147483648 --max 2147483647
    --field N_NUMERIC
    --field N_DOUBLE
    --field S_VARCHAR --min-length 1 --length 40
    --field S_CHAR
    --field D_DATE
    --field D_TIMESTAMP --with-time
    --field S_TEXT
    --field B_FLAG
)

say "== run benchmark: $records records, median of $reps, $(nproc) cores"
say "   load before: $(cut -d' ' -f1-3 /proc/loadavg)"

for ((i = 1; i <= reps; i++)); do
    for key in "${keys[@]}"; do
        command_of "$key"
        run_once "${key}0" 1 "${cmd[@]}"
        fixeds[$key]="${fixeds[$key]:-} $wall"
        run_once "$key$i" "$records" "${cmd[@]}"
        walls[$key]="${walls[$key]:-} $wall"
        rsses[$key]="${rsses[$key]:-} $rss"
        echo "   $key run $i: $wall s, peak RSS $((rss / 1024)) MiB (1 record: ${fixeds[$key]##* } s)"
    done
done
for key in "${keys[@]}"; do
    fixed[$key]=$(echo "${fixeds[$key]}" | median)
    mid=$(echo "${walls[$key]}" | median)
    runs[$key]=${walls[$key]}
    rate[$key]=$(awk -v n="$records" -v t="$mid" -v f="${fixed[$key]}" \
        'BEGIN {printf "%.0f", (t - f > t / 2 ? (n - 1) / (t - f) : n / t)}')
    gross[$key]=$(awk -v n="$records" -v t="$mid" 'BEGIN {printf "%.0f", n / t}')
    peak[$key]=$(echo "${rsses[$key]}" | median)
done

say "   load after the contenders: $(cut -d' ' -f1-3 /proc/loadavg)"
say ""
say "$(printf '%-46s %9s %9s %7s %7s  %s' contender 'rec/s' 'gross' 'fixed' 'RSS MiB' 'wall seconds of each run')"
label() {
    case $1 in
    A) echo "A engine limit (EXECUTE BLOCK loop)" ;;
    B) echo "B client loop (C++, prepared INSERT)" ;;
    H) echo "H host loop (B + host services; diagnostic)" ;;
    C) echo "C zvhost batch run, headless" ;;
    D) echo "D zvhost run, Qt offscreen" ;;
    E) echo "E peer (Node.js driver + faker)" ;;
    W) echo "W zvhost batch run writing a script" ;;
    esac
}
for key in A B H C D E W; do
    [ -n "${rate[$key]:-}" ] || continue
    say "$(printf '%-46s %9s %9s %7s %7s  %s' "$(label $key)" "${rate[$key]}" "${gross[$key]}" \
        "${fixed[$key]}" "$((peak[$key] / 1024))" "${runs[$key]# }")"
done
say "rec/s: per record beyond the fixed cost, (records - 1) / (median wall - fixed);"
say "gross: records / median wall; fixed: median wall seconds of a 1-record run."
say ""
ratio() {
    local a=$1 b=$2 target=$3
    [ -n "${rate[$a]:-}" ] && [ -n "${rate[$b]:-}" ] || return 0
    say "$(awk -v x="${rate[$a]}" -v y="${rate[$b]}" -v n="$a/$b" -v t="$target" \
        'BEGIN {printf "%-5s = %6.3f   %s", n, x / y, t}')"
}
ratio C B "(target >= 0.9)"
ratio D C "(target >= 0.9)"
ratio B A ""
ratio H B "(host services and variants)"
ratio C H "(dialog loop, message processing, progress)"
ratio C A "(target >= 0.8)"
ratio C E "(target: C well ahead)"
ratio W C "(target >= 0.8: a script tries each record in the database too)"

if wants S; then
    echo "== server contenders"
    status=0
    tests/host/run_server_test.sh bench/server_run.sh "$bin" "$records" "$reps" "$results" \
        "${batch_fields[@]}" || status=$?
    [ "$status" = 77 ] && say "(no Firebird server here: the server contenders were skipped)"
    [ "$status" = 0 ] || [ "$status" = 77 ] || exit "$status"
fi

# memory_series TITLE FIELD-OPTIONS...: one run of C per count of $memory.
memory_series() {
    local title=$1 prev="" n
    shift
    say ""
    say "== peak resident memory of C, $title (one run each)"
    for n in $memory; do
        run_once "M$n" "$n" "$bin/zvhost" --batch --table BENCH_DATA "$@" --show 0 \
            --count {count} {db}
        say "$(printf '%12s records: %8d KiB  (%s s, %.0f records/s)' "$n" "$rss" "$wall" \
            "$(awk -v n="$n" -v t="$wall" 'BEGIN {print n / t}')")"
        if [ -n "$prev" ]; then
            say "$(awk -v a="$prev" -v b="$rss" 'BEGIN {d = (b - a) * 100 / a;
                printf "             change %+.1f %% from the count before: %s", d,
                (d <= 10 && d >= -10) ? "flat (within 10 %)" : "NOT flat"}')"
        fi
        prev=$rss
    done
    rm -f "$db"
}
if wants C && [ -n "$memory" ]; then
    memory_series "all ten fields" "${batch_fields[@]}"
    if [ "$memory_without_blob" = 1 ]; then
        memory_series "without the BLOB field" "${batch_fields[@]:0:$((${#batch_fields[@]} - 4))}" \
            --field B_FLAG
    fi
fi

# collected LABEL COUNT KEY: the instructions callgrind counted for one run.
collected() {
    command_of "$3"
    [ "${cmd[0]}" = env ] && cmd=("${cmd[@]:2}")
    QT_QPA_PLATFORM=offscreen run_once "$1" "$2" valgrind --tool=callgrind \
        --callgrind-out-file=/dev/null "${cmd[@]}"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/$1.log" | tail -n 1
}
if [ -n "$instructions" ]; then
    say ""
    say "== instructions per record under callgrind ($instructions records less 1 record)"
    declare -A ir
    for key in A B H C D; do
        wants $key || continue
        one=$(collected "I${key}1" 1 "$key")
        many=$(collected "I${key}n" "$instructions" "$key")
        ir[$key]=$(awk -v a="$one" -v b="$many" -v n="$instructions" \
            'BEGIN {printf "%.0f", (b - a) / (n - 1)}')
        say "$(printf '%-46s %9s instructions/record' "$(label $key)" "${ir[$key]}")"
    done
    for pair in "C B" "D C" "H B" "C H" "C A"; do
        set -- $pair
        [ -n "${ir[$1]:-}" ] && [ -n "${ir[$2]:-}" ] || continue
        say "$(awk -v x="${ir[$1]}" -v y="${ir[$2]}" -v n="$1/$2" \
            'BEGIN {printf "%-5s = %6.3f   (as records/s: the inverse ratio of instructions)", n, y / x}')"
    done
    say "(D under callgrind repaints far more often per record than in real time: its"
    say " repaints are paced by the clock, which valgrind slows about fifty times.)"
fi

if [ "$micro" = 1 ]; then
    say ""
    say "== micro-benchmarks"
    for exe in "$bin"/zv_bench_*; do
        [ -x "$exe" ] || continue
        say "-- $(basename "$exe")"
        QT_QPA_PLATFORM=offscreen "$exe" --benchmark_min_time=0.2 --benchmark_color=false 2>&1 | sed "s/\x1b\[[0-9;]*m//g" |
            tee -a "$results"
    done
fi
say ""
say "load at the end: $(cut -d' ' -f1-3 /proc/loadavg); results in ${results#"$root"/}"
