/*
 * Keeps the view's columns, display settings and single selection, while the item list it contains
 * owns the rows. Both share FSelected and the update state: a selection made during an update only
 * marks the list as pending, and the list's EndUpdate then reports it. The display setters report
 * only a value that differs.
 */
#include "forms/ListView.h"

namespace zv {

TListView::TListView(TComponent* Owner) : TWinControl(Owner), FItems(*this) {
    InitColor(clWindow);
}

TListView::~TListView() = default;

void TListView::AddColumn(const AnsiString& Caption, int Width, bool AutoSize) {
    FColumns.push_back({Caption, Width, AutoSize});
    Changed(TProperty::Appearance);
}

void TListView::SetSelected(TListItem* Item) {
    // An item of another view is ignored, so FSelected is null or one of this view's own items.
    if (Item && &Item->ListView() != this) return;
    if (Item == FSelected) return;
    FSelected = Item;
    if (FItems.Updating())
        FItems.FPendingChange = true;
    else
        Changed(TProperty::ItemIndex);
}

// An index outside the items, such as -1 or Count(), clears the selection instead of raising
// EListError.
void TListView::SetItemIndex(int Value) {
    SetSelected(Value >= 0 && Value < FItems.Count() ? FItems.Item(Value) : nullptr);
}

void TListView::SetViewStyle(TViewStyle Value) {
    if (Value == FViewStyle) return;
    FViewStyle = Value;
    Changed(TProperty::Appearance);
}

// The items keep their Checked values when the boxes are turned off.
void TListView::SetCheckboxes(bool Value) {
    if (Value == FCheckboxes) return;
    FCheckboxes = Value;
    Changed(TProperty::Appearance);
}

void TListView::SetReadOnly(bool Value) {
    if (Value == FReadOnly) return;
    FReadOnly = Value;
    Changed(TProperty::Appearance);
}

void TListView::SetRowSelect(bool Value) {
    if (Value == FRowSelect) return;
    FRowSelect = Value;
    Changed(TProperty::Appearance);
}

void TListView::SetGridLines(bool Value) {
    if (Value == FGridLines) return;
    FGridLines = Value;
    Changed(TProperty::Appearance);
}

// Changes only the display; FSelected stays as it is.
void TListView::SetHideSelection(bool Value) {
    if (Value == FHideSelection) return;
    FHideSelection = Value;
    Changed(TProperty::Appearance);
}

void TListView::SetColumnClick(bool Value) {
    if (Value == FColumnClick) return;
    FColumnClick = Value;
    Changed(TProperty::Appearance);
}

} // namespace zv
