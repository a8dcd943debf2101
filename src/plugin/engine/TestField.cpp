#include "TestField.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace zv {

std::unique_ptr<TTestField> CreateTestField(const TFieldInfo& info, TDateTime minTime,
                                            TDateTime maxTime) {
    auto field = std::make_unique<TTestField>();
    field->Name = AnsiString(info.FieldName);
    field->Digits = static_cast<std::int32_t>(info.FieldLength);
    field->FieldType = static_cast<std::int32_t>(info.FieldType);
    field->SubType = info.SubType;
    field->MinInt = DefaultMinInt(field->FieldType, field->SubType);
    field->MaxInt = DefaultMaxInt(field->FieldType, field->SubType);
    field->MinLen = 0;
    field->MaxLen = field->Digits;
    field->MinDate = Today() - 30;
    field->MaxDate = Today() + 30;
    field->MinTime = minTime;
    field->MaxTime = maxTime;
    std::int32_t precision = 0, scale = 0;
    if (IsDecimal(field->FieldType, field->SubType) &&
        DecimalOfTypeName(info.TypeName, precision, scale)) {
        field->Precision = scale;
        field->Digits = DefaultDecimalDigits(precision, scale);
    }
    // The remaining settings keep their declared start values: no time in
    // dates, characters FirstCharCode .. DefaultEndChar, random generation, no links and no value
    // list; FixedFloat false and Precision 2, so float fields give varied
    // values until the user asks for fixed ones.
    return field;
}

} // namespace zv
