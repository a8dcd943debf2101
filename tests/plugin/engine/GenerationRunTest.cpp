// The generation run on its own, against the recording host: the rows it
// draws from its random source, the record a later field reads, what its
// observer is told, and the state it keeps to itself.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DictionaryValues.h"
#include "GenerationRun.h"
#include "NameForms.h"
#include "ParamValue.h"
#include "RandomSource.h"
#include "RecordingHost.h"
#include "TestField.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"

namespace zv {
namespace {

using E = THostEntry;

// Name has to be a column of the table the run fills, here A or N of table C.
TTestField IntegerField(const char* Name, std::int32_t Min, std::int32_t Max) {
    TTestField Field;
    Field.Name = Name;
    Field.FieldType = ftInteger;
    Field.MinInt = Min;
    Field.MaxInt = Max;
    return Field;
}

// Lengths run from 1 to Length, which should not exceed the column's size, 8 for B.
TTestField StringField(const char* Name, std::int32_t Length) {
    TTestField Field;
    Field.Name = Name;
    Field.FieldType = ftVarChar;
    Field.MinLen = 1;
    Field.MaxLen = Length;
    return Field;
}

// Tries counts the repeats after a rejected first attempt, so 2 allows three attempts for a
// record.
TRunSettings Records(std::int32_t Count, bool TestRun = false, std::int32_t Tries = 0) {
    TRunSettings Settings;
    Settings.Count = Count;
    Settings.TestRun = TestRun;
    Settings.Tries = Tries;
    return Settings;
}

// A value as the host took it, in a form that compares and prints.
std::string Show(const TParamCopy& Value) {
    // Text is put in quotes so that the string '1' and the integer 1 do not compare equal. A kind
    // not handled here shows its number, which makes an unexpected one visible in a failed
    // comparison.
    if (Value.Kind == pkNull) return "NULL";
    if (Value.Kind == pkString) return "'" + Value.Text + "'";
    if (Value.Kind == pkInteger) return std::to_string(Value.Integer());
    return std::to_string(Value.Kind) + ":" + std::to_string(Value.Currency());
}

// Brings a value produced outside a run into the form the host records, so that replayed and
// recorded rows pass through the same formatting. The text comes from Held, not from the variant.
std::string Show(const TParamVariant& Value, const AnsiString& Held) {
    TParamCopy Copy;
    Copy.Kind = Value.VType;
    // Copies the whole value area whatever the kind, so Copy.Value must be at least as large as
    // VBytes.
    std::memcpy(Copy.Value.data(), Value.VBytes, sizeof Value.VBytes);
    Copy.Text = Held.ToStdString();
    return Show(Copy);
}

// Gives each test a fresh recording host whose database 0 holds C, the table the runs fill, and P,
// a parent table with the single column K. Rows pile up in the host over all runs of one test,
// while Replay works out what the same fields should give without a run.
class GenerationRunTest : public ::testing::Test {
protected:
    GenerationRunTest() {
        TFakeTable C{"C",
                     {{"A", 8, 4, 0, "INTEGER"},
                      {"B", 37, 8, 0, "VARCHAR(8)"},
                      {"N", 8, 4, 0, "INTEGER"}}};
        TFakeTable P{"P", {{"K", 8, 4, 0, "INTEGER"}}};
        Host.Databases = {{"Main", "/data/main.fdb", true, {C, P}}};
        Extensions = Host.Extensions();
    }

    // A run of Fields into table C of database 0, prepared for Settings and
    // with its statement; Extended hands over the host's extension table.
    std::unique_ptr<TGenerationRun> Prepared(const std::vector<TTestField>& Fields,
                                             TRandomSource& Random, const TRunSettings& Settings,
                                             bool Extended = false) {
        // The run draws from the caller's own Random during Execute, after this method has
        // returned. Random must therefore outlive the last Execute, and its seed has moved on
        // afterwards.
        auto Run = std::make_unique<TGenerationRun>(
            Host.Services(), Extended ? &Extensions : nullptr, 0, "C", Random);
        for (const TTestField& Field : Fields)
            Run->AddField(Field);
        // The order matters: fields first, then Prepare with the settings, then the statement.
        // Execute is left to the caller, who can look at the prepared run or count host calls
        // before it.
        Run->Prepare(Settings);
        Run->BuildStatement();
        return Run;
    }

