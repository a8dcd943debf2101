// The bevel.
#pragma once

#include "forms/Control.h"

namespace zv {

// A drawn line or frame that takes no input: a box, a frame, or one of its
// edges (bsTopLine is a horizontal rule), lowered or raised.
class TBevel : public TControl {
public:
    explicit TBevel(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::Bevel; }

    TBevelShape Shape() const noexcept { return FShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const noexcept { return FStyle; }
    void SetStyle(TBevelStyle Value);

protected:
    ~TBevel() override = default;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

} // namespace zv
