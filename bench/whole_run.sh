#!/usr/bin/env bash
# The whole-database run at scale: zvhost --batch with the suggested rules
#
#   W  the employee sample, --all-tables --count COUNT
#   J  the same with --jobs JOBS (over the server only: the embedded engine
#      fills one table after the other)
#   F  a fact table of CHILDREN records whose NOT NULL foreign key refers to
#      a dimension of PARENT rows (5,000,000 by default: beyond the
#      1,000,000 distinct rows a run reads whole, so drawn over samples)
#   P  the single-table rate of the same run: one plain table (a key, a
#      text, a number, a date; no CHECK, no foreign key) with as many rows
#      as W made (at most 1,000,000), in the same kind of database
#   E  (embedded) the engine's own work for W's rows: the rows W made,
#      inserted again by INSERT ... SELECT, table after table in W's order,
#      into a clean copy of the sample (the same keys, indexes, CHECKs and
#      triggers), timed by isql's statistics; W/E is what the run costs
#      beyond the engine, E/P how far the sample's tables let W come near P
#   FA the engine's own limit for F: one EXECUTE BLOCK (isql-fb) inserting
#      as many fact rows, each referring to a parent row at random
#
# embedded, then over a Firebird server of its own on loopback
# (tests/host/run_server_test.sh), each timed by /usr/bin/time: rows/s
# (rows committed over the wall time) and peak memory (maximum resident set
# of zvhost, or of the largest of its workers), W/P, F/P, F/FA, W/E, E/P and
# J/W.
#
#   bench/whole_run.sh [--build DIR] [--count N] [--parent N] [--children N]
#                      [--server-children N] [--jobs N] [--no-server]
#                      [--no-embedded]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${ZV_BENCH_BUILD:-build-bench} count=20000 parent=5000000 children=10000000
server_children=1000000 jobs=3 embedded=1 server=1 inner=""
while [ $# -gt 0 ]; do
    case $1 in
    --build) build=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --parent) parent=$2; shift 2 ;;
    --children) children=$2; shift 2 ;;
    --server-children) server_children=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --no-server) server=""; shift ;;
    --no-embedded) embedded=""; shift ;;
    --inner) inner=$2; shift 2 ;; # the server part, run by run_server_test.sh
    -h | --help) sed -n '2,26p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench/whole_run.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
zvhost=$build/bin/zvhost
if [ -z "$inner" ] && [ ! -x "$zvhost" ]; then
    echo "== building ($build, Release)"
    scripts/build.sh "$build" -DZV_BENCH=ON -DZV_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
employee_sql=/usr/share/doc/firebird3.0-common-doc/examples/employee.sql.gz
[ -f "$employee_sql" ] || { echo "bench/whole_run.sh: no $employee_sql" >&2; exit 1; }

work=${ZV_WHOLE_WORK:-}
if [ -z "$work" ]; then
    work=$(mktemp -d "${TMPDIR:-/tmp}/zvbench-whole-XXXXXX")
    trap 'rm -rf "$work"' EXIT
    export ZV_WHOLE_WORK=$work
fi
export FIREBIRD_LOCK=${FIREBIRD_LOCK:-$work/lock}
mkdir -p "$FIREBIRD_LOCK"

# The databases every run starts from, built embedded once: the employee
# sample, the dimension and its fact table, the plain table.
build_templates() {
    [ -f "$work/employee.fdb" ] && return
    (cd "$work" && zcat "$employee_sql" | sed -n '1,/^create database/Ip' | isql-fb -q -b &&
        gfix -write async employee.fdb &&
        { echo "connect 'employee.fdb';"; zcat "$employee_sql" | sed '1,/^create database/Id'; } |
        isql-fb -q -b) >"$work/employee.log" 2>&1
    isql-fb -q -b <<SQL
CREATE DATABASE '$work/fact.fdb' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;
CREATE TABLE DIM (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20));
CREATE TABLE FACT (ID INTEGER NOT NULL PRIMARY KEY, DIM_ID INTEGER NOT NULL REFERENCES DIM,
    AMOUNT NUMERIC(9,2), MADE DATE);
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN
    WHILE (I < $parent) DO BEGIN INSERT INTO DIM VALUES (:I * 3 + 7, 'd' || :I); I = I + 1; END
END^
SET TERM ; ^
COMMIT;
CREATE DATABASE '$work/plain.fdb' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;
CREATE TABLE PLAIN (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), AMOUNT NUMERIC(9,2),
    MADE DATE);
COMMIT;
SQL
    gfix -write async "$work/fact.fdb"
    gfix -write async "$work/plain.fdb"
}

