// The list view.
#pragma once

#include <functional>
#include <vector>

#include "forms/ListItems.h"
#include "forms/WinControl.h"

namespace zv {

// A column of a report-style list view. AutoSize makes it fill the width the
// other columns leave.
struct TListColumn {
    AnsiString Caption;
    int Width = 50;
    bool AutoSize = false;
};

using TLVChangeEvent = std::function<void(TObject* Sender, TListItem* Item, TItemChange Change)>;

// A list view with single selection. OnChange runs for every change a user
// makes to an item: the selection (the item that loses it and the item that
// gains it, each once), the check box, and the text. Changes made in code
// (adding, deleting, clearing, setting Selected, Checked or Caption) run
// nothing; code that wants the handler's effect calls it itself.
class TListView : public TWinControl {
public:
    explicit TListView(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::ListView; }
    bool Focusable() const noexcept override { return true; }

    TListItems& Items() noexcept { return FItems; }
    const TListItems& Items() const noexcept { return FItems; }

    const std::vector<TListColumn>& Columns() const noexcept { return FColumns; }
    void AddColumn(const AnsiString& Caption, int Width, bool AutoSize = false);

    // The selected item, or null; setting it in code runs no OnChange.
    TListItem* Selected() const noexcept { return FSelected; }
    void SetSelected(TListItem* Item);
    // The selected item's index, -1 for none.
    int ItemIndex() const noexcept { return FSelected ? FSelected->Index() : -1; }
    void SetItemIndex(int Value);

    TViewStyle ViewStyle() const noexcept { return FViewStyle; }
    void SetViewStyle(TViewStyle Value);
    bool Checkboxes() const noexcept { return FCheckboxes; }
    void SetCheckboxes(bool Value);
    // Captions cannot be edited in place.
    bool ReadOnly() const noexcept { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool RowSelect() const noexcept { return FRowSelect; }
    void SetRowSelect(bool Value);
    bool GridLines() const noexcept { return FGridLines; }
    void SetGridLines(bool Value);
    // False keeps the selection visible while the list has no focus.
    bool HideSelection() const noexcept { return FHideSelection; }
    void SetHideSelection(bool Value);
    // Whether column headers react to clicks.
    bool ColumnClick() const noexcept { return FColumnClick; }
    void SetColumnClick(bool Value);

    TLVChangeEvent OnChange;

protected:
    ~TListView() override;

private:
    friend class TListItems;
    friend class TListItem;
    friend class TUserInput;

    TListItems FItems;
    std::vector<TListColumn> FColumns;
    TListItem* FSelected = nullptr;
    TViewStyle FViewStyle = vsIcon;
    bool FCheckboxes = false;
    bool FReadOnly = false;
    bool FRowSelect = false;
    bool FGridLines = false;
    bool FHideSelection = true;
    bool FColumnClick = true;
};

} // namespace zv
