#include "BenchFields.h"

#include <cstdint>
#include <limits>

#include "rtl/DateTime.h"

namespace zv::bench {
namespace {

struct TColumn {
    const char* Name;
    std::uint16_t FieldType;
    std::uint16_t FieldLength;
    std::int32_t SubType;
};

// What the host reports for each column: the type code, the character length
// of CHAR and VARCHAR, the byte length otherwise, and the sub type.
constexpr TColumn Columns[] = {
    {"N_SMALL", 7, 2, 0},   {"N_BIG", 16, 8, 0},       {"N_NUMERIC", 8, 4, 1},
    {"N_DOUBLE", 27, 8, 0}, {"S_VARCHAR", 37, 40, 0},  {"S_CHAR", 14, 8, 0},
    {"D_DATE", 12, 4, 0},   {"D_TIMESTAMP", 35, 8, 0}, {"S_TEXT", 261, 8, 1},
    {"B_FLAG", 23, 1, 0},
};

} // namespace

std::vector<std::unique_ptr<TTestField>> BenchFields() {
    std::vector<std::unique_ptr<TTestField>> fields;
    for (const TColumn& column : Columns) {
        TFieldInfo info{};
        info.FieldName = column.Name;
        info.FieldType = column.FieldType;
        info.FieldLength = column.FieldLength;
        info.SubType = column.SubType;
        fields.push_back(CreateTestField(info, EncodeTime(0, 0, 0, 0), EncodeTime(23, 59, 59, 0)));
    }
    TTestField& big = *fields[1];
    big.MinInt = std::numeric_limits<std::int32_t>::min();
    big.MaxInt = std::numeric_limits<std::int32_t>::max();
    fields[4]->MinLen = 1;
    fields[4]->MaxLen = 40;
    fields[7]->IncludeTime = true;
    return fields;
}

} // namespace zv::bench