    // The rows the host took from the row with index First on.
    std::vector<std::vector<std::string>> Rows(std::size_t First = 0) const {
        // Rows of earlier runs stay in the host, so a test with a second run passes the number of
        // rows it already has as First.
        std::vector<std::vector<std::string>> Result;
        for (std::size_t R = First; R < Host.Rows().size(); ++R) {
            Result.emplace_back();
            for (const TParamCopy& Value : Host.Rows()[R])
                Result.back().push_back(Show(Value));
        }
        return Result;
    }

    // Count records of Fields as the defined dialog draws them, field by
    // field from RandomSeed = Seed.
    static std::vector<std::vector<std::string>> Replay(const std::vector<TTestField>& Fields,
                                                        std::uint32_t Seed, int Count) {
        // Overwrites the global RandomSeed and leaves it where the last draw took it. Callers
        // either set it again or compare a source's end state with it.
        RandomSeed = Seed;
        std::vector<std::vector<std::string>> Result;
        for (int R = 0; R < Count; ++R) {
            Result.emplace_back();
            // Fields inside, records outside: the draws share one sequence, so swapping the loops
            // would give each field other values.
            for (const TTestField& Field : Fields) {
                TParamVariant Value{};
                AnsiString Held;
                ProduceParam(Field, Value, Held);
                Result.back().push_back(Show(Value, Held));
            }
        }
        return Result;
    }

