/*
 * Holds the memo's text and display settings. A new text is reported as a text change, the scroll
 * bars and word wrap as appearance changes, and a value equal to the present one is not reported.
 */
#include "forms/Memo.h"

namespace zv {

TMemo::TMemo(TComponent* Owner) : TWinControl(Owner) {
    InitColor(clWindow);
}

void TMemo::SetText(const AnsiString& Value) {
    if (FText == Value) return;
    FText = Value;
    Changed(TProperty::Text);
}

void TMemo::SetScrollBars(TScrollStyle Value) {
    if (Value == FScrollBars) return;
    FScrollBars = Value;
    Changed(TProperty::Appearance);
}

void TMemo::SetWordWrap(bool Value) {
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    Changed(TProperty::Appearance);
}

} // namespace zv
