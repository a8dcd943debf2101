// The panel.
#pragma once

#include "forms/WinControl.h"

namespace zv {

// A container with optional bevels and a centred caption (empty at start).
// Its outer bevel is raised and its inner one absent at start; both bvNone
// make a borderless panel.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::Panel; }

    TPanelBevel BevelOuter() const noexcept { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel Value);
    TPanelBevel BevelInner() const noexcept { return FBevelInner; }
    void SetBevelInner(TPanelBevel Value);

protected:
    ~TPanel() override = default;

private:
    TPanelBevel FBevelOuter = bvRaised;
    TPanelBevel FBevelInner = bvNone;
};

} // namespace zv
