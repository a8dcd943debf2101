// A column of a table as the system tables describe it.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

// A column's type as the engine codes it.
struct TFieldType {
    std::uint16_t FieldType = 0; // the engine's type code (7 SMALLINT ... 261 BLOB)
    std::int32_t SubType = 0;    // 1 NUMERIC, 2 DECIMAL for exact numbers; blob sub type
    std::int32_t Scale = 0;      // 0 or negative: decimal places of an exact number
    std::int32_t Precision = 0;  // declared digits of NUMERIC and DECIMAL, 0 when unknown
    std::int32_t ByteLength = 0; // storage length in bytes
    std::int32_t CharLength = 0; // CHAR and VARCHAR: length in characters
    std::int32_t CharSet = 0;    // character set id of text columns

    // What the plug-in is told: the character length of CHAR and VARCHAR (so
    // generated strings fit), the byte length otherwise; at most 65535.
    std::uint16_t FieldLength() const;
    // The type as written in DDL: SMALLINT, NUMERIC(9,2), VARCHAR(20),
    // BLOB SUB_TYPE TEXT, ...
    std::string TypeName() const;

    bool operator==(const TFieldType&) const = default;
};

struct TFieldDescription : TFieldType {
    std::string Name; // UTF-8, without the padding of the system tables
    bool NotNull = false;
};

} // namespace zv
