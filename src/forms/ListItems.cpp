/*
 * Owns the items of a view and keeps each item's FIndex equal to its position. Changes are
 * reported at once, or outside of that gathered in FPendingChange until the outermost EndUpdate
 * reports them together. Removing items also clears the view's selection where needed, since the
 * view holds only a plain pointer.
 */
#include "forms/ListItems.h"

#include "forms/ListView.h"
#include "rtl/Exception.h"

namespace zv {

TListItem* TListItems::Item(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError::IndexOutOfBounds(Index);
    return FItems[static_cast<std::size_t>(Index)].get();
}

TListItem* TListItems::Add() {
    // Count() is read before the item is appended, so with two items present the new one gets
    // index 2.
    FItems.push_back(std::unique_ptr<TListItem>(new TListItem(FListView, Count())));
    Changed(Count() - 1);
    return FItems.back().get();
}

void TListItems::Delete(int Index) {
    TListItem* Doomed = Item(Index);
    const bool WasSelected = FListView.FSelected == Doomed;
    // Cleared before the erase frees the item, or FSelected would point to freed memory.
    if (WasSelected) FListView.FSelected = nullptr;
    FItems.erase(FItems.begin() + Index);
    // Later items move up one: after deleting index 1 of four, the old 2 and 3 become 1 and 2.
    for (std::size_t I = static_cast<std::size_t>(Index); I < FItems.size(); ++I)
        FItems[I]->FIndex = static_cast<int>(I);
    Changed(-1);
    if (WasSelected && !Updating()) FListView.Changed(TProperty::ItemIndex);
}

void TListItems::Clear() {
    if (FItems.empty()) return;
    const bool HadSelection = FListView.FSelected != nullptr;
    FListView.FSelected = nullptr;
    FItems.clear();
    Changed(-1);
    // During an update this is left to EndUpdate, which reports the selection as well as the
    // items.
    if (HadSelection && !Updating()) FListView.Changed(TProperty::ItemIndex);
}

void TListItems::EndUpdate() {
    // An unmatched call returns here without taking the count below zero.
    if (FUpdateCount == 0 || --FUpdateCount > 0) return;
    if (FPendingChange) {
        FPendingChange = false;
        FListView.Changed(TProperty::Items);
        FListView.Changed(TProperty::ItemIndex);
    }
}

void TListItems::Changed(int Index) {
    if (FUpdateCount > 0) {
        FPendingChange = true;
        return;
    }
    if (Index >= 0)
        FListView.Changed(TProperty::Item, Index);
    else
        FListView.Changed(TProperty::Items);
}

} // namespace zv
