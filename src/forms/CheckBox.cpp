/*
 * Holds the check state; setting the same value again sends no notification.
 */
#include "forms/CheckBox.h"

namespace zv {

TCheckBox::TCheckBox(TComponent* Owner) : TWinControl(Owner) {}

void TCheckBox::SetChecked(bool Value) {
    if (Value == FChecked) return;
    FChecked = Value;
    Changed(TProperty::Checked);
}

} // namespace zv
