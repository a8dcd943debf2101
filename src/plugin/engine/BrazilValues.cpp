#include "BrazilValues.h"

#include <algorithm>
#include <string_view>

#include "Dictionary.h"
#include "RandomSource.h"
#include "rtl/CodePage.h"

namespace zv {

namespace {

using K = TDictionaryKind;

// Brazil's area codes (DDD).
constexpr unsigned char AreaCodes[] = {
    11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 24, 27, 28, 31, 32, 33, 34, 35, 37, 38, 41, 42,
    43, 44, 45, 46, 47, 48, 49, 51, 53, 54, 55, 61, 62, 63, 64, 65, 66, 67, 68, 69, 71, 73, 74,
    75, 77, 79, 81, 82, 83, 84, 85, 86, 87, 88, 89, 91, 92, 93, 94, 95, 96, 97, 98, 99};

// Count decimal digits of N, with leading zeros, at Out.
void WriteDigits(char* out, int count, std::uint32_t n) noexcept {
    for (int i = count - 1; i >= 0; --i, n /= 10)
        out[i] = static_cast<char>('0' + n % 10);
}

// Text, cut to MaxLength when that is positive.
AnsiString Fitted(const char* text, std::size_t length, std::int32_t maxLength) {
    if (maxLength > 0 && length > static_cast<std::size_t>(maxLength))
        length = static_cast<std::size_t>(maxLength);
    return AnsiString(text, length);
}

// Writes Digits into Out with the characters of Form ('#' for each digit in
// turn); returns the length.
std::size_t Format(char* out, std::string_view form, const char* digits) noexcept {
    std::size_t at = 0;
    for (const char c : form)
        out[at++] = c == '#' ? *digits++ : c;
    return at;
}

bool Room(std::int32_t maxLength, std::int32_t length) noexcept {
    return maxLength <= 0 || maxLength >= length;
}

AnsiString Cpf(std::int32_t maxLength) {
    char digits[11];
    WriteDigits(digits, 9, static_cast<std::uint32_t>(RandomInt(1000000000)));
    bool same = true;
    for (int i = 1; i < 9; ++i)
        same = same && digits[i] == digits[0];
    if (same) digits[8] = static_cast<char>('0' + (digits[8] - '0' + 1) % 10);
    SetCheckDigits(digits, 9);
    if (!Room(maxLength, 14)) return Fitted(digits, 11, maxLength);
    char text[14];
    return AnsiString(text, Format(text, "###.###.###-##", digits));
}

AnsiString Cnpj(std::int32_t maxLength) {
    char digits[14];
    WriteDigits(digits, 8, static_cast<std::uint32_t>(RandomInt(100000000)));
    WriteDigits(digits + 8, 4, 1);
    SetCheckDigits(digits, 12);
    if (!Room(maxLength, 18)) return Fitted(digits, 14, maxLength);
    char text[18];
    return AnsiString(text, Format(text, "##.###.###/####-##", digits));
}

// The forms of a number of Local digits after a two-digit area code, longest
// first: with the area code in brackets, after it, joined to it, the local
// number with a hyphen, the local digits alone.
AnsiString Phone(std::int32_t maxLength, bool mobile) {
    char digits[11];
    WriteDigits(digits, 2, AreaCodes[RandomInt(int(sizeof AreaCodes))]);
    if (mobile) {
        digits[2] = '9';
        WriteDigits(digits + 3, 8, static_cast<std::uint32_t>(RandomInt(100000000)));
    } else {
        digits[2] = static_cast<char>('2' + RandomInt(4));
        WriteDigits(digits + 3, 7, static_cast<std::uint32_t>(RandomInt(10000000)));
    }
    static constexpr std::string_view Mobile[] = {"(##) #####-####", "## #####-####",
                                                  "###########"};
    static constexpr std::string_view Landline[] = {"(##) ####-####", "## ####-####",
                                                    "##########"};
    char text[16];
    for (const std::string_view form : mobile ? Mobile : Landline)
        if (Room(maxLength, std::int32_t(form.size())))
            return AnsiString(text, Format(text, form, digits));
    const std::string_view local = mobile ? "#####-####" : "####-####";
    if (Room(maxLength, std::int32_t(local.size())))
        return AnsiString(text, Format(text, local, digits + 2));
    return Fitted(digits + 2, mobile ? 9 : 8, maxLength);
}

// The lists of the default code page, looked up again only when it changes
// (generators run on the dialog's thread only).
enum TList { Cities, States, Districts, CompanyNames, CompanyForms, ListCount };

const TDictionary& List(TList which) {
    static unsigned codePage = 0;
    static const TDictionary* lists[ListCount] = {};
    if (!lists[0] || codePage != DefaultCodePage().Number()) {
        codePage = DefaultCodePage().Number();
        static constexpr const char* Names[ListCount] = {
            "cities-br", "states-br", "districts-br", "company-names-br", "company-forms-br"};
        for (int i = 0; i < ListCount; ++i)
            lists[i] = &BuiltinList(Names[i]);
    }
    return *lists[which];
}

// "Name Form": a name with room for a blank and the shortest form, then a
// form; the name alone when the form does not fit.
AnsiString Company(std::int32_t maxLength) {
    const TDictionary& names = List(CompanyNames);
    const TDictionary& forms = List(CompanyForms);
    const std::string_view name =
        names.Pick(maxLength > 0 ? maxLength - 1 - forms.ShortestLength() : 0);
    const std::int32_t left = maxLength > 0 ? maxLength - std::int32_t(name.size()) - 1 : 0;
    const std::string_view form = forms.Pick(left);
    char text[128];
    std::size_t length = std::min(name.size(), sizeof text);
    std::copy_n(name.data(), length, text);
    if ((maxLength <= 0 || left >= std::int32_t(form.size())) &&
        length + 1 + form.size() <= sizeof text) {
        text[length++] = ' ';
        std::copy_n(form.data(), form.size(), text + length);
        length += form.size();
    }
    return Fitted(text, length, maxLength);
}

AnsiString Pick(const TDictionary& list, std::int32_t maxLength) {
    const std::string_view value = list.Pick(maxLength);
    return Fitted(value.data(), value.size(), maxLength);
}

} // namespace

void SetCheckDigits(char* digits, int count) noexcept {
    for (int check = 0; check < 2; ++check) {
        const int length = count + check;
        int sum = 0;
        // Weights from the right: 2, 3, ... for a CPF; 2 to 9 over and over
        // for a CNPJ.
        for (int i = 0; i < length; ++i) {
            const int fromRight = length - 1 - i;
            const int weight = count == 9 ? fromRight + 2 : 2 + fromRight % 8;
            sum += (digits[i] - '0') * weight;
        }
        const int rest = sum % 11;
        digits[length] = static_cast<char>('0' + (rest < 2 ? 0 : 11 - rest));
    }
}

bool IsBrazilKind(TDictionaryKind kind) noexcept {
    return kind >= K::Cpf && kind <= K::CompanyBr;
}

AnsiString GenBrazilValue(TDictionaryKind kind, std::int32_t maxLength) {
    switch (kind) {
    case K::Cpf:
        return Cpf(maxLength);
    case K::Cnpj:
        return Cnpj(maxLength);
    case K::PhoneBr:
        return Phone(maxLength, false);
    case K::MobileBr:
        return Phone(maxLength, true);
    case K::CityBr:
        return Pick(List(Cities), maxLength);
    case K::StateBr:
        return Pick(List(States), maxLength);
    case K::DistrictBr:
        return Pick(List(Districts), maxLength);
    case K::CompanyBr:
        return Company(maxLength);
    default:
        return AnsiString();
    }
}

} // namespace zv
