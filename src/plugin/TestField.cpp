#include "TestField.h"

#include <limits>

namespace zv {

std::int32_t DefaultMinInt(std::int32_t fieldType, std::int32_t subType) noexcept {
    if (fieldType == ftSmallInt) return std::numeric_limits<std::int16_t>::min();
    if (fieldType == ftInteger && subType == 0) return std::numeric_limits<std::int32_t>::min();
    return 0;
}

std::int32_t DefaultMaxInt(std::int32_t fieldType, std::int32_t subType) noexcept {
    if (fieldType == ftSmallInt) return std::numeric_limits<std::int16_t>::max();
    if (fieldType == ftInteger && subType == 0) return std::numeric_limits<std::int32_t>::max();
    return 0;
}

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
    // The remaining settings keep their declared start values: no time in
    // dates, characters FirstCharCode .. DefaultEndChar, random generation, no links and no value
    // list; FixedFloat false and Precision 2, so float fields give varied
    // values until the user asks for fixed ones.
    return field;
}

} // namespace zv
