// Forms: top-level windows, modal or modeless.
#pragma once

#include <cstdint>

#include "forms/WinControl.h"

namespace zv {

// Raised for an operation a form cannot do in its state.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// A form. Left and Top place its window; Width and Height are its client
// size (ClientWidth, ClientHeight), the backend adds any frame. A form starts
// hidden.
//
// A form built in code derives from TForm: its constructor creates the
// controls (owned by the form, parented as they lie), assigns the handlers and
// ends by calling DoCreate, which runs OnCreate. Failures in OnCreate, OnShow,
// OnHide, OnClose and OnDestroy are shown in an error box and do not stop the
// operation that ran the handler.
//
// Input: a form takes a user's input only while it is shown, enabled, not
// being destroyed, and, while modal loops run, when it is the innermost modal
// form or was shown after that form's loop began (see AcceptsInput).
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::Form; }

    int ClientWidth() const noexcept { return Width(); }
    int ClientHeight() const noexcept { return Height(); }
    void SetClientWidth(int Value) { SetWidth(Value); }
    void SetClientHeight(int Value) { SetHeight(Value); }

    TBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TBorderIcons BorderIcons() const noexcept { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TPosition Position() const noexcept { return FPosition; }
    void SetPosition(TPosition Value);
    // The smallest client size a user can resize a sizeable form to.
    const TSizeConstraints& Constraints() const noexcept { return FConstraints; }
    void SetConstraints(const TSizeConstraints& Value);
    // Whether a user can resize the form (bsSizeable, bsSizeToolWin).
    bool Sizeable() const noexcept {
        return FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin;
    }

    // The focused control of this form, or null. Setting it moves the focus
    // as TWinControl::SetFocus does once the form is shown; before that it
    // only names the control that gets the focus when the form is shown.
    TWinControl* ActiveControl() const noexcept { return FActiveControl.Get(); }
    void SetActiveControl(TWinControl* Control);

    // Showing a form (Show, SetVisible(true)) creates the peers on first
    // showing, runs OnShow, gives the focus to ActiveControl or else to the
    // first focusable control (no OnExit runs for this) and counts as a new
    // showing for AcceptsInput. Showing a shown form only brings it to the
    // front. Hiding runs OnHide.
    void SetVisible(bool Value) override;
    void BringToFront();

    // Shows the form and runs its own message loop until ModalResult becomes
    // non-zero and OnClose lets it close (or EndModal), then hides it and
    // returns ModalResult. The loop processes messages (TApplication) and,
    // when nothing is queued, lets the backend wait (TBackend::Idle). Raises
    // EInvalidOperation "Cannot make a visible window modal" for a form that
    // is shown, disabled or already modal.
    TModalResult ShowModal();
    bool Modal() const noexcept { return FModal; }
    TModalResult ModalResult() const noexcept { return FModalResult; }
    // A non-zero result ends a running modal loop (after OnClose).
    void SetModalResult(TModalResult Value) noexcept { FModalResult = Value; }
    // Ends the modal loop with Result without asking OnClose; for a backend
    // whose input has run out and whose user's close was refused.
    void EndModal(TModalResult Result) noexcept;

    // Closes as the close box does. A modal form: ModalResult := mrCancel,
    // and its loop then runs OnClose. A modeless one: OnClose runs now with
    // the action caHide; then caHide hides the form, caFree releases it and
    // caNone keeps it open.
    void Close();
    // Frees the form when messages are next processed, after the message
    // being handled now; the form stays as it is until then.
    void Release();

    // Whether a user's input may reach this form now (see the class comment).
    bool AcceptsInput() const noexcept;
    // Counts showings; compared against modal loops by AcceptsInput.
    std::uint64_t ShowStamp() const noexcept { return FShowStamp; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;

protected:
    ~TForm() override;
    // Runs OnCreate; a derived form's constructor calls it last.
    void DoCreate();
    // Runs OnDestroy while the whole form still exists.
    void BeforeDestruction() override;

private:
    friend class TControl;
    friend class TWinControl;
    friend class TUserInput;
    // Runs the modal loop's close: OnClose with caHide; false when refused.
    bool CloseModal();
    // Moves the focus to Target (null: nowhere), running the DoExit of the
    // control that had it; a failure of OnExit propagates and the focus stays.
    void MoveFocus(TWinControl* Target);

    TWeakRef<TWinControl> FActiveControl;
    std::uint64_t FShowStamp = 0;
    TModalResult FModalResult = mrNone;
    TBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    TPosition FPosition = poDesigned;
    TSizeConstraints FConstraints;
    bool FModal = false;
    bool FModalEnded = false;
    bool FPeersCreated = false;
};

} // namespace zv
