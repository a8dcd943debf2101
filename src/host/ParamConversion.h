// Conversion of the plug-in's parameter variants into the slots of a
// statement's input message. The slot of a column is chosen once, when the
// statement is prepared, wide enough that the engine itself decides whether
// the column can hold the value (a SMALLINT column takes a 64-bit slot, a
// FLOAT column a double, a CHAR(5) column a long text): the conversion here
// never narrows, it only reports values that no slot of the kind can carry.
#pragma once

#include "ZVIntf.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

enum class TSlotKind : std::uint8_t {
    Int64,     // exact number with Scale decimal places (Scale <= 0 as the engine counts)
    Double,    // IEEE double
    Timestamp, // TIscTimestamp, for DATE, TIME and TIMESTAMP columns
    Text,      // 16-bit length, then up to Capacity bytes
    Blob,      // the bytes go to BlobData; the engine's blob is made at execution
    Boolean,   // one byte, 0 or 1
};

struct TParamSlot {
    TSlotKind Kind = TSlotKind::Int64;
    int Scale = 0;
    // Text and Blob: the plug-in's bytes are stored as they are (octets,
    // binary blobs) instead of being converted to UTF-8.
    bool Raw = false;
    std::size_t Capacity = 0;     // Text: bytes after the length
    std::uint8_t* Data = nullptr; // the slot in the message buffer
    std::int16_t* Null = nullptr; // its null indicator
    std::string BlobData;         // Blob: the value's bytes; keeps its capacity
};

enum class TConvertStatus : std::uint8_t {
    Ok,
    NumericOverflow,  // beyond the range of the slot's kind
    StringTruncation, // text longer than the slot: Expected and Actual bytes
    ConversionError,  // Text does not read as a value of the slot's kind
    DateRange,        // a date-time outside the years 1 to 9999
    BadVariant,       // a variant kind the host does not take: Kind
    BadString,        // a counted string with a negative length
};

struct TConvertResult {
    TConvertStatus Status = TConvertStatus::Ok;
    std::size_t Expected = 0;
    std::size_t Actual = 0;
    std::string_view Text;
    std::uint16_t Kind = 0;
};

// Puts value into slot and clears its null flag. Allocates nothing, except
// that a Blob slot's buffer grows when a longer value than ever before
// arrives. On failure the slot keeps unspecified contents.
TConvertResult ConvertParam(const TParamVariant& value, TParamSlot& slot);

// The characters of a counted 8-bit string of the plug-in: its length is the
// 32-bit value in the 4 bytes before the first character; a null address is
// the empty string. False for a negative length.
bool CountedString(const char* text, std::string_view& result);

} // namespace zv
