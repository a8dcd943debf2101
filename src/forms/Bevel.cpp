/*
 * Stores a bevel's shape and style, notifying Appearance only when a value differs from the one
 * held.
 */
#include "forms/Bevel.h"

namespace zv {

TBevel::TBevel(TComponent* Owner) : TControl(Owner) {}

void TBevel::SetShape(TBevelShape Value) {
    if (Value == FShape) return;
    FShape = Value;
    Changed(TProperty::Appearance);
}

void TBevel::SetStyle(TBevelStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed(TProperty::Appearance);
}

} // namespace zv
