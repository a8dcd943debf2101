// The form of "Fill every table...": the plan, the counts, the run of every
// table in order with one progress, and what each table kept.
#include "FillAllF.h"

#include <algorithm>

#include "ZVLines.h"
#include "forms/Application.h"
#include "rtl/Conversions.h"

namespace zv {

namespace {

// The form is both the constructor's argument and the parent. The name is set here because tests
// and a scripted user find the control by it.
template <class T>
T* Make(TForm* Form, const char* Name, int Left, int Top, int Width, int Height) {
    T* Control = new T(Form);
    Control->SetName(Name);
    Control->SetParent(Form);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
}

// A height above the one-line default of 13 also switches word wrap on, so the 28, 42 and 48 high
// texts wrap while the headings stay on one line.
TLabel* MakeText(TForm* Form, const char* Name, const AnsiString& Caption, int Left, int Top,
                 int Width, int Height = 13) {
    TLabel* Label = Make<TLabel>(Form, Name, Left, Top, Width, Height);
    Label->SetCaption(Caption);
    Label->SetWordWrap(Height > 13);
    return Label;
}

// Only a count of exactly 1 takes the singular; 0 gives "0 records".
AnsiString Records(std::int64_t Count) {
    return IntToStr(Count) + (Count == 1 ? " record" : " records");
}

AnsiString Tables(int Count) {
    return IntToStr(std::int64_t(Count)) + (Count == 1 ? " table" : " tables");
}

// Follows one table's run for the form: the records as they go in, and the
// user's Cancel at the next record.
class TFillObserver final : public TRunObserver {
public:
    // Keeps a reference only, so the form must outlive the observer; buFillClick makes it as a
    // local for the length of one run.
    explicit TFillObserver(TFillAllForm& Form) noexcept : FForm(Form) {}
    void RunStarted(const TRunReport&) override {}
    bool Continue() override { return FForm.GoOn(); }
    void Progress(std::int64_t Done) override { FForm.TableProgress(Done); }
    void RunEnded(const TRunReport&) override {}

private:
    TFillAllForm& FForm;
};

// The bar has a fixed range and progress is scaled to it, because a run's total is a 64-bit sum
// that need not fit the bar's int position.
constexpr int BarSteps = 1000;
const char* const NotStarted = "Not started: the run was stopped.";

} // namespace

// Collects the two kinds of line in separate lists, so the unfillable tables come last wherever
// they stand in the text, and the fillable ones keep their order.
std::vector<TFillPlanRow> ParseFillOrder(std::string_view Text, std::int32_t Count) {
    std::vector<TFillPlanRow> Fill, Unfillable;
    for (std::size_t Start = 0; Start < Text.size();) {
        std::size_t End = Text.find('\n', Start);
        // A last line without a line break runs to the end of the text; Start then lands past the
        // end and the loop stops.
        if (End == std::string_view::npos) End = Text.size();
        const std::vector<std::string> Fields = SplitLineFields(Text.substr(Start, End - Start));
        Start = End + 1;
        // A line with an empty table name is skipped. An "unfillable" line must have its third
        // field, though that field may be empty.
        if (Fields.size() >= 2 && Fields[0] == "table" && !Fields[1].empty()) {
            TFillPlanRow Row;
            Row.Table = AnsiString(Fields[1]);
            Row.Count = Count;
            Fill.push_back(std::move(Row));
        } else if (Fields.size() >= 3 && Fields[0] == "unfillable" && !Fields[1].empty()) {
            TFillPlanRow Row;
            Row.Table = AnsiString(Fields[1]);
            Row.Unfillable = AnsiString(Fields[2]);
            // An empty Unfillable marks a row as fillable everywhere else, so a missing reason
            // must be replaced by some text or the table would be filled.
            if (Row.Unfillable.IsEmpty()) Row.Unfillable = "It cannot be filled.";
            Unfillable.push_back(std::move(Row));
        }
    }
    Fill.insert(Fill.end(), Unfillable.begin(), Unfillable.end());
    return Fill;
}

TFillAllForm::TFillAllForm(TForm* Owner, const AnsiString& Database,
                           std::vector<TFillPlanRow> Plan, std::int32_t Count, TFillTable Fill)
    : TForm(Owner), FPlan(std::move(Plan)), FFill(std::move(Fill)) {
    SetName(FillAllNames::Form);
    SetCaption("Fill every table");
    SetClientWidth(520);
    SetClientHeight(424);
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetPosition(poOwnerFormCenter);
    // Without an owner the form keeps its own font.
    if (Owner) SetFont(Owner->Font());

    laOrder = MakeText(this, "laFillOrder",
                       "Tables of " + Database + ", in the order they are filled (parents first):",
                       8, 8, 504);
    lvTables = Make<TListView>(this, FillAllNames::Tables, 8, 26, 504, 186);
    lvTables->SetViewStyle(vsReport);
    lvTables->SetReadOnly(true);
    lvTables->SetRowSelect(true);
    lvTables->SetColumnClick(false);
    lvTables->SetHideSelection(false);
    lvTables->AddColumn("Table", 150);
    lvTables->AddColumn("Records", 70);
    lvTables->AddColumn("Result", 270, true);
    for (const TFillPlanRow& Row : FPlan) {
        TListItem* Item = lvTables->Items().Add();
        Item->SetCaption(Row.Table);
        // Both subitems are created empty here, since ShowRow only overwrites subitems 0 and 1.
        Item->AddSubItem("");
        Item->AddSubItem("");
    }
    // The list cuts a long reason: the selected table's shows here whole.
    laDetail = MakeText(this, FillAllNames::Detail, "", 8, 216, 504, 28);
    for (int I = 0; I < int(FPlan.size()); ++I)
        ShowRow(I);
    // The handler uses seTable, which is made further down, so nothing may select a row before
    // that; the first selection is made at the end of the constructor.
    lvTables->OnChange = [this](TObject*, TListItem*, TItemChange) { ShowSelectedCount(); };

    laAll = MakeText(this, "laFillAll", "Records for &every table", 8, 253, 150);
    seAll = Make<TSpinEdit>(this, FillAllNames::CountForAll, 162, 250, 90, 22);
    seAll->SetMinValue(1);
    seAll->SetMaxValue(2147483647);
    // Set before OnChange is attached, so that opening the form does not overwrite the counts the
    // plan came with.
    seAll->SetValue(std::max(Count, 1));
    laAll->SetFocusControl(seAll);
    // Overwrites the count of every fillable table, including counts set for single tables before.
    // The selected table's box is then refreshed to match.
    seAll->OnChange = [this](TObject*) {
        for (int I = 0; I < int(FPlan.size()); ++I)
            if (FPlan[std::size_t(I)].Unfillable.IsEmpty()) {
                FPlan[std::size_t(I)].Count = std::max(seAll->Value(), 1);
                ShowRow(I);
            }
        ShowSelectedCount();
    };
    laTable = MakeText(this, "laFillTable", "Records for the &selected table", 268, 253, 160);
    seTable = Make<TSpinEdit>(this, FillAllNames::CountForTable, 430, 250, 82, 22);
    seTable->SetMinValue(1);
    seTable->SetMaxValue(2147483647);
    laTable->SetFocusControl(seTable);
    seTable->OnChange = [this](TObject*) {
        const int Index = lvTables->ItemIndex();
        // No selection gives a negative index, which must be ruled out before the plan is indexed.
        if (Index < 0 || !FPlan[std::size_t(Index)].Unfillable.IsEmpty()) return;
        FPlan[std::size_t(Index)].Count = std::max(seTable->Value(), 1);
        ShowRow(Index);
    };

    laNote = MakeText(this, "laFillNote",
                      "Each table takes its remembered rules, else the rules suggested from its "
                      "schema and rows, and the seed box's seed. Each table is filled in a "
                      "transaction of its own: a table that fails keeps nothing, and the run goes "
                      "on with the next.",
                      8, 280, 504, 42);
    laProgress = MakeText(this, FillAllNames::Progress, "", 8, 328, 504);
    pbRun = Make<TProgressBar>(this, FillAllNames::Bar, 8, 346, 504, 16);
    pbRun->SetRange(0, BarSteps);
    laSummary = MakeText(this, FillAllNames::Summary, "", 8, 370, 340, 48);

    buFill = Make<TButton>(this, FillAllNames::Fill, 356, 391, 75, 25);
    buFill->SetCaption("&Fill");
    buFill->SetDefault(true);
    buFill->SetEnabled(Fillable() > 0);
    buFill->OnClick = [this](TObject* Sender) { buFillClick(Sender); };
    buClose = Make<TButton>(this, FillAllNames::Close, 437, 391, 75, 25);
    buClose->SetCaption("&Close");
    buClose->SetCancel(true);
    buClose->OnClick = [this](TObject* Sender) { buCloseClick(Sender); };
    // The close box while the run goes on is the Cancel button.
    OnClose = [this](TObject*, TCloseAction& Action) {
        // Outside a run the action is left as it came, so the form closes normally.
        if (!FRunning) return;
        FCancelled = true;
        ShowProgress();
        // The form has to stay open: this can arrive from the message loop in GoOn, while
        // buFillClick is still running and using the form's members.
        Action = caNone;
    };
    if (Fillable() == 0)
        laSummary->SetCaption("No table of this database can be filled.");
    else if (!FPlan.empty())
        lvTables->SetSelected(lvTables->Items()[0]);
    ShowSelectedCount();
}

int TFillAllForm::Fillable() const {
    return int(std::count_if(FPlan.begin(), FPlan.end(),
                             [](const TFillPlanRow& Row) { return Row.Unfillable.IsEmpty(); }));
}

// Plan rows and list items share one index, so neither may be reordered or filtered without the
// other. The list item must exist before this is called.
void TFillAllForm::ShowRow(int Index) {
    const TFillPlanRow& Row = FPlan[std::size_t(Index)];
    TListItem& Item = *lvTables->Items()[Index];
    if (!Row.Unfillable.IsEmpty()) {
        Item.SetSubItem(0, "-");
        Item.SetSubItem(1, "Cannot be filled: " + Row.Unfillable);
        return;
    }
    Item.SetSubItem(0, IntToStr(std::int64_t(Row.Count)));
    Item.SetSubItem(1, Row.Result);
}

// Takes the detail text from the list's Result column, not from the plan, so ShowRow must have run
// for that row first.
void TFillAllForm::ShowSelectedCount() {
    const int Index = lvTables->ItemIndex();
    if (Index < 0) {
        laDetail->SetCaption("");
    } else {
        const TFillPlanRow& Row = FPlan[std::size_t(Index)];
        const TListItem& Item = *lvTables->Items()[Index];
        laDetail->SetCaption(Item.SubItems(1).IsEmpty() ? AnsiString()
                                                        : Row.Table + ": " + Item.SubItems(1));
    }
    // The index is tested before it is used on the plan. Counts are fixed once a run starts and
    // stay so after it.
    const bool Countable =
        !FRunning && !FRan && Index >= 0 && FPlan[std::size_t(Index)].Unfillable.IsEmpty();
    seTable->SetEnabled(Countable);
    if (Countable) seTable->SetValue(FPlan[std::size_t(Index)].Count);
}

void TFillAllForm::buFillClick(TObject*) {
    // GoOn handles messages during a run, so a second click could get here while the first is
    // still at work. FRan limits the form to one run.
    if (FRunning || FRan || Fillable() == 0) return;
    FRunning = true;
    FCancelled = false;
    FTablesDone = 0;
    FRowsBefore = 0;
    FTotal = 0;
    for (const TFillPlanRow& Row : FPlan)
        if (Row.Unfillable.IsEmpty()) FTotal += Row.Count;
    for (TWinControl* Control : std::initializer_list<TWinControl*>{buFill, seAll, seTable})
        Control->SetEnabled(false);
    buClose->SetCaption("&Cancel");
    laSummary->SetCaption("");
    TFillObserver Observer(*this);
    // Counts records asked for, whereas FRowsBefore counts records kept. The bar therefore moves
    // on by a table's full share even when that table fails.
    std::int64_t AskedBefore = 0;
    for (int I = 0; I < int(FPlan.size()); ++I) {
        TFillPlanRow& Row = FPlan[std::size_t(I)];
        if (!Row.Unfillable.IsEmpty()) continue;
        // Cancel is noticed here between tables. The remaining rows keep Done false, by which
        // ShowSummary counts them as not started.
        if (FCancelled) {
            Row.Result = NotStarted;
            ShowRow(I);
            continue;
        }
        FCurrent = I;
        FCurrentDone = 0;
        Row.Result = "Filling...";
        ShowRow(I);
        ShowProgress();
        TFillOutcome Outcome;
        // An exception from one table becomes that table's reason, so the loop goes on with the
        // next.
        try {
            Outcome = FFill(Row.Table, Row.Count, Observer);
        } catch (const std::exception& Error) {
            Outcome = {};
            Outcome.Reason = Error.what();
        }
        // Set for success and failure alike; together with Committed it tells a failed table from
        // one that never started.
        Row.Done = true;
        Row.Committed = Outcome.Committed;
        Row.Records = Outcome.Committed ? Outcome.Records : 0;
        if (Outcome.Committed) {
            Row.Result = Records(Row.Records) + " committed" +
                         (Outcome.Remembered ? " (remembered rules)" : " (suggested rules)");
            for (const AnsiString& Note : Outcome.Notes)
                Row.Result += ". Note: " + Note;
        } else {
            Row.Result = "Nothing committed: " +
                         (Outcome.Reason.IsEmpty() ? AnsiString("the run ended without a commit.")
                                                   : Outcome.Reason);
        }
        ShowRow(I);
        FRowsBefore += Row.Records;
        AskedBefore += Row.Count;
        ++FTablesDone;
        FCurrent = -1;
        FCurrentDone = 0;
        // With 100 and 300 records asked for, the bar stands at 100 * 1000 / 400 = 250 after the
        // first table, however many it kept. Multiplying first keeps the integer division from
        // giving 0.
        pbRun->SetPosition(FTotal > 0 ? int(AskedBefore * BarSteps / FTotal) : BarSteps);
    }
    // Both flags must change before the calls below, which choose their texts and the state of
    // seTable by them.
    FRunning = false;
    FRan = true;
    buClose->SetCaption("&Close");
    ShowProgress();
    ShowSummary();
    ShowSelectedCount();
}

void TFillAllForm::buCloseClick(TObject*) {
    if (FRunning) {
        FCancelled = true;
        ShowProgress();
        return;
    }
    Close();
}

// The run occupies the thread that handles the form's events, so pending messages are processed
// here; without this a click on Cancel would not be seen until the run ended.
bool TFillAllForm::GoOn() {
    Application->ProcessMessages();
    return !FCancelled;
}

void TFillAllForm::TableProgress(std::int64_t Done) {
    FCurrentDone = Done;
    ShowProgress();
}

void TFillAllForm::ShowProgress() {
    if (!FRunning) {
        laProgress->SetCaption(FRan ? "Tables done: " + IntToStr(std::int64_t(FTablesDone)) +
                                          " of " + IntToStr(std::int64_t(Fillable()))
                                    : AnsiString());
        return;
    }
    // Stays until the run ends, as FCancelled is cleared only when a run starts; the later record
    // counts no longer replace it.
    if (FCancelled) {
        laProgress->SetCaption("Stopping after the record under way...");
        return;
    }
    if (FCurrent < 0) return;
    const TFillPlanRow& Row = FPlan[std::size_t(FCurrent)];
    // The overall figure includes the current table's records before they are committed; if that
    // table fails, they drop out of it.
    laProgress->SetCaption("Tables done: " + IntToStr(std::int64_t(FTablesDone)) + " of " +
                           IntToStr(std::int64_t(Fillable())) + ". Filling " + Row.Table + ": " +
                           IntToStr(FCurrentDone) + " of " + Records(Row.Count) + "; " +
                           Records(FRowsBefore + FCurrentDone) + " in all");
    // Sums the counts of the fillable tables before the current one. With 100 and 300 asked for
    // and 150 done in the second, the bar stands at (100 + 150) * 1000 / 400 = 625.
    std::int64_t Asked = 0;
    for (int I = 0; I < FCurrent; ++I)
        if (FPlan[std::size_t(I)].Unfillable.IsEmpty()) Asked += FPlan[std::size_t(I)].Count;
    if (FTotal > 0) pbRun->SetPosition(int((Asked + FCurrentDone) * BarSteps / FTotal));
}

// Sorts each fillable row into filled, failed or not started. A table under way at Cancel that
// ends without a commit counts as failed.
void TFillAllForm::ShowSummary() {
    int Filled = 0, Failed = 0, Skipped = 0;
    std::int64_t Kept = 0;
    for (const TFillPlanRow& Row : FPlan) {
        if (!Row.Unfillable.IsEmpty()) continue;
        if (Row.Committed) {
            ++Filled;
            Kept += Row.Records;
        } else if (Row.Done) {
            ++Failed;
        } else {
            ++Skipped;
        }
    }
    const int Unfillable = int(FPlan.size()) - Fillable();
    // Reads for example "Stopped. Kept: 100 records in 1 table. 1 table kept nothing. 2 tables
    // were not started."; parts with a count of 0 are left out, except the kept one.
    AnsiString Text = (FCancelled ? "Stopped. Kept: " : "Done. Kept: ") + Records(Kept) + " in " +
                      Tables(Filled) + ".";
    if (Failed) Text += " " + Tables(Failed) + " kept nothing.";
    if (Skipped) Text += " " + Tables(Skipped) + (Skipped == 1 ? " was" : " were") + " not started.";
    if (Unfillable)
        Text += " " + Tables(Unfillable) + " cannot be filled.";
    laSummary->SetCaption(Text);
}

} // namespace zv
