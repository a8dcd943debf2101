// The run options of the generator dialog: the seed a run starts from and the
// test run, offered to a host that hands over its extensions, and the defined
// dialog for any other host.
#include "PluginFormFixture.h"
#include "RandomSource.h"

namespace zv {
namespace {

using E = THostEntry;

class PluginFRunOptionsTest : public PluginFormTest {
protected:
    // Opens the dialog as plugin_execute does for our host (the table handed
    // over before the dialog is shown) on table T, with the SMALLINT field C
    // ticked: one draw per record.
    void OpenWithOptions() {
        Host.Databases = StandardDatabases();
        Table = Host.Extensions();
        Form = new TPluginForm(&HostApp);
        Form->FServices = Host.Services(&HostApp);
        Form->FExtensions = &Table;
        Form->Show();
        Tick(C);
    }
    // The values of C a run of Count records draws from Seed.
    static std::vector<std::int32_t> ValuesFrom(std::uint32_t Seed, int Count) {
        const std::uint32_t Saved = RandomSeed;
        RandomSeed = Seed;
        std::vector<std::int32_t> Values;
        for (int I = 0; I < Count; ++I)
            Values.push_back(RandomBetween(-32768, 32767));
        RandomSeed = Saved;
        return Values;
    }
    // The values of C in the rows from row First on.
    std::vector<std::int32_t> Values(std::size_t First) const {
        std::vector<std::int32_t> Result;
        for (std::size_t I = First; I < Host.Rows().size(); ++I)
            Result.push_back(Host.Rows()[I][0].Integer());
        return Result;
    }
    std::string Note() const {
        return fmProgressDlg && fmProgressDlg->laNote && fmProgressDlg->laNote->Visible()
                   ? fmProgressDlg->laNote->Caption().ToStdString()
                   : "";
    }

