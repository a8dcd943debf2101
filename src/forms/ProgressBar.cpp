/*
 * Keeps a range and a position inside it, reporting the two separately and only when they change.
 */
#include "forms/ProgressBar.h"

namespace zv {

TProgressBar::TProgressBar(TComponent* Owner) : TWinControl(Owner) {
    SetTabStop(false);
}

void TProgressBar::SetRange(std::int32_t Min, std::int32_t Max) {
    if (Max < Min) Max = Min;
    if (Min != FMin || Max != FMax) {
        FMin = Min;
        FMax = Max;
        Changed(TProperty::Range);
    }
    // Uses the new bounds: position 80 under a new range of 0 to 50 becomes 50. The range is
    // reported before the position that depends on it.
    const std::int32_t P = FPosition < FMin ? FMin : FPosition > FMax ? FMax : FPosition;
    if (P != FPosition) {
        FPosition = P;
        Changed(TProperty::Position);
    }
}

void TProgressBar::SetPosition(std::int32_t Value) {
    if (Value < FMin) Value = FMin;
    if (Value > FMax) Value = FMax;
    if (Value == FPosition) return;
    FPosition = Value;
    Changed(TProperty::Position);
}

} // namespace zv
