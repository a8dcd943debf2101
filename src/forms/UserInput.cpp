/*
 * Turns each thing a user does into a state change on a control followed by its event handler. The
 * class keeps no state of its own: what is focused, chosen or typed lives in the form and its
 * controls. A typical input passes Accepts, moves the focus with FocusFor, tests again what an
 * exit handler may have altered, stores the new state and only then runs the handler through Fire.
 * Input turned down at the gate goes to Refuse, which has the peer show the stored state again.
 * The keyboard functions first find a control and then mostly feed it to Click, Focus or
 * ChooseItem, so they follow the same rules as the mouse.
 */
#include "forms/UserInput.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/DateTimePicker.h"
#include "forms/Form.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/ListView.h"
#include "forms/Memo.h"
#include "forms/RadioGroup.h"
#include "forms/SpinEdit.h"
#include "forms/Timer.h"

namespace zv {

namespace {

// Whether a user's input may reach Control now.
bool Accepts(const TControl& Control) noexcept {
    // A control that belongs to no form takes no input, and the null test must come before F is
    // used.
    const TForm* F = Control.Form();
    return F && F->AcceptsInput() && Control.Showing() && Control.EnabledChain();
}

// Tells the peer the control's user-changeable state again, after an input
// that the toolkit ignored.
bool Refuse(const TControl& Control) {
    // The kind of control is not looked at, so all four properties are announced whatever the
    // input was. Focus is announced on the form, which holds the active control. The result is
    // false throughout, so a caller can refuse and return in one statement.
    Control.Changed(TProperty::Checked);
    Control.Changed(TProperty::ItemIndex);
    Control.Changed(TProperty::Text);
    Control.Changed(TProperty::Value);
    if (const TForm* F = Control.Form()) F->Changed(TProperty::Focus);
    return false;
}

// Guard's result is dropped here: an input whose handler failed still counts as acted on, because
// the state had already changed.
template <class F> void Fire(F&& Handler) {
    Application->Guard(std::forward<F>(Handler));
}

} // namespace

bool IsAccel(char Letter, std::string_view Caption) noexcept {
    // Comparing I + 1 with the size keeps Caption[I + 1] in range, copes with an empty caption and
    // lets a lone "&" at the end mark nothing.
    for (std::size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != '&') continue;
        // Steps over both characters of "&&". In "A&&B&c" the scan goes on at B and finds c;
        // without the extra step the second "&" would pair with B and mark it.
        if (Caption[I + 1] == '&') {
            ++I;
            continue;
        }
        // The first mark decides, matching or not; later ones are not looked at. The casts are
        // needed because toupper is undefined for negative char values.
        return std::toupper(static_cast<unsigned char>(Caption[I + 1])) ==
               std::toupper(static_cast<unsigned char>(Letter));
    }
    return false;
}

// Moves the focus to Target for an input that acts on it. False when the
// previous control's OnExit failed (its message is shown) or left Target
// unable to take the input.
bool TUserInput::FocusFor(TWinControl& Target) {
    TForm* F = Target.Form();
    // Nothing to move counts as success, so inputs on controls that take no focus carry on.
    if (!F || !Target.Focusable() || F->ActiveControl() == &Target) return true;
    // OnExit of the control being left can run any code, even code that destroys Target, so Keep
    // must be tested before Target is touched again.
    TWeakRef<TWinControl> Keep(&Target);
    if (!Application->Guard([&] { F->MoveFocus(&Target); })) return false;
    return Keep && Accepts(Target);
}

bool TUserInput::Click(TControl& Control) {
    if (!Accepts(Control)) return Refuse(Control);
    // A control without a window, such as a label, skips the focus step, so the focused control's
    // OnExit does not run.
    if (auto* W = dynamic_cast<TWinControl*>(&Control))
        if (!FocusFor(*W)) return false;
    // Toggled before the handler runs, so OnClick sees the new state.
    if (auto* Box = dynamic_cast<TCheckBox*>(&Control)) Box->SetChecked(!Box->Checked());
    Fire([&] { Control.Click(); });
    return true;
}

bool TUserInput::Focus(TWinControl& Control) {
    // CanFocus is tested here because FocusFor reports success for a control that is not
    // focusable.
    if (!Accepts(Control) || !Control.CanFocus()) return Refuse(Control);
    return FocusFor(Control);
}

