#!/usr/bin/env bash
# What the rules suggested from a table's schema cost: zvhost fills the same
# table (a key, a foreign key, a unique column and nullable columns) once
# with the suggested rules (the key a sequence, the foreign key from its
# parent's rows, the unique column's values checked, NULL in 10 % of the
# nullable fields' records, rejected records redrawn) and once with plain
# rules the user types (the key a sequence, the parent keys as a value list,
# random values, codes too long to repeat by chance, no NULL), and prints the
# records per second of both, side by side, each the median of the
# repetitions, and their ratio.
#
#   bench/suggested_run.sh [--build DIR] [--records N] [--reps N]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build records=100000 reps=3
while [ $# -gt 0 ]; do
    case $1 in
    --build) build=$2; shift 2 ;;
    --records) records=$2; shift 2 ;;
    --reps) reps=$2; shift 2 ;;
    -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench/suggested_run.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
zvhost=$build/bin/zvhost
[ -x "$zvhost" ] || { echo "bench/suggested_run.sh: no $zvhost (build it first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
parents=1000

# The database every run starts from: page size 8192, forced writes off,
# the parent table filled.
isql-fb -q -b <<EOF
CREATE DATABASE '$work/template.fdb' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;
CREATE TABLE BENCH_PARENT (ID INTEGER NOT NULL PRIMARY KEY, LABEL VARCHAR(20));
CREATE TABLE BENCH_CHILD (
    ID INTEGER NOT NULL PRIMARY KEY,
    PARENT_ID INTEGER NOT NULL REFERENCES BENCH_PARENT,
    CODE VARCHAR(20) NOT NULL UNIQUE,
    AMOUNT NUMERIC(9,2),
    MADE TIMESTAMP,
    LABEL VARCHAR(40)
);
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN
    WHILE (I <= $parents) DO BEGIN
        INSERT INTO BENCH_PARENT VALUES (:I, 'p' || :I); I = I + 1;
    END
END^
SET TERM ; ^
COMMIT;
EOF
gfix -write async "$work/template.fdb"

# The plain rules: what a user types to fill the table without the
# suggested ones.
plain=(--field ID --sequence 1 --field PARENT_ID)
for ((i = 1; i <= parents; i++)); do plain+=(--value "$i"); done
plain+=(--field CODE --min-length 12 --length 20 --field AMOUNT --digits 9 --precision 2
        --field MADE --dates 1980-01-01..2029-12-31 --with-time
        --field LABEL --min-length 1 --length 40)

# run_once NAME ARGS...: one run on a fresh copy; sets wall (seconds).
run_once() {
    local name=$1 start end rows
    shift
    cp "$work/template.fdb" "$work/run.fdb"
    start=$(date +%s.%N)
    if ! "$zvhost" --batch --quiet --show 0 --seed 7 --table BENCH_CHILD --count "$records" \
        "$@" "$work/run.fdb" >"$work/$name.log" 2>&1; then
        echo "bench/suggested_run.sh: the $name run failed:" >&2
        tail -n 20 "$work/$name.log" >&2
        exit 1
    fi
    end=$(date +%s.%N)
    rows=$(echo "SELECT COUNT(*) FROM BENCH_CHILD;" | isql-fb -q "$work/run.fdb" |
           awk 'NF == 1 && $1 ~ /^[0-9]+$/ {print $1}')
    if [ "$rows" != "$records" ]; then
        echo "bench/suggested_run.sh: the $name run left $rows rows, expected $records" >&2
        exit 1
    fi
    wall=$(awk -v s="$start" -v e="$end" 'BEGIN {printf "%.3f", e - s}')
}

median() { tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

echo "== suggested rules against plain rules: $records records into BENCH_CHILD, median of $reps"
echo "   load before: $(cut -d' ' -f1-3 /proc/loadavg)"
plain_walls="" suggested_walls=""
# The two alternate, so that a change of the machine's load touches both.
for ((rep = 1; rep <= reps; rep++)); do
    run_once plain "${plain[@]}"
    plain_walls+=" $wall"
    run_once suggested
    suggested_walls+=" $wall"
    echo "   run $rep: plain $(echo "$plain_walls" | awk '{print $NF}') s," \
         "suggested $wall s"
done
plain_rate=$(awk -v n="$records" -v t="$(echo "$plain_walls" | median)" 'BEGIN {printf "%.0f", n / t}')
suggested_rate=$(awk -v n="$records" -v t="$(echo "$suggested_walls" | median)" \
    'BEGIN {printf "%.0f", n / t}')
printf '%-10s %10s\n' rules records/s
printf '%-10s %10s\n' plain "$plain_rate" suggested "$suggested_rate"
awk -v s="$suggested_rate" -v p="$plain_rate" 'BEGIN {printf "suggested / plain = %.2f\n", s / p}'
