#include "ParamConversion.h"

#include "DateTimeValue.h"
#include "HostError.h"
#include "rtl/CodePage.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace zv {
namespace {

using Int128 = __int128;

// Decimal exponents up to 37 keep every product and remainder below the
// 128-bit limit for the magnitudes that reach Rescale.
constexpr int MaxExponent = 37;
constexpr std::size_t MaxExactDigits = 36;

Int128 Pow10(int exponent) {
    Int128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

Int128 Abs(Int128 value) {
    return value < 0 ? -value : value;
}

// 10^exponent as a long double. Up to 10^27 the power is exact in its 64-bit
// mantissa, as powl returns it, so a product of integers gives the same
// value without a call to powl.
long double Pow10L(int exponent) {
    if (exponent < 0 || exponent > 27) return std::pow(10.0L, exponent);
    long double result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

bool FitsInt64(Int128 value) {
    return value >= std::numeric_limits<std::int64_t>::min() &&
           value <= std::numeric_limits<std::int64_t>::max();
}

// value counts units of 10^fromScale; the result counts units of 10^toScale,
// rounded half away from zero as the engine rounds between scales.
bool Rescale(Int128 value, int fromScale, int toScale, std::int64_t& result) {
    if (value != 0 && toScale < fromScale) {
        const int exponent = fromScale - toScale;
        if (exponent > MaxExponent) return false;
        const Int128 factor = Pow10(exponent);
        if (Abs(value) > std::numeric_limits<std::int64_t>::max() / factor + 1) return false;
        value *= factor;
    } else if (toScale > fromScale) {
        const int exponent = toScale - fromScale;
        if (exponent > MaxExponent) {
            value = 0;
        } else if (exponent <= 18 && FitsInt64(value)) {
            // The common case (a currency into NUMERIC(9,2)) in 64 bits.
            std::int64_t divisor = 1;
            for (int i = 0; i < exponent; ++i)
                divisor *= 10;
            const std::int64_t narrow = std::int64_t(value);
            const std::int64_t remainder = narrow % divisor;
            std::int64_t quotient = narrow / divisor;
            if (2 * (remainder < 0 ? -remainder : remainder) >= divisor)
                quotient += remainder < 0 ? -1 : 1;
            value = quotient;
        } else {
            const Int128 divisor = Pow10(exponent);
            const Int128 remainder = value % divisor;
            value /= divisor;
            if (2 * Abs(remainder) >= divisor) value += remainder < 0 ? -1 : 1;
        }
    }
    if (!FitsInt64(value)) return false;
    result = std::int64_t(value);
    return true;
}

// A double as a count of 10^scale units, rounded half away from zero.
bool DoubleToScaled(double value, int scale, std::int64_t& result) {
    if (!std::isfinite(value)) return false;
    long double scaled = std::round((long double)value * Pow10L(-scale));
    if (!(scaled >= -9223372036854775808.0L && scaled < 9223372036854775808.0L)) return false;
    result = std::int64_t(scaled);
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// "[+-]digits[.digits]" with at most MaxExactDigits digits, read exactly.
bool ParseExactDecimal(std::string_view text, Int128& mantissa, int& scale) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    mantissa = 0;
    scale = 0;
    std::size_t digits = 0;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9' || ++digits > MaxExactDigits) return false;
        mantissa = mantissa * 10 + (c - '0');
        if (point) --scale;
    }
    if (digits == 0) return false;
    if (negative) mantissa = -mantissa;
    return true;
}

// Any decimal number, an exponent allowed; the engine's ".5" and "5." forms
// included. Sets overflow for a value beyond the range of a double.
bool ParseDouble(std::string_view text, double& result, bool& overflow) {
    overflow = false;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (end != text.data() + text.size()) return false;
    if (error == std::errc::result_out_of_range) overflow = true;
    return error == std::errc() || overflow;
}

TConvertResult Fail(TConvertStatus status) {
    TConvertResult result;
    result.Status = status;
    return result;
}

TConvertResult ConversionError(std::string_view text) {
    TConvertResult result = Fail(TConvertStatus::ConversionError);
    result.Text = text;
    return result;
}

// One parameter of a record: where a converted value goes.
struct TSlot {
    TFbParams& Params;
    std::size_t Index;
    const TFbParamInfo& Info;
};

// Eight bytes at a time: every text of a record passes here.
bool IsAscii(std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    std::uint64_t any = 0;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        any |= word;
    }
    for (; n > 0; ++p, --n)
        any |= static_cast<unsigned char>(*p);
    return (any & 0x8080808080808080ull) == 0;
}

TConvertResult Truncation(std::size_t expected, std::size_t actual) {
    TConvertResult result = Fail(TConvertStatus::StringTruncation);
    result.Expected = expected;
    result.Actual = actual;
    return result;
}

// Stores bytes as the text of a Text or Blob slot; they are converted from
// the run's code page to UTF-8 unless the slot is raw or takes 8-bit text
// (character set NONE). Text of ASCII characters only, the common case, is
// the same in both and is copied as it is.
TConvertResult PutText(TSlot& slot, std::string_view bytes) {
    const bool convert = !slot.Info.Raw && !slot.Info.EightBit && !IsAscii(bytes);
    if (slot.Info.Kind == TFbParamKind::Blob) {
        std::string& blob = slot.Params.BlobBuffer(slot.Index);
        if (!convert) {
            blob.assign(bytes.data(), bytes.size());
            return {};
        }
        blob.resize(AnsiToUtf8(bytes.data(), bytes.size(), nullptr, 0));
        AnsiToUtf8(bytes.data(), bytes.size(), blob.data(), blob.size());
        return {};
    }
    // The engine refuses a text longer than the column unless what lies
    // beyond the column's length is blanks, which it drops.
    const std::size_t characters = slot.Info.Utf8 ? bytes.size() : 0;
    if (slot.Info.Utf8 && characters > slot.Info.CharLength) {
        std::string_view kept = bytes.substr(0, slot.Info.CharLength);
        if (bytes.find_first_not_of(' ', kept.size()) != std::string_view::npos)
            return Truncation(slot.Info.CharLength, characters);
        bytes = kept;
    }
    char* dest = slot.Params.TextBuffer(slot.Index);
    const std::size_t capacity = slot.Info.Capacity;
    auto write = [&] {
        if (convert) return AnsiToUtf8(bytes.data(), bytes.size(), dest, capacity);
        // An empty text may have no address at all: copy nothing then.
        if (!bytes.empty() && bytes.size() <= capacity)
            std::memcpy(dest, bytes.data(), bytes.size());
        return bytes.size();
    };
    std::size_t length = write();
    if (length > capacity) {
        // Counted in bytes (or beyond what a message carries).
        const std::size_t excess = length - capacity;
        const std::size_t blanks = bytes.size() - (bytes.find_last_not_of(' ') + 1);
        if (slot.Info.Utf8 || slot.Info.Raw || blanks < excess)
            return Truncation(slot.Info.Utf8 ? slot.Info.CharLength : capacity,
                              slot.Info.Utf8 ? bytes.size() : length);
        bytes.remove_suffix(excess);
        length = write();
    }
    slot.Params.SetTextLength(slot.Index, length);
    return {};
}

TConvertResult PutTimestamp(TSlot& slot, double value) {
    TIscTimestamp timestamp;
    if (!DateTimeToIsc(value, timestamp)) return Fail(TConvertStatus::DateRange);
    slot.Params.SetTimestamp(slot.Index, timestamp);
    return {};
}

// The slot has the column's storage (16, 32 or 64 bits): a value beyond it
// is refused here with the engine's own message, as the engine refuses it
// from a wider slot, and the failure names the column (the scaled value is
// what the engine stores).
constexpr std::uint16_t SqlShort = 500, SqlLong = 496;

TConvertResult PutInt64(TSlot& slot, std::int64_t scaled) {
    const std::uint16_t type = slot.Info.SqlType;
    if ((type == SqlShort && (scaled < INT16_MIN || scaled > INT16_MAX)) ||
        (type == SqlLong && (scaled < INT32_MIN || scaled > INT32_MAX)))
        return Fail(TConvertStatus::NumericOverflow);
    slot.Params.SetInt64(slot.Index, scaled);
    return {};
}

TConvertResult FromScaled(Int128 value, int scale, TSlot& slot) {
    auto number = [value, scale]() {
        // A 64-bit whole number converts exactly as through long double.
        if (scale == 0 && FitsInt64(value)) return double(std::int64_t(value));
        return double((long double)value / Pow10L(-scale));
    };
    switch (slot.Info.Kind) {
    case TFbParamKind::Unsupported:
        break;
    case TFbParamKind::Int64: {
        std::int64_t result;
        if (!Rescale(value, scale, slot.Info.Scale, result))
            return Fail(TConvertStatus::NumericOverflow);
        return PutInt64(slot, result);
    }
    case TFbParamKind::Double:
        slot.Params.SetDouble(slot.Index, number());
        return {};
    case TFbParamKind::Timestamp:
        return PutTimestamp(slot, number());
    case TFbParamKind::Boolean:
        slot.Params.SetBoolean(slot.Index, value != 0);
        return {};
    case TFbParamKind::Text:
    case TFbParamKind::Blob: {
        // Whole part, then the decimals without trailing zeros.
        char text[80];
        const bool negative = value < 0;
        unsigned __int128 magnitude = negative ? -(unsigned __int128)value : value;
        const unsigned __int128 unit = (unsigned __int128)Pow10(-scale);
        unsigned __int128 whole = magnitude / unit, fraction = magnitude % unit;
        char digits[40];
        int count = 0;
        do {
            digits[count++] = char('0' + int(whole % 10));
            whole /= 10;
        } while (whole != 0);
        std::size_t length = 0;
        if (negative) text[length++] = '-';
        while (count > 0)
            text[length++] = digits[--count];
        if (fraction != 0) {
            text[length++] = '.';
            for (int place = -scale - 1; place >= 0 && fraction != 0; --place) {
                const unsigned __int128 p = (unsigned __int128)Pow10(place);
                text[length++] = char('0' + int(fraction / p));
                fraction %= p;
            }
        }
        return PutText(slot, std::string_view(text, length));
    }
    }
    return {};
}

TConvertResult FromDouble(double value, bool isDate, TSlot& slot) {
    switch (slot.Info.Kind) {
    case TFbParamKind::Unsupported:
        break;
    case TFbParamKind::Int64: {
        std::int64_t result;
        if (!DoubleToScaled(value, slot.Info.Scale, result))
            return Fail(TConvertStatus::NumericOverflow);
        return PutInt64(slot, result);
    }
    case TFbParamKind::Double:
        slot.Params.SetDouble(slot.Index, value);
        return {};
    case TFbParamKind::Timestamp:
        return PutTimestamp(slot, value);
    case TFbParamKind::Boolean:
        slot.Params.SetBoolean(slot.Index, value != 0);
        return {};
    case TFbParamKind::Text:
    case TFbParamKind::Blob: {
        char text[DateTimeTextMax > 32 ? DateTimeTextMax : 32];
        std::size_t length;
        if (isDate) {
            TIscTimestamp timestamp;
            if (!DateTimeToIsc(value, timestamp)) return Fail(TConvertStatus::DateRange);
            length = FormatIscTimestamp(timestamp, text);
        } else {
            length = std::size_t(std::to_chars(text, text + sizeof text, value).ptr - text);
        }
        return PutText(slot, std::string_view(text, length));
    }
    }
    return {};
}

TConvertResult FromString(std::string_view bytes, TSlot& slot) {
    // A text column takes the bytes as they are; the others read a value
    // between blanks.
    if (slot.Info.Kind == TFbParamKind::Text || slot.Info.Kind == TFbParamKind::Blob)
        return PutText(slot, bytes);
    const std::string_view text = Trim(bytes);
    switch (slot.Info.Kind) {
    case TFbParamKind::Unsupported:
    case TFbParamKind::Text:
    case TFbParamKind::Blob:
        break;
    case TFbParamKind::Int64: {
        Int128 mantissa;
        int scale;
        if (ParseExactDecimal(text, mantissa, scale)) return FromScaled(mantissa, scale, slot);
        double value;
        bool overflow;
        if (!ParseDouble(text, value, overflow)) return ConversionError(bytes);
        if (overflow) return Fail(TConvertStatus::NumericOverflow);
        return FromDouble(value, false, slot);
    }
    case TFbParamKind::Double: {
        double value;
        bool overflow;
        if (!ParseDouble(text, value, overflow)) return ConversionError(bytes);
        if (overflow) return Fail(TConvertStatus::NumericOverflow);
        slot.Params.SetDouble(slot.Index, value);
        return {};
    }
    case TFbParamKind::Timestamp: {
        TIscTimestamp timestamp;
        if (!ParseIscTimestamp(text, timestamp)) return ConversionError(bytes);
        slot.Params.SetTimestamp(slot.Index, timestamp);
        return {};
    }
    case TFbParamKind::Boolean: {
        auto equals = [&text](std::string_view word) {
            if (text.size() != word.size()) return false;
            for (std::size_t i = 0; i < word.size(); ++i)
                if ((text[i] & ~0x20) != word[i]) return false;
            return true;
        };
        if (equals("TRUE"))
            slot.Params.SetBoolean(slot.Index, true);
        else if (equals("FALSE"))
            slot.Params.SetBoolean(slot.Index, false);
        else
            return ConversionError(bytes);
        return {};
    }
    }
    return {};
}

} // namespace

