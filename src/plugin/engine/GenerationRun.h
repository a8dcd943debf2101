// A generation run: the records of one table, drawn from copies of the
// ticked fields' rules and inserted through the host in one transaction (or
// written into an SQL script), free of any dialog. The generator dialog
// builds one from its controls for each "&Generate"; a test builds one from
// field records.
//
// A run is used once, in this order:
//   AddField for each field, in the statement's parameter order;
//   Prepare: the settings checked, list sources read (no host call), then
//     the rules' reads of the host (TFieldRunRules::Prepare);
//   BuildStatement: FormatIdentifier for each field in order, then the table;
//   Execute: CreateTransaction, WriteScript (a script run) and
//     CheckScriptRecords (a script run, when the host has it), CreateQuery,
//     SetQuerySQL, StartTransaction, PrepareQuery, then per record
//     SetQueryParam for each field in draw order and ExecuteQuery
//     (SubmitQuery and SettleQuery, or TryExecuteQuery, when rejected
//     records are drawn again: TryRecords), then
//     CommitTransaction (RollbackTransaction for a test run), FreeQuery and
//     FreeTransaction, the last two also after a failure. A script whose host tries its records meets
//     the constraints as an insert run does: the same records are drawn
//     again, so a seed gives the same records in both.
// A run that fails commits nothing and releases every handle it created;
// its error goes on to the caller.
//
// Draws: per record, each field in draw order with the draws its rules
// document (FieldRunRules.h), all from the run's random source, which the
// run enters for its records (RandomSource.h). The draw order is the
// fields' order, so a run from the defined source draws exactly what the
// defined dialog draws; only a field with a record rule that reads other
// fields (bounds from its record, RowBoundRule.h) moves after the fields it
// reads (PlanDrawOrder), and a family name after the given name whose form
// it takes (FamilyNameRule.h, in Windows-1250, -1251 and -1253). The order
// depends on the rules and the code page alone, so a seed
// gives the same records in the dialog, batch mode and a script.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "FieldRunRules.h"
#include "ParamValue.h"
#include "RandomSource.h"
#include "RecordContext.h"
#include "RunObserver.h"
#include "RunReport.h"
#include "TestField.h"
#include "TupleKeys.h"
#include "ZVIntf.h"
#include "rtl/AnsiString.h"

namespace zv {

class TGenerationRun {
public:
    // Records for table Table (its name as the host reports it) of the
    // host's database Db, drawn from Random.
    TGenerationRun(const THostServices& Services, const THostExtensions* Extensions,
                   std::int32_t Db, const AnsiString& Table, TRandomSource& Random);
    ~TGenerationRun();
    TGenerationRun(const TGenerationRun&) = delete;
    TGenerationRun& operator=(const TGenerationRun&) = delete;

    // A copy of Field's rules becomes the run's next field.
    void AddField(const TTestField& Field);
    int FieldCount() const noexcept { return static_cast<int>(FFields.size()); }
    // The run's copy of field J; after Prepare it holds the field's state of
    // the run (its list source, the parent's values and their LinkCount).
    const TTestField& Field(int J) const { return FFields.at(std::size_t(J)); }
    // Field J takes its value from Rule, which reads the values drawn before
    // it (RecordContext.h); before Prepare.
    void SetRecordRule(int J, std::unique_ptr<TRecordRule> Rule);

    // Reads and checks everything the records need, before the first host
    // call of Execute: a script run is no test run and needs the host's
    // WriteScript, a test run its rollback; the realistic
    // values of each field that takes its values from the list (a mask, a
    // dictionary or weights that cannot be used raise their message before
    // any host call); then the rules' reads and checks. Raises the first
    // failure.
    void Prepare(const TRunSettings& Settings);
    // The INSERT statement: the fields' names as the host formats them,
    // numbered parameters :_0, :_1, ...
    const AnsiString& BuildStatement();
    // Inserts the records (or writes them into the script) and commits them
    // (a test run rolls them back), from the source's state as it is now;
    // Observer follows the records (RunObserver.h).
    void Execute(TRunObserver& Observer);
    // Draws Count records as Execute would draw them from the source's state
    // as it is now, with the same draws, and hands each to Visit; calls no
    // host entry (a preview). A record whose key tuples were seen is drawn
    // again as in Execute; a record the database would reject cannot be
    // known here, so the records are those of a run the database takes
    // whole.
    template <class TVisit> void Draw(std::int64_t Count, TVisit&& Visit) {
        TRandomScope Draws(FRandom);
        for (std::int64_t Record = 1; Record <= Count; ++Record) {
            FRules.BeginRecord();
            DrawNewRecord(THostHandle(), Record, false);
            Visit(static_cast<const TRecordContext&>(FRecord));
        }
    }

    const TRunReport& Report() const noexcept { return FReport; }
    // The record being drawn; the last record drawn after the run.
    const TRecordContext& Record() const noexcept { return FRecord; }
    // The fields' indexes in the order they are drawn.
    const std::vector<int>& DrawOrder() const noexcept { return FOrder; }

private:
    // One field's step of a record, in draw order, with everything the step
    // needs at hand.
    struct TDrawStep {
        const TTestField* Field;
        TParamVariant* Value;
        AnsiString* Held;
        TParamPlan Plan;
        std::int32_t Index;
        std::int32_t FieldType;
        bool Ruled; // FRules has a rule for the field
        // The field's letters in one case after the draw (TextCase.h); null
        // for none.
        const TTextCaser* Case = nullptr;
    };

    void PrepareListSources();
    std::vector<int> PlanDrawOrder() const;
    // Send: each value goes to Query as soon as it is drawn.
    void DrawRecord(THostHandle Query, bool Send);
    void DrawNewRecord(THostHandle Query, std::int64_t Record, bool Send = true);
    // A record of the window TryRecords is trying: what its last try took
    // that must go back when the host refuses it.
    struct TTried {
        std::vector<TTableLinks::TTakenRow> Rows;
        std::vector<std::string> Tuples;
    };
    void TryRecords(THostHandle Query, TRunObserver& Observer);
    void KeepTaken(TTried& Tried);
    // Hands the record the query holds to the host: submitted to settle
    // later, or tried at once, its refusal kept in Refused.
    void HandOver(THostHandle Query, std::int64_t Record, std::vector<std::int64_t>& Refused);
    [[noreturn]] void OutOfTries(std::int64_t Record, std::int32_t Tries, TInsertRejection Last);
    void InsertRecords(THostHandle Transaction, THostHandle Query, TRunObserver& Observer);
    void AskScriptCheck(THostHandle Transaction);

    THostServices FServices;
    const THostExtensions* FExtensions;
    std::int32_t FDb;
    AnsiString FTable;
    TRandomSource& FRandom;
    THandleProc FRollback = nullptr;
    // Filled by AddField, never resized afterwards: the rules refer to them.
    std::vector<TTestField> FFields;
    TFieldRunRules FRules;
    TTupleKeys FTuples;
    std::vector<int> FOrder;
    std::vector<TDrawStep> FSteps;
    std::vector<std::unique_ptr<TTextCaser>> FCasers; // by field index, for FSteps' Case
    TRecordContext FRecord;
    AnsiString FStatement;
    TRunReport FReport;
};

} // namespace zv