    TRecordingHost Host;
    THostExtensions Extensions{};
};

TEST_F(GenerationRunTest, TheDefinedSourceGivesTheDefinedCallsAndDraws) {
    const std::vector<TTestField> Fields = {IntegerField("A", -50, 50), StringField("B", 8),
                                            IntegerField("N", 0, 1000)};
    TGlobalRandomSource Random;
    RandomSeed = 4242;
    auto Run = Prepared(Fields, Random, Records(3));
    // No field depends on another here, so they are drawn in the order they were added.
    EXPECT_EQ(Run->DrawOrder(), (std::vector<int>{0, 1, 2}));
    // Taken after preparation, so the list below starts with the calls Execute makes.
    const std::size_t First = Host.CallCount();
    TPlainRunObserver Observer;
    Run->Execute(Observer);

    std::vector<E> Expected = {E::CreateTransaction, E::CreateQuery, E::SetQuerySQL,
                               E::StartTransaction, E::PrepareQuery};
    // The query is prepared once; each record then sets its three parameters and executes it
    // again.
    for (int R = 0; R < 3; ++R)
        Expected.insert(Expected.end(),
                        {E::SetQueryParam, E::SetQueryParam, E::SetQueryParam, E::ExecuteQuery});
    // The query is freed before the transaction it belongs to.
    Expected.insert(Expected.end(), {E::CommitTransaction, E::FreeQuery, E::FreeTransaction});
    EXPECT_EQ(Host.EntriesFrom(First), Expected);
    EXPECT_EQ(Host.LastSQL(), "INSERT INTO C (A,B,N) VALUES (:_0,:_1,:_2)");
    // Replay starts from 4242 by itself, so it does not matter that the run has moved RandomSeed.
    EXPECT_EQ(Rows(), Replay(Fields, 4242, 3));
    // The report keeps the seed the run started from, not the one it ended with, so the rows can
    // be drawn again from it.
    EXPECT_EQ(Run->Report().Seed, 4242u);
    EXPECT_EQ(Run->Report().Done, 3);
    EXPECT_EQ(Run->Report().Outcome, TRunOutcome::Committed);
    EXPECT_TRUE(Host.OpenHandles().empty());
    EXPECT_TRUE(Host.Errors().empty()) << Host.Errors().front();
}

TEST_F(GenerationRunTest, ASeededSourceDrawsTheSameRowsAndLeavesTheDialogsSequenceAlone) {
    const std::vector<TTestField> Fields = {IntegerField("A", 0, 1000000), StringField("B", 8)};
    TSeededRandomSource Seeded(77);
    RandomSeed = 5;
    TPlainRunObserver Observer;
    // The run is gone after this statement, but its rows remain in the host and Seeded keeps the
    // state it reached.
    Prepared(Fields, Seeded, Records(4))->Execute(Observer);
    // Has to be checked before Replay below, which sets RandomSeed to 77.
    EXPECT_EQ(RandomSeed, 5u);
    const auto FromSeeded = Rows();
    EXPECT_EQ(FromSeeded, Replay(Fields, 77, 4));
    // Both sources stand where the same draws took them.
    EXPECT_EQ(Seeded.Seed(), RandomSeed);

    TGlobalRandomSource Global;
    RandomSeed = 77;
    auto Again = Prepared(Fields, Global, Records(4));
    Again->Execute(Observer);
    EXPECT_EQ(Again->Report().Seed, 77u);
    // The first four rows belong to the seeded run.
    EXPECT_EQ(Rows(4), FromSeeded);
    EXPECT_EQ(Seeded.Seed(), RandomSeed);
}

// A record rule that notes which fields it found drawn and gives A plus the
// length of B, as far as they are drawn.
class TPeekRule final : public TRecordRule {
public:
    // Log is kept by reference and has to outlive the rule, and with it the run that owns the
    // rule.
    explicit TPeekRule(std::vector<std::string>& Log) : FLog(Log) {}
    void Produce(const TRecordContext& Record, TParamVariant& Param, AnsiString& Held) override {
        std::string Drawn;
        for (int J = 0; J < Record.Count(); ++J)
            Drawn += Record.Drawn(J) ? '1' : '0';
        // One entry per record with one digit per field: "110" means A and B were drawn and N was
        // not.
        FLog.push_back(Drawn);
        const int A = Record.IndexOf("A");
        const int B = Record.IndexOf("B");
        std::int32_t Sum = 0;
        // Without this check a rule on A would add values left from the record before, and its
        // result would stop being 0 from the second record on.
        if (Record.Drawn(A)) Sum += Record.Value(A).VInteger;
        if (Record.Drawn(B)) Sum += std::int32_t(Record.Text(B).size());
        // Held and the value bytes are cleared first so that nothing of an earlier value stays
        // behind the integer, which fills only part of VBytes.
        Held.Clear();
        std::memset(Param.VBytes, 0, sizeof Param.VBytes);
        Param.VInteger = Sum;
        Param.VType = pkInteger;
    }

private:
    std::vector<std::string>& FLog;
};

TEST_F(GenerationRunTest, AFieldReadsTheValuesDrawnBeforeItInItsRecordOnly) {
    const std::vector<TTestField> Fields = {IntegerField("A", 0, 1000), StringField("B", 8),
                                            IntegerField("N", 0, 1000)};
    struct TCase {
        int RuleOn;
        const char* Seen; // what the rule finds drawn, in every record
    };
    // The first field finds nothing of its record, although the others
    // still hold the previous record's values.
    for (const TCase Case : {TCase{2, "110"}, TCase{0, "000"}}) {
        SCOPED_TRACE(Case.RuleOn);
        // Both cases write to the same host, so each notes where its own rows begin.
        const std::size_t First = Host.Rows().size();
        std::vector<std::string> Log;
        TGlobalRandomSource Random;
        RandomSeed = 31;
        auto Run = std::make_unique<TGenerationRun>(Host.Services(), nullptr, 0, "C", Random);
        for (const TTestField& Field : Fields)
            Run->AddField(Field);
        // The rule goes to a field already added and before Prepare. The run takes ownership of
        // it, and Log is declared ahead of Run so that it is destroyed later.
        Run->SetRecordRule(Case.RuleOn, std::make_unique<TPeekRule>(Log));
        Run->Prepare(Records(3));
        Run->BuildStatement();
        TPlainRunObserver Observer;
        Run->Execute(Observer);
        // The rule is asked once for each of the three records and finds the same fields drawn
        // every time, so the marks are reset between records.
        EXPECT_EQ(Log, std::vector<std::string>(3, Case.Seen));
        // The rule takes the field's draws' place: the other fields draw
        // as if it were not there.
        std::vector<TTestField> Others = Fields;
        // Replays the two fields without a rule from the same seed. Had the rule's field used up a
        // draw, the values after it would differ.
        Others.erase(Others.begin() + Case.RuleOn);
        const auto Expected = Replay(Others, 31, 3);
        const auto Got = Rows(First);
        ASSERT_EQ(Got.size(), 3u);
        for (std::size_t R = 0; R < Got.size(); ++R) {
            std::vector<std::string> Row = Got[R];
            // Copied before the erase, which shifts the later columns to the left.
            const std::string Ruled = Row[std::size_t(Case.RuleOn)];
            Row.erase(Row.begin() + Case.RuleOn);
            EXPECT_EQ(Row, Expected[R]);
            if (Case.RuleOn == 2) {
                const std::string B = Got[R][1];
                // B is shown with its two quotes, hence the 2 taken off. With A 120 and B 'abc'
                // the rule gives 120 + 5 - 2 = 123.
                EXPECT_EQ(Ruled, std::to_string(std::stoi(Got[R][0]) + int(B.size()) - 2));
            } else {
                EXPECT_EQ(Ruled, "0");
            }
        }
    }
}

// Notes what the run tells it; Continue answers false at record StopAt.
class TLogObserver final : public TRunObserver {
public:
    explicit TLogObserver(int StopAt) : FStopAt(StopAt) {}
    std::vector<std::string> Log;

