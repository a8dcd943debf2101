// The progress dialog of a generation run: state, count, elapsed time,
// percentage and bar, and the button that first interrupts the run and then
// closes the dialog.
//
// The run holds no reference of its own: it reaches the dialog through
// fmProgressDlg, starts it with ShowProgress, asks IsComplete and FInterrupted
// before every record and calls SetProgress after every record. The user's
// clicks, the timer's ticks and close requests reach the dialog only while
// messages are processed, which a run does once per record.
#pragma once

#include <cstdint>
#include <string_view>

#include "forms/Bevel.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "forms/ProgressBar.h"
#include "forms/Timer.h"
#include "rtl/AnsiString.h"
#include "rtl/DateTime.h"

namespace zv {

// The dialog's texts, by their string-table identifiers.
enum TProgressString : int {
    sGenerated = 65313,   // "Generated!"   window title on completion and on interrupt
    sDone = 65314,        // "Done"         state on completion
    sClose = 65315,       // "Close"        button caption on completion and on interrupt
    sGenerating = 65316,  // "Generating..." window title and state at the start
    sCancel = 65317,      // "Cancel"       button caption at the start
    sInterrupted = 65318, // "Interrupted!" state on interrupt
};

// The texts of a failed run: not entries of the string table, whose six
// texts stay as they are.
inline constexpr const char* FailedCaption = "Failed: nothing committed";
inline constexpr const char* FailedState = "Failed!";

// The texts of a test run (a run whose work is rolled back at its end), for a
// host with extensions.
inline constexpr const char* TestRunCaption = "Test run...";
inline constexpr const char* TestRunState = "Testing...";
inline constexpr const char* TestRunEndCaption = "Test run: nothing kept";
inline constexpr const char* TestRunPassedState = "Passed";
inline constexpr const char* TestRunFailedCaption = "Test run failed";

// The texts of a run that writes its records into an SQL script. The
// titles are short, so a window manager's title bar beside its buttons shows
// them whole over the dialog's 302 pixels; the note under the rows says that
// nothing was inserted.
inline constexpr const char* ScriptRunCaption = "Writing a script...";
inline constexpr const char* ScriptEndCaption = "Script written";
inline constexpr const char* ScriptInterruptedCaption = "Script interrupted";
inline constexpr const char* ScriptFailedCaption = "Script failed";
// Whether the records of a script were tried in the database (the host's
// CheckScriptRecords entry), under the script's note.
inline constexpr const char* ScriptCheckingText = "Checking each record against the database";
inline constexpr const char* ScriptCheckedText = "Each record was checked against the database";
inline constexpr const char* ScriptUncheckedText = "Not checked against the database: ";

// The texts of an insert run the user stops, for a host with extensions: at
// once on the click, and once the run has committed what it inserted.
inline constexpr const char* StoppingText = "Stopping...";
inline constexpr const char* StoppedCaption = "Interrupted: records kept";

// The text of a string-table entry of the dialog; the empty string for an
// unknown identifier.
const AnsiString& LoadProgressString(int Ident);

// States: Running (after StartProgress), Complete (SetProgress reached the
// total), Interrupted (Interrupt), Closed (freed). A closed dialog is
// released, not destroyed inside the handler that closed it: destruction
// follows in the same message processing and clears fmProgressDlg and
// ProgressDlgShown.
class TfmProgressDlg : public TForm {
public:
    // Builds the form and its 17 components and sets ProgressDlgShown; the
    // form stays hidden until StartProgress.
    explicit TfmProgressDlg(TComponent* AOwner);

    TButton* buCancel;
    TPanel* paInfo;
    TBevel* Bevel1;
    TProgressBar* prGenerator;
    TLabel* laGenerated;
    TBevel* Bevel2;
    TLabel* laGeneratedValue;
    TBevel* Bevel3;
    TBevel* Bevel4;
    TLabel* laState;
    TLabel* laStateValue;
    TBevel* Bevel5;
    TLabel* laTime;
    TLabel* laTimeValue;
    TBevel* Bevel6;
    TTimer* Timer;
    TLabel* laPercent;
    // Beyond the defined form, created by the first ShowRunInfo (null until
    // then): a fourth row with the seed the run starts from, and a note
    // across the dialog.
    TBevel* Bevel7 = nullptr;
    TBevel* Bevel8 = nullptr;
    TLabel* laSeed = nullptr;
    TLabel* laSeedValue = nullptr;
    TLabel* laNote = nullptr;
    // Under the note, for a script whose host tries its records in the
    // database (ShowScriptCheck): whether it does. Null until then.
    TLabel* laCheck = nullptr;

    // Set by Interrupt; read by the run before every record.
    bool FInterrupted = false;
    // The elapsed time as a date-time value: one timer tick adds one second.
    TDateTime FElapsed = 0;