# The last transaction of the sample as built: the rows of a run have a
# greater RDB$RECORD_VERSION.
sample_transaction() {
    isql-fb -q -b "$work/employee.fdb" <<<'SELECT CURRENT_TRANSACTION FROM RDB$DATABASE;' |
        awk '$1 ~ /^[0-9]+$/ {print $1}'
}

# engine_insert DIR: E for the W run whose database is DIR/w.fdb and whose
# summary is in $work/W.log; sets rows and wall (s), as run_once does.
engine_insert() {
    local dir=$1 tables columns
    tables=$(awk '$(NF) ~ /^records?$/ && $(NF-1) ~ /^[0-9]+$/ {print $1}' "$work/W.log")
    # Every column an insert may set (not computed, not an ARRAY), of the
    # tables W filled, with its domain: "TABLE COLUMN DOMAIN" a line.
    columns=$(isql-fb -q -b "$dir/w.fdb" <<'SQL' | awk 'NF == 3'
SET HEADING OFF;
SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), TRIM(RF.RDB$FIELD_SOURCE)
FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME
WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL
  AND F.RDB$COMPUTED_BLR IS NULL AND F.RDB$DIMENSIONS IS NULL
ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION;
SQL
    )
    list() { awk -v t="$1" '$1 == t {printf "%s\"%s\"", (n++ ? ", " : ""), $2}' <<<"$columns"; }
    # W's rows into tables of the same columns without constraints, then
    # out of the sample's tables; a backup and restore leaves no trace.
    {
        for t in $tables; do
            awk -v t="$t" '$1 == t {printf "%s\"%s\" \"%s\"", (n++ ? ", " : ""), $2, $3}
                END {print ");"}' <<<"$columns" | sed "s/^/CREATE TABLE \"ZV_E_$t\" (/"
        done
        echo "COMMIT;"
        for t in $tables; do
            echo "INSERT INTO \"ZV_E_$t\" SELECT $(list "$t") FROM \"$t\" WHERE RDB\$RECORD_VERSION > $t0;"
        done
        for t in $(tac <<<"$tables"); do
            echo "DELETE FROM \"$t\" WHERE RDB\$RECORD_VERSION > $t0;"
        done
        echo "COMMIT;"
    } >"$work/e-stage.sql"
    isql-fb -q -b -i "$work/e-stage.sql" "$dir/w.fdb" >"$work/E.log" 2>&1
    rm -f "$work/e.fbk" "$dir/e.fdb"
    gbak -b "$dir/w.fdb" "$work/e.fbk" && gbak -c "$work/e.fbk" "$dir/e.fdb" && gfix -write async "$dir/e.fdb"
    rm -f "$work/e.fbk"
    {
        echo "SET STATS ON;"
        echo "SET COUNT ON;"
        for t in $tables; do
            echo "INSERT INTO \"$t\" ($(list "$t")) SELECT $(list "$t") FROM \"ZV_E_$t\";"
        done
        echo "COMMIT;"
    } >"$work/e-insert.sql"
    isql-fb -q -b -i "$work/e-insert.sql" "$dir/e.fdb" >>"$work/E.log" 2>&1
    rm -f "$dir/e.fdb"
    # isql counts the rows each statement inserted ("Records affected") and
    # its time ("Elapsed time= 0.181 sec"), the COMMIT's too.
    rows=$(awk '/^Records affected/ {s += $3} END {print s + 0}' "$work/E.log")
    wall=$(awk '/^Elapsed time/ {split($0, f, "= "); s += f[2]} END {printf "%.2f", s}' "$work/E.log")
    peak="-"
}