bool TUserInput::ChooseItem(TComboBox& Combo, int Index) {
    if (!Accepts(Combo) || Index < 0 || Index >= Combo.Items().Count()) return Refuse(Combo);
    if (!FocusFor(Combo)) return false;
    // The exit handler run by FocusFor may have shortened the list, so the index is tested again
    // before use.
    if (Index >= Combo.Items().Count()) return false;
    Combo.SetItemIndex(Index);
    if (Combo.OnChange) Fire([&] { Combo.OnChange(&Combo); });
    return true;
}

bool TUserInput::ChooseItem(TRadioGroup& Group, int Index) {
    if (!Accepts(Group) || Index < 0 || Index >= Group.Items().Count()) return Refuse(Group);
    if (!FocusFor(Group)) return false;
    // Compared after the focus move, since an exit handler may have changed the choice or the
    // items. Choosing the current item again succeeds without OnClick, unlike in a combo.
    if (Index == Group.ItemIndex() || Index >= Group.Items().Count()) return true;
    Group.SetItemIndex(Index);
    Fire([&] { Group.Click(); });
    return true;
}

bool TUserInput::SelectItem(TListView& List, int Index) {
    if (!Accepts(List) || Index < -1 || Index >= List.Items().Count()) return Refuse(List);
    TWeakRef<TListView> Keep(&List);
    if (!FocusFor(List)) return false;
    if (Index >= List.Items().Count()) return false;
    TListItem* Old = List.Selected();
    TListItem* New = Index >= 0 ? List.Items().Item(Index) : nullptr;
    // Also covers a click on the empty area when nothing is selected, both being null.
    if (Old == New) return true;
    // Clicking item 2 while item 0 is selected runs OnChange twice: for item 0 with nothing
    // selected, then for item 2. Between the two, the first handler may destroy the list or move
    // its rows, so New is used only if it still stands at Index. Otherwise the input ends with
    // true, as the deselection has taken place.
    if (Old) {
        List.SetSelected(nullptr);
        if (List.OnChange) Fire([&] { List.OnChange(&List, Old, ctState); });
        // The handler may have changed the list; select only what is still there.
        if (!Keep || !New || Index >= List.Items().Count() || List.Items().Item(Index) != New)
            return true;
    }
    if (New) {
        List.SetSelected(New);
        if (List.OnChange) Fire([&] { List.OnChange(&List, New, ctState); });
    }
    return true;
}

bool TUserInput::TickItem(TListView& List, int Index, bool Checked) {
    if (!Accepts(List) || Index < 0 || Index >= List.Items().Count()) return Refuse(List);
    if (!FocusFor(List)) return false;
    if (Index >= List.Items().Count()) return false;
    TListItem* Item = List.Items().Item(Index);
    if (Item->Checked() == Checked) return true;
    Item->SetChecked(Checked);
    if (List.OnChange) Fire([&] { List.OnChange(&List, Item, ctState); });
    return true;
}

bool TUserInput::Tick(TCheckBox& Box, bool Checked) {
    // No click is made when the state already matches; the result then only tells whether the box
    // takes input.
    if (Box.Checked() == Checked) return Accepts(Box) || Refuse(Box);
    return Click(Box);
}

bool TUserInput::TypeText(TWinControl& Control, const AnsiString& Text) {
    auto* Edit = dynamic_cast<TSpinEdit*>(&Control);
    auto* Memo = dynamic_cast<TMemo*>(&Control);
    auto* Combo = dynamic_cast<TComboBox*>(&Control);
    // A combo of another style has no typed text, so it falls through to the refusal below.
    if (Combo && Combo->Style() != csDropDown) Combo = nullptr;
    if (!Accepts(Control) || (!Edit && !Memo && !Combo)) return Refuse(Control);
    if (!FocusFor(Control)) return false;
    if (Edit) {
        // Tested after the focus move, so refused typing still leaves the focus in the box.
        if (!TSpinEdit::IsNumberText(Text.View())) return Refuse(Control);
        // With a range of 10 .. 100, typing 500 gives 100. If the box already held 100 its text is
        // unchanged and OnChange does not run, but the peer must still be told.
        const AnsiString Taken = Edit->TypedText(Text);
        if (Edit->Text() == Taken) {
            if (Taken != Text) Edit->Changed(TProperty::Text); // the native box shows Text
            return true;
        }
        Edit->SetText(Taken);
        if (Edit->OnChange) Fire([&] { Edit->OnChange(Edit); });
    } else if (Memo) {
        if (Memo->Text() == Text) return true;
        Memo->SetText(Text);
        if (Memo->OnChange) Fire([&] { Memo->OnChange(Memo); });
    } else {
        if (Combo->Text() == Text) return true;
        Combo->SetText(Text);
        if (Combo->OnChange) Fire([&] { Combo->OnChange(Combo); });
    }
    return true;
}

