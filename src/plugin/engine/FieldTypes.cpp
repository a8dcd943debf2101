/*
 * Finds a field's row in the shared type table by type and sub type; FixedFloat then selects the
 * row's fixed-float entry, not the plain one.
 */
#include "FieldTypes.h"

#include "TestField.h"

namespace zv {

TFieldGenerator GeneratorFor(const TTestField& field) noexcept {
    const TFieldTypeInfo& row = FieldTypeInfo(field.FieldType, field.SubType);
    return field.FixedFloat ? row.FixedFloatGenerator : row.Generator;
}

TParamKind VariantKindFor(const TTestField& field) noexcept {
    const TFieldTypeInfo& row = FieldTypeInfo(field.FieldType, field.SubType);
    return field.FixedFloat ? row.FixedFloatVariant : row.Variant;
}

} // namespace zv
