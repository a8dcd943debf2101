// The group box.
#pragma once

#include "forms/WinControl.h"

namespace zv {

// A frame with a caption around other controls; commonly aligned to the top
// of its parent (SetAlign(alTop)) so hidden groups take no room.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::GroupBox; }

protected:
    ~TGroupBox() override = default;
};

} // namespace zv
