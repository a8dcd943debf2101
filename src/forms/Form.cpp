#include "forms/Form.h"

#include "forms/Application.h"
#include "forms/Screen.h"

namespace zv {

namespace {
constexpr const char* SCannotShowModal = "Cannot make a visible window modal";
}

TForm::TForm(TComponent* Owner) : TWinControl(Owner) {
    FVisible = false;
    FParentFont = false;
    InitColor(clBtnFace);
    Screen->AddForm(this);
}

TForm::~TForm() {
    // Also covers a form whose derived constructor threw: it is destroyed without
    // BeforeDestruction having run.
    Screen->RemoveForm(this);
    Application->EndModal(*this);
}

void TForm::DoCreate() {
    if (OnCreate) Application->Guard([this] { OnCreate(this); });
}

void TForm::BeforeDestruction() {
    Screen->RemoveForm(this);
    if (OnDestroy) Application->Guard([this] { OnDestroy(this); });
    TWinControl::BeforeDestruction();
}

void TForm::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    Changed(TProperty::Appearance);
}

void TForm::SetBorderIcons(TBorderIcons Value) {
    if (Value == FBorderIcons) return;
    FBorderIcons = Value;
    Changed(TProperty::Appearance);
}

void TForm::SetPosition(TPosition Value) {
    if (Value == FPosition) return;
    FPosition = Value;
    Changed(TProperty::Appearance);
}

void TForm::SetConstraints(const TSizeConstraints& Value) {
    if (Value == FConstraints) return;
    FConstraints = Value;
    Changed(TProperty::Appearance);
}

void TForm::SetActiveControl(TWinControl* Control) {
    if (!Control) {
        if (!FActiveControl.Get()) return;
        FActiveControl = nullptr;
        Changed(TProperty::Focus);
        return;
    }
    if (Control->Form() != this || Control == this) return;
    Control->SetFocus();
}

void TForm::MoveFocus(TWinControl* Target) {
    TWinControl* Old = FActiveControl.Get();
    if (Old == Target) return;
    if (Old) {
        TWeakRef<TWinControl> Keep(Target);
        Old->DoExit();
        if (Target && !Keep) return; // OnExit freed the target
    }
    FActiveControl = Target;
    Changed(TProperty::Focus);
}

void TForm::SetVisible(bool Value) {
    if (Value) {
        if (FVisible) {
            BringToFront();
            return;
        }
        if (!FPeersCreated) {
            FPeersCreated = true;
            CreatePeers();
        }
        TWeakRef<TForm> Self(this);
        FVisible = true;
        FShowStamp = Application->NextShowStamp();
        if (OnShow) Application->Guard([this] { OnShow(this); });
        // OnShow may have freed or hidden the form. The peer is told of the showing only below, so
        // changes made in OnShow come first.
        if (!Self || !FVisible) return;
        TWinControl* Active = FActiveControl.Get();
        // The choice follows OnShow, which may have disabled or freed the control that was active.
        if (!Active || !Active->CanFocus()) FActiveControl = FindFirstFocusable();
        Changed(TProperty::Visible);
        Changed(TProperty::Focus);
    } else {
        if (!FVisible) return;
        FVisible = false;
        Changed(TProperty::Visible);
        if (OnHide) Application->Guard([this] { OnHide(this); });
    }
}

void TForm::BringToFront() {
    if (!FVisible) return;
    FShowStamp = Application->NextShowStamp();
    Backend().BringToFront(*this);
}

TModalResult TForm::ShowModal() {
    if (FVisible || !FEnabled || FModal) throw EInvalidOperation(SCannotShowModal);
    TWeakRef<TForm> Self(this);
    FModalResult = mrNone;
    FModalEnded = false;
    FModal = true;
    Application->BeginModal(*this);
    // Ends the modal state on every way out, an exception included; on a normal return it runs
    // after Hide, and it does nothing if the form is gone.
    struct TLoopEnd {
        TWeakRef<TForm>& Self;
        ~TLoopEnd() {
            if (TForm* F = Self.Get()) {
                Application->EndModal(*F);
                F->FModal = false;
                F->Changed(TProperty::Modal);
            }
        }
    } LoopEnd{Self};
    Changed(TProperty::Modal);
    Show();
    while (TForm* F = Self.Get()) {
        if (F->FModalEnded) break;
        // A result asks to close; if CloseModal refuses, it has reset the result to mrNone and the
        // loop goes on.
        if (F->FModalResult != mrNone) {
            if (F->CloseModal()) break;
            continue;
        }
        Application->ProcessMessages();
        F = Self.Get();
        if (!F || F->FModalEnded || F->FModalResult != mrNone) continue;
        // Idle is called only when no end is due and nothing is queued, so a message queued by a
        // handler is processed first.
        if (!Application->HasQueuedMessages()) Backend().Idle(*F);
    }
    TForm* F = Self.Get();
    if (!F) return mrCancel;
    // Taken before Hide, whose OnHide handler may free the form.
    const TModalResult Result = F->FModalResult != mrNone ? F->FModalResult : mrCancel;
    F->Hide();
    return Result;
}

bool TForm::CloseModal() {
    TWeakRef<TForm> Self(this);
    TCloseAction Action = caHide;
    bool Ok = true;
    if (OnClose) Ok = Application->Guard([this, &Action] { OnClose(this, Action); });
    if (!Self) return true;
    // A false from Guard keeps the form open, just as caNone does.
    if (!Ok || Action == caNone) {
        FModalResult = mrNone;
        return false;
    }
    // Release only queues the freeing, so ShowModal can still read the result and hide the form.
    if (Action == caFree) Release();
    return true;
}

void TForm::EndModal(TModalResult Result) noexcept {
    FModalResult = Result != mrNone ? Result : mrCancel;
    FModalEnded = true;
}

void TForm::Close() {
    // A modal form is only marked here; OnClose runs later, from ShowModal's loop.
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    TWeakRef<TForm> Self(this);
    TCloseAction Action = caHide;
    if (OnClose) OnClose(this, Action);
    if (!Self) return;
    if (Action == caHide)
        Hide();
    else if (Action == caFree)
        Release();
}

void TForm::Release() {
    // After two calls the first message frees the form and the second finds a null reference.
    Application->QueueMessage([Form = TWeakRef<TForm>(this)] {
        if (TForm* F = Form.Get()) F->Free();
    });
}

bool TForm::AcceptsInput() const noexcept {
    if (!FVisible || !FEnabled || Destroying()) return false;
    const TForm* Modal = Application->ModalForm();
    // While one form is modal, another accepts input only with a greater show stamp: against a
    // modal stamp of 5, stamp 6 passes and stamp 5 does not.
    return !Modal || Modal == this || FShowStamp > Application->ModalStamp();
}

} // namespace zv