# run_once NAME TEMPLATE CONNECTION ARGS...: zvhost on a fresh copy of the
# template; sets rows (committed, from the summary), wall (s), peak (KiB).
run_once() {
    local name=$1 template=$2 connection=$3 file=$4
    shift 4
    cp "$work/$template" "$file"
    if ! /usr/bin/time -f '%e %M' -o "$work/$name.time" "$zvhost" --batch --quiet --show 0 \
        --seed 2027 "$@" "$connection" >"$work/$name.log" 2>&1; then
        if ! grep -q 'records\?$' "$work/$name.log"; then
            echo "bench/whole_run.sh: the $name run failed:" >&2
            tail -n 20 "$work/$name.log" >&2
            exit 1
        fi
    fi
    # "N records committed into T of D." (one table) or "T  N records" (a
    # line a table of the whole database).
    rows=$(awk '/^[0-9]+ records? committed/ {s += $1}
                $(NF) ~ /^records?$/ && $(NF-1) ~ /^[0-9]+$/ {s += $(NF-1)}
                END {print s + 0}' "$work/$name.log")
    # The last line: time puts "Command exited with non-zero status N" first.
    read -r wall peak < <(tail -n 1 "$work/$name.time")
}

# run_engine NAME TEMPLATE CONNECTION FILE ROWS: FA, the fact rows inserted
# by the engine alone; sets rows, wall and peak (of isql-fb) as run_once does.
run_engine() {
    local name=$1 template=$2 connection=$3 file=$4
    cp "$work/$template" "$file"
    if ! /usr/bin/time -f '%e %M' -o "$work/$name.time" isql-fb -q -b "$connection" \
        >"$work/$name.log" 2>&1 <<SQL; then
SET TERM ^ ;
EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN
    WHILE (I < $5) DO BEGIN
        INSERT INTO FACT VALUES (:I, 7 + 3 * CAST(RAND() * ($parent - 1) AS INTEGER), 1.5,
            DATE '2026-01-01');
        I = I + 1;
    END
END^
SET TERM ; ^
COMMIT;
SQL
        echo "bench/whole_run.sh: the $name run failed:" >&2
        tail -n 20 "$work/$name.log" >&2
        exit 1
    fi
    rows=$5
    read -r wall peak < <(tail -n 1 "$work/$name.time")
}

report() { # LABEL
    printf '%-34s %9s %8s %10s %10s\n' "$1" "$rows" "$wall" \
        "$(awk -v r="$rows" -v t="$wall" 'BEGIN {printf "%.0f", (t > 0 ? r / t : 0)}')" "$peak"
}
rate() { awk -v r="$rows" -v t="$wall" 'BEGIN {printf "%.1f", (t > 0 ? r / t : 0)}'; }

# suite WHERE DIR PREFIX CHILDREN: the runs, databases in DIR, each
# named PREFIX + path (PREFIX empty: embedded; "host/port:" over a server).
suite() {
    local where=$1 dir=$2 prefix=$3 kids=$4 whole plain fact fa side=""
    echo "== $where ($(cut -d' ' -f1-3 /proc/loadavg) load)"
    printf '%-34s %9s %8s %10s %10s\n' run rows wall/s rows/s peak/KiB
    run_once W employee.fdb "$prefix$dir/w.fdb" "$dir/w.fdb" --all-tables --count "$count"
    whole=$(rate)
    local plain_rows=$((rows < 1000000 ? rows : 1000000)) engine=""
    report "W employee, --all-tables --count $count"
    if [ -z "$prefix" ]; then
        engine_insert "$dir"
        engine=$(rate)
        report "E the engine's INSERT of W's rows"
    else
        run_once J employee.fdb "$prefix$dir/j.fdb" "$dir/j.fdb" --all-tables --count "$count" \
            --jobs "$jobs"
        side=$(rate)
        report "J the same, --jobs $jobs"
        rm -f "$dir/j.fdb"
    fi
    run_once P plain.fdb "$prefix$dir/p.fdb" "$dir/p.fdb" --table PLAIN --count "$plain_rows"
    plain=$(rate)
    report "P one plain table"
    run_once F fact.fdb "$prefix$dir/f.fdb" "$dir/f.fdb" --table FACT --count "$kids"
    fact=$(rate)
    report "F fact, $parent-row parent"
    run_engine FA fact.fdb "$prefix$dir/fa.fdb" "$dir/fa.fdb" "$kids"
    fa=$(rate)
    report "FA engine loop, the same fact rows"
    rm -f "$dir/w.fdb" "$dir/p.fdb" "$dir/f.fdb" "$dir/fa.fdb"
    awk -v w="$whole" -v f="$fact" -v p="$plain" -v a="$fa" -v e="$engine" -v j="$side" \
        'BEGIN {printf "W/P = %.2f   F/P = %.2f   F/FA = %.2f", w / p, f / p, f / a
                if (e != "") printf "   W/E = %.2f   E/P = %.2f", w / e, e / p
                if (j != "") printf "   J/W = %.2f", j / w
                print ""}'
}

if [ "$inner" = server ]; then
    : "${ZV_TEST_SERVER:?run through tests/host/run_server_test.sh}"
    suite "over a server on loopback" "$ZV_TEST_SERVER_DIR" "$ZV_TEST_SERVER:" "$server_children"
    exit 0
fi
echo "== building the databases (a $parent-row dimension)"
build_templates
t0=$(sample_transaction)
[ -n "$embedded" ] && suite embedded "$work" "" "$children"
if [ -n "$server" ]; then
    tests/host/run_server_test.sh "$0" --build "$build" --count "$count" --parent "$parent" \
        --server-children "$server_children" --jobs "$jobs" --inner server
fi
