#include "SqlLiteral.h"

#include "DateTimeValue.h"
#include "HostError.h"
#include "rtl/CodePage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zv {
namespace {

// The engine's types of date and time columns (a timestamp slot carries all
// three).
constexpr std::uint16_t SqlTime = 560, SqlDate = 570; // and 510, a TIMESTAMP

void AppendExact(std::string& out, std::int64_t scaled, int scale) {
    const bool negative = scaled < 0;
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(scaled) : std::uint64_t(scaled);
    char digits[24];
    const std::size_t count =
        std::size_t(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    if (negative) out += '-';
    if (scale >= 0) {
        out.append(digits, count);
        out.append(std::size_t(scale), '0');
        return;
    }
    // Dialect 3 reads "123.40" as an exact number with two decimals.
    const std::size_t decimals = std::size_t(-scale);
    if (count <= decimals) {
        out += "0.";
        out.append(decimals - count, '0');
        out.append(digits, count);
        return;
    }
    out.append(digits, count - decimals);
    out += '.';
    out.append(digits + count - decimals, decimals);
}

// The engine reads a number with an exponent by gathering its digits into a
// double and then multiplying or dividing once by a power of ten. That is
// exact when the digits' value stays below 2^53 and the power is at most
// 10^22 (both exact doubles, one rounding): then the shortest digits that
// name the double read back as it. For any other double the script states
// it as its binary parts, M * 2^E, which the engine computes exactly.
void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value))
        throw EHostError("A script cannot state the value " + std::to_string(value) +
                         ": the engine stores no such double");
    char text[40];
    const char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const std::string_view scientific(text, std::size_t(end - text));
    // d.ddde+x: the digits and the exponent.
    std::uint64_t digits = 0;
    int count = 0;
    std::size_t pos = scientific.front() == '-' ? 1 : 0;
    for (; pos < scientific.size() && scientific[pos] != 'e'; ++pos) {
        if (scientific[pos] == '.') continue;
        digits = digits * 10 + std::uint64_t(scientific[pos] - '0');
        ++count;
    }
    int exponent = 0;
    std::from_chars(scientific.data() + pos + (scientific[pos + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    const int scale = count - 1 - exponent; // value = digits / 10^scale
    if (digits < (std::uint64_t(1) << 53) && scale >= -22 && scale <= 22) {
        // Plain digits where they are short, else the exponent form as written.
        char fixed[40];
        const char* fixedEnd =
            std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed).ptr;
        if (fixedEnd - fixed <= 15) {
            out.append(fixed, std::size_t(fixedEnd - fixed));
            out += "e0";
        } else {
            out.append(scientific);
        }
        return;
    }
    int binaryExponent;
    const double fraction = std::frexp(value, &binaryExponent);
    std::int64_t mantissa = std::int64_t(std::ldexp(fraction, 53));
    binaryExponent -= 53;
    while (mantissa % 2 == 0) {
        mantissa /= 2;
        ++binaryExponent;
    }
    out += "CAST(";
    out += std::to_string(mantissa);
    out += " AS DOUBLE PRECISION) * POWER(2e0, ";
    out += std::to_string(binaryExponent);
    out += ')';
}

void AppendDateTime(std::string& out, const TIscTimestamp& value, std::uint16_t sqlType) {
    // The slot holds what the column holds: the day of a DATE, the time of
    // day of a TIME.
    switch (sqlType) {
    case SqlDate:
        out += "DATE '" + IscDateText(value.Date) + "'";
        return;
    case SqlTime:
        out += "TIME '" + IscTimeText(value.Time) + "'";
        return;
    default:
        out += "TIMESTAMP '" + IscDateText(value.Date) + " " + IscTimeText(value.Time) + "'";
        return;
    }
}

bool IsAscii(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// isql-fb reads a script as lines of C strings: a NUL ends its input and
// the CR of a CR LF is dropped, also inside a quoted literal.
bool HoldsControl(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

void AppendHex(std::string& out, std::string_view bytes);

void AppendQuoted(std::string& out, std::string_view text) {
    if (HoldsControl(text)) {
        // The same bytes in hexadecimal, read as UTF-8 text as a quoted
        // literal with the introducer is.
        out += "_UTF8 ";
        AppendHex(out, text);
        return;
    }
    if (!IsAscii(text)) out += "_UTF8 ";
    out += '\'';
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    out += '\'';
}

void AppendHex(std::string& out, std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    out += "X'";
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    out += '\'';
}

// Bytes of the run's 8-bit text (a column of character set NONE), which the
// column must receive as they are, whatever the script's connection: ASCII
// as it is; text the code page writes as the code page's text cast into its
// engine character set (WIN1252), whose bytes go into the column unchanged;
// bytes it leaves undefined, or control characters, in hexadecimal.
void AppendEightBit(std::string& out, std::string_view bytes) {
    if (IsAscii(bytes) && !HoldsControl(bytes)) {
        AppendQuoted(out, bytes);
        return;
    }
    const TCodePage& page = DefaultCodePage();
    const bool readable = !HoldsControl(bytes) && std::all_of(bytes.begin(), bytes.end(), [&](char c) {
        return page.IsDefined(static_cast<unsigned char>(c));
    });
    if (!readable) {
        AppendHex(out, bytes);
        return;
    }
    out += "CAST(";
    AppendQuoted(out, page.ToUtf8(bytes));
    out += " AS VARCHAR(" + std::to_string(bytes.size()) + ") CHARACTER SET WIN" +
           std::to_string(page.Number()) + ")";
}

// The bytes of the first MaxLiteralChars characters of UTF-8 text.
std::size_t TextPart(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && ++characters > MaxLiteralChars)
            return at;
    return text.size();
}

// How the bytes of a text or blob are written.
enum class TTextForm : std::uint8_t {
    Utf8,     // UTF-8 text
    EightBit, // the run's 8-bit text, for a column of character set NONE
    Binary,   // octets, as X'...'
};

// A value too long for one literal: the first part cast to a blob, the rest
// concatenated to it (the engine joins a blob and a text into a blob, and
// stores a blob into a text column as text).
void AppendLong(std::string& out, std::string_view bytes, TTextForm form) {
    auto partSize = [form](std::string_view rest) {
        return form == TTextForm::Utf8 ? TextPart(rest) : std::min(rest.size(), MaxLiteralChars);
    };
    auto append = [form, &out](std::string_view part) {
        switch (form) {
        case TTextForm::Utf8:
            return AppendQuoted(out, part);
        case TTextForm::EightBit:
            return AppendEightBit(out, part);
        case TTextForm::Binary:
            return AppendHex(out, part);
        }
    };
    if (partSize(bytes) == bytes.size()) {
        append(bytes);
        return;
    }
    bool first = true;
    while (!bytes.empty()) {
        const std::size_t part = partSize(bytes);
        if (first) out += "CAST(";
        if (!first) out += " || ";
        append(bytes.substr(0, part));
        bytes.remove_prefix(part);
        if (first)
            out += form == TTextForm::Binary     ? " AS BLOB SUB_TYPE BINARY)"
                   : form == TTextForm::EightBit ? " AS BLOB SUB_TYPE TEXT CHARACTER SET NONE)"
                                                 : " AS BLOB SUB_TYPE TEXT CHARACTER SET UTF8)";
        first = false;
    }
}

TTextForm FormOf(const TFbParamInfo& info) {
    return info.Raw ? TTextForm::Binary : info.EightBit ? TTextForm::EightBit : TTextForm::Utf8;
}

} // namespace

std::optional<std::string> ParamText(const TFbParams& params, std::size_t i) {
    if (params.IsNull(i)) return std::nullopt;
    const TFbParamInfo& info = params.Info(i);
    const std::uint8_t* data = params.Data(i);
    std::string out;
    switch (info.Kind) {
    case TFbParamKind::Int64:
        AppendExact(out, params.GetInt64(i), info.Scale);
        return out;
    case TFbParamKind::Double: {
        double value;
        std::memcpy(&value, data, sizeof value);
        char text[40];
        return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
    }
    case TFbParamKind::Timestamp: {
        const TIscTimestamp value = params.GetTimestamp(i);
        if (info.SqlType == SqlDate) return IscDateText(value.Date);
        if (info.SqlType == SqlTime) return IscTimeText(value.Time);
        return IscDateText(value.Date) + " " + IscTimeText(value.Time);
    }
    case TFbParamKind::Text: {
        std::uint16_t length;
        std::memcpy(&length, data, sizeof length);
        const std::string_view bytes(reinterpret_cast<const char*>(data) + sizeof length, length);
        return info.EightBit ? AnsiToUtf8(bytes) : std::string(bytes);
    }
    case TFbParamKind::Blob:
        return info.EightBit ? AnsiToUtf8(params.BlobValue(i)) : std::string(params.BlobValue(i));
    case TFbParamKind::Boolean:
        return std::string(*data ? "TRUE" : "FALSE");
    case TFbParamKind::Unsupported:
        break;
    }
    return std::string("?");
}

void AppendLiteral(std::string& out, const TFbParams& params, std::size_t i) {
    if (params.IsNull(i)) {
        out += "NULL";
        return;
    }
    const TFbParamInfo& info = params.Info(i);
    const std::uint8_t* data = params.Data(i);
    switch (info.Kind) {
    case TFbParamKind::Int64:
        AppendExact(out, params.GetInt64(i), info.Scale);
        return;
    case TFbParamKind::Double: {
        double value;
        std::memcpy(&value, data, sizeof value);
        AppendDouble(out, value);
        return;
    }
    case TFbParamKind::Timestamp:
        AppendDateTime(out, params.GetTimestamp(i), info.SqlType);
        return;
    case TFbParamKind::Text: {
        std::uint16_t length;
        std::memcpy(&length, data, sizeof length);
        const std::string_view bytes(reinterpret_cast<const char*>(data) + sizeof length, length);
        AppendLong(out, bytes, FormOf(info));
        return;
    }
    case TFbParamKind::Blob:
        AppendLong(out, params.BlobValue(i), FormOf(info));
        return;
    case TFbParamKind::Boolean:
        out += *data ? "TRUE" : "FALSE";
        return;
    case TFbParamKind::Unsupported:
        break;
    }
    throw EHostError("A script cannot state a value of SQL type " + std::to_string(info.SqlType));
}

} // namespace zv
