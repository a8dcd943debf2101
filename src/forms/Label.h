// The label.
#pragma once

#include "forms/WinControl.h"

namespace zv {

// A caption that takes no focus. Its accelerator moves the focus to
// FocusControl when it has one that can take the focus; a label without one
// lets the accelerator go on to other controls.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::Label; }

    TAlignment Alignment() const noexcept { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout Layout() const noexcept { return FLayout; }
    void SetLayout(TTextLayout Value);
    // Whether "&" marks an accelerator (true) or shows as itself.
    bool ShowAccelChar() const noexcept { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    // Whether a caption wider than the label breaks into lines at its
    // spaces (false at start: one line, cut at the label's edge).
    bool WordWrap() const noexcept { return FWordWrap; }
    void SetWordWrap(bool Value);
    // Whether the parent shows through (true at start); false paints Color.
    bool Transparent() const noexcept { return FTransparent; }
    void SetTransparent(bool Value);

    TWinControl* FocusControl() const noexcept { return FFocusControl.Get(); }
    void SetFocusControl(TWinControl* Value) { FFocusControl = Value; }

protected:
    ~TLabel() override = default;

private:
    TWeakRef<TWinControl> FFocusControl;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FShowAccelChar = true;
    bool FTransparent = true;
    bool FWordWrap = false;
};

} // namespace zv
