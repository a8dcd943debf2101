#include "TestField.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace zv {

namespace {

// The currency variant counts ten-thousandths in 64 bits, so it holds values
// below 10^14 whole; the engine's exact numbers have at most 38 digits.
constexpr std::int32_t MaxCurrencyDigits = 14;
// GenFloat draws a 64-bit integer of up to this many digits.
constexpr std::int32_t MaxDrawnDigits = 18;
constexpr std::int32_t MaxDecimalDigits = 38;

} // namespace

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

bool DecimalOfTypeName(const char* typeName, std::int32_t& precision,
                       std::int32_t& scale) noexcept {
    if (!typeName) return false;
    const std::string_view name(typeName);
    const std::size_t open = name.rfind('(');
    const std::size_t comma = name.rfind(',');
    if (open == std::string_view::npos || comma == std::string_view::npos || comma < open ||
        name.back() != ')')
        return false;
    std::int32_t p = 0, s = 0;
    const char* last = name.data() + name.size() - 1;
    const auto [pEnd, pError] = std::from_chars(name.data() + open + 1, name.data() + comma, p);
    const auto [sEnd, sError] = std::from_chars(name.data() + comma + 1, last, s);
    if (pError != std::errc() || pEnd != name.data() + comma || sError != std::errc() ||
        sEnd != last || s < 0 || s > p || p > MaxDecimalDigits)
        return false;
    precision = p;
    scale = s;
    return true;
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
    std::int32_t precision = 0, scale = 0;
    if (IsDecimal(field->FieldType, field->SubType) &&
        DecimalOfTypeName(info.TypeName, precision, scale)) {
        field->Precision = scale;
        field->Digits = std::min({precision, scale + MaxCurrencyDigits, MaxDrawnDigits});
    }
    // The remaining settings keep their declared start values: no time in
    // dates, characters FirstCharCode .. DefaultEndChar, random generation, no links and no value
    // list; FixedFloat false and Precision 2, so float fields give varied
    // values until the user asks for fixed ones.
    return field;
}

} // namespace zv
