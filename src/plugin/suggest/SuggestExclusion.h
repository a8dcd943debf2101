// The part of "&Suggest rules" that reads CHECKs of the form
//   NOT (A = 'v' AND <condition> AND ...)
// where each condition is B = 'w', B IS NULL, or EXISTS (SELECT ... FROM P
// WHERE P.K = T.K [AND ...] AND P.C = 'w') over the parent row of the
// record's key, and gives the field A an exclusion (RowExclusion.h): A
// does not take 'v' while every condition holds, so the CHECK holds by
// construction. A is the first column compared with a text that is drawn
// freely (at random or from its list) and is a string; without one the
// CHECK is left to the retry of rejected records, and the note says so.
//
// Pure code: no toolkit, no host.
#pragma once

#include <string>
#include <vector>

#include "RowExclusion.h"
#include "SuggestRowRules.h"
#include "TableSchema.h"

namespace zv {

// The terms of Text ("CHECK (NOT (...))" of table Table) as conditions:
// Equals for A = 'v' (also 'v' = A), IsNull, and one ParentEquals for each
// text comparison of the EXISTS's table. False, and Terms untouched, for
// any other form.
bool ReadNotAllOf(const std::string& Text, const std::string& Table,
                  std::vector<TRowCondition>& Terms);

// Fields: one entry per column of Schema.Columns, as SuggestRowRules takes
// them.
void SuggestExclusions(const TTableSchema& Schema, std::vector<TRowField>& Fields);

} // namespace zv
