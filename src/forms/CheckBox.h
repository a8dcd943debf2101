// The check box.
#pragma once

#include "forms/WinControl.h"

namespace zv {

// A check box with its caption. A user's click (or its accelerator) toggles
// Checked and runs OnClick; SetChecked in code runs nothing.
class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::CheckBox; }
    bool Focusable() const noexcept override { return true; }

    bool Checked() const noexcept { return FChecked; }
    void SetChecked(bool Value);

protected:
    ~TCheckBox() override = default;

private:
    bool FChecked = false;
};

} // namespace zv
