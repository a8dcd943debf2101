#include "TextCase.h"

#include "rtl/CodePage.h"

namespace zv {
namespace {

// The upper-case letter of a lower-case one (the simple mappings of the
// blocks the code pages hold), C itself for any other character.
char32_t UpperOf(char32_t C) noexcept {
    if (C >= U'a' && C <= U'z') return C - 32;
    if (C >= 0xE0 && C <= 0xFE && C != 0xF7) return C - 32;
    if (C == 0xFF) return 0x178;
    if (C >= 0x100 && C <= 0x17F) {
        if (C == 0x131) return U'I'; // dotless i
        if (C == 0x17F) return U'S'; // long s
        if (C == 0x130 || C == 0x138 || C == 0x149 || C == 0x178) return C;
        // Pairs of an upper-case letter and the lower-case one after it;
        // from 0x139 to 0x148 and 0x179 to 0x17E the upper-case one is odd.
        const bool OddUpper = (C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E);
        return (C % 2 == 0) == OddUpper ? C - 1 : C;
    }
    if (C == 0x3C2) return 0x3A3; // final sigma
    if ((C >= 0x3B1 && C <= 0x3CB)) return C - 32;
    if (C == 0x3AC) return 0x386;
    if (C >= 0x3AD && C <= 0x3AF) return C - 37;
    if (C == 0x3CC) return 0x38C;
    if (C == 0x3CD || C == 0x3CE) return C - 63;
    if (C >= 0x430 && C <= 0x44F) return C - 32;
    if (C >= 0x450 && C <= 0x45F) return C - 80;
    if (C == 0x491) return 0x490;
    return C;
}

} // namespace

TTextCaser::TTextCaser(TTextCase Case, const TCodePage& CodePage) {
    for (unsigned B = 0; B < 256; ++B)
        FBytes[B] = static_cast<unsigned char>(B);
    if (Case == TTextCase::Any) return;
    std::array<bool, 256> Lowered{};
    for (unsigned B = 0; B < 256; ++B) {
        const unsigned char Byte = static_cast<unsigned char>(B);
        if (!CodePage.IsDefined(Byte)) continue;
        const char32_t C = CodePage.ToCodePoint(Byte);
        const char32_t Upper = UpperOf(C);
        const int UpperByte = Upper == C ? -1 : CodePage.ByteOf(Upper);
        if (UpperByte < 0) continue;
        if (Case == TTextCase::Upper) {
            FBytes[B] = static_cast<unsigned char>(UpperByte);
        } else if (!Lowered[std::size_t(UpperByte)]) {
            // The first lower-case letter of an upper-case one: 'i' for 'I',
            // not a dotless i; 's' for 'S', not a long s.
            FBytes[std::size_t(UpperByte)] = Byte;
            Lowered[std::size_t(UpperByte)] = true;
        }
    }
}

void TTextCaser::Apply(AnsiString& Text) const {
    const std::string_view View = Text.View();
    std::size_t I = 0;
    while (I < View.size() && Of(View[I]) == View[I])
        ++I;
    if (I == View.size()) return;
    char* Data = Text.MutableData();
    for (; I < View.size(); ++I)
        Data[I] = Of(Data[I]);
}

} // namespace zv
