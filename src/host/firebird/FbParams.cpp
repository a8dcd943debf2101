#include "FbParams.h"

#include "FbApi.h"

#include <cstring>

namespace zv {

std::int16_t& TFbParams::NullFlag(std::size_t i) const {
    return *reinterpret_cast<std::int16_t*>(FBuffer + FFields[i].Null);
}

void TFbParams::SetNull(std::size_t i) {
    NullFlag(i) = -1;
}

bool TFbParams::IsNull(std::size_t i) const {
    return NullFlag(i) != 0;
}

void TFbParams::SetInt64(std::size_t i, std::int64_t scaled) {
    std::memcpy(Data(i), &scaled, sizeof scaled);
    NullFlag(i) = 0;
}

void TFbParams::SetDouble(std::size_t i, double value) {
    std::memcpy(Data(i), &value, sizeof value);
    NullFlag(i) = 0;
}

void TFbParams::SetTimestamp(std::size_t i, const TIscTimestamp& value) {
    ISC_TIMESTAMP stamp{value.Date, value.Time};
    std::memcpy(Data(i), &stamp, sizeof stamp);
    NullFlag(i) = 0;
}

void TFbParams::SetBoolean(std::size_t i, bool value) {
    *Data(i) = value ? 1 : 0;
    NullFlag(i) = 0;
}

void TFbParams::SetText(std::size_t i, std::string_view bytes) {
    std::memcpy(TextBuffer(i), bytes.data(), bytes.size());
    SetTextLength(i, bytes.size());
}

char* TFbParams::TextBuffer(std::size_t i) {
    return reinterpret_cast<char*>(Data(i) + sizeof(std::uint16_t));
}

void TFbParams::SetTextLength(std::size_t i, std::size_t length) {
    const std::uint16_t counted = std::uint16_t(length);
    std::memcpy(Data(i), &counted, sizeof counted);
    NullFlag(i) = 0;
}

std::string& TFbParams::BlobBuffer(std::size_t i) {
    NullFlag(i) = 0;
    return FBlobs[i];
}

void TFbParams::CopyFrom(const TFbParams& from) {
    for (std::size_t i = 0; i < FCount; ++i) {
        NullFlag(i) = from.NullFlag(i);
        const TFbParamInfo& info = FInfos[i];
        switch (info.Kind) {
        case TFbParamKind::Text: {
            std::uint16_t length;
            std::memcpy(&length, from.Data(i), sizeof length);
            std::memcpy(Data(i), from.Data(i), sizeof length + length);
            break;
        }
        case TFbParamKind::Blob:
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
    case TFbParamKind::Double:
    case TFbParamKind::Timestamp:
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
    const std::string text(utf8Text);
    RaiseStatusVector({isc_arg_gds, isc_convert_error, isc_arg_string,
                       reinterpret_cast<std::intptr_t>(text.c_str()), isc_arg_end});
}

void RaiseDateTimeRange() {
    RaiseStatusVector({isc_arg_gds, isc_datetime_range_exceeded, isc_arg_end});
}

} // namespace zv