bool CountedString(const char* text, std::string_view& result) {
    if (text == nullptr) {
        result = {};
        return true;
    }
    std::int32_t length;
    std::memcpy(&length, text - sizeof length, sizeof length);
    if (length < 0) return false;
    result = std::string_view(text, std::size_t(length));
    return true;
}

TConvertResult ConvertParam(const TParamVariant& value, TFbParams& params, std::size_t i) {
    TSlot slot{params, i, params.Info(i)};
    switch (value.VType) {
    case pkNull:
        params.SetNull(i);
        return {};
    case pkInteger:
        return FromScaled(value.VInteger, 0, slot);
    case pkCurrency:
        return FromScaled(value.VCurrency, -4, slot);
    case pkDouble:
        return FromDouble(value.VDouble, false, slot);
    case pkDate:
        return FromDouble(value.VDate, true, slot);
    case pkString: {
        std::string_view text;
        if (!CountedString(value.VString, text)) return Fail(TConvertStatus::BadString);
        return FromString(text, slot);
    }
    default: {
        TConvertResult result = Fail(TConvertStatus::BadVariant);
        result.Kind = value.VType;
        return result;
    }
    }
}

std::string ParamValueText(const TParamVariant& value) {
    char buffer[64];
    switch (value.VType) {
    case pkNull:
        return "NULL";
    case pkInteger:
        return std::to_string(value.VInteger);
    case pkCurrency: {
        const std::int64_t units = value.VCurrency;
        const std::uint64_t magnitude = units < 0 ? 0 - std::uint64_t(units) : std::uint64_t(units);
        // Appended piece by piece: GCC 12 at -O3 warns falsely about
        // "literal" + std::string temporaries (-Wrestrict).
        std::string text = units < 0 ? "-" : "";
        text += std::to_string(magnitude / 10000);
        std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        if (!fraction.empty()) text.append(".").append(fraction);
        return text;
    }
    case pkDate: {
        TIscTimestamp timestamp;
        if (DateTimeToIsc(value.VDate, timestamp))
            return std::string(buffer, FormatIscTimestamp(timestamp, buffer));
        [[fallthrough]];
    }
    case pkDouble: {
        // Plain digits, no exponent, for the magnitudes a column holds.
        const double number = value.VDouble;
        const auto format =
            std::fabs(number) < 1e15 ? std::chars_format::fixed : std::chars_format::general;
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, number, format).ptr;
        return std::string(buffer, end);
    }
    case pkString: {
        std::string_view text;
        if (!CountedString(value.VString, text)) return "(a string of negative length)";
        // 8-bit text: one byte is one character, so the cut splits none.
        const bool cut = text.size() > MaxShownChars;
        if (cut) text = text.substr(0, MaxShownChars);
        std::string shown = "'";
        shown.append(AnsiToUtf8(text)).append(cut ? "...'" : "'");
        return shown;
    }
    default:
        return "(variant kind " + std::to_string(value.VType) + ")";
    }
}

void RaiseConversion(const TConvertResult& result, std::size_t position) {
    switch (result.Status) {
    case TConvertStatus::NumericOverflow:
        RaiseNumericOutOfRange();
    case TConvertStatus::StringTruncation:
        RaiseStringTruncation(result.Expected, result.Actual);
    case TConvertStatus::ConversionError:
        RaiseConversionError(AnsiToUtf8(result.Text));
    case TConvertStatus::DateRange:
        RaiseDateTimeRange();
    case TConvertStatus::BadVariant:
        throw EHostError("SetQueryParam: parameter " + std::to_string(position) +
                         " has a value of variant kind " + std::to_string(result.Kind) +
                         ", which the host does not take");
    case TConvertStatus::BadString:
        throw EHostError("SetQueryParam: parameter " + std::to_string(position) +
                         " is a string with a negative length");
    case TConvertStatus::Ok:
        break;
    }
    throw EHostError("SetQueryParam: the value could not be converted");
}

} // namespace zv
