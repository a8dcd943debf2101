// The table of the host's field type codes: for each code the constraint
// panel, the generator and, through the generator, the variant kind. The
// constraint editor and the generation run both read this one table.
#pragma once

#include <cstdint>
#include <span>

#include "ZVIntf.h"

namespace zv {

struct TTestField;

// The constraint group box shown for a field while GenType is 0.
enum class TConstraintPanel : std::uint8_t {
    None,    // no panel (BLOB and codes outside the table)
    IntCon,  // gbIntCon " Integer Constraints  "
    FltCon,  // gbFltCon " Float Constraints "
    DatCon,  // gbDatCon " Date Constraints  "
    TimeCon, // gbTimeCon " Time Constraints  "
    StrCon,  // gbStrCon " String Constraints  "
};

// The generator that produces a field's value.
enum class TFieldGenerator : std::uint8_t {
    None,       // no generator: the integer 0
    Integer,    // GenInteger
    Float,      // GenFloat (currency)
    FixedFloat, // GenFixedFloat (double)
    Date,       // GenDate
    Time,       // GenTime
    String,     // GenString
};

struct TFieldTypeInfo {
    std::int32_t Code;
    const char* TypeName;
    TConstraintPanel Panel;              // for code 8: with SubType 0
    TConstraintPanel PanelWithSubType;   // for code 8: with SubType not 0
    TFieldGenerator Generator;           // with FixedFloat clear
    TParamKind Variant;                  // the kind of Generator's values
    TFieldGenerator FixedFloatGenerator; // with FixedFloat set
    TParamKind FixedFloatVariant;        // the kind of FixedFloatGenerator's values
};

// The rows of the table, in ascending code order.
std::span<const TFieldTypeInfo> FieldTypeTable() noexcept;
// The row of Code; codes outside the table share one row: no panel, no
// generator, the integer kind.
const TFieldTypeInfo& FieldTypeInfo(std::int32_t code) noexcept;

// The panel shown for a field with GenType 0.
TConstraintPanel PanelFor(std::int32_t fieldType, std::int32_t subType) noexcept;
// The generator of a field, by its type code and FixedFloat.
TFieldGenerator GeneratorFor(const TTestField& field) noexcept;
// The variant kind of a field's values, by its type code and FixedFloat:
// integer (3) for GenInteger and for no generator, double (5) for
// GenFixedFloat and GenTime, currency (6) for GenFloat, date (7) for GenDate,
// string (256) for GenString.
TParamKind VariantKindFor(const TTestField& field) noexcept;

} // namespace zv