    void RunStarted(const TRunReport& Report) override {
        Log.push_back("start " + std::to_string(Report.Settings.Count) + " seed " +
                      std::to_string(Report.Seed));
    }
    bool Continue() override {
        // The count is raised before it is compared, so the first question is number 1 and a
        // StopAt of 0 never matches. With 3, two records are done when the answer turns false.
        if (++FAsked != FStopAt) return true;
        Log.push_back("stop");
        return false;
    }
    void Progress(std::int64_t Done) override { Log.push_back("done " + std::to_string(Done)); }
    void RunEnded(const TRunReport& Report) override {
        // Indexed by the number of the outcome, so the texts must stay in the order of
        // TRunOutcome.
        static const char* const Outcomes[] = {"none", "committed", "rolled back", "failed"};
        Log.push_back(std::string("end ") + Outcomes[int(Report.Outcome)] + " " +
                      std::to_string(Report.Done));
    }

private:
    int FStopAt;
    int FAsked = 0;
};

TEST_F(GenerationRunTest, TheObserverFollowsTheRunToItsEnd) {
    struct TCase {
        const char* Name;
        bool TestRun;
        int StopAt;       // the record before which the observer stops the run; 0: none
        E FailAt;         // a host entry made to fail (its Occurrence-th call); Unused: none
        std::size_t Occurrence;
        std::vector<std::string> Log;
        std::size_t Committed;
        TRunOutcome Outcome;
    };
    // A stop by the observer still commits the records done so far, a test run rolls them back,
    // and a failure leaves none committed. Done counts the records executed, not those kept: when
    // the commit is refused it is 3 while Committed is 0. If the query cannot be created the run
    // has not started for the observer, so it hears neither start nor end.
    const TCase Cases[] = {
        {"all records", false, 0, E::Unused, 0,
         {"start 3 seed 9", "done 1", "done 2", "done 3", "end committed 3"}, 3,
         TRunOutcome::Committed},
        {"stopped before the third", false, 3, E::Unused, 0,
         {"start 3 seed 9", "done 1", "done 2", "stop", "end committed 2"}, 2,
         TRunOutcome::Committed},
        {"test run", true, 0, E::Unused, 0,
         {"start 3 seed 9", "done 1", "done 2", "done 3", "end rolled back 3"}, 0,
         TRunOutcome::RolledBack},
        {"second record refused", false, 0, E::ExecuteQuery, 2,
         {"start 3 seed 9", "done 1", "end failed 1"}, 0, TRunOutcome::Failed},
        {"commit refused", false, 0, E::CommitTransaction, 1,
         {"start 3 seed 9", "done 1", "done 2", "done 3", "end failed 3"}, 0,
         TRunOutcome::Failed},
        {"no query", false, 0, E::CreateQuery, 1, {}, 0, TRunOutcome::Failed},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A host for each case, so that commits, rollbacks and the failure set up for one do not
        // reach the next.
        TRecordingHost H;
        H.Databases = Host.Databases;
        THostExtensions Table = H.Extensions();
        TSeededRandomSource Random(9);
        TGenerationRun Run(H.Services(), &Table, 0, "C", Random);
        Run.AddField(IntegerField("A", 0, 10));
        Run.Prepare(Records(3, Case.TestRun));
        Run.BuildStatement();
        // Set after the preparation, so the failure can only strike during Execute.
        if (Case.FailAt != E::Unused) H.FailAt(Case.FailAt, Case.Occurrence, "refused");
        TLogObserver Observer(Case.StopAt);
        // A failed run both tells the observer its end and lets the exception through to the
        // caller.
        if (Case.Outcome == TRunOutcome::Failed)
            EXPECT_THROW(Run.Execute(Observer), EHostFailure);
        else
            Run.Execute(Observer);
        EXPECT_EQ(Observer.Log, Case.Log);
        EXPECT_EQ(Run.Report().Outcome, Case.Outcome);
        EXPECT_EQ(H.Committed(), Case.Committed);
        // A failed run counts no rollback either; it just has to free every handle, as checked
        // next.
        EXPECT_EQ(H.Rollbacks(), Case.TestRun ? 1u : 0u);
        EXPECT_TRUE(H.OpenHandles().empty());
    }
}

// Every record refused on every try: the window's five first tries, their
// five redraws, then the last try of record 1, executed at once, fails the
// run. A host without SubmitQuery has each try executed at once instead.
TEST_F(GenerationRunTest, ARecordOutOfTriesFailsTheRunAndIsReported) {
    for (const bool Submitting : {true, false}) {
        SCOPED_TRACE(Submitting ? "submitted" : "tried at once");
        TRecordingHost H;
        H.Databases = Host.Databases;
        H.Reject = [](const std::vector<TParamCopy>&) { return "check\tA_SMALL\tA is too big"; };
        THostExtensions Table = H.Extensions();
        if (!Submitting) Table.SubmitQuery = nullptr;
        TSeededRandomSource Random(3);
        TGenerationRun Run(H.Services(), &Table, 0, "C", Random);
        Run.AddField(IntegerField("A", 0, 10));
        Run.Prepare(Records(5, false, 2));
        Run.BuildStatement();
        TPlainRunObserver Observer;
        try {
            Run.Execute(Observer);
            ADD_FAILURE() << "the run went through";
        } catch (const Exception& Error) {
            EXPECT_EQ(Error.Message(), "Record 1 was rejected 3 times, the last time by the CHECK "
                                       "constraint A_SMALL: A is too big");
        }
        if (Submitting) {
            EXPECT_EQ(H.Count(E::SubmitQuery), 11u);
            EXPECT_EQ(H.CallsOf(E::SubmitQuery).back()->Args,
                      (std::vector<std::int64_t>{H.CallsOf(E::SubmitQuery).back()->Args[0], 1, 1}))
                << "the last try of record 1, at once";
            EXPECT_EQ(H.Count(E::SettleQuery), 2u);
            EXPECT_EQ(H.Count(E::TryExecuteQuery), 0u);
        } else {
            EXPECT_EQ(H.Count(E::TryExecuteQuery), 11u);
        }
        const TRunReport& Report = Run.Report();
        EXPECT_EQ(Report.Outcome, TRunOutcome::Failed);
        EXPECT_EQ(Report.Done, 0);
        ASSERT_TRUE(Report.Rejection);
        EXPECT_EQ(Report.Rejection->Kind, TRejectedBy::Check);
        EXPECT_EQ(Report.Rejection->Name, "A_SMALL");
        EXPECT_EQ(H.Committed(), 0u);
        EXPECT_TRUE(H.OpenHandles().empty());
    }
}

// Refused records are drawn again after their window's first tries: every
// record's first try is the record a run without refusals draws at that
// place, and record R's try T is the first record a run from
// RedrawSeed(seed, table, R, T) draws, whenever the host reports the refusal.
TEST_F(GenerationRunTest, FirstTriesKeepTheRunsSequenceAndRedrawsTheirOwn) {
    const std::vector<TTestField> Fields = {IntegerField("A", 0, 100), StringField("B", 6)};
    const std::uint32_t Seed = 77;
    const auto Plain = Replay(Fields, Seed, 40);
    // A record whose A is below 30 is refused.
    auto Refuse = [](const std::vector<TParamCopy>& Record) {
        return Record[0].Integer() < 30 ? std::string("check\tA_LOW\tlow") : std::string();
    };
    for (const bool Submitting : {true, false}) {
        SCOPED_TRACE(Submitting ? "submitted" : "tried at once");
        TRecordingHost H;
        H.Databases = Host.Databases;
        H.Reject = Refuse;
        THostExtensions Table = H.Extensions();
        if (!Submitting) Table.SubmitQuery = nullptr;
        TSeededRandomSource Random(Seed);
        TGenerationRun Run(H.Services(), &Table, 0, "C", Random);
        for (const TTestField& Field : Fields)
            Run.AddField(Field);
        Run.Prepare(Records(40, false, 100));
        Run.BuildStatement();
        TPlainRunObserver Observer;
        Run.Execute(Observer);
        ASSERT_EQ(H.Rows().size(), 40u);
        // The rows in the order taken: the first tries that passed, in record
        // order, then the redraws that passed, round after round.
        std::vector<std::vector<std::string>> Expected;
        std::vector<int> Again;
        for (int R = 0; R < 40; ++R)
            if (std::stoi(Plain[std::size_t(R)][0]) >= 30)
                Expected.push_back(Plain[std::size_t(R)]);
            else
                Again.push_back(R + 1);
        ASSERT_FALSE(Again.empty());
        for (std::int32_t Try = 1; !Again.empty(); ++Try) {
            std::vector<int> Next;
            for (const int R : Again) {
                const auto Redrawn = Replay(Fields, RedrawSeed(Seed, "C", R, Try), 1).front();
                if (std::stoi(Redrawn[0]) >= 30)
                    Expected.push_back(Redrawn);
                else
                    Next.push_back(R);
            }
            Again = Next;
        }
        std::vector<std::vector<std::string>> Taken;
        for (const auto& Row : H.Rows()) {
            Taken.emplace_back();
            for (const TParamCopy& Value : Row)
                Taken.back().push_back(Show(Value));
        }
        EXPECT_EQ(Taken, Expected);
        EXPECT_EQ(Run.Report().Done, 40);
    }
}

TEST_F(GenerationRunTest, ARunKeepsItsStateToItself) {
    // The range is 0 to 0, so a value of 1, 2 or 7 below can only come from the parent table.
    TTestField Link = IntegerField("A", 0, 0);
    Link.GenType = gtFromTable;
    Link.LinkTable = "P";
    Link.LinkField = "K";
    Link.LinkKey = "FK_C_P";
    TTestField Masked = StringField("B", 8);
    // The list is empty, so the values have to come from the mask.
    Masked.GenType = gtFromList;
    Masked.ValueList = std::make_unique<TStringList>();
    Masked.Mask = "V##";
    const std::vector<TTestField> Fields = {Link, Masked};

    // Random ends with the call, so the returned run is there to be inspected and must not be
    // executed again.
    auto RunOnce = [&](std::int32_t Count) {
        TSeededRandomSource Random(11);
        auto Run = Prepared(Fields, Random, Records(Count), true);
        TPlainRunObserver Observer;
        Run->Execute(Observer);
        return Run;
    };
    Host.TableRows["P"] = {{"1"}, {"2"}};
    auto First = RunOnce(6);
    EXPECT_EQ(First->Field(0).LinkCount, 2);
    // One value for each row of P at the time of this run.
    EXPECT_EQ(First->Field(0).LinkValues.size(), 2u);
    EXPECT_NE(First->Field(1).ListSource, nullptr);
    for (const auto& Row : Rows()) {
        // The parent's keys arrive as text, hence the quotes, although both columns are integers.
        EXPECT_TRUE(Row[0] == "'1'" || Row[0] == "'2'") << Row[0];
        EXPECT_EQ(Row[1].size(), 5u) << Row[1]; // 'V##'
    }
    // The records the run was built from hold none of it.
    EXPECT_EQ(Fields[0].LinkCount, 0);
    EXPECT_TRUE(Fields[0].LinkValues.empty());
    EXPECT_EQ(Fields[1].ListSource, nullptr);

    // The next run reads the parent as it is now, not as the last run found
    // it.
    Host.TableRows["P"] = {{"7"}};
    auto Second = RunOnce(3);
    EXPECT_EQ(Second->Field(0).LinkCount, 1);
    // The first run left six rows in the host.
    for (const auto& Row : Rows(6))
        EXPECT_EQ(Row[0], "'7'");
}

} // namespace
} // namespace zv

