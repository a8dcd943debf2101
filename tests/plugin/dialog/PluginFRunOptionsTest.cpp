// The run options of the generator dialog: the seed a run starts from, the
// test run and the choice between inserting and writing an SQL script,
// offered to a host that hands over its extensions, and the defined dialog
// for any other host.
#include "PluginFormFixture.h"
#include "RandomSource.h"
#include "forms/headless/UserAction.h"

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
    const std::vector<E> Expected = {
        E::FormatIdentifier, E::FormatIdentifier, E::CreateTransaction, E::CreateQuery,
        E::SetQuerySQL,      E::StartTransaction, E::PrepareQuery,      E::SetQueryParam,
        E::ExecuteQuery,     E::SetQueryParam,    E::ExecuteQuery,      E::RollbackTransaction,
        E::FreeQuery,        E::FreeTransaction};
    EXPECT_EQ(Host.EntriesFrom(First), Expected);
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

// The script choice, played by the names batch mode plays: an input the
// toolkit ignores (a disabled box) fails the step.
void Play(const TUserAction& Action) {
    const std::size_t Ignored = THeadlessUser::IgnoredInput().size();
    Action.Perform();
    ASSERT_EQ(THeadlessUser::IgnoredInput().size(), Ignored) << Action.Description();
}
TTarget On(const char* Control) {
    return {DialogNames::Form, Control};
}
void ChooseScript(const char* File) {
    Play(TUserAction::ChooseItem(On(DialogNames::Output), 1));
    Play(TUserAction::TypeText(On(DialogNames::ScriptFile), File));
}

// The host is told of the script right after it created the transaction;
// the records are drawn and handed over as for an insert run, and the
// progress dialog says where they went.
TEST_F(PluginFRunOptionsTest, AScriptRunHandsTheFileToTheHostAndDrawsAsAnInsertRun) {
    OpenWithOptions();
    EXPECT_EQ(Form->rgOutput->ItemIndex(), 0) << "inserting is the default";
    EXPECT_FALSE(Form->cbScriptFile->Enabled());
    EXPECT_FALSE(Form->buScriptFile->Enabled());
    for (const TControl* Control : std::initializer_list<const TControl*>{
             Form->rgOutput, Form->laScriptFile, Form->cbScriptFile, Form->buScriptFile}) {
        EXPECT_LE(Control->Left() + Control->Width(), Form->gbRunOptions->Width())
            << Control->Name();
        EXPECT_LE(Control->Top() + Control->Height(), Form->gbRunOptions->Height())
            << Control->Name();
    }
    EXPECT_GE(Form->buGenerate->Top(), Form->gbRunOptions->Top() + Form->gbRunOptions->Height());
    // The retry row of a host with the schema entries comes under the script row.
    EXPECT_TRUE(Form->cbRetry->Visible());
    EXPECT_GE(Form->cbRetry->Top(), Form->rgOutput->Top() + Form->rgOutput->Height());
    EXPECT_LE(Form->seRetry->Top() + Form->seRetry->Height(), Form->gbRunOptions->Height());

    ChooseScript("/data/t \xE9t\xE9.sql");
    Type(Form->cbSeed, "99");
    const std::size_t First = Host.Calls().size();
    Generate(2);
    const std::vector<E> Expected = {
        E::FormatIdentifier,   E::FormatIdentifier,  E::CreateTransaction, E::WriteScript,
        E::CheckScriptRecords, E::CreateQuery,       E::SetQuerySQL,       E::StartTransaction,
        E::PrepareQuery,       E::SetQueryParam,     E::ExecuteQuery,      E::SetQueryParam,
        E::ExecuteQuery,       E::CommitTransaction, E::FreeQuery,         E::FreeTransaction};
    EXPECT_EQ(Host.EntriesFrom(First), Expected);
    const TCall& Script = *Host.CallsOf(E::WriteScript).at(0);
    EXPECT_EQ(Script.Text, "/data/t \xE9t\xE9.sql") << "the plug-in's 8-bit text";
    ASSERT_EQ(Script.Args.size(), 2u);
    EXPECT_EQ(Script.Args[1], 2) << "the records the run is asked for";
    EXPECT_EQ(Values(0), ValuesFrom(99, 2)) << "the same draws as an insert run";
    EXPECT_TRUE(Host.Errors().empty()) << "WriteScript named the live transaction";
    EXPECT_TRUE(Shown().empty());
    ASSERT_TRUE(fmProgressDlg);
    EXPECT_EQ(fmProgressDlg->Caption(), ScriptEndCaption);
    EXPECT_EQ(fmProgressDlg->laStateValue->Caption(), "Done");
    EXPECT_EQ(Note(), "Nothing inserted: 2 records written to /data/t \xE9t\xE9.sql");

    // Back to inserting: no script, no note.
    Play(TUserAction::ChooseItem(On(DialogNames::Output), 0));
    EXPECT_FALSE(Form->cbScriptFile->Enabled());
    Generate(2);
    EXPECT_EQ(Host.Count(E::WriteScript), 1u);
    EXPECT_EQ(Note(), "");
}