    static constexpr int C = 2;
    THostExtensions Table{};
};

TEST_F(PluginFRunOptionsTest, AHostWithoutExtensionsGetsTheDefinedDialogAndRun) {
    Open();
    EXPECT_FALSE(Form->gbRunOptions->Visible());
    EXPECT_EQ(Form->ClientHeight(), 420);
    EXPECT_EQ(Form->buGenerate->Top(), 392);
    EXPECT_EQ(Form->seNumGen->Top(), 392);
    Tick(C);
    RandomSeed = 5;
    Generate(3);
    EXPECT_EQ(Values(0), ValuesFrom(5, 3));
    EXPECT_EQ(Form->laRunSeedValue->Caption(), "");
    ASSERT_TRUE(fmProgressDlg);
    EXPECT_EQ(fmProgressDlg->laSeed, nullptr) << "no extra row in the progress dialog";
    EXPECT_EQ(fmProgressDlg->ComponentCount(), 17);
    EXPECT_EQ(fmProgressDlg->ClientHeight(), 150);
    EXPECT_EQ(Host.Count(E::RollbackTransaction), 0u);
}

TEST_F(PluginFRunOptionsTest, TheOptionsTakeARowOverTheBottomRow) {
    OpenWithOptions();
    const TGroupBox* Group = Form->gbRunOptions;
    EXPECT_TRUE(Group->Visible());
    EXPECT_GE(Group->Top(), Form->lv->Top() + Form->lv->Height());
    EXPECT_GE(Group->Top(), Form->Panel2->Top() + Form->Panel2->Height());
    for (const TControl* Control : std::initializer_list<const TControl*>{
             Form->laNumGen, Form->seNumGen, Form->buGenerate, Form->buClose, Form->buSuggest}) {
        EXPECT_GE(Control->Top(), Group->Top() + Group->Height()) << Control->Name();
        EXPECT_LE(Control->Top() + Control->Height(), Form->ClientHeight()) << Control->Name();
    }
    for (const TControl* Control : std::initializer_list<const TControl*>{
             Form->laSeed, Form->cbSeed, Form->laRunSeed, Form->laRunSeedValue, Form->cbTestRun})
        EXPECT_LE(Control->Left() + Control->Width(), Group->Width()) << Control->Name();
}

// Each step types the seed box, runs 3 records and reads the seed the dialog
// shows: a number sets the seed, an empty box goes on from where the source
// stands, as the defined dialog does.
TEST_F(PluginFRunOptionsTest, TheSeedBoxSetsTheSeedAndAnEmptyBoxContinuesTheSequence) {
    OpenWithOptions();
    RandomSeed = 777;
    struct TStep {
        const char* Typed;
        std::uint32_t Seed; // 0 here: the state the previous run left
    };
    const TStep Steps[] = {
        {"", 777}, {"12345", 12345}, {"12345", 12345}, {"", 0}, {" 4294967295 ", 4294967295u},
        {"0", 0},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Typed);
        const std::uint32_t Expected =
            *Step.Typed == '\0' && Step.Seed == 0 ? RandomSeed : Step.Seed;
        Type(Form->cbSeed, Step.Typed);
        const std::size_t First = Host.Rows().size();
        Generate(3);
        EXPECT_EQ(Values(First), ValuesFrom(Expected, 3));
        EXPECT_EQ(Form->laRunSeedValue->Caption(), std::to_string(Expected));
        ASSERT_TRUE(fmProgressDlg && fmProgressDlg->laSeedValue);
        EXPECT_TRUE(fmProgressDlg->laSeed->Visible());
        EXPECT_EQ(fmProgressDlg->laSeedValue->Caption(), std::to_string(Expected));
        EXPECT_EQ(Form->cbSeed->Text(), Step.Typed) << "the box keeps what the user typed";
        // The seed box's list offers the seed again.
        EXPECT_GE(Form->cbSeed->Items().IndexOf(std::to_string(Expected)), 0);
    }
    EXPECT_EQ(Host.Commits(), std::size(Steps));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PluginFRunOptionsTest, ASeedThatIsNoNumberIsRefusedBeforeAnyHostCall) {
    OpenWithOptions();
    for (const char* Typed :
         {"-1", "4294967296", "12a", "+5", "0x10", "1 2", "99999999999999999999"}) {
        SCOPED_TRACE(Typed);
        THeadlessUser::ClearShownMessages();
        Type(Form->cbSeed, Typed);
        RandomSeed = 31;
        const std::size_t Calls = Host.Calls().size();
        Generate(3);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].Text.ToStdString(),
                  "The seed must be a whole number from 0 to 4294967295 (empty: a seed from the "
                  "clock), not \"" +
                      std::string(Typed) + "\"");
        EXPECT_EQ(Host.Calls().size(), Calls) << "no host call";
        EXPECT_EQ(RandomSeed, 31u);
        EXPECT_TRUE(Form->Enabled());
    }
}

TEST_F(PluginFRunOptionsTest, ATestRunRollsBackAndSaysNothingWasKept) {
    OpenWithOptions();
    ASSERT_TRUE(TUserInput::Tick(*Form->cbTestRun, true));
    const std::size_t First = Host.Calls().size();
    Generate(2);
    std::vector<E> Entries;
    for (std::size_t I = First; I < Host.Calls().size(); ++I)
        Entries.push_back(Host.Calls()[I].Entry);
    const std::vector<E> Expected = {
        E::FormatIdentifier, E::FormatIdentifier, E::CreateTransaction, E::CreateQuery,
        E::SetQuerySQL,      E::StartTransaction, E::PrepareQuery,      E::SetQueryParam,
        E::ExecuteQuery,     E::SetQueryParam,    E::ExecuteQuery,      E::RollbackTransaction,
        E::FreeQuery,        E::FreeTransaction};
    EXPECT_EQ(Entries, Expected);
    EXPECT_EQ(Host.Committed(), 0u);
    ASSERT_TRUE(fmProgressDlg);
    EXPECT_EQ(fmProgressDlg->Caption(), TestRunEndCaption);
    EXPECT_EQ(fmProgressDlg->laStateValue->Caption(), TestRunPassedState);
    EXPECT_EQ(Note(), "Test run: 2 records passed, nothing kept");
    EXPECT_EQ(fmProgressDlg->buCancel->Caption(), "Close");
    // The note and the seed row stand between the rows and the bar.
    EXPECT_GE(fmProgressDlg->prGenerator->Top(),
              fmProgressDlg->laNote->Top() + fmProgressDlg->laNote->Height());
    EXPECT_LE(fmProgressDlg->buCancel->Top() + fmProgressDlg->buCancel->Height(),
              fmProgressDlg->ClientHeight());

    // The same seed inserts the same values for real once the box is clear.
    const std::vector<std::int32_t> Tested = Values(0);
    Type(Form->cbSeed, Form->laRunSeedValue->Caption().c_str());
    ASSERT_TRUE(TUserInput::Tick(*Form->cbTestRun, false));
    Generate(2);
    EXPECT_EQ(Host.Committed(), 2u);
    EXPECT_EQ(Values(2), Tested);
    EXPECT_EQ(fmProgressDlg->laStateValue->Caption(), "Done");
    EXPECT_EQ(Note(), "") << "a run that keeps its records has no test-run note";
}

