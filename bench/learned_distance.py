#!/usr/bin/env python3
"""Distances between a table's rows before a run and the rows the run added.

    bench/learned_distance.py BEFORE.fdb AFTER.fdb [TABLE ...]

Reads every table (or those named) of both databases with isql-fb, takes
the rows of AFTER that BEFORE does not hold (as a multiset of whole rows)
as the new rows, and prints per column: the NULL shares, then for a column
of few distinct values (at most 64, each twice on average) the total
variation distance between the two distributions of values, else for a
number, date or time the largest distance between their deciles as a share
of the old rows' range. Columns with a single old value are left out."""
import subprocess
import sys
from collections import Counter
from datetime import date, datetime, time


def query(db, sql):
    out = subprocess.run(["isql-fb", "-ch", "UTF8", "-q", db], input="SET LIST ON;\n" + sql,
                         text=True, errors="replace", capture_output=True, check=True).stdout
    rows, row = [], {}
    for line in out.split("\n"):
        if not line.strip():
            if row:
                rows.append(row)
                row = {}
            continue
        name, _, value = line.partition(" ")
        row[name] = value.strip()
    if row:
        rows.append(row)
    return rows


def columns_of(db, table):
    """Stored non-blob columns: name -> (kind, in a key, in a foreign key)."""
    fields = query(db, """SELECT TRIM(RF.RDB$FIELD_NAME) AS N, F.RDB$FIELD_TYPE AS T,
        IIF(F.RDB$COMPUTED_BLR IS NULL, 0, 1) AS C FROM RDB$RELATION_FIELDS RF
        JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
        WHERE RF.RDB$RELATION_NAME = '%s' ORDER BY RF.RDB$FIELD_POSITION;\n""" % table)
    keyed = query(db, """SELECT TRIM(S.RDB$FIELD_NAME) AS N, TRIM(RC.RDB$CONSTRAINT_TYPE) AS K
        FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDEX_SEGMENTS S
        ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME WHERE RC.RDB$RELATION_NAME = '%s';\n""" % table)
    kinds = {7: "number", 8: "number", 16: "number", 10: "number", 27: "number", 12: "date",
             13: "time", 35: "timestamp", 23: "boolean"}
    result = {}
    for f in fields:
        t = int(f["T"])
        if t == 261 or f["C"] == "1":
            continue
        result[f["N"]] = [kinds.get(t, "text"), False, False]
    for k in keyed:
        if k["N"] in result:
            if k["K"] == "FOREIGN KEY":
                result[k["N"]][2] = True
            else:
                result[k["N"]][1] = True
    return result


def read_table(db, table, columns):
    sql = "SET LIST ON;\nSELECT %s FROM \"%s\";\n" % (
        ", ".join('"%s"' % c for c in columns), table)
    # A column of character set NONE holds the bytes of the run's code page,
    # not UTF-8: such a byte reads as U+FFFD, the same in both databases.
    out = subprocess.run(["isql-fb", "-ch", "UTF8", "-q", db], input=sql, text=True,
                         errors="replace", capture_output=True, check=True).stdout
    rows, row, names = [], {}, []
    for line in out.split("\n"):
        if not line.strip():
            if row:
                rows.append(row)
                row = {}
            continue
        name, _, value = line.partition(" ")
        if name not in names:
            names.append(name)
        row[name] = None if value.strip() == "<null>" else value.strip()
    if row:
        rows.append(row)
    return names, rows


def tables(db):
    sql = ("SET LIST ON;\nSELECT TRIM(RDB$RELATION_NAME) AS N FROM RDB$RELATIONS "
           "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1;\n")
    out = subprocess.run(["isql-fb", "-q", db], input=sql, text=True, capture_output=True,
                         check=True).stdout
    return [l.split()[1] for l in out.split("\n") if l.startswith("N ")]


def number(text):
    for parse in (float,
                  lambda t: datetime.strptime(t[:19], "%Y-%m-%d %H:%M:%S").timestamp(),
                  lambda t: datetime.strptime(t[:10], "%Y-%m-%d").timestamp(),
                  lambda t: (datetime.strptime(t[:8], "%H:%M:%S") -
                             datetime(1900, 1, 1)).total_seconds()):
        try:
            return parse(text)
        except ValueError:
            pass
    return None


def deciles(values):
    values = sorted(values)
    return [values[i * (len(values) - 1) // 10] for i in range(11)]


def main():
    before_db, after_db = sys.argv[1], sys.argv[2]
    names = sys.argv[3:] or tables(before_db)
    worst_tv = worst_dec = worst_null = 0.0
    for table in names:
        info = columns_of(before_db, table)
        columns, old = read_table(before_db, table, list(info))
        _, after = read_table(after_db, table, list(info))
        key = lambda r: tuple(sorted((k, v or "") for k, v in r.items()))
        left = Counter(key(r) for r in old)
        new = []
        for r in after:
            if left[key(r)] > 0:
                left[key(r)] -= 1
            else:
                new.append(r)
        if len(old) < 5 or not new:
            continue
        print("%s: %d old rows, %d new" % (table, len(old), len(new)))
        for c in columns:
            o = [r.get(c) for r in old]
            n = [r.get(c) for r in new]
            on = [v for v in o if v is not None]
            nn = [v for v in n if v is not None]
            null_o, null_n = 1 - len(on) / len(o), 1 - len(nn) / len(n)
            line = "  %-18s NULL %5.1f %% / %5.1f %%" % (c, 100 * null_o, 100 * null_n)
            worst_null = max(worst_null, abs(null_o - null_n))
            distinct = len(set(on))
            kind, in_key, in_fk = info[c]
            if in_key:
                print(line + "  key: new values by the schema's rule")
                continue
            if distinct <= 1 or not nn:
                print(line)
                continue
            if (distinct <= 64 and distinct * 2 <= len(on)) or in_fk:
                co, cn = Counter(on), Counter(nn)
                tv = 0.5 * sum(abs(co[v] / len(on) - cn[v] / len(nn)) for v in set(co) | set(cn))
                line += "  %s %2d  TV %.3f" % ("parents" if in_fk else "categories",
                                                distinct, tv)
                worst_tv = max(worst_tv, tv)
            else:
                xo = [number(v) for v in on]
                xn = [number(v) for v in nn]
                if kind == "text" or None in xo or None in xn:
                    line += "  text: %d distinct of %d, new copies %d" % (
                        distinct, len(on), sum(1 for v in nn if v in set(on)))
                else:
                    do, dn = deciles(xo), deciles(xn)
                    span = (do[-1] - do[0]) or 1
                    d = max(abs(a - b) for a, b in zip(do, dn)) / span
                    line += "  deciles: largest gap %.1f %% of the range" % (100 * d)
                    worst_dec = max(worst_dec, d)
            print(line)
    print("worst: TV %.3f, decile gap %.1f %%, NULL share %.1f points" %
          (worst_tv, 100 * worst_dec, 100 * worst_null))


if __name__ == "__main__":
    main()