    // The bar's position equals its maximum.
    bool IsComplete() const noexcept;
    // The bar's maximum; the minimum stays 0.
    void SetTotal(std::int32_t Total);
    // Count records done: bar, count and percentage (count * 100 div total,
    // formed in 64 bits); reaching the total shows the completion texts and
    // stops the timer. Allocates nothing in the steady state, as a run calls
    // it once per record.
    void SetProgress(std::int32_t Count);
    // Running texts, shown and brought to the front, elapsed time 0:00:00,
    // timer on.
    void StartProgress();
    // Interrupted texts, FInterrupted set, timer off; count, percentage, bar
    // and elapsed time stay.
    void Interrupt();
    // The run failed and committed nothing: the interrupted state (timer off,
    // button "Close", FInterrupted set), but the title and the state say so
    // (FailedCaption, FailedState), and a count never shown reads "0".
    // Percentage, bar and elapsed time stay.
    void Fail();
    // Puts a dialog that is already shown into the state of a new run of
    // Total records: count empty, "0%", bar empty, FInterrupted clear, the
    // extra rows of ShowRunInfo hidden, then StartProgress.
    void Restart(std::int32_t Total);

    // For a run of a host with extensions, after ShowProgress: shows the
    // seed row with Seed and, for a test run, the test-run title and state
    // and a note that nothing will be kept. The percentage, the bar and the
    // button move down to make room; a dialog never given this call keeps
    // the defined form. A run that writes its records into the SQL script
    // Script (not empty) says so in the title and the note.
    void ShowRunInfo(std::uint32_t Seed, bool TestRun, const AnsiString& Script = AnsiString());
    // A test run's work was rolled back after Passed records: the title says
    // nothing was kept, the state "Passed" (or "Interrupted!" after the
    // user's stop) and the note how many records passed.
    void TestRunEnded(std::int64_t Passed);
    // A test run failed (after Fail): the title and the note say that it
    // stopped and nothing was kept; the error's own message names the record
    // (the host may report a record some records after it was handed over).
    // Both calls do nothing without ShowRunInfo.
    void TestRunFailed();
    // The script Script holds Written records of the Asked: the title says
    // it was written (or interrupted), the note how many records, where, and
    // for an interrupted run that those are complete. ScriptFailed, after
    // Fail: the script ends incomplete and says so itself. Both do nothing
    // without ShowRunInfo.
    void ScriptEnded(std::int64_t Written, std::int64_t Asked, const AnsiString& Script);
    void ScriptFailed(const AnsiString& Script);
    // A script run whose host was asked to try each record in the database
    // (after ShowRunInfo): a line under the note says that it checks
    // (ScriptChecking), that every record written was checked (at the end,
    // Ended), or that the records were not checked and why (Unchecked not
    // empty; the whole text also as the line's hint). Does nothing without
    // ShowRunInfo; a run that never calls it shows no such line.
    void ShowScriptCheck(const AnsiString& Unchecked, bool Ended);
    // An insert run committed Kept records of the Asked: after the user's
    // stop the title, the state and the note say how many were kept (the
    // stop itself showed StoppingText until then). Does nothing without
    // ShowRunInfo or when the run was not stopped.
    void InsertEnded(std::int64_t Kept, std::int64_t Asked);

    // Interrupts a running dialog; closes a complete or interrupted one.
    void buCancelClick(TObject* Sender);
    // Closing frees the dialog.
    void FormClose(TObject* Sender, TCloseAction& Action);
    // Advances the elapsed time by one second and shows it as "h:nn:ss".
    void TimerTimer(TObject* Sender);

protected:
    ~TfmProgressDlg() override = default;
    void BeforeDestruction() override;

private:
    // A label's text built in place: the two strings take turns, so the one
    // written is never the one the label still holds and no block is copied
    // or allocated while the length stays.
    struct TLabelText {
        AnsiString Text[2];
        int Turn = 0;
        const AnsiString& Set(std::string_view Chars);
    };
    void ShowElapsed();
    // Places the extra rows that are visible and moves the percentage, the
    // bar and the button under them.
    void ArrangeRunInfo();

    TLabelText FCountText;
    TLabelText FPercentText;
    std::int64_t FShownPercent = -1; // the percentage laPercent shows, -1 for "0%"
};

// The current dialog, or null before the first run and after it was freed.
extern TfmProgressDlg* fmProgressDlg;
// True from a dialog's construction until its destruction.
extern bool ProgressDlgShown;

// Starts the dialog for a run of Total records. Without a dialog: a new one,
// owned by the application object, with the total and StartProgress. With a
// dialog already shown (an earlier run's, in any state): it is brought to the
// front and restarted for this run (TfmProgressDlg::Restart), so the new run
// counts against its own total.
void ShowProgress(std::int32_t Total);

} // namespace zv
