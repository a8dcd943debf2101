/*
 * Reads, copies and measures the values of one record in a message buffer, and raises the engine's
 * errors for values refused beforehand. The infos and fields that a TFbParams points to decide
 * where a value lies and how wide it is. SlotSize states the same widths for a single info, so it
 * and the setters must change together. Blob bytes stay outside the message, in one string per
 * parameter.
 */
#include "FbParams.h"

#include "FbApi.h"

#include <cstddef>
#include <cstring>

namespace zv {

// The header's inline setters name the engine's types by number and store
// a timestamp as TIscTimestamp.
static_assert(FbSqlShort == SQL_SHORT && FbSqlLong == SQL_LONG && FbSqlDate == SQL_TYPE_DATE &&
              FbSqlTime == SQL_TYPE_TIME);
static_assert(sizeof(TIscTimestamp) == sizeof(ISC_TIMESTAMP) &&
              offsetof(TIscTimestamp, Time) == offsetof(ISC_TIMESTAMP, timestamp_time));

// Reads back at the width SetInt64 stored, and returning it widens with the sign: -5 in a 16-bit
// slot comes back as -5. The null flag is not consulted, so IsNull has to be asked separately.
std::int64_t TFbParams::GetInt64(std::size_t i) const {
    switch (FInfos[i].SqlType) {
    case SQL_SHORT: {
        std::int16_t value;
        std::memcpy(&value, Data(i), sizeof value);
        return value;
    }
    case SQL_LONG: {
        std::int32_t value;
        std::memcpy(&value, Data(i), sizeof value);
        return value;
    }
    default: {
        std::int64_t value;
        std::memcpy(&value, Data(i), sizeof value);
        return value;
    }
    }
}

TIscTimestamp TFbParams::GetTimestamp(std::size_t i) const {
    TIscTimestamp value;
    switch (FInfos[i].SqlType) {
    case SQL_TYPE_DATE:
        std::memcpy(&value.Date, Data(i), sizeof value.Date);
        break;
    case SQL_TYPE_TIME:
        std::memcpy(&value.Time, Data(i), sizeof value.Time);
        break;
    default: {
        ISC_TIMESTAMP stamp;
        std::memcpy(&stamp, Data(i), sizeof stamp);
        value.Date = stamp.timestamp_date;
        value.Time = stamp.timestamp_time;
        break;
    }
    }
    return value;
}

void TFbParams::SetText(std::size_t i, std::string_view bytes) {
    std::memcpy(TextBuffer(i), bytes.data(), bytes.size());
    // Storing the length is also what marks the parameter not null; copying into TextBuffer alone
    // does not.
    SetTextLength(i, bytes.size());
}

void TFbParams::CopyFrom(const TFbParams& from) {
    for (std::size_t i = 0; i < FCount; ++i) {
        NullFlag(i) = from.NullFlag(i);
        const TFbParamInfo& info = FInfos[i];
        switch (info.Kind) {
        case TFbParamKind::Text: {
            std::uint16_t length;
            std::memcpy(&length, from.Data(i), sizeof length);
            // Only the used part moves: 3 bytes of text in a slot of Capacity 100 copy 5 bytes,
            // not 102.
            std::memcpy(Data(i), from.Data(i), sizeof length + length);
            break;
        }
        case TFbParamKind::Blob:
            // Assigns to the string directly, because BlobBuffer would clear the null flag copied
            // above.
            FBlobs[i].assign(from.FBlobs[i]);
            break;
        default:
            std::memcpy(Data(i), from.Data(i), SlotSize(info));
            break;
        }
    }
}

std::size_t SlotSize(const TFbParamInfo& info) {
    switch (info.Kind) {
    case TFbParamKind::Int64:
        return info.SqlType == SQL_SHORT ? 2 : info.SqlType == SQL_LONG ? 4 : 8;
    case TFbParamKind::Timestamp:
        return info.SqlType == SQL_TYPE_DATE || info.SqlType == SQL_TYPE_TIME ? 4 : 8;
    case TFbParamKind::Double:
    case TFbParamKind::Blob:
        return 8;
    case TFbParamKind::Text:
        return sizeof(std::uint16_t) + info.Capacity;
    case TFbParamKind::Boolean:
        return 1;
    case TFbParamKind::Unsupported:
        break;
    }
    return 0;
}

void RaiseNumericOutOfRange() {
    RaiseStatusVector(
        {isc_arg_gds, isc_arith_except, isc_arg_gds, isc_numeric_out_of_range, isc_arg_end});
}

void RaiseStringTruncation(std::size_t expected, std::size_t actual) {
    RaiseStatusVector({isc_arg_gds, isc_arith_except, isc_arg_gds, isc_string_truncation,
                       isc_arg_gds, isc_trunc_limits, isc_arg_number, std::intptr_t(expected),
                       isc_arg_number, std::intptr_t(actual), isc_arg_end});
}

void RaiseConversionError(std::string_view utf8Text) {
    // The status vector takes a pointer to null-terminated text, which a string_view does not
    // promise; this copy lives for the whole call.
    const std::string text(utf8Text);
    RaiseStatusVector({isc_arg_gds, isc_convert_error, isc_arg_string,
                       reinterpret_cast<std::intptr_t>(text.c_str()), isc_arg_end});
}

void RaiseDateTimeRange() {
    RaiseStatusVector({isc_arg_gds, isc_datetime_range_exceeded, isc_arg_end});
}

} // namespace zv
