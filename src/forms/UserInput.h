// A user's input: the one way into the toolkit for everything a user does.
#pragma once

#include <string_view>

#include "forms/Types.h"
#include "rtl/AnsiString.h"
#include "rtl/DateTime.h"

namespace zv {

class TCheckBox;
class TComboBox;
class TControl;
class TDateTimePicker;
class TForm;
class TListView;
class TRadioGroup;
class TSpinEdit;
class TTimer;
class TWinControl;

// Backends call these for native input, and the headless user calls them for
// its scripted input. Each applies the rules of behaviour, in this order:
//   1. The input is ignored (returns false) unless the control's form takes
//      input (TForm::AcceptsInput) and the control is showing and enabled
//      along its parents. An ignored input changes nothing; the control's
//      peer is told its state again, so a native widget that already changed
//      snaps back.
//   2. An input on a focusable control first moves the focus there: the
//      previously focused control of the same form runs OnExit. If OnExit
//      fails, its message is shown and the input stops here (returns false).
//   3. The control changes its state and runs its user event (OnClick,
//      OnChange) as listed per function.
// A failure raised by a handler is shown in an error box (TApplication::
// Guard); nothing propagates to the caller and the form stays usable. The
// result is true when the input was acted on.
class TUserInput {
public:
    // A click: a button runs OnClick, then its ModalResult (if any) becomes
    // its form's; a check box toggles and runs OnClick; any other control
    // runs OnClick. Focusable controls take the focus first.
    static bool Click(TControl& Control);
    // The user moves the focus to Control (mouse or Tab).
    static bool Focus(TWinControl& Control);
    // Chooses item Index of a combo's list: ItemIndex := Index and OnChange
    // runs, also when the item was already chosen. An index outside the
    // items is ignored.
    static bool ChooseItem(TComboBox& Combo, int Index);
    // Chooses the radio item Index; OnClick runs when ItemIndex changed.
    static bool ChooseItem(TRadioGroup& Group, int Index);
    // Clicks item Index of a list view (-1: an empty area): the focus moves
    // to the list, then the previously selected item is deselected and the
    // new one selected, each change running OnChange(Item, ctState).
    static bool SelectItem(TListView& List, int Index);
    // Sets the check box of item Index to Checked; when it changes,
    // OnChange(Item, ctState) runs. The selection does not change.
    static bool TickItem(TListView& List, int Index, bool Checked);
    // Ticks or clears a check box: a click when its state differs.
    static bool Tick(TCheckBox& Box, bool Checked);
    // Replaces the text of a spin edit, a memo or a drop-down (csDropDown)
    // combo by Text as typed; OnChange runs when the text changed. Other
    // controls ignore typing. A spin edit refuses a text that is not a
    // number as it lets numbers be typed (TSpinEdit::IsNumberText) and takes
    // TSpinEdit::TypedText of the rest.
    static bool TypeText(TWinControl& Control, const AnsiString& Text);
    // Presses a spin edit's up (Steps > 0) or down button |Steps| times:
    // Value moves by Increment per step, within MinValue .. MaxValue when the
    // box has a range, saturating at the 32-bit limits otherwise; OnChange
    // runs when the text changed.
    static bool Spin(TSpinEdit& Edit, int Steps);
    // Picks a value in a picker: a date picker takes the date of Value and
    // keeps its time of day, a time picker takes the time of day of Value and
    // keeps its date; OnChange runs when the value changed.
    static bool Pick(TDateTimePicker& Picker, TDateTime Value);
    // Alt+Letter on Form. The controls are searched depth first, at each
    // level the non-windowed ones (labels) before the windowed ones, each in
    // child order, for a showing, enabled control whose caption marks Letter
    // (case-insensitive) and that acts on it: a button clicks WITHOUT moving
    // the focus; a check box takes the focus and toggles; a radio item takes
    // the focus and is chosen; a label moves the focus to its FocusControl
    // when it has one that can take the focus (otherwise the search goes
    // on); a group box focuses its first focusable control.
    static bool PressAccelerator(TForm& Form, char Letter);
    // Tab (Shift+Tab: Backward) on Form: the focus moves to the next
    // (previous) control of the form's tab order list
    // (TWinControl::GetTabOrderList), round from the last to the first; from
    // a control outside the list, to the first (last). False when the list
    // is empty.
    static bool Tab(TForm& Form, bool Backward = false);
    // Enter on Form: a focused memo takes it itself (false: the backend lets
    // it act natively); a focused button is clicked; otherwise the form's
    // showing, enabled Default button is clicked as a click would (the focus
    // moves to it first, so the control left stores its edit). False when
    // nothing took it.
    static bool PressEnter(TForm& Form);
    // Escape on Form: its showing, enabled Cancel button is clicked as a
    // click would. False when it has none.
    static bool PressEscape(TForm& Form);
    // The close box: TForm::Close.
    static bool CloseForm(TForm& Form);
    // The user resized (or maximised, or restored) a sizeable form's window
    // to a client size of Width x Height: the form takes that size, no
    // smaller than its Constraints, and its anchored controls follow. Taken
    // also while another form is modal (the window system resizes it all
    // the same); a form that is not sizeable ignores it.
    static bool ResizeForm(TForm& Form, int Width, int Height);
    // A timer tick from the backend: OnTimer runs if the timer is running.
    static bool TimerTick(TTimer& Timer);

private:
    static bool FocusFor(TWinControl& Target);
    static bool Accelerate(TWinControl& Container, char Letter);
};

// Whether Caption marks Letter as its accelerator ("&x", not "&&").
bool IsAccel(char Letter, std::string_view Caption) noexcept;

} // namespace zv