namespace zv {
namespace {

// Bounds from other fields of the record (RowBoundRule.h): the field is
// drawn after those it reads, within what their values leave; the
// statement keeps the fields' order.
TEST_F(GenerationRunTest, RowBoundsHoldByConstructionInDependencyOrder) {
    TTestField High = IntegerField("A", 0, 1000); // A > N + 5 and A <= N + 50
    High.RowBounds = {{"N", TComparison::Greater, 5}, {"N", TComparison::LessOrEqual, 50}};
    TTestField Copy = StringField("B", 8);
    TTestField Low = IntegerField("N", 0, 1000);
    TGlobalRandomSource Random;
    RandomSeed = 5;
    auto Run = Prepared({High, Copy, Low}, Random, Records(200));
    EXPECT_EQ(Run->DrawOrder(), (std::vector<int>{1, 2, 0}));
    TPlainRunObserver Observer;
    Run->Execute(Observer);
    const auto Got = Rows();
    ASSERT_EQ(Got.size(), 200u);
    std::set<int> Distinct;
    for (const auto& Row : Got) {
        const int A = std::stoi(Row[0]), N = std::stoi(Row[2]);
        EXPECT_GT(A, N + 5);
        EXPECT_LE(A, N + 50);
        Distinct.insert(A - N);
    }
    EXPECT_GT(Distinct.size(), 30u) << "the values spread over the bounds";
}

TEST_F(GenerationRunTest, RowBoundsOfStringsAndOfAFieldNotInTheRun) {
    TTestField First = StringField("A", 6);
    TTestField Next = StringField("B", 8);
    Next.RowBounds = {{"A", TComparison::Greater, 0}, {"GONE", TComparison::Less, 0}};
    TTestField Prefix = StringField("N", 6);
    Prefix.RowBounds = {{"A", TComparison::Less, 0}};
    TGlobalRandomSource Random;
    RandomSeed = 9;
    auto Run = Prepared({First, Next, Prefix}, Random, Records(100));
    EXPECT_EQ(Run->DrawOrder(), (std::vector<int>{0, 1, 2}));
    TPlainRunObserver Observer;
    Run->Execute(Observer);
    for (const auto& Row : Rows()) {
        // Quoted texts: the quotes compare alike.
        const std::string A = Row[0].substr(1, Row[0].size() - 2);
        const std::string B = Row[1].substr(1, Row[1].size() - 2);
        const std::string N = Row[2].substr(1, Row[2].size() - 2);
        EXPECT_GT(B, A);
        EXPECT_EQ(B.compare(0, A.size(), A), 0) << B << " starts with " << A;
        EXPECT_LT(N, A);
    }
}

// A family name beside a given name takes its form in a code page whose
// language inflects it: the given name is drawn first, the family name once,
// and the run draws what the two dictionaries draw in that order. In
// Windows-1252 the fields keep their order and their values.
TEST_F(GenerationRunTest, AFamilyNameAgreesWithTheGivenNameDrawnBeforeIt) {
    const auto NameField = [](const char* Name, const char* Dictionary) {
        TTestField Field = StringField(Name, 20);
        Field.GenType = gtFromList;
        Field.Dictionary = Dictionary;
        Field.ValueList = std::make_unique<TStringList>();
        return Field;
    };
    std::vector<TTestField> Fields;
    Fields.push_back(NameField("LAST", "last-name"));
    Fields.push_back(NameField("FIRST", "first-name"));
    TPlainRunObserver Observer;
    for (const unsigned CodePage : {1251u, 1252u}) {
        SetDefaultCodePage(*TCodePage::Find(CodePage));
        const std::size_t First = Host.Rows().size();
        TGlobalRandomSource Random;
        RandomSeed = 31;
        auto Run = Prepared(Fields, Random, Records(60));
        const std::vector<int> Order = CodePage == 1251 ? std::vector<int>{1, 0}
                                                        : std::vector<int>{0, 1};
        EXPECT_EQ(Run->DrawOrder(), Order);
        Run->Execute(Observer);
        RandomSeed = 31;
        int Women = 0;
        for (const auto& Row : Rows(First)) {
            // Windows-1252 draws in the table's order, LAST first.
            std::string Family, Given;
            if (CodePage == 1252) Family = GenDictionaryValue(TDictionaryKind::LastName, 20).View();
            Given = GenDictionaryValue(TDictionaryKind::FirstName, 20).View();
            if (CodePage == 1251) Family = GenDictionaryValue(TDictionaryKind::LastName, 20).View();
            Women += IsWomansName(Given) ? 1 : 0;
            const std::string Expected = AgreeingFamilyName(Given, Family);
            EXPECT_EQ(Row, (std::vector<std::string>{"'" + Expected + "'", "'" + Given + "'"}));
        }
        if (CodePage == 1251) {
            EXPECT_GT(Women, 10);
        }
    }
    SetDefaultCodePage(TCodePage::Windows1252());
}

} // namespace
} // namespace zv
