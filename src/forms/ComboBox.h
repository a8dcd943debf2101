// The combo box.
#pragma once

#include "forms/ItemStrings.h"
#include "forms/WinControl.h"

namespace zv {

// A combo box. In the csDropDownList style (no free text) Text is the chosen
// item's text, or empty when no item is chosen; in csDropDown it is what was
// typed or chosen.
//
// OnChange runs on a user's choice only (TUserInput::ChooseItem, also when the
// same item is chosen again) and on a user's typing in csDropDown; setting
// ItemIndex, Text or Items in code runs nothing.
class TComboBox : public TWinControl, private TItemsOwner {
public:
    explicit TComboBox(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::ComboBox; }
    bool Focusable() const noexcept override { return true; }

    TComboBoxStyle Style() const noexcept { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    // Rows shown when the list drops down; 8 at start.
    int DropDownCount() const noexcept { return FDropDownCount; }
    void SetDropDownCount(int Value);

    TItemStrings& Items() noexcept { return FItems; }
    const TItemStrings& Items() const noexcept { return FItems; }

    // The chosen item, -1 for none. Setting an index outside the items
    // chooses none (and empties Text in csDropDownList).
    int ItemIndex() const noexcept { return FItemIndex; }
    void SetItemIndex(int Value);

    const AnsiString& Text() const noexcept;
    // csDropDown: sets the text (ItemIndex becomes the index of an equal
    // item, or -1). csDropDownList: chooses the item with that text, or none.
    void SetText(const AnsiString& Value);

    // Removes every item and the text.
    void Clear();

    TNotifyEvent OnChange;

protected:
    ~TComboBox() override = default;

private:
    friend class TUserInput;
    void ItemsChanged(int Removed) override;

    TItemStrings FItems;
    AnsiString FText;
    int FItemIndex = -1;
    int FDropDownCount = 8;
    TComboBoxStyle FStyle = csDropDown;
};

} // namespace zv
