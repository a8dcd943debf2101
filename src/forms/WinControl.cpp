/*
 * Implements the container side of windowed controls: ownership of children, focus, tab order and
 * layout. Two lists drive it: FControls holds the children in parenting order and serves
 * destruction, layout and the first-focusable search, while FTabList holds the windowed ones in
 * the order Tab visits. Focus state lives in the form, so focus calls go through Form(). Layout
 * writes child bounds through SetBounds, either from anchors or by alignment.
 */
#include "forms/WinControl.h"

#include "forms/Form.h"

#include <algorithm>

namespace zv {

TWinControl::TWinControl(TComponent* Owner) : TControl(Owner) {}

TWinControl::~TWinControl() {
    // Ends only because each pass shortens FControls: a child leaves the list when freed, or is
    // popped here.
    while (!FControls.empty()) {
        TControl* C = FControls.back();
        if (C->Destroying()) {
            // Being freed further up the stack; only leave it.
            FControls.pop_back();
            C->FParent = nullptr;
            continue;
        }
        C->Free();
    }
}

void TWinControl::BeforeDestruction() {
    TControl::BeforeDestruction();
}

TControl* TWinControl::Controls(int Index) const {
    if (Index < 0 || Index >= ControlCount()) throw EListError::IndexOutOfBounds(Index);
    return FControls[static_cast<std::size_t>(Index)];
}

bool TWinControl::CanFocus() const noexcept {
    return Focusable() && Showing() && EnabledChain();
}

bool TWinControl::Focused() const noexcept {
    const TForm* F = Form();
    return F && F->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    TForm* F = Form();
    if (!F || F == this) return;
    // On a hidden form the control is only recorded as active, with no CanFocus test and no
    // MoveFocus.
    if (!F->Visible()) {
        F->FActiveControl = this;
        return;
    }
    if (!CanFocus()) return;
    F->MoveFocus(this);
}

void TWinControl::SetTabStop(bool Value) {
    if (Value == FTabStop) return;
    FTabStop = Value;
    Changed(TProperty::Appearance);
}

int TWinControl::TabOrder() const noexcept {
    const TWinControl* P = Parent();
    if (!P) return -1;
    const auto It = std::find(P->FTabList.begin(), P->FTabList.end(), this);
    return It == P->FTabList.end() ? -1 : static_cast<int>(It - P->FTabList.begin());
}

void TWinControl::SetTabOrder(int Value) {
    TWinControl* P = Parent();
    if (!P) return;
    auto& List = P->FTabList;
    // Removing first makes the clamp range the number of other controls: in A, B, C, setting A to
    // 2 leaves B, C and inserts at 2, giving B, C, A.
    std::erase(List, this);
    const auto At = static_cast<std::size_t>(std::clamp(Value, 0, static_cast<int>(List.size())));
    List.insert(List.begin() + static_cast<std::ptrdiff_t>(At), this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
    for (TControl* C : FTabList) {
        // The unchecked cast relies on FTabList holding windowed children only.
        auto* W = static_cast<TWinControl*>(C);
        if (W->Focusable()) {
            if (W->TabStop() && W->CanFocus()) List.push_back(W);
        } else if (W->Visible() && W->Enabled()) {
            W->GetTabOrderList(List);
        }
    }
}

TWinControl* TWinControl::FindFirstFocusable() const noexcept {
    for (TControl* C : FControls) {
        auto* W = dynamic_cast<TWinControl*>(C);
        if (!W || !W->Visible() || !W->Enabled()) continue;
        if (W->Focusable()) {
            if (W->TabStop() && W->CanFocus()) return W;
            // A focusable control that fails the test is skipped whole; its children are not
            // searched.
            continue;
        }
        if (TWinControl* Inner = W->FindFirstFocusable()) return Inner;
    }
    return nullptr;
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TWinControl::FollowAnchors(int DeltaWidth, int DeltaHeight) {
    // A copy: a child's handler cannot run here, but a child may realign.
    const std::vector<TControl*> Children = FControls;
    for (TControl* C : Children) {
        if (C->FAlign != alNone || C->FAnchors == akTopLeft) continue;
        int L = C->FLeft, T = C->FTop, W = C->FWidth, H = C->FHeight;
        const TAnchors A = C->FAnchors;
        // With DeltaWidth 20, a child at left 50, width 100 becomes 120 wide if anchored on both
        // sides, or moves to 70 if only on the right.
        if (A & akRight) {
            if (A & akLeft)
                W = std::max(0, W + DeltaWidth);
            else
                L += DeltaWidth;
        }
        if (A & akBottom) {
            if (A & akTop)
                H = std::max(0, H + DeltaHeight);
            else
                T += DeltaHeight;
        }
        C->SetBounds(L, T, W, H);
    }
}

void TWinControl::Realign() {
    // Stops recursion when SetBounds on a child leads back here.
    if (FRealigning) return;
    FRealigning = true;
    int Y = 0;
    for (TControl* C : FControls) {
        if (C->FAlign != alTop || !C->FVisible) continue;
        C->SetBounds(0, Y, Width(), C->FHeight);
        Y += C->FHeight;
    }
    // Needs its own pass, since Y must first total all visible alTop heights: 20 and 30 in a
    // height of 200 leave 150 from Y 50.
    for (TControl* C : FControls)
        if (C->FAlign == alClient && C->FVisible)
            C->SetBounds(0, Y, Width(), std::max(0, Height() - Y));
    FRealigning = false;
}

} // namespace zv
