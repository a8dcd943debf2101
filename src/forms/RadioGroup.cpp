/*
 * Keeps the chosen index valid as the item list changes, and reports items and choice separately.
 */
#include "forms/RadioGroup.h"

namespace zv {

TRadioGroup::TRadioGroup(TComponent* Owner) : TWinControl(Owner), FItems(*this) {}

void TRadioGroup::SetItemIndex(int Value) {
    if (Value < -1 || Value >= FItems.Count()) Value = -1;
    if (Value == FItemIndex) return;
    FItemIndex = Value;
    Changed(TProperty::ItemIndex);
}

// Zero and negative values are stored as 1.
void TRadioGroup::SetColumns(int Value) {
    if (Value < 1) Value = 1;
    if (Value == FColumns) return;
    FColumns = Value;
    Changed(TProperty::Appearance);
}

void TRadioGroup::ItemsChanged(int Removed) {
    // Runs even during an update, so ItemIndex never lags behind the list; only the reports wait.
    const bool IndexChanged = KeepItemIndex(FItemIndex, Removed);
    if (FItems.Updating()) return;
    Changed(TProperty::Items);
    if (IndexChanged) Changed(TProperty::ItemIndex);
}

} // namespace zv
