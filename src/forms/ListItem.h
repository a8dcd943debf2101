// One item of a list view.
#pragma once

#include <vector>

#include "rtl/AnsiString.h"

namespace zv {

class TListView;

// An item of a list view in report style: its caption fills the first column
// and its sub items the next ones. Items are created by TListItems::Add and
// freed by their list; pointers to them stay valid until then. Setting a
// property in code tells the view's peer and runs no OnChange.
class TListItem {
public:
    TListItem(const TListItem&) = delete;
    TListItem& operator=(const TListItem&) = delete;

    TListView& ListView() const noexcept { return FListView; }
    // The position in the list.
    int Index() const noexcept { return FIndex; }

    const AnsiString& Caption() const noexcept { return FCaption; }
    void SetCaption(const AnsiString& Value);

    // The texts of the further columns.
    int SubItemCount() const noexcept { return static_cast<int>(FSubItems.size()); }
    // Raises EListError "List index out of bounds (<index>)" outside the sub items.
    const AnsiString& SubItems(int Index) const;
    void AddSubItem(const AnsiString& Text);
    void SetSubItem(int Index, const AnsiString& Text);

    // The item's check box (shown when the view has Checkboxes).
    bool Checked() const noexcept { return FChecked; }
    void SetChecked(bool Value);

    // Whether this is the view's selected item; selecting one deselects the
    // other (single selection).
    bool Selected() const noexcept;
    void SetSelected(bool Value);

    // An untyped reference the item does not own.
    void* Data() const noexcept { return FData; }
    void SetData(void* Value) noexcept { FData = Value; }

    // Removes the item from its list and frees it.
    void Delete();

private:
    friend class TListItems;
    friend class TListView;
    TListItem(TListView& ListView, int Index) : FListView(ListView), FIndex(Index) {}
    void Changed();

    TListView& FListView;
    AnsiString FCaption;
    std::vector<AnsiString> FSubItems;
    void* FData = nullptr;
    int FIndex;
    bool FChecked = false;
};

} // namespace zv
