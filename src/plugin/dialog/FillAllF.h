// "Fill every table...": the form that fills the tables of a database one
// after the other, parents first, each with its remembered or suggested
// rules. It lists the tables in the order the host gives (GetFillOrder) with
// those that cannot be filled and why, takes a count per table (one for all,
// changeable per table), follows the whole run with one progress and ends
// with what each table kept. The filling itself is the generator dialog's
// (TPluginForm::FillTable); this form only orders, counts and reports.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FillAllNames.h"
#include "RunObserver.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListView.h"
#include "forms/ProgressBar.h"
#include "forms/SpinEdit.h"
#include "rtl/AnsiString.h"

namespace zv {


// One table of the plan: in fill order, or one that cannot be filled.
struct TFillPlanRow {
    AnsiString Table;
    AnsiString Unfillable;  // why the table cannot be filled; empty when it can
    std::int32_t Count = 0; // records asked for
    // After the run: whether it committed, the records kept and what the
    // summary says of it.
    bool Done = false;
    bool Committed = false;
    std::int64_t Records = 0;
    AnsiString Result;
};

// The plan of the host's text (GetFillOrder's lines): the tables to fill in
// their order, then those that cannot be filled; lines of other kinds are
// skipped. Every fillable table asks for Count records.
std::vector<TFillPlanRow> ParseFillOrder(std::string_view Text, std::int32_t Count);

// What filling one table gave (TPluginForm::FillTable).
struct TFillOutcome {
    bool Committed = false;
    std::int64_t Records = 0;  // committed
    AnsiString Reason;         // why nothing was committed; empty when committed
    std::vector<AnsiString> Notes;
    bool Remembered = false;   // the table's remembered rules, else the suggested ones
};

class TFillAllForm : public TForm {
public:
    // Fills one table with Count records; the observer follows its run.
    using TFillTable =
        std::function<TFillOutcome(const AnsiString& Table, std::int32_t Count, TRunObserver&)>;

    // Owner: the generator dialog, over which the form opens. Database: the
    // title the heading names.
    TFillAllForm(TForm* Owner, const AnsiString& Database, std::vector<TFillPlanRow> Plan,
                 std::int32_t Count, TFillTable Fill);

    TLabel* laOrder;
    TListView* lvTables;
    TLabel* laDetail; // the selected table's whole result or reason
    TLabel* laAll;
    TSpinEdit* seAll;
    TLabel* laTable;
    TSpinEdit* seTable;
    TLabel* laNote;
    TLabel* laProgress;
    TProgressBar* pbRun;
    TLabel* laSummary;
    TButton* buFill;
    TButton* buClose;

    const std::vector<TFillPlanRow>& Plan() const noexcept { return FPlan; }
    bool Running() const noexcept { return FRunning; }
    bool Cancelled() const noexcept { return FCancelled; }

    void buFillClick(TObject* Sender);
    void buCloseClick(TObject* Sender);

    // The run's observer reports here.
    void TableProgress(std::int64_t Done);
    bool GoOn();

protected:
    ~TFillAllForm() override = default;

private:
    void ShowRow(int Index);
    void ShowSelectedCount();
    void ShowProgress();
    void ShowSummary();
    int Fillable() const;

    std::vector<TFillPlanRow> FPlan;
    TFillTable FFill;
    bool FRunning = false;
    bool FCancelled = false;
    bool FRan = false;
    // The whole run: tables done, records of the tables done, the table under
    // way and its records so far.
    int FTablesDone = 0;
    int FCurrent = -1;
    std::int64_t FRowsBefore = 0;
    std::int64_t FCurrentDone = 0;
    std::int64_t FTotal = 0;
};

} // namespace zv
