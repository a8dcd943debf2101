/*
 * Keeps the button's default flag and passes its modal result to the form on a click.
 */
#include "forms/Button.h"

#include "forms/Form.h"

namespace zv {

TButton::TButton(TComponent* Owner) : TWinControl(Owner) {}

void TButton::SetDefault(bool Value) {
    if (Value == FDefault) return;
    FDefault = Value;
    Changed(TProperty::Appearance);
}

void TButton::Click() {
    // Set before the inherited Click, so an OnClick handler can still replace it.
    if (FModalResult != mrNone)
        if (TForm* F = Form()) F->SetModalResult(FModalResult);
    TWinControl::Click();
}

} // namespace zv
