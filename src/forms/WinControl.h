// Controls that contain other controls and can take the focus.
#pragma once

#include <vector>

#include "forms/Control.h"

namespace zv {

// A windowed control: it holds child controls and, if its kind takes the
// focus (buttons, check boxes, combos, edits, pickers, lists, radio groups),
// can be the focused control of its form.
//
// OnExit runs when the focus leaves this control for another control of the
// same form, before that control acts on the click or key that moved the
// focus, whether a user or code (SetFocus) moved it: a focus move is not a
// property set. If OnExit raises, its message is shown, the focus stays and
// the moving input does nothing more. A control that becomes hidden or
// disabled while focused keeps being its form's ActiveControl until the focus
// moves elsewhere, and its OnExit runs then.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* Owner);

    int ControlCount() const noexcept { return static_cast<int>(FControls.size()); }
    // The children in the order they were given this parent.
    TControl* Controls(int Index) const;

    // Whether this kind of control takes the focus at all.
    virtual bool Focusable() const noexcept { return false; }
    // Focusable, showing and enabled along its parents, on a form that takes
    // input.
    bool CanFocus() const noexcept;
    // This control is its form's ActiveControl.
    bool Focused() const noexcept;
    // Moves the focus of the form to this control as described above; does
    // nothing when the control cannot take the focus.
    void SetFocus();

    bool TabStop() const noexcept { return FTabStop; }
    void SetTabStop(bool Value);
    // The place among its parent's windowed children that Tab visits in:
    // the order they were given the parent unless set. Setting it moves the
    // control to that place (clamped) and the ones from there on one later;
    // -1 for a control without a parent.
    int TabOrder() const noexcept;
    void SetTabOrder(int Value);
    // Every control Tab visits on this control, in order: depth first along
    // the tab order, a control that can take the focus with TabStop, the
    // controls inside the others.
    void GetTabOrderList(std::vector<TWinControl*>& List) const;

    // The first focusable control inside this one (depth first, in child
    // order), or null.
    TWinControl* FindFirstFocusable() const noexcept;

    // Runs what leaving the focus means for the control (a spin edit brings
    // its number into range), then OnExit. Called by the focus move.
    virtual void DoExit();

    TNotifyEvent OnExit;

protected:
    ~TWinControl() override;
    void BeforeDestruction() override;

    // Stacks the alTop children and gives an alClient child the rest; run
    // when a child's visibility, height, alignment or membership, or this
    // control's size, changed.
    void Realign();
    // Moves and stretches the children that are not aligned by their
    // anchors when this control grew by DeltaWidth and DeltaHeight (either
    // may be negative); a size never goes below 0.
    void FollowAnchors(int DeltaWidth, int DeltaHeight);

private:
    friend class TControl;
    std::vector<TControl*> FControls;
    std::vector<TControl*> FTabList; // the windowed children in tab order
    bool FTabStop = true;
    bool FRealigning = false;
};

} // namespace zv
