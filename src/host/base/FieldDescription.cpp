/*
 * Turns the engine's type codes into a column's 16-bit length and its type text. TypeName takes
 * the number in CHAR, VARCHAR and CSTRING from FieldLength, so both give the same clamped value.
 * The text is also a key: CheckProfileType compares it with the type stored in a profile, so a
 * changed spelling here makes profiles written earlier fail that check.
 */
#include "FieldDescription.h"

namespace zv {
namespace {

bool IsCharacterType(std::uint16_t type) {
    return type == 14 || type == 37 || type == 40;
}

// The precision the engine gives a NUMERIC or DECIMAL whose declared
// precision it did not record (older databases, dialect 1).
int DefaultPrecision(std::uint16_t type) {
    switch (type) {
    case 7:
        return 4;
    case 8:
        return 9;
    case 27:
        return 15;
    default:
        return 18;
    }
}

} // namespace

std::uint16_t TFieldType::FieldLength() const {
    const std::int32_t length = IsCharacterType(FieldType) ? CharLength : ByteLength;
    // Clamped before the cast, which would otherwise wrap: 70000 gives 65535, not 4464, and a
    // negative length gives 0.
    return length < 0 ? 0 : length > 0xFFFF ? 0xFFFF : std::uint16_t(length);
}

std::string TFieldType::TypeName() const {
    const bool exactNumber =
        FieldType == 7 || FieldType == 8 || FieldType == 16 || (FieldType == 27 && Scale < 0);
    // A negative scale is enough without a sub type: code 8 with Scale -2 and no recorded
    // precision reads NUMERIC(9,2). With sub type and scale both 0 the plain name below applies.
    if (exactNumber && (SubType == 1 || SubType == 2 || Scale < 0)) {
        const int precision = Precision > 0 ? Precision : DefaultPrecision(FieldType);
        return std::string(SubType == 2 ? "DECIMAL(" : "NUMERIC(") + std::to_string(precision) +
               "," + std::to_string(-Scale) + ")";
    }
    switch (FieldType) {
    case 7:
        return "SMALLINT";
    case 8:
        return "INTEGER";
    case 9:
        return "QUAD";
    case 10:
        return "FLOAT";
    case 11:
        return "D_FLOAT";
    case 12:
        return "DATE";
    case 13:
        return "TIME";
    case 14:
        return "CHAR(" + std::to_string(FieldLength()) + ")";
    case 16:
        return "BIGINT";
    case 23:
        return "BOOLEAN";
    case 27:
        return "DOUBLE PRECISION";
    case 35:
        return "TIMESTAMP";
    case 37:
        return "VARCHAR(" + std::to_string(FieldLength()) + ")";
    case 40:
        return "CSTRING(" + std::to_string(FieldLength()) + ")";
    case 45:
        return "BLOB_ID";
    case 261:
        if (SubType == 0) return "BLOB SUB_TYPE BINARY";
        if (SubType == 1) return "BLOB SUB_TYPE TEXT";
        return "BLOB SUB_TYPE " + std::to_string(SubType);
    default:
        return "UNKNOWN TYPE " + std::to_string(FieldType);
    }
}

} // namespace zv
