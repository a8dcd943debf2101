// The push button.
#pragma once

#include "forms/WinControl.h"

namespace zv {

// A push button. A user's click runs OnClick and then, when ModalResult is
// not mrNone, sets its form's ModalResult. Its accelerator clicks it without
// moving the focus, so the focused control is not left (and runs no OnExit).
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::Button; }
    bool Focusable() const noexcept override { return true; }

    TModalResult ModalResult() const noexcept { return FModalResult; }
    void SetModalResult(TModalResult Value) noexcept { FModalResult = Value; }

protected:
    ~TButton() override = default;

private:
    TModalResult FModalResult = mrNone;
};

} // namespace zv
