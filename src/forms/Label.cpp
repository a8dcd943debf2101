#include "forms/Label.h"

namespace zv {

TLabel::TLabel(TComponent* Owner) : TControl(Owner) {}

void TLabel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Changed(TProperty::Appearance);
}

void TLabel::SetLayout(TTextLayout Value) {
    if (Value == FLayout) return;
    FLayout = Value;
    Changed(TProperty::Appearance);
}

void TLabel::SetShowAccelChar(bool Value) {
    if (Value == FShowAccelChar) return;
    FShowAccelChar = Value;
    Changed(TProperty::Appearance);
}

void TLabel::SetWordWrap(bool Value) {
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    Changed(TProperty::Appearance);
}

void TLabel::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    Changed(TProperty::Appearance);
}

} // namespace zv
