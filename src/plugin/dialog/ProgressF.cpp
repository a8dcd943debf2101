/*
 * Shows how far a run has come in generating records: the count, the percentage, the time and the
 * state, with a button that first interrupts and then closes. ShowProgress opens the dialog or
 * reuses the one still open, SetProgress moves it on with each new count, and the methods for the
 * run's end replace its texts. A click on the button only sets FInterrupted and the texts; nothing
 * here ends the run itself. ShowRunInfo belongs after ShowProgress, because a reused dialog hides
 * the seed row and the notes on restart. Until ShowRunInfo has created laNote, the texts for test
 * runs, scripts and kept records do nothing.
 */
#include "ProgressF.h"

#include <charconv>
#include <cstring>

#include "forms/Application.h"
#include "forms/Font.h"
#include "rtl/Conversions.h"

namespace zv {

// Set by ShowProgress and cleared in BeforeDestruction. The form frees itself when closed, so the
// user can make this null between two uses.
TfmProgressDlg* fmProgressDlg = nullptr;
// True from the end of the constructor's set-up until destruction. It tells that the form exists,
// not that it is on the screen: Restart can hide the form while this stays true.
bool ProgressDlgShown = false;

// Texts is indexed by the distance from sGenerated, so its order must follow the values of the
// identifiers. An identifier outside the table gives the empty None. Both are static, so the
// returned reference stays valid after the call.
const AnsiString& LoadProgressString(int Ident) {
    static const AnsiString Texts[] = {
        "Generated!", "Done", "Close", "Generating...", "Cancel", "Interrupted!",
    };
    static const AnsiString None;
    const int Index = Ident - sGenerated;
    return Index >= 0 && Index < int(std::size(Texts)) ? Texts[Index] : None;
}

namespace {

// In this format "nn" stands for minutes, as "mm" can mean the month: 90 seconds show as 0:01:30.
const char* const ElapsedFormat = "h:nn:ss";

// The owner frees the control, the parent displays it. The parent is set last, so the control
// joins its window with its name and bounds already in place.
template <class T>
T* Make(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
        int Height) {
    T* Control = new T(Owner);
    Control->SetName(Name);
    Control->SetBounds(Left, Top, Width, Height);
    Control->SetParent(Parent);
    return Control;
}

TBevel* MakeBevel(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top,
                  int Width) {
    return Make<TBevel>(Owner, Parent, Name, Left, Top, Width, 20);
}

// The labels of the three rows show their text centred in a fixed box.
TLabel* MakeLabel(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top,
                  int Width, int Height, const char* Caption) {
    TLabel* Label = Make<TLabel>(Owner, Parent, Name, Left, Top, Width, Height);
    Label->SetAlignment(taCenter);
    Label->SetCaption(Caption);
    return Label;
}

} // namespace

TfmProgressDlg::TfmProgressDlg(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmProgressDlg");
    SetClientWidth(302);
    SetClientHeight(150);
    SetCaption(LoadProgressString(sGenerating));
    SetBorderStyle(bsDialog);
    SetBorderIcons(0);
    SetPosition(poScreenCenter);
    TFont DialogFont;
    DialogFont.Name = "MS Sans Serif";
    DialogFont.Height = -11;
    SetFont(DialogFont);

    // Created in the order of the form's declaration; the panel holds the
    // three rows, the percentage and the bar.
    buCancel = Make<TButton>(this, this, "buCancel", 113, 119, 75, 25);
    buCancel->SetCaption(LoadProgressString(sCancel));
    buCancel->OnClick = [this](TObject* Sender) { buCancelClick(Sender); };
    paInfo = Make<TPanel>(this, this, "paInfo", 0, 0, 302, 112);
    // The rows are 24 pixels apart (5, 29, 53), and each label sits 3 pixels inside its bevel.
    // ShowRunInfo continues the pattern with the seed row at 77.
    Bevel1 = MakeBevel(this, paInfo, "Bevel1", 5, 29, 207);
    prGenerator = Make<TProgressBar>(this, paInfo, "prGenerator", 6, 90, 290, 16);
    prGenerator->SetRange(0, 100);
    prGenerator->SetPosition(0);
    laGenerated = MakeLabel(this, paInfo, "laGenerated", 8, 32, 200, 13, "Generated");
    Bevel2 = MakeBevel(this, paInfo, "Bevel2", 216, 29, 80);
    laGeneratedValue = MakeLabel(this, paInfo, "laGeneratedValue", 219, 32, 73, 13, "");
    Bevel3 = MakeBevel(this, paInfo, "Bevel3", 5, 5, 207);
    Bevel4 = MakeBevel(this, paInfo, "Bevel4", 216, 5, 80);
    laState = MakeLabel(this, paInfo, "laState", 8, 8, 200, 13, "Status");
    laStateValue = MakeLabel(this, paInfo, "laStateValue", 219, 8, 73, 13, "");
    Bevel5 = MakeBevel(this, paInfo, "Bevel5", 5, 53, 207);
    laTime = MakeLabel(this, paInfo, "laTime", 8, 56, 200, 13, "Time");
    laTimeValue = MakeLabel(this, paInfo, "laTimeValue", 219, 56, 73, 13, "");
    Bevel6 = MakeBevel(this, paInfo, "Bevel6", 216, 53, 80);
    Timer = new TTimer(this);
    Timer->SetName("Timer");
    Timer->SetInterval(1000);
    Timer->SetOnTimer([this](TObject* Sender) { TimerTimer(Sender); });
    laPercent = MakeLabel(this, paInfo, "laPercent", 129, 77, 45, 11, "0%");
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    ProgressDlgShown = true;
    DoCreate();
}

// Closing frees the form, so the globals are reset here; otherwise the next ShowProgress would
// call Restart on a destroyed form. The pointer is cleared only if it still names this form.
void TfmProgressDlg::BeforeDestruction() {
    ProgressDlgShown = false;
    if (fmProgressDlg == this) fmProgressDlg = nullptr;
    TForm::BeforeDestruction();
}

// Compares the bar's own position and maximum, so it holds no state of its own: SetTotal and
// SetProgress both change the answer. With a maximum of 0 and a position of 0 it is true.
bool TfmProgressDlg::IsComplete() const noexcept {
    return prGenerator->Position() == prGenerator->Max();
}

void TfmProgressDlg::SetTotal(std::int32_t Total) {
    prGenerator->SetMax(Total);
}

// Fills the two strings of Text in turn, so the string handed out by the previous call keeps its
// contents during this one. With Turn at 0, the calls write Text[0], Text[1], then Text[0] again;
// a returned reference therefore shows new text after two further calls.
const AnsiString& TfmProgressDlg::TLabelText::Set(std::string_view Chars) {
    AnsiString& Target = Text[Turn];
    Turn ^= 1;
    Target.SetLength(int(Chars.size()));
    // An empty view may carry a null pointer, which memcpy must not be given even for a length of
    // 0.
    if (!Chars.empty()) std::memcpy(Target.MutableData(), Chars.data(), Chars.size());
    return Target;
}

void TfmProgressDlg::SetProgress(std::int32_t Count) {
    prGenerator->SetPosition(Count);
    // Room for the longest text below: a count of 2147483647 with a total of 1 gives 214748364700,
    // 12 digits and the two characters of the suffix. to_chars writes no terminator, so the views
    // are measured by End.
    char Digits[16];
    char* End = std::to_chars(Digits, Digits + sizeof Digits, Count).ptr;
    laGeneratedValue->SetCaption(FCountText.Set(std::string_view(Digits, End - Digits)));

    // The product is formed in 64 bits, so every total up to 2147483647 gives
    // 0 to 100. A total of 0 cannot come from a run; it reads as complete.
    const std::int64_t Total = prGenerator->Max();
    // The division rounds down: 999 of 1000 is 99, and 100 appears only once the count reaches the
    // total.
    const std::int64_t Percent = Total > 0 ? std::int64_t(Count) * 100 / Total : 100;
    // The label is written only when the whole percentage changes: with a total of 100000, once in
    // 1000 records.
    if (Percent != FShownPercent) {
        End = std::to_chars(Digits, Digits + sizeof Digits, Percent).ptr;
        *End++ = ' ';
        *End++ = '%';
        laPercent->SetCaption(FPercentText.Set(std::string_view(Digits, End - Digits)));
        FShownPercent = Percent;
    }

    if (IsComplete()) {
        SetCaption(LoadProgressString(sGenerated));
        laStateValue->SetCaption(LoadProgressString(sDone));
        buCancel->SetCaption(LoadProgressString(sClose));
        Timer->SetEnabled(false);
    }
}

void TfmProgressDlg::StartProgress() {
    SetCaption(LoadProgressString(sGenerating));
    laStateValue->SetCaption(LoadProgressString(sGenerating));
    Show();
    BringToFront();
    buCancel->SetCaption(LoadProgressString(sCancel));
    FElapsed = 0;
    ShowElapsed();
    Timer->SetEnabled(true);
}

// Also the first step of Fail. FInterrupted stays set until Restart, so the next click on the
// button closes the dialog instead of interrupting again.
void TfmProgressDlg::Interrupt() {
    SetCaption(LoadProgressString(sGenerated));
    laStateValue->SetCaption(LoadProgressString(sInterrupted));
    buCancel->SetCaption(LoadProgressString(sClose));
    FInterrupted = true;
    Timer->SetEnabled(false);
    if (laSeed && laSeed->Visible()) {
        // The run finishes its record and commits before it ends, which can
        // take a while: say so until it did (InsertEnded, or the texts of a
        // test run, a script or a failure).
        SetCaption(StoppingText);
        laStateValue->SetCaption(StoppingText);
    }
}

// Interrupt comes first because it writes the same caption and state, which are then replaced. A
// run that failed before its first SetProgress has an empty count, shown as 0.
void TfmProgressDlg::Fail() {
    Interrupt();
    SetCaption(FailedCaption);
    laStateValue->SetCaption(FailedState);
    if (laGeneratedValue->Caption().IsEmpty()) laGeneratedValue->SetCaption("0");
}

void TfmProgressDlg::Restart(std::int32_t Total) {
    FInterrupted = false;
    SetTotal(Total);
    prGenerator->SetPosition(0);
    laGeneratedValue->SetCaption(AnsiString());
    laPercent->SetCaption("0%");
    // No count from 0 up gives -1, so the next SetProgress writes the percentage even when it is
    // 0.
    FShownPercent = -1;
    // The other extra controls are never created before laSeed, so this one test covers them;
    // laCheck may still be missing and is tested apart.
    if (laSeed) {
        for (TControl* Extra :
             std::initializer_list<TControl*>{Bevel7, Bevel8, laSeed, laSeedValue, laNote})
            Extra->SetVisible(false);
        if (laCheck) laCheck->SetVisible(false);
        ArrangeRunInfo();
    }
    // A dialog left open by an earlier call of the plug-in was shown before
    // the current modal loop began and would take no input; showing it anew
    // lets the user interrupt this run.
    if (!AcceptsInput()) Hide();
    StartProgress();
}

void TfmProgressDlg::ShowRunInfo(std::uint32_t Seed, bool TestRun, const AnsiString& Script) {
    // Created on the first call, so the defined dialog has only its own
    // components.
    if (!laSeed) {
        Bevel7 = MakeBevel(this, paInfo, "Bevel7", 5, 77, 207);
        Bevel8 = MakeBevel(this, paInfo, "Bevel8", 216, 77, 80);
        laSeed = MakeLabel(this, paInfo, "laSeed", 8, 80, 200, 13, "Seed");
        laSeedValue = MakeLabel(this, paInfo, "laSeedValue", 219, 80, 73, 13, "");
        laNote = MakeLabel(this, paInfo, "laNote", 8, 101, 286, 13, "");
    }
    for (TControl* Extra : std::initializer_list<TControl*>{Bevel7, Bevel8, laSeed, laSeedValue})
        Extra->SetVisible(true);
    laSeedValue->SetCaption(IntToStr(std::int64_t(Seed)));
    // Over the generator dialog that started the run; Escape stops the run
    // and then closes the dialog, as the button does.
    SetPosition(poOwnerFormCenter);
    buCancel->SetCancel(true);
    // A test run takes precedence over a script in the texts below; with neither, the note is
    // hidden and ArrangeRunInfo gives it no room.
    laNote->SetVisible(TestRun || !Script.IsEmpty());
    laNote->SetHint(Script);
    if (TestRun) {
        SetCaption(TestRunCaption);
        laStateValue->SetCaption(TestRunState);
        laNote->SetCaption("Test run: the records will be rolled back, nothing kept");
    } else if (!Script.IsEmpty()) {
        SetCaption(ScriptRunCaption);
        laNote->SetCaption("Script: writing to " + Script);
    }
    ArrangeRunInfo();
}

namespace {

AnsiString Records(std::int64_t Count) {
    return IntToStr(Count) + (Count == 1 ? " record" : " records");
}

} // namespace

void TfmProgressDlg::TestRunEnded(std::int64_t Passed) {
    if (!laNote) return;
    SetCaption(TestRunEndCaption);
    laStateValue->SetCaption(FInterrupted ? LoadProgressString(sInterrupted)
                                          : AnsiString(TestRunPassedState));
    laNote->SetCaption("Test run: " + Records(Passed) + " passed, nothing kept");
    laNote->SetVisible(true);
    ArrangeRunInfo();
}

void TfmProgressDlg::TestRunFailed() {
    if (!laNote) return;
    SetCaption(TestRunFailedCaption);
    laNote->SetCaption("Test run: stopped by an error, nothing kept");
    laNote->SetVisible(true);
    ArrangeRunInfo();
}

// Written below Asked means the script ended early: 40 of 100 reads "40 of 100 records in" the
// file. The state label changes only after an interruption, so otherwise it keeps the text it had.
void TfmProgressDlg::ScriptEnded(std::int64_t Written, std::int64_t Asked,
                                 const AnsiString& Script) {
    if (!laNote) return;
    if (FInterrupted) laStateValue->SetCaption(LoadProgressString(sInterrupted));
    if (Written < Asked) {
        SetCaption(ScriptInterruptedCaption);
        laNote->SetCaption("Nothing inserted: " + IntToStr(Written) + " of " + Records(Asked) +
                           " in " + Script + ", complete up to the last");
    } else {
        SetCaption(ScriptEndCaption);
        laNote->SetCaption("Nothing inserted: " + Records(Written) + " written to " + Script);
    }
    laNote->SetHint(Script);
    laNote->SetVisible(true);
    ArrangeRunInfo();
}

// A run that was not interrupted keeps the texts SetProgress gave it on completion.
void TfmProgressDlg::InsertEnded(std::int64_t Kept, std::int64_t Asked) {
    if (!laNote || !FInterrupted) return;
    SetCaption(StoppedCaption);
    laStateValue->SetCaption(LoadProgressString(sInterrupted));
    laNote->SetCaption("Interrupted: " + IntToStr(Kept) + " of " + Records(Asked) +
                       " committed and kept");
    laNote->SetVisible(true);
    ArrangeRunInfo();
}

void TfmProgressDlg::ScriptFailed(const AnsiString& Script) {
    if (!laNote) return;
    SetCaption(ScriptFailedCaption);
    laNote->SetCaption("Nothing inserted: stopped by an error; " + Script +
                       " says it is incomplete");
    laNote->SetHint(Script);
    laNote->SetVisible(true);
    ArrangeRunInfo();
}

// Can be called repeatedly in a run: the label is created once and its text replaced. A reason in
// Unchecked wins over Ended, so an unchecked script is not reported as checked.
void TfmProgressDlg::ShowScriptCheck(const AnsiString& Unchecked, bool Ended) {
    if (!laNote) return;
    if (!laCheck) laCheck = MakeLabel(this, paInfo, "laCheck", 8, 121, 286, 13, "");
    if (!Unchecked.IsEmpty())
        laCheck->SetCaption(ScriptUncheckedText + Unchecked);
    else
        laCheck->SetCaption(Ended ? ScriptCheckedText : ScriptCheckingText);
    laCheck->SetHint(laCheck->Caption());
    laCheck->SetShowHint(true);
    laCheck->SetVisible(true);
    ArrangeRunInfo();
}

// Works out every position from the defined form and what is visible now, so repeated calls do not
// add up. With the seed row and the note, Extra goes from 24 to 44: the note is at 104, the bar at
// 134, the button at 163 and the client area 194 high. Call it after changing the visibility of
// any of these rows.
void TfmProgressDlg::ArrangeRunInfo() {
    // The defined form: the percentage at 77, the bar at 90, the panel 112
    // high, the button at 119, the client area 150 high.
    int Extra = laSeed && laSeed->Visible() ? 24 : 0;
    if (laNote && laNote->Visible()) {
        laNote->SetTop(77 + Extra + 3);
        Extra += 20;
    }
    if (laCheck && laCheck->Visible()) {
        laCheck->SetTop(77 + Extra + 3);
        Extra += 20;
    }
    laPercent->SetTop(77 + Extra);
    prGenerator->SetTop(90 + Extra);
    paInfo->SetHeight(112 + Extra);
    buCancel->SetTop(119 + Extra);
    SetClientHeight(150 + Extra);
}

void TfmProgressDlg::buCancelClick(TObject*) {
    if (IsComplete() || FInterrupted)
        Close();
    else
        Interrupt();
}

void TfmProgressDlg::FormClose(TObject*, TCloseAction& Action) {
    Action = caFree;
}

// Adds one second, as a fraction of a day, for each tick of the 1000 ms timer.
void TfmProgressDlg::TimerTimer(TObject*) {
    FElapsed += 1.0 / SecsPerDay;
    ShowElapsed();
}

void TfmProgressDlg::ShowElapsed() {
    laTimeValue->SetCaption(FormatDateTime(ElapsedFormat, FElapsed));
}

// Both globals are tested because the constructor sets the flag before the pointer is assigned
// below. A new form needs its total before it starts, as the constructor leaves the bar at 0 to
// 100.
void ShowProgress(std::int32_t Total) {
    if (ProgressDlgShown && fmProgressDlg) {
        fmProgressDlg->Restart(Total);
        return;
    }
    fmProgressDlg = new TfmProgressDlg(Application);
    fmProgressDlg->SetTotal(Total);
    fmProgressDlg->StartProgress();
}

} // namespace zv
