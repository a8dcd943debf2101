// The part of "&Suggest rules" that links the columns of a row: CHECKs that
// compare two columns (CheckRules.h, TCheckLink) and pairs of dates whose
// names give their order where no CHECK speaks (START/END, FROM/TO,
// BEGIN/FINISH, OPEN/CLOSE, ORDER/SHIP/DELIVERY, CREATED/UPDATED/MODIFIED,
// BIRTH before HIRE or JOIN). Each becomes a bound of one field on another
// (TTestField::RowBounds), which the run honours by construction and draws
// after the field it reads (engine/RowBoundRule.h).
//
// Which field takes the bound: the column the CHECK's comparison is about
// (its left side: END_DT in "END_DT >= START_DT", MID in "MID BETWEEN LO AND
// HI"; of a pair of dates, the later date), unless only the other is drawn
// freely (at random or from a dictionary, not a key, not from a parent
// table); the comparison turns with it. A bound whose columns are neither
// drawn freely is left to the retry of rejected records, and the note says
// so. The bounds never form a cycle: where the first side would close one,
// the other cannot (the bounds so far form no cycle, and only free columns
// read others), and it takes the bound.
//
// Pure code: no toolkit, no host.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "TableSchema.h"
#include "TestField.h"

namespace zv {

struct TRowField {
    TTestField* Field = nullptr; // null: the run does not set the column
    // The field is drawn at random by a rule a bound can narrow.
    bool Free = false;
    std::vector<std::string> Notes; // lines for the field's note, added here
};

// Fields: one entry per column of Schema.Columns, in that order. Adds the
// bounds to the fields and the lines that say so to Notes. Parents: the
// schemas of the tables the foreign keys refer to, where known: a date
// whose name pairs with a date of the parent row (SHIP_DATE of a line, the
// order's ORDER_DATE) comes on or after the parent's, as a pair of the
// record's own dates does.
void SuggestRowRules(const TTableSchema& Schema, std::vector<TRowField>& Fields,
                     std::span<const TTableSchema> Parents = {});

} // namespace zv
