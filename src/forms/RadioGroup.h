// The radio group.
#pragma once

#include "forms/ItemStrings.h"
#include "forms/WinControl.h"

namespace zv {

// A framed group of radio items, the caption on the frame. OnClick runs when a
// user's choice changes ItemIndex (TUserInput::ChooseItem, or an item's
// accelerator); setting ItemIndex in code runs nothing. The items' own
// captions may carry accelerators.
class TRadioGroup : public TWinControl, private TItemsOwner {
public:
    explicit TRadioGroup(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::RadioGroup; }
    bool Focusable() const noexcept override { return true; }

    TItemStrings& Items() noexcept { return FItems; }
    const TItemStrings& Items() const noexcept { return FItems; }

    // The chosen item, -1 for none; an index outside the items chooses none.
    int ItemIndex() const noexcept { return FItemIndex; }
    void SetItemIndex(int Value);

    // Columns of items; 1 at start.
    int Columns() const noexcept { return FColumns; }
    void SetColumns(int Value);

protected:
    ~TRadioGroup() override = default;

private:
    void ItemsChanged(int Removed) override;

    TItemStrings FItems;
    int FItemIndex = -1;
    int FColumns = 1;
};

} // namespace zv