TEST_F(PluginFRunOptionsTest, AnInterruptedScriptSaysItIsCompleteUpToItsLastRecord) {
    OpenWithOptions();
    Host.OnCall = [&](const TCall& Call, std::size_t) {
        if (Call.Entry == E::ExecuteQuery && Host.Count(E::ExecuteQuery) == 2)
            THeadlessUser::Queue(TUserAction::Click({"fmProgressDlg", "buCancel"}));
    };
    ChooseScript("out.sql");
    Generate(10);
    EXPECT_EQ(Host.Executed(), 2u);
    EXPECT_EQ(Host.Commits(), 1u) << "the host's commit closes the script";
    ASSERT_TRUE(fmProgressDlg);
    EXPECT_EQ(fmProgressDlg->laStateValue->Caption(), "Interrupted!");
    EXPECT_EQ(fmProgressDlg->Caption(), ScriptInterruptedCaption);
    EXPECT_EQ(Note(), "Nothing inserted: 2 of 10 records in out.sql, complete up to the last");
}

// A host that tries a script's records in the database is asked to before
// the first record, and the progress dialog says whether it does; only then
// does the retry row do anything in a script run, so an older host's dialog
// disables it there.
TEST_F(PluginFRunOptionsTest, AScriptRunSaysWhetherItsRecordsAreCheckedAgainstTheDatabase) {
    struct TCase {
        std::uint32_t Version; // of the host's extension table
        const char* Unchecked; // the host's answer
        const char* During;    // the line under the note while the run goes
        const char* Line;      // and at the end; null: none
    };
    const TCase Cases[] = {
        {HostExtensionsVersion, "", ScriptCheckingText, ScriptCheckedText},
        {HostExtensionsVersion, "the database is read-only",
         "Not checked against the database: the database is read-only",
         "Not checked against the database: the database is read-only"},
        {4, "", "", nullptr},
    };
    OpenWithOptions();
    std::string During;
    Host.OnCall = [&](const TCall& Call, std::size_t) {
        const TLabel* Line = fmProgressDlg ? fmProgressDlg->laCheck : nullptr;
        if (Call.Entry == E::ExecuteQuery)
            During = Line && Line->Visible() ? Line->Caption().ToStdString() : "";
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Version);
        Table.Version = Case.Version;
        Table.Size = std::uint32_t(HostExtensionsSize(Case.Version));
        Host.ScriptUnchecked = Case.Unchecked;
        const std::size_t Asked = Host.Count(E::CheckScriptRecords);
        ChooseScript("out.sql");
        EXPECT_EQ(Form->cbRetry->Enabled(), Case.Line != nullptr);
        EXPECT_EQ(Form->seRetry->Enabled(), Case.Line != nullptr);
        Generate(2);
        EXPECT_EQ(Host.Count(E::CheckScriptRecords), Asked + (Case.Line ? 1 : 0));
        EXPECT_EQ(During, Case.During);
        ASSERT_TRUE(fmProgressDlg);
        EXPECT_EQ(Note(), "Nothing inserted: 2 records written to out.sql");
        TLabel* Line = fmProgressDlg->laCheck;
        if (Case.Line) {
            ASSERT_TRUE(Line && Line->Visible());
            EXPECT_EQ(Line->Caption(), Case.Line);
            EXPECT_GE(Line->Top(), fmProgressDlg->laNote->Top() + fmProgressDlg->laNote->Height());
        } else {
            EXPECT_TRUE(!Line || !Line->Visible());
        }
        Play(TUserAction::ChooseItem(On(DialogNames::Output), 0));
        EXPECT_TRUE(Form->cbRetry->Enabled()) << "an insert run retries on every host";
    }
}

