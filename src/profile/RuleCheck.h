// Rules that cannot hold on their column: bounds the wrong way round, more
// decimals than digits, more digits than a generated value or the column
// holds, a mask the dialog's 8-bit text cannot carry. Batch mode refuses
// them before anything is sent; the generator dialog, under a host that hands
// over its extensions, refuses them at "&Generate" before its first host
// call, in the same words. A host without extensions gets the dialog as
// defined, which generates from such rules what its generators make of them.
#pragma once

#include <cstdint>
#include <string>

#include "profile/Profile.h"

namespace zv {

// The column a field's rules are for.
struct TRuleColumn {
    std::int32_t FieldType = 0;
    std::int32_t SubType = 0;
    // As the field list shows it: "INTEGER", "NUMERIC(9,2)", "VARCHAR(20)";
    // a NUMERIC's digits are read from it.
    std::string TypeName;
    // What the plug-in is told of the column's length (characters of CHAR
    // and VARCHAR).
    std::int32_t Length = 0;
    // The column's character set ("WIN1252", "UTF8", "OCTETS", ...); empty
    // when not known, and then the characters of a range are not checked
    // against it, nor raw bytes (the dictionary guid-bytes) refused.
    std::string CharacterSet;
};

// Why Rules cannot hold on Column, naming the field, each setting as the
// dialog labels it and the batch option that sets it; empty when they can.
// Only the settings the field's generation uses are looked at (the
// generation type's, and the constraint panel's for random values, less
// those a ticked check box disables). A setting Rules leave unset has the
// value a new record of the dialog gives the column. Equal bounds hold (one
// value).
std::string RuleThatCannotHold(const TProfileField& rules, const TRuleColumn& column);

} // namespace zv
