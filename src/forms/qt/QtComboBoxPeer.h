// The peer of a combo box.
#pragma once

#include "QtPeer.h"

namespace zv {

class TComboBox;

// A QComboBox: a drop-down list without free text for csDropDownList, an
// editable one for csDropDown, showing DropDownCount rows when dropped down.
// A user's choice arrives through QComboBox::activated, which Qt emits for
// the user only (also for the item already chosen), as
// TUserInput::ChooseItem; typing in the editable style as TypeText.
class TQtComboBoxPeer : public TQtPeer {
public:
    TQtComboBoxPeer(TQtBackend& Backend, TComboBox& Combo);

protected:
    void Push(TProperty What, int Index) override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

private:
    TComboBox& Combo() const;
    void ConnectEditor();
    void FitListWidth();
    void ShowCutText();
};

} // namespace zv
