// The items of a list view.
#pragma once

#include <memory>
#include <vector>

#include "forms/ListItem.h"

namespace zv {

// The items of one list view. Between BeginUpdate and EndUpdate the view's
// peer hears of the changes once, at the end (one repaint per load).
class TListItems {
public:
    TListItems(const TListItems&) = delete;
    TListItems& operator=(const TListItems&) = delete;

    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    // Raises EListError "List index out of bounds (<index>)" outside the items.
    TListItem* Item(int Index) const;
    TListItem* operator[](int Index) const { return Item(Index); }

    // Appends an unticked, unselected item with an empty caption.
    TListItem* Add();
    // Removes and frees item Index; a selected item leaves no selection.
    void Delete(int Index);
    // Removes and frees every item.
    void Clear();

    void BeginUpdate() noexcept { ++FUpdateCount; }
    void EndUpdate();
    bool Updating() const noexcept { return FUpdateCount > 0; }

private:
    friend class TListView;
    friend class TListItem;
    explicit TListItems(TListView& ListView) : FListView(ListView) {}
    // Tells the peer: one item (Index >= 0) or the whole list (-1).
    void Changed(int Index);

    TListView& FListView;
    std::vector<std::unique_ptr<TListItem>> FItems;
    int FUpdateCount = 0;
    bool FPendingChange = false;
};

} // namespace zv