// Each case is refused with its message before the run's first host call,
// and the dialog stays ready.
TEST_F(PluginFRunOptionsTest, AScriptWithoutAFileWithATestRunOrOnAnOlderHostIsRefused) {
    struct TCase {
        const char* File;
        bool TestRun;
        std::uint32_t Version; // of the host's extension table
        const char* Message;
    };
    const TCase Cases[] = {
        {"", false, HostExtensionsVersion,
         "Name the file to write the SQL script to, or choose to insert the records"},
        {"   ", false, HostExtensionsVersion,
         "Name the file to write the SQL script to, or choose to insert the records"},
        {"out.sql", true, HostExtensionsVersion,
         "A test run inserts its records and rolls them back, so it writes no script: choose "
         "either the test run or the script"},
        {"out.sql", false, 1, "This host cannot write SQL scripts: choose to insert the records"},
    };
    OpenWithOptions();
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Message);
        Table.Version = Case.Version;
        Table.Size = std::uint32_t(HostExtensionsSize(Case.Version));
        THeadlessUser::ClearShownMessages();
        ChooseScript(Case.File);
        // The box is disabled while a script is chosen; set in code, the run
        // still refuses the pair.
        Form->cbTestRun->SetChecked(Case.TestRun);
        const std::size_t Calls = Host.Calls().size();
        Generate(3);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].Text.ToStdString(), Case.Message);
        EXPECT_EQ(Host.Calls().size(), Calls) << "no host call";
        EXPECT_TRUE(Form->Enabled());
    }
}

// A script the host cannot write fails the run where the host says so (the
// host creates the file when the statement is prepared, before the first
// record); a record refused later leaves a script that says it is
// incomplete. Either way nothing is committed, every handle is released and
// the next run goes.
TEST_F(PluginFRunOptionsTest, AScriptRunThatFailsCommitsNothingAndLeavesTheDialogUsable) {
    for (const E At : {E::WriteScript, E::PrepareQuery, E::ExecuteQuery}) {
        SCOPED_TRACE(EntryName(At));
        if (!Form) OpenWithOptions();
        Host.FailAt(At, 1, "The script /no/such/folder/x.sql cannot be created: No such file");
        THeadlessUser::ClearShownMessages();
        ChooseScript("/no/such/folder/x.sql");
        Generate(3);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_NE(Shown()[0].Text.ToStdString().find("/no/such/folder/x.sql cannot be created"),
                  std::string::npos);
        EXPECT_EQ(Host.Count(E::CommitTransaction), 0u);
        EXPECT_TRUE(Host.OpenHandles().empty());
        EXPECT_TRUE(Form->Enabled());
        if (At == E::ExecuteQuery) {
            ASSERT_TRUE(fmProgressDlg);
            EXPECT_EQ(fmProgressDlg->Caption(), ScriptFailedCaption);
            EXPECT_EQ(Note(),
                      "Nothing inserted: stopped by an error; /no/such/folder/x.sql says it is "
                      "incomplete");
        }
    }
    THeadlessUser::ClearShownMessages();
    ChooseScript("x.sql");
    Generate(3);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Host.Commits(), 1u);
}

// The browse button offers the save dialog; its answer goes into the box, a
// cancel keeps what the box held, and a name the plug-in's 8-bit text cannot
// hold is refused.
TEST_F(PluginFRunOptionsTest, TheBrowseButtonPutsTheChosenFileIntoTheBox) {
    OpenWithOptions();
    ChooseScript("old.sql");
    THeadlessUser::AnswerFileDialog("/tmp/caf\xC3\xA9 data.sql");
    Play(TUserAction::Click(On(DialogNames::ScriptBrowse)));
    EXPECT_EQ(Form->cbScriptFile->Text(), "/tmp/caf\xE9 data.sql");
    ASSERT_EQ(THeadlessUser::FileDialogs().size(), 1u);
    EXPECT_EQ(THeadlessUser::FileDialogs()[0], "Write the records to an SQL script");

    THeadlessUser::AnswerFileDialog("");
    Play(TUserAction::Click(On(DialogNames::ScriptBrowse)));
    EXPECT_EQ(Form->cbScriptFile->Text(), "/tmp/caf\xE9 data.sql") << "cancelled";

    THeadlessUser::ClearShownMessages();
    THeadlessUser::AnswerFileDialog("/tmp/\xD0\xB4\xD0\xB0.sql");
    Play(TUserAction::Click(On(DialogNames::ScriptBrowse)));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].Text.ToStdString().find("cannot pass on"), std::string::npos);
    EXPECT_EQ(Form->cbScriptFile->Text(), "/tmp/caf\xE9 data.sql");
}

} // namespace
} // namespace zv
