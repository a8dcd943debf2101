/*
 * Keeps a control's place in the parent tree, its bounds and its inheritable look, and reports
 * changes to the native peer. A typical setter returns early on an equal value, stores the new
 * one, notifies the peer, which reads the control back, and then asks the parent for a layout if
 * placement is affected. Effective font, colour, visibility and enabling are found by walking up
 * the parent links on demand, so no inherited value is cached. Peers follow the tree: built parent
 * first, torn down children first.
 */
#include "forms/Control.h"

#include <algorithm>

#include "forms/Form.h"
#include "forms/WinControl.h"

namespace zv {

TControl::TControl(TComponent* Owner) : TComponent(Owner) {}

TControl::~TControl() {
    if (FParent) {
        TWinControl* P = FParent;
        FParent = nullptr;
        auto& List = P->FControls;
        auto It = std::find(List.begin(), List.end(), this);
        if (It != List.end()) List.erase(It);
        std::erase(P->FTabList, this);
        // A parent that is itself being freed must not start a layout over its shrinking child
        // list.
        if (!P->Destroying() && FAlign != alNone && FVisible) P->Realign();
    }
}

void TControl::BeforeDestruction() {
    // Done here because in ~TControl the TWinControl part is already gone: the cast in
    // DestroyPeers would give null and the children's peers would be skipped.
    DestroyPeers();
}

void TControl::CreatePeers() {
    // An existing peer is kept, but the children are still visited, so a repeated call only fills
    // gaps.
    if (!FPeer) FPeer = Backend().CreatePeer(*this);
    if (auto* W = dynamic_cast<TWinControl*>(this))
        for (TControl* C : W->FControls)
            C->CreatePeers();
}

void TControl::DestroyPeers() noexcept {
    if (auto* W = dynamic_cast<TWinControl*>(this))
        for (auto It = W->FControls.rbegin(); It != W->FControls.rend(); ++It)
            (*It)->DestroyPeers();
    FPeer.reset();
}

void TControl::SetParent(TWinControl* Parent) {
    if (Parent == FParent) return;
    if (FParent) {
        // Must come before the unlinking, while the native parent of these peers still exists.
        DestroyPeers();
        TWinControl* Old = FParent;
        FParent = nullptr;
        auto& List = Old->FControls;
        List.erase(std::find(List.begin(), List.end(), this));
        std::erase(Old->FTabList, this);
        if (FAlign != alNone && FVisible) Old->Realign();
    }
    FParent = Parent;
    if (!FParent) return;
    FParent->FControls.push_back(this);
    if (dynamic_cast<TWinControl*>(this)) FParent->FTabList.push_back(this);
    if (FAlign != alNone) FParent->Realign();
    TForm* F = Form();
    // Comes after the layout, so a new peer finds the control's settled bounds. Before the form
    // has created its peers, nothing is made here.
    if (F && F->FPeersCreated) CreatePeers();
}

TForm* TControl::Form() const noexcept {
    const TControl* C = this;
    while (C->FParent)
        C = C->FParent;
    if (C->ControlKind() != TControlKind::Form) return nullptr;
    return static_cast<TForm*>(const_cast<TControl*>(C));
}

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
    if (Left == FLeft && Top == FTop && Width == FWidth && Height == FHeight) return;
    const bool HeightChanged = Height != FHeight;
    const bool WidthChanged = Width != FWidth;
    const int OldWidth = FWidth, OldHeight = FHeight;
    FLeft = Left;
    FTop = Top;
    FWidth = Width;
    FHeight = Height;
    Changed(TProperty::Bounds);
    // An aligned control keeps the place its alignment gives it.
    if (FParent && FVisible && ((FAlign == alTop && HeightChanged) || FAlign == alClient))
        FParent->Realign();
    if (WidthChanged || HeightChanged)
        if (auto* W = dynamic_cast<TWinControl*>(this)) {
            // The deltas come from this call's arguments, not the fields. If the parent's layout
            // above resized the control in a nested SetBounds, that call passed on its own delta
            // and the two add up: 200 to 260 gives +60 here, and a nested return to 200 gives -60.
            W->FollowAnchors(Width - OldWidth, Height - OldHeight);
            W->Realign();
        }
}

