// One thing a scripted user does, naming its target by form and control name.
#pragma once

#include <functional>
#include <string>

#include "rtl/AnsiString.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"

namespace zv {

class TComponent;
class TForm;

// Raised when a scripted action cannot be carried out: its form or control
// does not exist, or the control is of a kind the action does not apply to.
class EHeadlessInput : public Exception {
public:
    using Exception::Exception;
};

// A target: the form's Name and the name of a component it owns (a control or
// a timer); an empty Component names the form itself. Names are resolved when
// the action is carried out (Screen::FindForm, TComponent::FindComponent), so
// an action can be queued before its form exists.
struct TTarget {
    std::string Form;
    std::string Component;
};

// A user's action. Carrying it out (Perform) resolves the target and calls
// the matching TUserInput function, so every rule of behaviour applies (a
// disabled form ignores it, OnExit runs first, failures of handlers are shown
// in error boxes). Items are named by index, or by text where a Text form
// exists (the first item with that text, case-sensitive).
class TUserAction {
public:
    static TUserAction Click(TTarget Target);
    static TUserAction Focus(TTarget Target);
    static TUserAction ChooseItem(TTarget Target, int Index);             // combo, radio group
    static TUserAction ChooseText(TTarget Target, std::string Text);      // combo, radio group
    static TUserAction SelectItem(TTarget Target, int Index);             // list view; -1: none
    static TUserAction SelectText(TTarget Target, std::string Caption);   // list view
    static TUserAction TickItem(TTarget Target, int Index, bool Checked); // list view
    static TUserAction TickText(TTarget Target, std::string Caption, bool Checked); // list view
    static TUserAction Tick(TTarget Target, bool Checked);                          // check box
    static TUserAction TypeText(TTarget Target, std::string Text); // spin edit, memo, combo
    static TUserAction Spin(TTarget Target, int Steps);            // spin edit
    static TUserAction Pick(TTarget Target, TDateTime Value);      // date-time picker
    // Alt+Letter on the form named by Target.Form.
    static TUserAction PressAccelerator(std::string Form, char Letter);
    // Tab (Shift+Tab with Backward), Enter and Escape on the form.
    static TUserAction Tab(std::string Form, bool Backward = false);
    static TUserAction PressEnter(std::string Form);
    static TUserAction PressEscape(std::string Form);
    // The close box of the form.
    static TUserAction CloseForm(std::string Form);
    // Count ticks of the timer Target names.
    static TUserAction TimerTick(TTarget Target, int Count = 1);
    // Anything else, run as given (a test's own step).
    static TUserAction Custom(std::string Description, std::function<void()> Step);

    // Carries the action out now. Raises EHeadlessInput when the target
    // cannot be resolved or is of the wrong kind; an input the toolkit
    // ignores (disabled form...) is recorded by THeadlessUser::IgnoredInput.
    void Perform() const;
    // "Click PluginForm.buGenerate", for logs and messages.
    const std::string& Description() const noexcept { return FDescription; }

private:
    TUserAction(std::string Description, std::function<void()> Step)
        : FDescription(std::move(Description)), FStep(std::move(Step)) {}

    std::string FDescription;
    std::function<void()> FStep;
};

// Resolves a target now; raises EHeadlessInput "No form named <Form>" or
// "No component named <Component> on <Form>".
TComponent& ResolveTarget(const TTarget& Target);
TForm& ResolveForm(const std::string& Form);

} // namespace zv
