/*
 * Converts between font height in pixels and size in points.
 */
#include "forms/Font.h"

namespace zv {

int TFont::Size() const noexcept {
    const int H = Height < 0 ? -Height : Height;
    // Adding half the divisor rounds: height -11 gives (792 + 48) / 96 = 8.
    return (H * 72 + 48) / 96;
}

void TFont::SetSize(int Value) noexcept {
    const int S = Value < 0 ? -Value : Value;
    Height = -((S * 96 + 36) / 72);
}

} // namespace zv
