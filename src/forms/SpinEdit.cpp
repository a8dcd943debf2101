#include "forms/SpinEdit.h"

#include <limits>

#include "rtl/Conversions.h"

namespace zv {

TSpinEdit::TSpinEdit(TComponent* Owner) : TWinControl(Owner) {
    InitColor(clWindow);
}

void TSpinEdit::SetText(const AnsiString& Value) {
    if (FText == Value) return;
    FText = Value;
    Changed(TProperty::Text);
}

std::int32_t TSpinEdit::Value() const noexcept {
    std::int32_t V = FMinValue;
    if (!TryStrToInt(FText.View(), V)) V = FMinValue;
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

void TSpinEdit::DoExit() {
    std::int32_t V = 0;
    if (HasRange() && TryStrToInt(FText.View(), V) && CheckValue(V) != V) SetValue(V);
    TWinControl::DoExit();
}

} // namespace zv
