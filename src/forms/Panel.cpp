/*
 * Sets up a container that is not a tab stop. Its two bevels are stored independently, and each
 * reports an appearance change only when its value differs.
 */
#include "forms/Panel.h"

namespace zv {

TPanel::TPanel(TComponent* Owner) : TWinControl(Owner) {
    SetTabStop(false);
}

void TPanel::SetBevelOuter(TPanelBevel Value) {
    if (Value == FBevelOuter) return;
    FBevelOuter = Value;
    Changed(TProperty::Appearance);
}

void TPanel::SetBevelInner(TPanelBevel Value) {
    if (Value == FBevelInner) return;
    FBevelInner = Value;
    Changed(TProperty::Appearance);
}

} // namespace zv
