// Controls: components with a place on a form.
#pragma once

#include <memory>

#include "forms/Backend.h"
#include "forms/Component.h"
#include "forms/Font.h"

namespace zv {

class TForm;
class TWinControl;

// A control has a parent (the container it lies in), a position relative to
// the parent's top-left corner, and the common properties below.
//
// Every setter stores the value, and only when the value changed, tells the
// control's peer; no setter ever runs a user event handler (OnClick, OnChange,
// OnExit...). User events run only for a user's input, which arrives through
// TUserInput, and when code calls an event method such as Click() itself.
//
// A control is freed by its owner, or, if it has no owner, by its parent.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* Owner);

    virtual TControlKind ControlKind() const noexcept = 0;

    TWinControl* Parent() const noexcept { return FParent; }
    // Appends the control to Parent's children (the order that layout,
    // accelerators and the initial focus follow); null removes it.
    void SetParent(TWinControl* Parent);
    // The form this control lies on (the form itself for a form), or null.
    TForm* Form() const noexcept;

    int Left() const noexcept { return FLeft; }
    int Top() const noexcept { return FTop; }
    int Width() const noexcept { return FWidth; }
    int Height() const noexcept { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    void SetBounds(int Left, int Top, int Width, int Height);

    TAlign Align() const noexcept { return FAlign; }
    void SetAlign(TAlign Value);
    // The parent's edges the control follows when the parent is resized
    // (Types.h); an aligned control follows its alignment instead.
    TAnchors Anchors() const noexcept { return FAnchors; }
    void SetAnchors(TAnchors Value);

    bool Visible() const noexcept { return FVisible; }
    virtual void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so are all its parents up to a shown form.
    bool Showing() const noexcept;

    bool Enabled() const noexcept { return FEnabled; }
    void SetEnabled(bool Value);
    // Enabled, and so are all its parents including the form.
    bool EnabledChain() const noexcept;

    // The caption; "&" marks the accelerator letter, "&&" stands for "&".
    const AnsiString& Caption() const noexcept { return FCaption; }
    void SetCaption(const AnsiString& Value);

    // The effective font: the parent's while ParentFont is true.
    const TFont& Font() const noexcept;
    // Gives the control its own font (ParentFont becomes false).
    void SetFont(const TFont& Value);
    bool ParentFont() const noexcept { return FParentFont; }
    void SetParentFont(bool Value);

    // The effective colour: the parent's while ParentColor is true.
    TColor Color() const noexcept;
    // Gives the control its own colour (ParentColor becomes false).
    void SetColor(TColor Value);
    bool ParentColor() const noexcept { return FParentColor; }
    void SetParentColor(bool Value);

    TCursor Cursor() const noexcept { return FCursor; }
    void SetCursor(TCursor Value);

    const AnsiString& Hint() const noexcept { return FHint; }
    void SetHint(const AnsiString& Value);
    bool ShowHint() const noexcept { return FShowHint; }
    void SetShowHint(bool Value);

    // Runs OnClick. User clicks arrive through TUserInput::Click, which also
    // does what the click means for the control (toggle a check box...).
    virtual void Click();
    TNotifyEvent OnClick;

    // The backend's object for this control, or null.
    TPeer* Peer() const noexcept { return FPeer.get(); }

    // Tells the peer that What changed. For the toolkit and its backends.
    void Changed(TProperty What, int Index = -1) const {
        if (FPeer) FPeer->Changed(What, Index);
    }

protected:
    ~TControl() override;
    void BeforeDestruction() override;
    // Colour of a control that was given none; ParentColor is true at start
    // unless a control's constructor gives it its own.
    void InitColor(TColor Value) noexcept { FColor = Value, FParentColor = false; }

private:
    friend class TWinControl;
    friend class TForm;
    void CreatePeers();
    void DestroyPeers() noexcept;
    void FontChanged();
    void ColorChanged();

    TWinControl* FParent = nullptr;
    std::unique_ptr<TPeer> FPeer;
    AnsiString FCaption;
    AnsiString FHint;
    TFont FFont;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TColor FColor = clBtnFace;
    TCursor FCursor = crDefault;
    TAlign FAlign = alNone;
    TAnchors FAnchors = akTopLeft;
    bool FVisible = true;
    bool FEnabled = true;
    bool FParentFont = true;
    bool FParentColor = true;
    bool FShowHint = false;
};

} // namespace zv