bool TUserInput::Spin(TSpinEdit& Edit, int Steps) {
    if (!Accepts(Edit)) return Refuse(Edit);
    if (!FocusFor(Edit)) return false;
    // Worked out in 64 bits, where the product of two 32-bit numbers plus a third cannot overflow;
    // CheckValue then brings it back to 32 bits.
    const std::int64_t Target = static_cast<std::int64_t>(Edit.Value()) +
                                static_cast<std::int64_t>(Steps) * Edit.Increment();
    const AnsiString Old = Edit.Text();
    Edit.SetValue(Edit.CheckValue(Target));
    // The text is compared, not the value. In a range of 10 .. 100 an empty box reads as 10; one
    // step down gives 9, kept at 10, and the text changes from empty to "10", so OnChange runs.
    if (Edit.Text() != Old && Edit.OnChange) Fire([&] { Edit.OnChange(&Edit); });
    return true;
}

bool TUserInput::Pick(TDateTimePicker& Picker, TDateTime Value) {
    if (!Accepts(Picker)) return Refuse(Picker);
    if (!FocusFor(Picker)) return false;
    const TDateTime Old = Picker.DateTime();
    // The first argument gives the date and the second the time of day, so the half this picker
    // does not edit comes from Old.
    const TDateTime New =
        Picker.Kind() == dtkDate ? CombineDateTime(Value, Old) : CombineDateTime(Old, Value);
    if (New == Old) return true;
    Picker.SetDateTime(New);
    if (Picker.OnChange) Fire([&] { Picker.OnChange(&Picker); });
    return true;
}

// One level of the accelerator search: labels first, then each windowed
// child, which either takes the accelerator itself or passes it inwards.
bool TUserInput::Accelerate(TWinControl& Container, char Letter) {
    // Taken once for both loops: each branch that acts returns at once, so no handler runs while
    // the scan goes on.
    const int Count = Container.ControlCount();
    for (int I = 0; I < Count; ++I) {
        auto* Label = dynamic_cast<TLabel*>(Container.Controls(I));
        if (!Label || !Label->ShowAccelChar() || !Label->Showing() || !Label->EnabledChain() ||
            !IsAccel(Letter, Label->Caption().View()))
            continue;
        TWinControl* Target = Label->FocusControl();
        if (Target && Target->CanFocus()) {
            // The letter counts as taken even if the focus could not move, so the search does not
            // go on to another control.
            FocusFor(*Target);
            return true;
        }
    }
    for (int I = 0; I < Count; ++I) {
        auto* W = dynamic_cast<TWinControl*>(Container.Controls(I));
        // Skipping a hidden or disabled container skips everything inside it.
        if (!W || !W->Showing() || !W->EnabledChain()) continue;
        const std::string_view Caption = W->Caption().View();
        switch (W->ControlKind()) {
        case TControlKind::Button:
            if (IsAccel(Letter, Caption) && W->CanFocus()) {
                // Calls the button's own Click, not TUserInput::Click, so the focused control does
                // not run OnExit first.
                Fire([&] { W->Click(); });
                return true;
            }
            break;
        case TControlKind::CheckBox:
            if (IsAccel(Letter, Caption) && W->CanFocus()) {
                Click(*W);
                return true;
            }
            break;
        case TControlKind::RadioGroup: {
            auto& Group = static_cast<TRadioGroup&>(*W);
            // The items' captions are searched, not the one on the frame; the first item that
            // marks the letter wins.
            for (int Item = 0; Item < Group.Items().Count(); ++Item)
                if (IsAccel(Letter, Group.Items().Strings(Item).View()) && Group.CanFocus()) {
                    ChooseItem(Group, Item);
                    return true;
                }
            break;
        }
        case TControlKind::GroupBox:
            if (IsAccel(Letter, Caption)) {
                if (TWinControl* First = W->FindFirstFocusable()) {
                    FocusFor(*First);
                    return true;
                }
            }
            break;
        default:
            break;
        }
        // Reached when the control did not act itself, so a group box's own mark goes before those
        // of its children.
        if (W->ControlCount() > 0 && Accelerate(*W, Letter)) return true;
    }
    return false;
}

