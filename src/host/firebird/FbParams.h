// The input parameters of a prepared statement: how each one is carried in
// the statement's message, and typed setters that fill one record's values.
// The layer knows nothing of where values come from; the host converts its
// callers' values above it (ParamConversion.h).
#pragma once

#include "DateTimeValue.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// The kind of slot a column's value travels in. Exact numbers and
// date-times travel in the column's own type (SqlType), so the engine
// converts nothing per record; texts take the column's own length.
enum class TFbParamKind : std::uint8_t {
    Int64,       // exact number with Scale decimal places (Scale <= 0 as the engine counts),
                 // stored in 16, 32 or 64 bits as the column is
    Double,      // IEEE double
    Timestamp,   // for DATE, TIME and TIMESTAMP columns: the parts the column holds
    Text,        // 16-bit length, then up to Capacity bytes
    Blob,        // the bytes are kept and written into a new blob at execution
    Boolean,     // one byte, 0 or 1
    Unsupported, // a column type the host cannot fill (arrays and the like)
};

struct TFbParamInfo {
    TFbParamKind Kind = TFbParamKind::Unsupported;
    int Scale = 0;
    // Text and Blob: the bytes are stored as they are (octets, binary
    // blobs) rather than as UTF-8 text.
    bool Raw = false;
    // Text and text blobs of character set NONE: the bytes are the run's
    // 8-bit text as it is, one byte a character (the bytes a client in the
    // run's code page stores), never converted; blanks pad them as any text.
    bool EightBit = false;
    // Text: characters are counted as UTF-8 characters (false: as bytes).
    bool Utf8 = false;
    std::size_t Capacity = 0;   // Text: bytes the slot holds after its length
    std::size_t CharLength = 0; // Text: characters the column holds
    std::uint16_t SqlType = 0;  // the engine's type of the column
    std::int16_t SubType = 0;   // Blob: the column's sub type
    std::uint16_t CharSet = 0;  // Text and Blob: the message's character set
};

// The engine's types whose slots are narrower than 8 bytes.
inline constexpr std::uint16_t FbSqlShort = 500, FbSqlLong = 496, FbSqlDate = 570, FbSqlTime = 560;

// Where one parameter lives in a message buffer.
struct TFbField {
    std::uint32_t Data = 0;
    std::uint32_t Null = 0;
};

// One record's parameters inside a message. A setter stores the value and
// marks the parameter not null; nothing here allocates, except that a blob's
// buffer grows when a longer value than ever before arrives. The setters
// run for every value of a run and are defined inline.
class TFbParams {
public:
    TFbParams() = default;
    TFbParams(const TFbParamInfo* infos, const TFbField* fields, std::uint8_t* buffer,
              std::string* blobs, std::size_t count)
        : FInfos(infos), FFields(fields), FBuffer(buffer), FBlobs(blobs), FCount(count) {}

    std::size_t Count() const { return FCount; }
    const TFbParamInfo& Info(std::size_t i) const { return FInfos[i]; }

    void SetNull(std::size_t i) { NullFlag(i) = -1; }
    bool IsNull(std::size_t i) const { return NullFlag(i) != 0; }
    // In units of 10^Scale; the caller has checked that the column's storage
    // (SqlType) holds it.
    void SetInt64(std::size_t i, std::int64_t scaled) {
        switch (FInfos[i].SqlType) {
        case FbSqlShort:
            Store(i, std::int16_t(scaled));
            break;
        case FbSqlLong:
            Store(i, std::int32_t(scaled));
            break;
        default:
            Store(i, scaled);
            break;
        }
    }
    std::int64_t GetInt64(std::size_t i) const;
    void SetDouble(std::size_t i, double value) { Store(i, value); }
    // A DATE slot keeps the day, a TIME slot the time of day.
    void SetTimestamp(std::size_t i, const TIscTimestamp& value) {
        switch (FInfos[i].SqlType) {
        case FbSqlDate:
            Store(i, value.Date);
            break;
        case FbSqlTime:
            Store(i, value.Time);
            break;
        default:
            Store(i, value); // the layout of the engine's ISC_TIMESTAMP
            break;
        }
    }
    TIscTimestamp GetTimestamp(std::size_t i) const;
    void SetBoolean(std::size_t i, bool value) { Store(i, std::uint8_t(value ? 1 : 0)); }
    // Text: bytes as the slot stores them, at most Capacity.
    void SetText(std::size_t i, std::string_view bytes);
    // Text: the slot's Capacity bytes, to be written in place and closed with
    // SetTextLength.
    char* TextBuffer(std::size_t i) {
        return reinterpret_cast<char*>(Data(i) + sizeof(std::uint16_t));
    }
    void SetTextLength(std::size_t i, std::size_t length) { Store(i, std::uint16_t(length)); }
    // Blob: the buffer of the value's bytes, marked not null; the caller
    // fills it.
    std::string& BlobBuffer(std::size_t i) {
        NullFlag(i) = 0;
        return FBlobs[i];
    }
    const std::string& BlobValue(std::size_t i) const { return FBlobs[i]; }
    // The parameter's bytes in the message: its data (length Info's slot
    // size) and its null flag.
    std::uint8_t* Data(std::size_t i) const { return FBuffer + FFields[i].Data; }

    // Copies every value of from, which has the same parameters.
    void CopyFrom(const TFbParams& from);

private:
    std::int16_t& NullFlag(std::size_t i) const {
        return *reinterpret_cast<std::int16_t*>(FBuffer + FFields[i].Null);
    }
    // Puts value at the start of the parameter's data and marks it not null.
    template <class T> void Store(std::size_t i, const T& value) {
        std::memcpy(Data(i), &value, sizeof value);
        NullFlag(i) = 0;
    }

    const TFbParamInfo* FInfos = nullptr;
    const TFbField* FFields = nullptr;
    std::uint8_t* FBuffer = nullptr;
    std::string* FBlobs = nullptr;
    std::size_t FCount = 0;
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