// A refusal at a record, or at the rollback (where the host executes the
// records it gathered), ends the test run as a failure: its message names
// the record, the progress dialog says nothing was kept, and the dialog is
// ready for the next run.
TEST_F(PluginFRunOptionsTest, ATestRunThatFailsSaysSoAndLeavesTheDialogUsable) {
    for (const E At : {E::ExecuteQuery, E::RollbackTransaction}) {
        SCOPED_TRACE(EntryName(At));
        Host.FailAt(At, At == E::ExecuteQuery ? 2 : 1,
                    "record 2: Operation violates CHECK constraint C_POSITIVE on view or table T");
        if (!Form) OpenWithOptions();
        THeadlessUser::ClearShownMessages();
        ASSERT_TRUE(TUserInput::Tick(*Form->cbTestRun, true));
        const std::size_t Frees = Host.Count(E::FreeTransaction);
        Generate(3);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_NE(Shown()[0].Text.ToStdString().find("record 2: Operation violates CHECK "
                                                     "constraint C_POSITIVE"),
                  std::string::npos);
        EXPECT_EQ(Host.Count(E::FreeTransaction), Frees + 1);
        EXPECT_EQ(Host.Count(E::CommitTransaction), 0u);
        EXPECT_TRUE(Form->Enabled());
        ASSERT_TRUE(fmProgressDlg);
        EXPECT_EQ(fmProgressDlg->Caption(), TestRunFailedCaption);
        EXPECT_EQ(fmProgressDlg->laStateValue->Caption(), FailedState);
        EXPECT_EQ(Note(), "Test run: stopped by an error, nothing kept");
        EXPECT_TRUE(Host.OpenHandles().empty());

        const std::size_t Rollbacks = Host.Rollbacks();
        Generate(3);
        EXPECT_EQ(Host.Rollbacks(), Rollbacks + 1) << "the next test run passes";
        EXPECT_EQ(Note(), "Test run: 3 records passed, nothing kept");
    }
}

TEST_F(PluginFRunOptionsTest, AnInterruptedTestRunRollsBackWhatItInserted) {
    OpenWithOptions();
    Host.OnCall = [&](const TCall& Call, std::size_t) {
        if (Call.Entry == E::ExecuteQuery && Host.Count(E::ExecuteQuery) == 2)
            THeadlessUser::Queue(TUserAction::Click({"fmProgressDlg", "buCancel"}));
    };
    ASSERT_TRUE(TUserInput::Tick(*Form->cbTestRun, true));
    Generate(10);
    EXPECT_EQ(Host.Executed(), 2u);
    EXPECT_EQ(Host.Rollbacks(), 1u);
    EXPECT_EQ(Host.Commits(), 0u);
    ASSERT_TRUE(fmProgressDlg);
    EXPECT_EQ(fmProgressDlg->laStateValue->Caption(), "Interrupted!");
    EXPECT_EQ(fmProgressDlg->Caption(), TestRunEndCaption);
    EXPECT_EQ(Note(), "Test run: 2 records passed, nothing kept");
}

} // namespace
} // namespace zv
