// The push button.
#pragma once

#include "forms/WinControl.h"

namespace zv {

// A push button. Click (a user's, or called by code) sets its form's
// ModalResult to the button's when that is not mrNone, then runs OnClick. Its accelerator clicks it
// without moving the focus, so the focused control is not left (and runs no OnExit).
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::Button; }
    bool Focusable() const noexcept override { return true; }

    TModalResult ModalResult() const noexcept { return FModalResult; }
    void SetModalResult(TModalResult Value) noexcept { FModalResult = Value; }

    // Enter on its form clicks a Default button (unless the focused control
    // takes Enter itself: a memo, another button); Escape clicks a Cancel
    // button (TUserInput::PressEnter, PressEscape).
    bool Default() const noexcept { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const noexcept { return FCancel; }
    void SetCancel(bool Value) noexcept { FCancel = Value; }

    void Click() override;

protected:
    ~TButton() override = default;

private:
    TModalResult FModalResult = mrNone;
    bool FDefault = false;
    bool FCancel = false;
};

} // namespace zv
