#include "FieldTypes.h"

#include "TestField.h"

namespace zv {

namespace {

using P = TConstraintPanel;
using G = TFieldGenerator;

// The one table of field type codes. For the float codes the last column
// holds the generator used while FixedFloat is set.
constexpr TParamKind I = pkInteger;

// The one table of field type codes. The last two columns hold the
// generator and variant used while FixedFloat is set; they differ from the
// others only for the float codes.
constexpr TFieldTypeInfo Table[] = {
    {7, "SMALLINT", P::IntCon, P::IntCon, G::Integer, I, G::Integer, I},
    {8, "INTEGER", P::IntCon, P::FltCon, G::Integer, I, G::Integer, I},
    {9, "QUAD", P::FltCon, P::FltCon, G::None, I, G::None, I},
    {10, "FLOAT", P::FltCon, P::FltCon, G::Float, pkCurrency, G::FixedFloat, pkDouble},
    {11, "D_FLOAT", P::FltCon, P::FltCon, G::Float, pkCurrency, G::FixedFloat, pkDouble},
    {12, "DATE", P::DatCon, P::DatCon, G::Date, pkDate, G::Date, pkDate},
    {13, "TIME", P::TimeCon, P::TimeCon, G::Time, pkDouble, G::Time, pkDouble},
    {14, "CHAR", P::StrCon, P::StrCon, G::String, pkString, G::String, pkString},
    {16, "INT64", P::IntCon, P::IntCon, G::Integer, I, G::Integer, I},
    {27, "DOUBLE", P::FltCon, P::FltCon, G::Float, pkCurrency, G::FixedFloat, pkDouble},
    {35, "TIMESTAMP", P::DatCon, P::DatCon, G::Date, pkDate, G::Date, pkDate},
    {37, "VARCHAR", P::StrCon, P::StrCon, G::String, pkString, G::String, pkString},
    {261, "BLOB", P::None, P::None, G::String, pkString, G::String, pkString},
};

constexpr TFieldTypeInfo Other = {0, "", P::None, P::None, G::None, I, G::None, I};

} // namespace

std::span<const TFieldTypeInfo> FieldTypeTable() noexcept {
    return Table;
}

const TFieldTypeInfo& FieldTypeInfo(std::int32_t code) noexcept {
    for (const TFieldTypeInfo& row : Table)
        if (row.Code == code) return row;
    return Other;
}

TConstraintPanel PanelFor(std::int32_t fieldType, std::int32_t subType) noexcept {
    const TFieldTypeInfo& row = FieldTypeInfo(fieldType);
    return subType == 0 ? row.Panel : row.PanelWithSubType;
}

TFieldGenerator GeneratorFor(const TTestField& field) noexcept {
    const TFieldTypeInfo& row = FieldTypeInfo(field.FieldType);
    return field.FixedFloat ? row.FixedFloatGenerator : row.Generator;
}

TParamKind VariantKindFor(const TTestField& field) noexcept {
    const TFieldTypeInfo& row = FieldTypeInfo(field.FieldType);
    return field.FixedFloat ? row.FixedFloatVariant : row.Variant;
}

} // namespace zv
