#include "GenerationRun.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include "AgreementRule.h"
#include "ExclusionRule.h"
#include "FamilyNameRule.h"
#include "FieldTypes.h"
#include "ListSource.h"
#include "PluginFFinally.h"
#include "RowBoundRule.h"
#include "TableSchema.h"
#include "rtl/CodePage.h"
#include "rtl/Conversions.h"
#include "rtl/Exception.h"

namespace zv {

namespace {

const char* RejectedByText(TRejectedBy Kind) {
    switch (Kind) {
    case TRejectedBy::Check:
        return "the CHECK constraint";
    case TRejectedBy::Unique:
        return "the unique key";
    case TRejectedBy::ForeignKey:
        return "the foreign key";
    case TRejectedBy::NotNull:
        return "NOT NULL of the column";
    case TRejectedBy::Other:
        break;
    }
    return "the constraint";
}

} // namespace

TGenerationRun::TGenerationRun(const THostServices& Services, const THostExtensions* Extensions,
                               std::int32_t Db, const AnsiString& Table, TRandomSource& Random)
    : FServices(Services), FExtensions(Extensions), FDb(Db), FTable(Table), FRandom(Random) {}

TGenerationRun::~TGenerationRun() {
    // The strings the host was handed are released with the run.
    FRecord.Clear();
}

void TGenerationRun::AddField(const TTestField& Field) {
    FFields.push_back(Field);
    // State of an earlier run does not come with the copy.
    TTestField& Copy = FFields.back();
    Copy.ListSource.reset();
    Copy.LinkValues.clear();
}

void TGenerationRun::SetRecordRule(int J, std::unique_ptr<TRecordRule> Rule) {
    FRules.SetRecordRule(J, std::move(Rule));
}

void TGenerationRun::Prepare(const TRunSettings& Settings) {
    FReport = TRunReport();
    FReport.Settings = Settings;
    if (!Settings.Script.IsEmpty()) {
        if (Settings.TestRun)
            throw Exception("A test run inserts its records and rolls them back, so it writes "
                            "no script: choose either the test run or the script");
        if (!ZV_HOST_EXTENSION(FExtensions, WriteScript))
            throw Exception("This host cannot write SQL scripts: choose to insert the records");
    }
    FRollback = ZV_HOST_EXTENSION(FExtensions, RollbackTransaction);
    if (Settings.TestRun && !FRollback)
        throw Exception("This host cannot roll a run back: no test run is possible");
    PrepareListSources();
    // Bounds from other fields of the record (suggested rules): a record
    // rule for each field that has some the run can honour.
    for (std::size_t J = 0; J < FFields.size(); ++J) {
        if (FRules.RecordRule(int(J))) continue;
        auto Bounds = TRowBoundRule::Resolve(FFields[J], FFields, FExtensions, FDb);
        if (!Bounds.empty())
            FRules.SetRecordRule(int(J),
                                 std::make_unique<TRowBoundRule>(FFields[J], std::move(Bounds)));
    }
    // A family name beside a given name takes its form (FamilyNameRule.h).
    for (std::size_t J = 0; J < FFields.size(); ++J)
        if (!FRules.RecordRule(int(J)))
            if (auto Rule = MakeFamilyNameRule(FFields, int(J)))
                FRules.SetRecordRule(int(J), std::move(Rule));
    // Values that agree with others of the record, and values refused
    // while others say so (suggested rules).
    auto Install = [&](std::vector<std::unique_ptr<TRecordRule>> Rules) {
        for (std::size_t J = 0; J < Rules.size(); ++J)
            if (Rules[J] && !FRules.RecordRule(int(J)))
                FRules.SetRecordRule(int(J), std::move(Rules[J]));
    };
    Install(MakeAgreementRules(FFields, FExtensions, FDb, FTable.c_str()));
    Install(MakeExclusionRules(FFields, FExtensions, FDb, FTable.c_str(), Settings.Count));
    FRules.Prepare(FExtensions, FDb, FTable.c_str(), FFields, Settings.Count);
    FReport.Notes = FRules.Notes();
    FTuples.Prepare(FFields, FExtensions, FDb, FTable.c_str(), Settings.Count);

    FOrder = PlanDrawOrder();
    std::vector<AnsiString> Names;
    for (const TTestField& Field : FFields)
        Names.push_back(Field.Name);
    FRecord.Reset(std::move(Names), FOrder);
    FSteps.clear();
    FCasers.clear();
    FCasers.resize(FFields.size());
    for (const int J : FOrder) {
        const std::size_t I = std::size_t(J);
        const TTestField& Field = FFields[I];
        // A string drawn at random or from its list: the case a CHECK asks for.
        if (Field.TextCase != TTextCase::Any &&
            (Field.GenType == gtRandom || Field.GenType == gtFromList) &&
            GeneratorFor(Field) == TFieldGenerator::String && Field.FieldType != ftBlob)
            FCasers[I] = std::make_unique<TTextCaser>(Field.TextCase, DefaultCodePage());
        FSteps.push_back({&FFields[I], &FRecord.FValues[I], &FRecord.FHeld[I], PlanParam(Field), J,
                          Field.FieldType, FRules.Governs(J), FCasers[I].get()});
    }
}

// Reads the realistic-value settings of every field that takes its values
// from the list. Dictionary and mask values of a string field fit its Max
// Length; a BLOB's length is that of its id, not of its text, which has no
// limit.
void TGenerationRun::PrepareListSources() {
    for (TTestField& Field : FFields) {
        if (Field.GenType != gtFromList) continue;
        const std::int32_t MaxLength =
            GeneratorFor(Field) == TFieldGenerator::String && Field.FieldType != ftBlob
                ? Field.MaxLen
                : 0;
        try {
            Field.ListSource = TListSource::Prepare(
                {Field.Dictionary.View(), Field.Mask.View(), Field.WeightedList},
                Field.ValueList.get(), MaxLength);
        } catch (const Exception& Error) {
            // A table's fields may share a mask or a list: say whose it is.
            throw Exception("Field " + Field.Name.ToStdString() + ": " + Error.Message());
        }
    }
}

// The fields in the order of the statement, but that a field whose record
// rule reads other fields comes after them: each time, the first field in
// the statement's order whose fields read are all placed. A cycle places
// its first field anyway (its rule then finds the fields of the cycle not
// drawn). Without record rules that read, the statement's order.
std::vector<int> TGenerationRun::PlanDrawOrder() const {
    const std::size_t Count = FFields.size();
    std::vector<std::vector<int>> Reads(Count);
    bool Any = false;
    for (std::size_t J = 0; J < Count; ++J)
        if (const TRecordRule* Rule = FRules.RecordRule(int(J))) {
            Reads[J] = Rule->Reads();
            Any = Any || !Reads[J].empty();
        }
    std::vector<int> Order(Count);
    std::iota(Order.begin(), Order.end(), 0);
    if (!Any) return Order;
    Order.clear();
    std::vector<bool> Placed(Count, false);
    while (Order.size() < Count) {
        std::size_t Next = Count;
        for (std::size_t J = 0; J < Count && Next == Count; ++J)
            if (!Placed[J] && std::all_of(Reads[J].begin(), Reads[J].end(), [&](int R) {
                    return R < 0 || std::size_t(R) >= Count || Placed[std::size_t(R)] ||
                           std::size_t(R) == J;
                }))
                Next = J;
        if (Next == Count)
            Next = std::size_t(std::find(Placed.begin(), Placed.end(), false) - Placed.begin());
        Placed[Next] = true;
        Order.push_back(int(Next));
    }
    return Order;
}

const AnsiString& TGenerationRun::BuildStatement() {
    FStatement.Clear();
    if (FFields.empty()) return FStatement;
    // The field names are formatted first, in order, the table name last.
    AnsiString Names;
    AnsiString Params;
    for (std::size_t J = 0; J < FFields.size(); ++J) {
        if (J > 0) {
            Names += ",";
            Params += ",";
        }
        // The host's text is copied at once; a null result reads as empty.
        Names += AnsiString(FServices.FormatIdentifier(FFields[J].Name.c_str(), FDb));
        Params += ":_";
        Params += IntToStr(std::int64_t(J));
    }
    const AnsiString Table = FServices.FormatIdentifier(FTable.c_str(), FDb);
    FStatement = "INSERT INTO " + Table + " (" + Names + ") " + "VALUES (" + Params + ")";
    return FStatement;
}

// Draws every field of a record, in draw order, and hands each value to the
// query as soon as it is drawn.
inline void TGenerationRun::DrawRecord(THostHandle Query, bool Send) {
    FRecord.FDrawn = 0;
    ++FRecord.FSerial;
    for (const TDrawStep& Step : FSteps) {
        if (Step.Ruled)
            FRules.Produce(Step.Index, *Step.Field, FRecord, *Step.Value, *Step.Held);
        else
            ProduceParam(*Step.Field, Step.Plan, *Step.Value, *Step.Held);
        if (Step.Case && Step.Value->VType == pkString &&
            Step.Value->VString == Step.Held->Data()) {
            Step.Case->Apply(*Step.Held);
            Step.Value->VString = Step.Held->Data();
        }
        ++FRecord.FDrawn;
        if (Send) FServices.SetQueryParam(Query, Step.Index, Step.FieldType, Step.Value);
    }
}

// Draws a record, and again while its key tuples were seen (TupleKeys.h).
void TGenerationRun::DrawNewRecord(THostHandle Query, std::int64_t Record, bool Send) {
    DrawRecord(Query, Send);
    if (FTuples.Empty()) return;
    for (int Redraws = 0; !FTuples.Fresh(FRecord); ++Redraws) {
        if (Redraws == 10000)
            throw Exception("Record " + std::to_string(Record) +
                            " found no new values of the key " + FTuples.LastSeenKey() +
                            " in 10000 draws in a row: its columns give no more combinations");
        FRules.Rejected();
        DrawRecord(Query, Send);
    }
}

// The records whose first tries go to the host before the refused ones among
// them are drawn again. A sampled parent renews its sample at a multiple of
// it, so a window's redraws draw over the sample of its first tries.
constexpr std::int64_t TryWindow = 1024;
static_assert(TLinkSample::SampleWindow % TryWindow == 0);

// Rejected records are drawn again in one fixed order, whatever the host does
// with the records it is handed (executes each at once, or gathers them and
// executes them together): first the window's first tries, in record order,
// from the run's source (the very draws of a run without rejections); then,
// round after round, the records refused in the round before, in record
// order, record R's try T (T >= 1) drawing from a source of its own,
// RedrawSeed(seed, table, R, T). Before a round the "once" parent rows and
// the key tuples of its records go back; the unique values and sequence
// steps they took stay taken. The host executes the records in the order
// they were handed over, so the rows, the refusals and the values of keys
// that triggers fill do not depend on how it gathers them. The last try
// (T = Tries) is executed at once: its refusal fails the run, naming the
// record and the constraint. The database undoes only a refused statement,
// so the records before stay in the transaction, to be committed or rolled
// back with it.
void TGenerationRun::TryRecords(THostHandle Query, TRunObserver& Observer) {
    const std::int64_t Count = FReport.Settings.Count;
    const std::int32_t Tries = FReport.Settings.Tries;
    const bool Deferred = CanSubmit(FExtensions);
    std::vector<TTried> Window;
    std::vector<std::int64_t> Refused;
    std::vector<TTableLinks::TTakenRow> Rows;
    for (std::int64_t First = 1; First <= Count; First += TryWindow) {
        const std::int64_t Last = std::min(Count, First + TryWindow - 1);
        Window.clear();
        bool Stopped = false;
        for (std::int64_t Record = First; Record <= Last; ++Record) {
            if (!Observer.Continue()) {
                Stopped = true;
                break;
            }
            FRules.BeginRecord();
            DrawNewRecord(Query, Record);
            KeepTaken(Window.emplace_back());
            HandOver(Query, Record, Refused);
            Observer.Progress(Record);
        }
        for (std::int32_t Try = 1;; ++Try) {
            std::vector<std::int64_t> Again =
                Deferred ? SettleQuery(FExtensions, Query) : std::move(Refused);
            Refused.clear();
            if (Again.empty()) break;
            Rows.clear();
            for (const std::int64_t Record : Again) {
                if (Record < First || Record - First >= std::int64_t(Window.size()))
                    throw Exception("The host refused record " + std::to_string(Record) +
                                    ", which it was not handed now");
                TTried& Tried = Window[std::size_t(Record - First)];
                FTuples.Forget(Tried.Tuples);
                Rows.insert(Rows.end(), Tried.Rows.begin(), Tried.Rows.end());
            }
            FRules.PutBack(Rows);
            for (const std::int64_t Record : Again) {
                FRules.BeginRedraw();
                {
                    TSeededRandomSource Source(
                        RedrawSeed(FReport.Seed, FTable.View(), Record, Try));
                    TRandomScope Scope(Source);
                    DrawNewRecord(Query, Record);
                }
                KeepTaken(Window[std::size_t(Record - First)]);
                if (Try < Tries)
                    HandOver(Query, Record, Refused);
                else if (auto Rejection = TryRecordNow(FExtensions, Query, Record))
                    OutOfTries(Record, Try + 1, std::move(*Rejection));
            }
        }
        FReport.Done = First + std::int64_t(Window.size()) - 1;
        if (Stopped) break;
    }
}

// A host that can try a script's records in the database is asked to,
// before the first record; the records are drawn as for an insert run
// either way.
void TGenerationRun::AskScriptCheck(THostHandle Transaction) {
    const TCheckScriptRecords Check = ZV_HOST_EXTENSION(FExtensions, CheckScriptRecords);
    if (!Check) return;
    const char* Unchecked = Check(Transaction);
    FReport.ScriptUnchecked = Unchecked ? std::string(Unchecked) : std::string();
}

void TGenerationRun::KeepTaken(TTried& Tried) {
    Tried.Rows.clear();
    FRules.TakenRows(Tried.Rows);
    if (!FTuples.Empty()) Tried.Tuples = FTuples.Kept();
}

void TGenerationRun::HandOver(THostHandle Query, std::int64_t Record,
                              std::vector<std::int64_t>& Refused) {
    if (CanSubmit(FExtensions))
        SubmitQuery(FExtensions, Query, Record);
    else if (TryExecuteQuery(FExtensions, Query))
        Refused.push_back(Record);
}

void TGenerationRun::OutOfTries(std::int64_t Record, std::int32_t Tries, TInsertRejection Last) {
    FReport.Rejection = std::move(Last);
    const TInsertRejection& Rejection = *FReport.Rejection;
    throw Exception("Record " + std::to_string(Record) + " was rejected " + std::to_string(Tries) +
                    " times, the last time by " + RejectedByText(Rejection.Kind) + " " +
                    Rejection.Name + ": " + Rejection.Message);
}

void TGenerationRun::Execute(TRunObserver& Observer) {
    FReport.Seed = FRandom.Seed();
    try {
        const THostHandle Transaction = FServices.CreateTransaction(FDb, "");
        TryFinally(
            [&] {
                // The host writes the transaction's records into the script
                // instead of inserting them; its commit ends it.
                if (!FReport.Settings.Script.IsEmpty()) {
                    const TWriteScript Write = ZV_HOST_EXTENSION(FExtensions, WriteScript);
                    Write(Transaction, FReport.Settings.Script.c_str(), FReport.Settings.Count);
                    AskScriptCheck(Transaction);
                }
                const THostHandle Query = FServices.CreateQuery(FDb, Transaction);
                TryFinally([&] { InsertRecords(Transaction, Query, Observer); },
                           [&] { FServices.FreeQuery(Query); });
            },
            [&] { FServices.FreeTransaction(Transaction); });
    } catch (...) {
        FReport.Outcome = TRunOutcome::Failed;
        throw;
    }
}

// Everything a record needs is prepared before the loop, so a record costs
// the generators, the observer's two calls (the progress dialog processes
// messages once), the host calls and the record context's bookkeeping.
void TGenerationRun::InsertRecords(THostHandle Transaction, THostHandle Query,
                                   TRunObserver& Observer) {
    const TRunSettings& Settings = FReport.Settings;
    FServices.SetQuerySQL(Query, FStatement.c_str());
    FServices.StartTransaction(Transaction);
    FServices.PrepareQuery(Query);
    Observer.RunStarted(FReport);
    try {
        TRandomScope Draws(FRandom);
        if (Settings.Tries > 0) {
            TryRecords(Query, Observer);
        } else {
            for (std::int64_t Record = 1; Record <= Settings.Count; ++Record) {
                if (!Observer.Continue()) break;
                FRules.BeginRecord();
                DrawNewRecord(Query, Record);
                FServices.ExecuteQuery(Query);
                FReport.Done = Record;
                Observer.Progress(Record);
            }
        }
        if (Settings.TestRun) {
            // The host executes every record it was handed before it rolls
            // back, so a record the database refuses fails here too.
            FRollback(Transaction);
            FReport.Outcome = TRunOutcome::RolledBack;
        } else {
            FServices.CommitTransaction(Transaction);
            FReport.Outcome = TRunOutcome::Committed;
        }
        Observer.RunEnded(FReport);
    } catch (...) {
        FReport.Outcome = TRunOutcome::Failed;
        try {
            Observer.RunEnded(FReport);
        } catch (...) {
        }
        throw;
    }
}

} // namespace zv
