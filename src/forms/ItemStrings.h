// The item list of a combo box or a radio group: texts with an object each.
#pragma once

#include <string_view>
#include <vector>

#include "rtl/AnsiString.h"

namespace zv {

// Told by its item list of every change, so it can keep its ItemIndex valid
// and tell its peer.
class TItemsOwner {
public:
    // Removed is the index of a deleted item, -2 after Clear or Assign, and -1
    // for an addition or a changed text.
    virtual void ItemsChanged(int Removed) = 0;

protected:
    ~TItemsOwner() = default;
};

// Keeps an owner's ItemIndex on the same item after a change (Removed as
// ItemsChanged takes it): -1 when that item went, one less when an item
// before it went. True when the index changed.
bool KeepItemIndex(int& ItemIndex, int Removed) noexcept;

// Texts with an untyped object reference per item, which the list does not
// own (a combo keeps a database's host index as the object, for instance).
// Indexed access outside 0 .. Count() - 1 raises EListError
// "List index out of bounds (<index>)". The owner hears of every change at
// once (to keep its ItemIndex valid); while Updating() it tells its peer
// nothing, and EndUpdate reports one change (-1).
class TItemStrings {
public:
    explicit TItemStrings(TItemsOwner& Owner) : FOwner(Owner) {}
    TItemStrings(const TItemStrings&) = delete;
    TItemStrings& operator=(const TItemStrings&) = delete;

    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    const AnsiString& Strings(int Index) const;
    void* Objects(int Index) const;
    void PutString(int Index, const AnsiString& Text);
    void PutObject(int Index, void* Object);

    // Appends an item and returns its index.
    int Add(const AnsiString& Text) { return AddObject(Text, nullptr); }
    int AddObject(const AnsiString& Text, void* Object);
    void Delete(int Index);
    void Clear();
    // Replaces the items by copies of Source's texts and objects.
    void Assign(const TItemStrings& Source);
    // The index of the first item equal to Text (case-sensitive), or -1.
    int IndexOf(std::string_view Text) const noexcept;

    void BeginUpdate() noexcept { ++FUpdateCount; }
    void EndUpdate();
    bool Updating() const noexcept { return FUpdateCount > 0; }

private:
    struct TItem {
        AnsiString Text;
        void* Object = nullptr;
    };
    void CheckIndex(int Index) const;

    TItemsOwner& FOwner;
    std::vector<TItem> FItems;
    int FUpdateCount = 0;
};

} // namespace zv
