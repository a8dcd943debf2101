/*
 * Keeps a list of texts with an object each and reports changes to its owner as one number: the
 * deleted index, -1 or -2. The owner passes that number to KeepItemIndex to correct its own
 * ItemIndex. The items are altered before the owner is told, so it sees the new list.
 */
#include "forms/ItemStrings.h"

#include "rtl/Exception.h"

namespace zv {

// With ItemIndex 3, Removed 1 gives 2, Removed 3 gives -1 and Removed 5 leaves 3. Removed -1 moves
// nothing: an ItemIndex of -1 matches it but stays -1, so the result is false.
bool KeepItemIndex(int& ItemIndex, int Removed) noexcept {
    const int Old = ItemIndex;
    if (Removed == -2 || Removed == ItemIndex)
        ItemIndex = -1;
    else if (Removed >= 0 && Removed < ItemIndex)
        --ItemIndex;
    return ItemIndex != Old;
}

void TItemStrings::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError::IndexOutOfBounds(Index);
}

const AnsiString& TItemStrings::Strings(int Index) const {
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].Text;
}

void* TItemStrings::Objects(int Index) const {
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].Object;
}

void TItemStrings::PutString(int Index, const AnsiString& Text) {
    CheckIndex(Index);
    auto& Item = FItems[static_cast<std::size_t>(Index)];
    if (Item.Text == Text) return;
    Item.Text = Text;
    FOwner.ItemsChanged(-1);
}

// Texts and positions stay as they were, so the owner is not told.
void TItemStrings::PutObject(int Index, void* Object) {
    CheckIndex(Index);
    FItems[static_cast<std::size_t>(Index)].Object = Object;
}

int TItemStrings::AddObject(const AnsiString& Text, void* Object) {
    FItems.push_back({Text, Object});
    FOwner.ItemsChanged(-1);
    return Count() - 1;
}

void TItemStrings::Delete(int Index) {
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    FOwner.ItemsChanged(Index);
}

void TItemStrings::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    FOwner.ItemsChanged(-2);
}

// Assigning a list to itself returns early and so keeps the owner's ItemIndex, which -2 would
// reset.
void TItemStrings::Assign(const TItemStrings& Source) {
    if (&Source == this) return;
    FItems = Source.FItems;
    FOwner.ItemsChanged(-2);
}

int TItemStrings::IndexOf(std::string_view Text) const noexcept {
    for (std::size_t I = 0; I < FItems.size(); ++I)
        if (FItems[I].Text == Text) return static_cast<int>(I);
    return -1;
}

// Only the outermost EndUpdate reports, and a call without a BeginUpdate does nothing.
void TItemStrings::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0) FOwner.ItemsChanged(-1);
}

} // namespace zv