void TControl::SetAnchors(TAnchors Value) {
    if (Value == FAnchors) return;
    FAnchors = Value;
    Changed(TProperty::Appearance);
}

void TControl::SetAlign(TAlign Value) {
    if (Value == FAlign) return;
    FAlign = Value;
    Changed(TProperty::Appearance);
    // Runs for alNone too, since siblings may have been laid out around the old alignment.
    if (FParent) FParent->Realign();
}

void TControl::SetVisible(bool Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    Changed(TProperty::Visible);
    if (FParent && FAlign != alNone) FParent->Realign();
}

bool TControl::Showing() const noexcept {
    const TControl* C = this;
    while (C) {
        if (!C->FVisible) return false;
        // A chain that ends in anything but a form is not showing, however visible its controls
        // are.
        if (!C->FParent) return C->ControlKind() == TControlKind::Form;
        C = C->FParent;
    }
    return false;
}

void TControl::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    Changed(TProperty::Enabled);
}

bool TControl::EnabledChain() const noexcept {
    for (const TControl* C = this; C; C = C->FParent)
        if (!C->FEnabled) return false;
    return true;
}

void TControl::SetCaption(const AnsiString& Value) {
    if (FCaption == Value) return;
    FCaption = Value;
    Changed(TProperty::Caption);
}

const TFont& TControl::Font() const noexcept {
    const TControl* C = this;
    while (C->FParentFont && C->FParent)
        C = C->FParent;
    return C->FFont;
}

void TControl::SetFont(const TFont& Value) {
    // An equal value still goes through while the font is inherited, because the call must also
    // detach the control from its parent's font.
    if (!FParentFont && FFont == Value) return;
    FFont = Value;
    FParentFont = false;
    FontChanged();
}

void TControl::SetParentFont(bool Value) {
    if (Value == FParentFont) return;
    // FFont is left alone, so switching to false brings back the control's own stored font, not a
    // copy of the inherited one.
    FParentFont = Value;
    FontChanged();
}

void TControl::FontChanged() {
    Changed(TProperty::Font);
    if (auto* W = dynamic_cast<TWinControl*>(this))
        for (TControl* C : W->FControls)
            if (C->FParentFont) C->FontChanged();
}

TColor TControl::Color() const noexcept {
    const TControl* C = this;
    while (C->FParentColor && C->FParent)
        C = C->FParent;
    return C->FColor;
}

void TControl::SetColor(TColor Value) {
    if (!FParentColor && FColor == Value) return;
    FColor = Value;
    FParentColor = false;
    ColorChanged();
}

void TControl::SetParentColor(bool Value) {
    if (Value == FParentColor) return;
    FParentColor = Value;
    ColorChanged();
}

void TControl::ColorChanged() {
    Changed(TProperty::Color);
    // Descent stops at a child with its own colour, as the effective colour of its whole subtree
    // cannot have changed.
    if (auto* W = dynamic_cast<TWinControl*>(this))
        for (TControl* C : W->FControls)
            if (C->FParentColor) C->ColorChanged();
}

void TControl::SetCursor(TCursor Value) {
    if (Value == FCursor) return;
    FCursor = Value;
    Changed(TProperty::Cursor);
}

void TControl::SetHint(const AnsiString& Value) {
    if (FHint == Value) return;
    FHint = Value;
    Changed(TProperty::Hint);
}

void TControl::SetShowHint(bool Value) {
    if (Value == FShowHint) return;
    FShowHint = Value;
    // Shares TProperty::Hint with SetHint, so a peer must read both values on that notice.
    Changed(TProperty::Hint);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

} // namespace zv
