/*
 * Holds the content of the number box as text and converts it on demand, so a half-typed or
 * unreadable text can stay in the box. ReadNumber turns the text into a 64-bit number, and
 * CheckValue then clamps that to the range or to 32 bits. TypedText corrects typing only where
 * further digits cannot help, and DoExit corrects what is left. The setters report a change only
 * when the stored value differs.
 */
#include "forms/SpinEdit.h"

#include <limits>

#include "rtl/Conversions.h"

namespace zv {

namespace {

// A decimal number of any length (an optional minus, then digits only),
// saturated far beyond the 32-bit range; false for any other text.
bool ReadDecimal(std::string_view Text, std::int64_t& Value) noexcept {
    std::size_t I = 0;
    const bool Negative = !Text.empty() && Text[0] == '-';
    if (Negative) ++I;
    if (I == Text.size()) return false;
    constexpr std::int64_t Far = std::int64_t(1) << 40;
    std::int64_t Magnitude = 0;
    for (; I < Text.size(); ++I) {
        if (Text[I] < '0' || Text[I] > '9') return false;
        // Digits past 2^40 are still checked but no longer added. Magnitude therefore stays below
        // 2^44 and cannot overflow, however long the text is.
        if (Magnitude < Far) Magnitude = Magnitude * 10 + (Text[I] - '0');
    }
    Value = Negative ? -Magnitude : Magnitude;
    return true;
}

// The number a text reads as, as Value reads it, before the range applies.
bool ReadNumber(std::string_view Text, std::int64_t& Value) noexcept {
    std::int32_t Narrow = 0;
    // The general conversion goes first; ReadDecimal gets only what it rejects, such as
    // 3000000000, which does not fit 32 bits.
    if (TryStrToInt(Text, Narrow)) {
        Value = Narrow;
        return true;
    }
    return ReadDecimal(Text, Value);
}

} // namespace

TSpinEdit::TSpinEdit(TComponent* Owner) : TWinControl(Owner) {
    InitColor(clWindow);
}

void TSpinEdit::SetText(const AnsiString& Value) {
    if (FText == Value) return;
    FText = Value;
    Changed(TProperty::Text);
}

std::int32_t TSpinEdit::Value() const noexcept {
    std::int64_t V = FMinValue;
    if (!ReadNumber(FText.View(), V)) V = FMinValue;
    return CheckValue(V);
}

void TSpinEdit::SetValue(std::int32_t Value) {
    SetText(IntToStr(CheckValue(Value)));
}

void TSpinEdit::SetMinValue(std::int32_t Value) {
    if (Value == FMinValue) return;
    FMinValue = Value;
    Changed(TProperty::Range);
}

void TSpinEdit::SetMaxValue(std::int32_t Value) {
    if (Value == FMaxValue) return;
    FMaxValue = Value;
    Changed(TProperty::Range);
}

std::int32_t TSpinEdit::CheckValue(std::int64_t Value) const noexcept {
    if (HasRange()) {
        if (Value < FMinValue) return FMinValue;
        if (Value > FMaxValue) return FMaxValue;
        return static_cast<std::int32_t>(Value);
    }
    constexpr std::int64_t Lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t Hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(Value < Lo ? Lo : Value > Hi ? Hi : Value);
}

bool TSpinEdit::IsNumberText(std::string_view Text) noexcept {
    if (!Text.empty() && Text[0] == '-') Text.remove_prefix(1);
    for (char C : Text)
        if (C < '0' || C > '9') return false;
    return true;
}

// With a range of 10 .. 100, typing 500 gives "100" and -5 gives "10", while 5 stays because it
// can still become 50. A lone minus does not read as a number and is returned unchanged.
AnsiString TSpinEdit::TypedText(const AnsiString& Text) const {
    std::int64_t V = 0;
    if (!ReadDecimal(Text.View(), V)) return Text;
    const std::int32_t Checked = CheckValue(V);
    // More digits move a positive number up and a negative one down.
    if ((V > Checked && V > 0) || (V < Checked && V < 0)) return IntToStr(Checked);
    return Text;
}

void TSpinEdit::DoExit() {
    std::int64_t V = 0;
    // The text is corrected before the base call so that OnExit already sees the bounded number.
    // Text that does not read is left as it is.
    if (ReadNumber(FText.View(), V) && CheckValue(V) != V) SetValue(CheckValue(V));
    TWinControl::DoExit();
}

} // namespace zv
