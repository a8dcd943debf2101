// The font of a control: a plain value.
#pragma once

#include <string>

#include "forms/Types.h"

namespace zv {

using TFontStyles = unsigned;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

// Height is in pixels at 96 pixels per inch; a negative height measures the
// character without its internal leading, as the classic toolkits do
// (height -11 is 8 points). A control takes its parent's font unless it was
// given its own (TControl::ParentFont).
class TFont {
public:
    std::string Name = "MS Sans Serif";
    int Height = -11;
    TColor Color = clWindowText;
    TFontStyles Style = 0;

    // The size in points: -Height * 72 / 96, rounded; a positive height
    // counts as its negative.
    int Size() const noexcept;
    // Sets Height to -Size * 96 / 72, rounded.
    void SetSize(int Size) noexcept;

    friend bool operator==(const TFont&, const TFont&) = default;
};

} // namespace zv
