/*
 * Reads integers and floating-point numbers from text, writes integers as text and trims blanks.
 * The integer readers all run through TryStrToInt; StrToIntDef and StrToInt differ only in how
 * they answer its failure. The floating-point readers first check and rewrite the text with
 * NormalizeFloat, then let the C library compute the value under a fixed locale, so the separator
 * depends on the format settings alone. A result is stored only after the whole text has passed.
 */
#include "rtl/Conversions.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "rtl/Exception.h"

namespace zv {

namespace {

// Returns -1 for a character that is no hexadecimal digit, which ends the parse in TryStrToInt.
int HexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// The neutral locale for strtod_l, created once and kept for the process.
locale_t NeutralLocale() {
    static const locale_t loc = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

// Checks the number syntax and copies the number with "." as its decimal
// separator into Buffer. Returns false when the text is no number.
bool NormalizeFloat(std::string_view s, char decimalSeparator, std::string& buffer) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ')
        ++i;
    std::size_t end = n;
    while (end > i && s[end - 1] == ' ')
        --end;
    buffer.clear();
    if (i < end && (s[i] == '+' || s[i] == '-')) buffer += s[i++];
    std::size_t digits = 0;
    while (i < end && IsDigit(s[i])) {
        buffer += s[i++];
        ++digits;
    }
    if (i < end && s[i] == decimalSeparator) {
        buffer += '.';
        ++i;
        while (i < end && IsDigit(s[i])) {
            buffer += s[i++];
            ++digits;
        }
    }
    // Counts digits on both sides of the separator, so "5," and ",5" pass while a lone separator
    // or sign fails.
    if (digits == 0) return false;
    if (i < end && (s[i] == 'e' || s[i] == 'E')) {
        buffer += 'e';
        ++i;
        if (i < end && (s[i] == '+' || s[i] == '-')) buffer += s[i++];
        std::size_t exponentDigits = 0;
        while (i < end && IsDigit(s[i])) {
            buffer += s[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0) return false;
    }
    // Anything left over, such as a second separator or a blank inside the number, makes the text
    // invalid.
    return i == end;
}

} // namespace

bool TryStrToInt(std::string_view s, std::int32_t& value) noexcept {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    bool hex = false;
    // The sign is already consumed, so "-$10" reads as -16.
    if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Catches empty text, a lone sign and a bare prefix such as "0x", which the digit loops below
    // would otherwise accept as 0.
    if (i == n) return false;
    std::uint64_t magnitude = 0;
    if (hex) {
        for (; i < n; ++i) {
            const int digit = HexDigitValue(s[i]);
            if (digit < 0) return false;
            magnitude = magnitude * 16 + static_cast<unsigned>(digit);
            // Tested after each digit, so the 64-bit magnitude cannot overflow however long the
            // text is. Leading zeros do no harm.
            if (magnitude > 0xFFFFFFFFu) return false;
        }
        // A hexadecimal text gives a 32-bit pattern; the sign negates it
        // modulo 2^32.
        std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
        if (negative) bits = 0u - bits;
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    for (; i < n; ++i) {
        if (!IsDigit(s[i])) return false;
        magnitude = magnitude * 10 + static_cast<unsigned>(s[i] - '0');
        // Lets 2147483648 through because it is valid after a minus sign; the positive case is cut
        // off one lower further down.
        if (magnitude > 2147483648u) return false;
    }
    if (negative) {
        // Negated as unsigned, because 2147483648 has no positive signed counterpart: 0 -
        // 0x80000000 stays 0x80000000, which is -2147483648.
        value = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(magnitude));
        return true;
    }
    if (magnitude > 2147483647u) return false;
    value = static_cast<std::int32_t>(magnitude);
    return true;
}

std::int32_t StrToIntDef(std::string_view s, std::int32_t defaultValue) noexcept {
    std::int32_t value = defaultValue;
    return TryStrToInt(s, value) ? value : defaultValue;
}

std::int32_t StrToInt(std::string_view s) {
    std::int32_t value = 0;
    if (!TryStrToInt(s, value)) {
        const std::string_view pattern = SInvalidInteger;
        const std::size_t at = pattern.find("%s");
        // The text is spliced in place of the "%s" rather than formatted, so percent signs in it
        // stay as they are. The pattern must contain that placeholder.
        std::string message(pattern.substr(0, at));
        message.append(s);
        message.append(pattern.substr(at + 2));
        throw EConvertError(std::move(message));
    }
    return value;
}

bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& fs) {
    std::string buffer;
    if (!NormalizeFloat(s, fs.DecimalSeparator, buffer)) return false;
    const double parsed = strtod_l(buffer.c_str(), nullptr, NeutralLocale());
    // Overflow comes back from strtod_l as infinity, so "1e400" fails here. NormalizeFloat admits
    // no text for infinity, so this can only mean a value out of range.
    if (std::isinf(parsed)) return false;
    value = parsed;
    return true;
}

bool TryStrToFloat(std::string_view s, double& value) {
    return TryStrToFloat(s, value, FormatSettings());
}

bool TryStrToFloat(std::string_view s, long double& value, const TFormatSettings& fs) {
    std::string buffer;
    if (!NormalizeFloat(s, fs.DecimalSeparator, buffer)) return false;
    // Parsed directly as long double, since going through double would lose digits and range where
    // the extended type is wider.
    const long double parsed = strtold_l(buffer.c_str(), nullptr, NeutralLocale());
    if (std::isinf(parsed)) return false;
    value = parsed;
    return true;
}

bool TryStrToFloat(std::string_view s, long double& value) {
    return TryStrToFloat(s, value, FormatSettings());
}

AnsiString IntToStr(std::int64_t value) {
    return AnsiString(std::to_string(value));
}

AnsiString Trim(std::string_view s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    // The cast matters where char is signed: codes from 128 up would be negative there and be
    // trimmed as blanks. A text of blanks alone ends with begin equal to end and gives the empty
    // string.
    while (begin < end && static_cast<unsigned char>(s[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(s[end - 1]) <= ' ')
        --end;
    return AnsiString(s.substr(begin, end - begin));
}

} // namespace zv
