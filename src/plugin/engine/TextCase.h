// A text field's letters in one case: the rule of a CHECK that asks for it
// ("X = UPPER(X)", "LOWER(X) = X"), set by "&Suggest rules"
// (suggest/CheckRules.h, ReadTextCase). A run turns each value the field
// draws (at random, from its list or its dictionary, by a rule of its row)
// into that case after the draw, and takes no draw for it
// (GenerationRun.cpp), so the CHECK holds by construction.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "rtl/AnsiString.h"

namespace zv {

class TCodePage;

enum class TTextCase : std::uint8_t { Any, Upper, Lower };

// The bytes of a code page with their letters in one case: a letter of
// ASCII, of the Latin-1 and Latin Extended-A blocks, Greek or Cyrillic that
// has a letter of the other case the code page holds becomes that letter,
// the way the engine's UPPER and LOWER change it; every other byte stays.
class TTextCaser {
public:
    TTextCaser(TTextCase Case, const TCodePage& CodePage);

    // Text in the case; Text itself (no copy) when it is in it already.
    void Apply(AnsiString& Text) const;
    char Of(char Byte) const noexcept {
        return static_cast<char>(FBytes[static_cast<unsigned char>(Byte)]);
    }

private:
    std::array<unsigned char, 256> FBytes{};
};

} // namespace zv
