// The input parameters of a prepared statement: how each one is carried in
// the statement's message, and typed setters that fill one record's values.
// The layer knows nothing of where values come from; the host converts its
// callers' values above it (ParamConversion.h).
#pragma once

#include "DateTimeValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// The kind of slot a column's value travels in. Numbers and date-times take
// the widest slot of their family, so the engine itself judges whether the
// column holds the value; texts take the column's own length.
enum class TFbParamKind : std::uint8_t {
    Int64,       // exact number with Scale decimal places (Scale <= 0 as the engine counts)
    Double,      // IEEE double
    Timestamp,   // for DATE, TIME and TIMESTAMP columns
    Text,        // 16-bit length, then up to Capacity bytes
    Blob,        // the bytes are kept and written into a new blob at execution
    Boolean,     // one byte, 0 or 1
    Unsupported, // a column type the host cannot fill (arrays and the like)
};

struct TFbParamInfo {
    TFbParamKind Kind = TFbParamKind::Unsupported;
    int Scale = 0;
    // Text and Blob: the bytes are stored as they are (octets, binary
    // blobs, texts in character set NONE) rather than as UTF-8 text.
    bool Raw = false;
    // Text: characters are counted as UTF-8 characters (false: as bytes).
    bool Utf8 = false;
    std::size_t Capacity = 0;   // Text: bytes the slot holds after its length
    std::size_t CharLength = 0; // Text: characters the column holds
    std::uint16_t SqlType = 0;  // the engine's type of the column
    std::int16_t SubType = 0;   // Blob: the column's sub type
    std::uint16_t CharSet = 0;  // Text and Blob: the message's character set
};

// Where one parameter lives in a message buffer.
struct TFbField {
    std::uint32_t Data = 0;
    std::uint32_t Null = 0;
};

// One record's parameters inside a message. A setter stores the value and
// marks the parameter not null; nothing here allocates, except that a blob's
// buffer grows when a longer value than ever before arrives.
class TFbParams {
public:
    TFbParams(const TFbParamInfo* infos, const TFbField* fields, std::uint8_t* buffer,
              std::string* blobs, std::size_t count)
        : FInfos(infos), FFields(fields), FBuffer(buffer), FBlobs(blobs), FCount(count) {}

    std::size_t Count() const { return FCount; }
    const TFbParamInfo& Info(std::size_t i) const { return FInfos[i]; }

    void SetNull(std::size_t i);
    bool IsNull(std::size_t i) const;
    void SetInt64(std::size_t i, std::int64_t scaled); // in units of 10^Scale
    void SetDouble(std::size_t i, double value);
    void SetTimestamp(std::size_t i, const TIscTimestamp& value);
    void SetBoolean(std::size_t i, bool value);
    // Text: bytes as the slot stores them, at most Capacity.
    void SetText(std::size_t i, std::string_view bytes);
    // Text: the slot's Capacity bytes, to be written in place and closed with
    // SetTextLength.
    char* TextBuffer(std::size_t i);
    void SetTextLength(std::size_t i, std::size_t length);
    // Blob: the buffer of the value's bytes, marked not null; the caller
    // fills it.
    std::string& BlobBuffer(std::size_t i);
    const std::string& BlobValue(std::size_t i) const { return FBlobs[i]; }
    // The parameter's bytes in the message: its data (length Info's slot
    // size) and its null flag.
    std::uint8_t* Data(std::size_t i) const { return FBuffer + FFields[i].Data; }

    // Copies every value of from, which has the same parameters.
    void CopyFrom(const TFbParams& from);

private:
    std::int16_t& NullFlag(std::size_t i) const;

    const TFbParamInfo* FInfos;
    const TFbField* FFields;
    std::uint8_t* FBuffer;
    std::string* FBlobs;
    std::size_t FCount;
};

// The bytes a parameter's data takes in a message.
std::size_t SlotSize(const TFbParamInfo& info);

// Raise the engine's own errors for values the host refuses before they
// reach it, so that they read exactly as the engine's message would.
[[noreturn]] void RaiseNumericOutOfRange();
[[noreturn]] void RaiseStringTruncation(std::size_t expected, std::size_t actual);
[[noreturn]] void RaiseConversionError(std::string_view utf8Text);
[[noreturn]] void RaiseDateTimeRange();

} // namespace zv
