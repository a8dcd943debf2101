#!/usr/bin/env bash
# "The newest rows" after a batch run into a large table without a key: the
# rows the run inserted, read back by the keys the host kept, beside the
# display's former query (every row sorted by storage position) on the same
# table. The table holds ROWS rows and its first tenth is deleted before the
# run, so the run's records take that freed space: the former query shows
# older rows there, and its time and memory grow with the table.
#
# Usage: bench/newest_rows.sh [BIN [ROWS]]   (BIN: the build's bin folder,
# default build-bench/bin; ROWS default 1000000)
#
# Measured on the development machine (2 shared cores, loaded), 1,000,000
# rows less 100,000 deleted, a run of 1,000 records: the whole run with
# --show 5 took 0.60-0.91 s against 0.63-0.72 s with --show 0 (the display
# is lost in the noise: five lookups by key); the former
# query took 1.7 s, 943,934 page fetches and 81 MB of memory, and showed
# five rows the run had not inserted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build-bench/bin}
rows=${2:-1000000}
work=$(mktemp -d "${TMPDIR:-/tmp}/zvbench-newest-XXXXXX")
trap 'rm -rf "$work"' EXIT
db=$work/big.fdb

isql-fb -q <<SQL >/dev/null
CREATE DATABASE '$db' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;
CREATE TABLE BIG (SEQ INTEGER, NAME VARCHAR(20), NOTE VARCHAR(40));
COMMIT;
SET TERM ^;
EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN
  WHILE (I < $rows) DO BEGIN
    INSERT INTO BIG VALUES (:I, 'old row', 'some text for the row'); I = I + 1;
  END
END^
SET TERM ;^
COMMIT;
DELETE FROM BIG WHERE SEQ < $rows / 10;
COMMIT;
SELECT COUNT(*) FROM BIG;
SQL

for show in 0 5; do
    /usr/bin/time -f "run of 1000 records with --show $show: %e s, %M KB peak" \
        "$bin/zvhost" --batch --quiet "$db" --table BIG --field NAME --value new --count 1000 \
        --show "$show" >"$work/out" 2>&1 || { cat "$work/out"; exit 1; }
    grep -E "^run of|new|old" "$work/out" || true
done
echo "The former query:"
isql-fb -q "$db" <<'SQL' | grep -E "old row|new|Elapsed|Fetches|Max memory"
SET STATS ON;
SELECT FIRST 5 SEQ, NAME FROM BIG ORDER BY RDB$DB_KEY DESC;
SQL
