/*
 * Keeps a combo box's chosen index and text in step. Under csDropDown the text lives in FText and
 * may match no item; otherwise Text() reads it from the item at FItemIndex. Setters store before
 * they notify, because a peer reads the new value back from the control.
 */
#include "forms/ComboBox.h"

namespace zv {

namespace {
// Text() returns a reference, so the empty result needs an object that outlives the call.
const AnsiString EmptyText;
}

TComboBox::TComboBox(TComponent* Owner) : TWinControl(Owner), FItems(*this) {
    InitColor(clWindow);
}

void TComboBox::SetStyle(TComboBoxStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    // FText is not kept up to date in list style, so it is reloaded here.
    if (FStyle == csDropDown) FText = FItemIndex >= 0 ? FItems.Strings(FItemIndex) : AnsiString();
    Changed(TProperty::Appearance);
    Changed(TProperty::Text);
}

void TComboBox::SetDropDownCount(int Value) {
    if (Value == FDropDownCount) return;
    FDropDownCount = Value;
    Changed(TProperty::Appearance);
}

void TComboBox::SetItemIndex(int Value) {
    // With 3 items, 3 or -2 becomes -1, no choice; csDropDown then keeps its text.
    if (Value < -1 || Value >= FItems.Count()) Value = -1;
    if (Value == FItemIndex) return;
    FItemIndex = Value;
    if (FStyle == csDropDown && FItemIndex >= 0) FText = FItems.Strings(FItemIndex);
    Changed(TProperty::ItemIndex);
    Changed(TProperty::Text);
}

const AnsiString& TComboBox::Text() const noexcept {
    if (FStyle == csDropDown) return FText;
    return FItemIndex >= 0 ? FItems.Strings(FItemIndex) : EmptyText;
}

void TComboBox::SetText(const AnsiString& Value) {
    const int Index = FItems.IndexOf(Value.View());
    if (FStyle == csDropDownList) {
        SetItemIndex(Index);
        return;
    }
    const bool IndexChanged = Index != FItemIndex;
    if (FText == Value && !IndexChanged) return;
    FText = Value;
    FItemIndex = Index;
    if (IndexChanged) Changed(TProperty::ItemIndex);
    Changed(TProperty::Text);
}

void TComboBox::Clear() {
    FItems.Clear();
    FItemIndex = -1;
    if (!FText.IsEmpty()) {
        FText.Clear();
        Changed(TProperty::Text);
    }
}

void TComboBox::ItemsChanged(int Removed) {
    const bool IndexChanged = KeepItemIndex(FItemIndex, Removed);
    if (FItems.Updating()) return;
    Changed(TProperty::Items);
    if (IndexChanged) Changed(TProperty::ItemIndex);
    Changed(TProperty::Text);
}

} // namespace zv
