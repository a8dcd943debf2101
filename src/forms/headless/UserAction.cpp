/*
 * Turns scripted input into a description and a closure that runs later. Apart from Custom, a
 * factory builds the description first and then moves its arguments into the closure. When Perform
 * runs it, names are resolved to live objects, As checks their class, and a TUserInput function
 * does the work. Note records the description in the backend's state if that function reports that
 * it did not act. A wrong name or kind throws EHeadlessInput instead, which keeps script mistakes
 * apart from ignored input.
 */
#include "forms/headless/UserAction.h"

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/DateTimePicker.h"
#include "forms/Form.h"
#include "forms/ListView.h"
#include "forms/RadioGroup.h"
#include "forms/Screen.h"
#include "forms/SpinEdit.h"
#include "forms/Timer.h"
#include "forms/UserInput.h"
#include "forms/headless/HeadlessBackend.h"

namespace zv {

namespace {

// Verb "Click" with form "F" and component "B" gives "Click F.B", and without a component "Click
// F". An empty verb leaves a leading blank, which callers that want only the target cut off with
// substr(1).
std::string Describe(const char* Verb, const TTarget& T) {
    std::string S = std::string(Verb) + " " + T.Form;
    if (!T.Component.empty()) S += "." + T.Component;
    return S;
}

// Resolves the target on each call and throws when the object is not a T, so callers can use the
// reference without a null check.
template <class T> T& As(const TTarget& Target, const char* What) {
    TComponent& C = ResolveTarget(Target);
    if (auto* Typed = dynamic_cast<T*>(&C)) return *Typed;
    throw EHeadlessInput(Describe("", Target).substr(1) + " is not " + What);
}

// Records an input the toolkit did not act on.
void Note(bool Acted, const std::string& Description) {
    if (!Acted) THeadlessBackend::State().Ignored.push_back(Description);
}

// Compares whole captions and returns the first match. A missing caption throws rather than giving
// -1, because SelectItem takes -1 as "no item" and would clear the selection instead of failing.
int IndexOfCaption(const TListView& List, const std::string& Caption, const TTarget& Target) {
    for (int I = 0; I < List.Items().Count(); ++I)
        if (List.Items().Item(I)->Caption() == Caption) return I;
    throw EHeadlessInput("No item " + Caption + " in " + Describe("", Target).substr(1));
}

int IndexOfText(const TItemStrings& Items, const std::string& Text, const TTarget& Target) {
    const int I = Items.IndexOf(Text);
    // A negative index must not reach ChooseItem as if the script had asked for it.
    if (I < 0) throw EHeadlessInput("No item " + Text + " in " + Describe("", Target).substr(1));
    return I;
}

} // namespace

TForm& ResolveForm(const std::string& Form) {
    TForm* F = Screen->FindForm(Form);
    if (!F) throw EHeadlessInput("No form named " + Form);
    return *F;
}

TComponent& ResolveTarget(const TTarget& Target) {
    // The form is looked up first, so a missing form is reported as such even if the component
    // name is wrong too.
    TForm& F = ResolveForm(Target.Form);
    if (Target.Component.empty()) return F;
    TComponent* C = F.FindComponent(Target.Component);
    if (!C) throw EHeadlessInput("No component named " + Target.Component + " on " + Target.Form);
    return *C;
}

// The closures of the named actions do not change what they captured, so one action can be
// performed repeatedly and resolves its names afresh each time.
void TUserAction::Perform() const {
    FStep();
}

TUserAction TUserAction::Click(TTarget Target) {
    // Built before Target is moved into the closure. The closure keeps its own copy, since it
    // cannot reach FDescription.
    std::string D = Describe("Click", Target);
    return {D, [T = std::move(Target), D] {
                Note(TUserInput::Click(As<TControl>(T, "a control")), D);
            }};
}

TUserAction TUserAction::Focus(TTarget Target) {
    std::string D = Describe("Focus", Target);
    return {D, [T = std::move(Target), D] {
                // A control that is not windowed throws here, whereas a windowed one that does not
                // take the focus now is left to TUserInput to refuse.
                Note(TUserInput::Focus(As<TWinControl>(T, "a windowed control")), D);
            }};
}

// Serves two classes: a combo box is tried first, and anything else must be a radio group or As
// throws with a message naming both kinds. Index is passed on unchecked.
TUserAction TUserAction::ChooseItem(TTarget Target, int Index) {
    std::string D = Describe("ChooseItem", Target) + " " + std::to_string(Index);
    return {D, [T = std::move(Target), Index, D] {
                TComponent& C = ResolveTarget(T);
                if (auto* Combo = dynamic_cast<TComboBox*>(&C))
                    Note(TUserInput::ChooseItem(*Combo, Index), D);
                else
                    Note(TUserInput::ChooseItem(As<TRadioGroup>(T, "a combo box or radio group"),
                                                Index),
                         D);
            }};
}

// The text is turned into an index when the action runs, so items added after the action was built
// are found.
TUserAction TUserAction::ChooseText(TTarget Target, std::string Text) {
    std::string D = Describe("ChooseText", Target) + " " + Text;
    return {D, [T = std::move(Target), Text = std::move(Text), D] {
                TComponent& C = ResolveTarget(T);
                if (auto* Combo = dynamic_cast<TComboBox*>(&C)) {
                    Note(TUserInput::ChooseItem(*Combo, IndexOfText(Combo->Items(), Text, T)), D);
                    return;
                }
                // Reached only when the target is no combo box; the same lookup then runs on the
                // group's items.
                auto& Group = As<TRadioGroup>(T, "a combo box or radio group");
                Note(TUserInput::ChooseItem(Group, IndexOfText(Group.Items(), Text, T)), D);
            }};
}

TUserAction TUserAction::SelectItem(TTarget Target, int Index) {
    std::string D = Describe("SelectItem", Target) + " " + std::to_string(Index);
    return {D, [T = std::move(Target), Index, D] {
                Note(TUserInput::SelectItem(As<TListView>(T, "a list view"), Index), D);
            }};
}

// Works as SelectItem once the caption is found; the kind of the control is checked before its
// items are searched.
TUserAction TUserAction::SelectText(TTarget Target, std::string Caption) {
    std::string D = Describe("SelectText", Target) + " " + Caption;
    return {D, [T = std::move(Target), Caption = std::move(Caption), D] {
                auto& List = As<TListView>(T, "a list view");
                Note(TUserInput::SelectItem(List, IndexOfCaption(List, Caption, T)), D);
            }};
}

TUserAction TUserAction::TickItem(TTarget Target, int Index, bool Checked) {
    // Index 2 with Checked gives "TickItem F.L 2 on" for component "L" of form "F".
    std::string D =
        Describe("TickItem", Target) + " " + std::to_string(Index) + (Checked ? " on" : " off");
    return {D, [T = std::move(Target), Index, Checked, D] {
                Note(TUserInput::TickItem(As<TListView>(T, "a list view"), Index, Checked), D);
            }};
}

TUserAction TUserAction::TickText(TTarget Target, std::string Caption, bool Checked) {
    std::string D = Describe("TickText", Target) + " " + Caption + (Checked ? " on" : " off");
    return {D, [T = std::move(Target), Caption = std::move(Caption), Checked, D] {
                // List is resolved once and used for both the lookup and the tick, so the index
                // belongs to the list that is ticked.
                auto& List = As<TListView>(T, "a list view");
                Note(TUserInput::TickItem(List, IndexOfCaption(List, Caption, T), Checked), D);
            }};
}

TUserAction TUserAction::Tick(TTarget Target, bool Checked) {
    std::string D = Describe("Tick", Target) + (Checked ? " on" : " off");
    return {D, [T = std::move(Target), Checked, D] {
                Note(TUserInput::Tick(As<TCheckBox>(T, "a check box"), Checked), D);
            }};
}

// The text becomes an AnsiString when the action is built, while the description quotes the
// original string.
TUserAction TUserAction::TypeText(TTarget Target, std::string Text) {
    std::string D = Describe("TypeText", Target) + " \"" + Text + "\"";
    return {D, [T = std::move(Target), Text = AnsiString(Text), D] {
                Note(TUserInput::TypeText(As<TWinControl>(T, "a windowed control"), Text), D);
            }};
}

TUserAction TUserAction::Spin(TTarget Target, int Steps) {
    std::string D = Describe("Spin", Target) + " " + std::to_string(Steps);
    return {D, [T = std::move(Target), Steps, D] {
                Note(TUserInput::Spin(As<TSpinEdit>(T, "a spin edit"), Steps), D);
            }};
}

TUserAction TUserAction::Pick(TTarget Target, TDateTime Value) {
    std::string D = Describe("Pick", Target) + " " + std::to_string(Value);
    return {D, [T = std::move(Target), Value, D] {
                Note(TUserInput::Pick(As<TDateTimePicker>(T, "a date-time picker"), Value), D);
            }};
}

// The key goes to a form, not a control, so ResolveForm is used directly and a missing form is the
// only lookup error.
TUserAction TUserAction::PressAccelerator(std::string Form, char Letter) {
    std::string D = "PressAccelerator " + Form + " Alt+" + std::string(1, Letter);
    return {D, [Form = std::move(Form), Letter, D] {
                Note(TUserInput::PressAccelerator(ResolveForm(Form), Letter), D);
            }};
}

TUserAction TUserAction::Tab(std::string Form, bool Backward) {
    // The direction is part of the description: "Tab F Shift+Tab" when going backward, "Tab F Tab"
    // otherwise.
    std::string D = "Tab " + Form + (Backward ? " Shift+Tab" : " Tab");
    return {D, [Form = std::move(Form), Backward, D] {
                Note(TUserInput::Tab(ResolveForm(Form), Backward), D);
            }};
}

TUserAction TUserAction::PressEnter(std::string Form) {
    std::string D = "PressEnter " + Form;
    return {D, [Form = std::move(Form), D] { Note(TUserInput::PressEnter(ResolveForm(Form)), D); }};
}

TUserAction TUserAction::PressEscape(std::string Form) {
    std::string D = "PressEscape " + Form;
    return {D,
            [Form = std::move(Form), D] { Note(TUserInput::PressEscape(ResolveForm(Form)), D); }};
}

TUserAction TUserAction::CloseForm(std::string Form) {
    // The backend's Idle records the same wording when its own closing of a form is ignored, so
    // IgnoredInput does not tell the two apart.
    std::string D = "CloseForm " + Form;
    return {D, [Form = std::move(Form), D] { Note(TUserInput::CloseForm(ResolveForm(Form)), D); }};
}

TUserAction TUserAction::TimerTick(TTarget Target, int Count) {
    std::string D = Describe("TimerTick", Target) + " x" + std::to_string(Count);
    return {D, [T = std::move(Target), Count, D] {
                // A tick can free its own timer, so the loop tests the weak reference before each
                // round and stops early once it is empty. With Count 0 the target is still
                // resolved and may throw, but nothing ticks. Ignored ticks are noted one by one:
                // three of them leave three equal entries.
                TWeakRef<TTimer> Timer(&As<TTimer>(T, "a timer"));
                for (int I = 0; I < Count && Timer; ++I)
                    Note(TUserInput::TimerTick(*Timer.Get()), D);
            }};
}

// Step runs without target lookup and without Note, so it must record or report by itself whatever
// a test wants to see. It has to hold a callable, since calling an empty std::function throws.
TUserAction TUserAction::Custom(std::string Description, std::function<void()> Step) {
    return {std::move(Description), std::move(Step)};
}

} // namespace zv
