// A value a field must not take while other values of its record say so:
// "&Suggest rules" reads it from a CHECK of the form
//   NOT (A = 'v' AND <condition> AND ...)
// (the sample employee database's SALES: no 'shipped' order without a
// ship date, nor for a customer on hold), and the run honours it by
// construction (ExclusionRule.h; "&Suggest rules" reads it in
// suggest/SuggestExclusion.h): A is drawn after the fields the
// conditions read and does not take 'v' while they all hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

struct TRowCondition {
    enum class TKind : std::uint8_t {
        IsNull,       // Field IS NULL
        Equals,       // Field = 'Value'
        ParentEquals, // the parent row's ParentColumn = 'Value'
    };
    TKind Kind = TKind::IsNull;
    std::string Field;
    std::string Value;
    // ParentEquals: the row of ParentTable whose columns ParentKey hold the
    // record's values of the fields Key (EXISTS (SELECT ... FROM P WHERE
    // P.K = T.K AND P.C = 'w')).
    std::string ParentTable, ParentColumn;
    std::vector<std::string> Key, ParentKey;

    bool operator==(const TRowCondition&) const = default;
};

struct TRowExclusion {
    std::string Value; // the text the field does not take
    std::vector<TRowCondition> When;
    bool operator==(const TRowExclusion&) const = default;
};

} // namespace zv
