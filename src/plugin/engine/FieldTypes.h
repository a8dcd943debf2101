// The generator and the variant kind of a field's values, chosen by the
// shared type table (intf/FieldTypeTable.h) from the field's settings record.
// The constraint editor and the generation run both read that one table.
#pragma once

#include "intf/FieldTypeTable.h"

namespace zv {

struct TTestField;

// The generator of a field, by its type code, sub type and FixedFloat.
TFieldGenerator GeneratorFor(const TTestField& field) noexcept;
// The variant kind of a field's values, by its type code, sub type and
// FixedFloat:
// integer (3) for GenInteger and for no generator, double (5) for
// GenFixedFloat and GenTime, currency (6) for GenFloat, date (7) for GenDate,
// string (256) for GenString.
TParamKind VariantKindFor(const TTestField& field) noexcept;

} // namespace zv
