// The seam between the toolkit and a platform: what a backend must provide.
//
// The toolkit owns every property of every control and all event dispatch. A
// backend mirrors properties into native widgets (through one peer per
// control), turns native input into calls of TUserInput (which applies every
// rule of behaviour), runs timers, and shows message and error boxes. The
// headless backend (src/forms/headless) has no peers at all; the Qt backend
// (src/forms/qt) has one peer per control.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "forms/Types.h"
#include "rtl/AnsiString.h"

namespace zv {

class TControl;
class TForm;
class TTimer;

// What a control is, so a backend can pick its peer class without casts.
enum class TControlKind : std::uint8_t {
    Form,
    Button,
    CheckBox,
    ComboBox,
    DateTimePicker,
    GroupBox,
    Label,
    ListView,
    Memo,
    Panel,
    ProgressBar,
    RadioGroup,
    SpinEdit,
    Bevel
};

// Which property of a control changed. A peer reads the new value from the
// control itself; the notification carries no value.
enum class TProperty : std::uint8_t {
    Bounds,     // Left, Top, Width, Height (also after layout moved the control)
    Visible,    // Visible (of a form: shown or hidden)
    Enabled,    // Enabled
    Caption,    // Caption
    Text,       // the editable text: spin edit, memo, combo box
    Font,       // the effective font (also when inherited from the parent)
    Color,      // the effective colour
    Cursor,     // Cursor
    Hint,       // Hint, ShowHint
    Appearance, // any setting of look or behaviour: alignment, border, bevel,
                // style, columns, check box display, kind, date format...
    Items,      // the whole item list (combo, radio group, list view, columns)
    Item,       // one item of a list view; Index is its index
    ItemIndex,  // the chosen item: combo, radio group, list view selection
    Checked,    // check box state
    Value,      // date-time picker value
    Range,      // progress bar Min and Max
    Position,   // progress bar Position
    Focus,      // of a form: its ActiveControl changed
    Modal,      // of a form: its modal loop began or ended
};

// The backend's object for one control. Notifications are cheap on purpose:
// the toolkit calls Changed only when a value really changed, and a backend
// may defer the native update (for instance to the next repaint).
class TPeer {
public:
    virtual ~TPeer() = default;
    // Index is the item's index for TProperty::Item, otherwise -1.
    virtual void Changed(TProperty What, int Index) = 0;
};

// A message dialog as the toolkit asks a backend to show it.
struct TMessageBoxInfo {
    AnsiString Title;
    AnsiString Text;
    int Type = 0;         // a TMsgDlgType (forms/Dialogs.h)
    unsigned Buttons = 0; // bit (1 << TMsgDlgBtn) per button
};

// A file dialog as the toolkit asks a backend to show it.
struct TFileDialogInfo {
    bool Save = false; // a save dialog (asks before replacing a file), else an open dialog
    AnsiString Title;
    // Alternating descriptions and patterns: "Profiles (*.json)|*.json|All files (*)|*".
    AnsiString Filter;
    std::string DefaultExt; // added, with a dot, to a chosen name that has no extension
    // The proposed name in, the chosen path out: a path of the system's own
    // encoding (UTF-8), not 8-bit text.
    std::string FileName;
};

class TBackend {
public:
    virtual ~TBackend() = default;

    // "headless", "qt".
    virtual const char* Name() const noexcept = 0;

    // Creates the peer of a control, or returns null when the backend keeps
    // none. The toolkit creates peers when a form is first shown (the form
    // first, then its controls, parents before children) and for controls
    // given a parent that has a peer; it destroys them, deepest first, when a
    // control is freed or leaves its parent. A peer must not outlive the
    // native parent it was created under.
    virtual std::unique_ptr<TPeer> CreatePeer(TControl& Control) = 0;

    // Processes the platform's pending events once, without waiting. Native
    // input found here reaches the toolkit through TUserInput.
    virtual void ProcessEvents() = 0;
    // A modal loop for Form has nothing queued: wait for input or produce it.
    // A backend that can get no more input must end the loop, by a user's
    // close of Form (TUserInput::CloseForm) and, if that is refused, by
    // TForm::EndModal, so that nothing waits for input that cannot come.
    virtual void Idle(TForm& Form) = 0;

    // Timer's Enabled, Interval or OnTimer changed, or it was created: start,
    // restart or stop the native timer. A running timer delivers its ticks
    // through TUserInput::TimerTick, only while messages are processed.
    virtual void TimerChanged(TTimer& Timer) = 0;
    // Timer is being freed; the backend forgets it.
    virtual void TimerDestroyed(TTimer& Timer) = 0;

    virtual void CursorChanged(TCursor Cursor) = 0;
    virtual void ApplicationHandleChanged(std::uint32_t Handle) = 0;
    virtual void BringToFront(TForm& Form) = 0;

    // Shows a modal message box and returns the chosen button's TModalResult.
    virtual int ShowMessageBox(const TMessageBoxInfo& Info) = 0;
    // Shows the message of a failure in an event handler (title, error icon,
    // one OK button) and returns when the user dismissed it.
    virtual void ShowErrorBox(const AnsiString& Title, const AnsiString& Message) = 0;
    // Shows a modal file dialog; true with Info.FileName the chosen path,
    // false when the user cancelled.
    virtual bool ExecuteFileDialog(TFileDialogInfo& Info) = 0;
};

// Makes a backend if it applies to this process (the Qt backend when a
// QApplication exists), null otherwise.
using TBackendFactory = std::unique_ptr<TBackend> (*)();

// Registers a backend. The backend in use is chosen on the first call of
// Backend(): the registered factory of the highest priority that gives one.
// The headless backend registers itself with priority 0; the Qt backend
// registers with a higher one, typically from a static object in its folder.
void RegisterBackend(int Priority, TBackendFactory Factory);

// The backend in use.
TBackend& Backend();

// Replaces the backend in use (tests, or a host that creates its
// QApplication late). Allowed only while no peer and no timer exists.
void UseBackend(std::unique_ptr<TBackend> NewBackend);

} // namespace zv
