// A bound that a field's value takes from another field of the same record:
// the rules "&Suggest rules" reads from CHECKs that link two columns
// ("END_DT >= START_DT", "DISCOUNT < PRICE", "A BETWEEN B AND C") and from
// column names that come in pairs (START/END, ORDER/SHIP, BIRTH/HIRE, ...).
// The generation run honours them by construction (engine/RowBoundRule.h):
// the field is drawn after the fields it reads, within the bounds their
// values leave.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CheckTokens.h"

namespace zv {

// The field's value Comparison (the field named Other's value + Offset).
// Offset is in the field's units: a number, days for a date or timestamp,
// seconds for a time. Other empty: a constant bound, Offset itself.
struct TRowBound {
    TRowBound() = default;
    TRowBound(std::string other, TComparison comparison, double offset = 0, bool soft = false)
        : Other(std::move(other)), Comparison(comparison), Offset(offset), Soft(soft) {}
    std::string Other;
    TComparison Comparison = TComparison::Equal;
    double Offset = 0;
    // A bound no constraint asks for (the order two dates' names say): where
    // it leaves nothing of what the field's own range and its other bounds
    // leave, the value goes to the nearest end of that instead.
    bool Soft = false;
    // Other is a column of ParentTable: of its row whose columns ParentKey
    // hold the values of this record's fields Key (a foreign key's parent
    // row, drawn for the record). Empty: Other is a field of the record.
    std::string ParentTable;
    std::vector<std::string> Key, ParentKey;
    // A bound on another value (a field of the record, a parent's column),
    // not a constant.
    bool ReadsOther() const { return !Other.empty(); }
    bool operator==(const TRowBound&) const = default;
};

} // namespace zv
