/*
 * Holds one row's texts and check state and passes each change on through the owning list, which
 * reports it at once or holds it back during an update. Selection is not stored here: the view's
 * single pointer decides it, so two items can never both be selected.
 */
#include "forms/ListItem.h"

#include "forms/ListView.h"
#include "rtl/Exception.h"

namespace zv {

// FIndex must match the item's place in the list, as it names the row to report.
void TListItem::Changed() {
    FListView.FItems.Changed(FIndex);
}

void TListItem::SetCaption(const AnsiString& Value) {
    if (FCaption == Value) return;
    FCaption = Value;
    Changed();
}

const AnsiString& TListItem::SubItems(int Index) const {
    if (Index < 0 || Index >= SubItemCount()) throw EListError::IndexOutOfBounds(Index);
    return FSubItems[static_cast<std::size_t>(Index)];
}

void TListItem::AddSubItem(const AnsiString& Text) {
    FSubItems.push_back(Text);
    Changed();
}

void TListItem::SetSubItem(int Index, const AnsiString& Text) {
    if (Index < 0 || Index >= SubItemCount()) throw EListError::IndexOutOfBounds(Index);
    auto& S = FSubItems[static_cast<std::size_t>(Index)];
    if (S == Text) return;
    S = Text;
    Changed();
}

void TListItem::SetChecked(bool Value) {
    if (Value == FChecked) return;
    FChecked = Value;
    Changed();
}

bool TListItem::Selected() const noexcept {
    return FListView.Selected() == this;
}

// Passing false to an item that is not selected leaves another item's selection alone.
void TListItem::SetSelected(bool Value) {
    if (Value)
        FListView.SetSelected(this);
    else if (Selected())
        FListView.SetSelected(nullptr);
}

// Frees this object, so neither the item nor a pointer to it may be used afterwards.
void TListItem::Delete() {
    FListView.FItems.Delete(FIndex);
}

} // namespace zv