bool TUserInput::PressAccelerator(TForm& Form, char Letter) {
    if (!Form.AcceptsInput()) return Refuse(Form);
    return Accelerate(Form, Letter);
}

namespace {

// The first showing, enabled button of Form for which Is holds, depth first.
template <class P> TButton* FindButton(const TWinControl& Container, P Is) {
    // A button is tested before its own children, and a container is searched to the bottom before
    // its next sibling.
    for (int I = 0; I < Container.ControlCount(); ++I) {
        auto* W = dynamic_cast<TWinControl*>(Container.Controls(I));
        if (!W || !W->Showing() || !W->EnabledChain()) continue;
        if (auto* Button = dynamic_cast<TButton*>(W); Button && Is(*Button)) return Button;
        if (TButton* Inner = FindButton(*W, Is)) return Inner;
    }
    return nullptr;
}

} // namespace

bool TUserInput::Tab(TForm& Form, bool Backward) {
    if (!Form.AcceptsInput()) return Refuse(Form);
    std::vector<TWinControl*> List;
    Form.GetTabOrderList(List);
    if (List.empty()) return false;
    const auto Count = static_cast<std::ptrdiff_t>(List.size());
    // An active control missing from the list, or none at all, gives Here == Count.
    const auto Here = std::find(List.begin(), List.end(), Form.ActiveControl()) - List.begin();
    std::ptrdiff_t Next;
    if (Here == Count)
        Next = Backward ? Count - 1 : 0;
    else
        Next = (Here + (Backward ? Count - 1 : 1)) % Count;
    return Focus(*List[static_cast<std::size_t>(Next)]);
}

bool TUserInput::PressEnter(TForm& Form) {
    if (!Form.AcceptsInput()) return Refuse(Form);
    TWinControl* Active = Form.ActiveControl();
    // An active control that can no longer take the focus is passed over, leaving Enter to the
    // Default button.
    if (Active && Active->CanFocus()) {
        if (dynamic_cast<TMemo*>(Active)) return false;
        if (auto* Button = dynamic_cast<TButton*>(Active)) return Click(*Button);
    }
    TButton* Default = FindButton(Form, [](const TButton& B) { return B.Default(); });
    return Default && Click(*Default);
}

bool TUserInput::PressEscape(TForm& Form) {
    if (!Form.AcceptsInput()) return Refuse(Form);
    TButton* Cancel = FindButton(Form, [](const TButton& B) { return B.Cancel(); });
    return Cancel && Click(*Cancel);
}

bool TUserInput::CloseForm(TForm& Form) {
    if (!Form.AcceptsInput()) return Refuse(Form);
    // The result is true once Close has been called, whether or not the form closed.
    Fire([&] { Form.Close(); });
    return true;
}

bool TUserInput::ResizeForm(TForm& Form, int Width, int Height) {
    if (!Form.Sizeable() || !Form.Visible() || Form.Destroying()) {
        Form.Changed(TProperty::Bounds); // the window takes the form's size back
        return false;
    }
    const TSizeConstraints& Min = Form.Constraints();
    // The position is kept. A width of 200 under a MinWidth of 300 becomes 300, while a minimum of
    // 0 leaves any size from 0 up alone.
    Form.SetBounds(Form.Left(), Form.Top(), std::max(Width, Min.MinWidth),
                   std::max(Height, Min.MinHeight));
    return true;
}

bool TUserInput::TimerTick(TTimer& Timer) {
    // A tick that arrives while the timer is not running is dropped.
    if (!Timer.Running()) return false;
    Fire([&] { Timer.Timer(); });
    return true;
}

} // namespace zv
