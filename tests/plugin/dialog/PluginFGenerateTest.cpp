// The generation run: the statement, the parameters per type code, the
// handles and the commit, interrupts, and a failure at every host call.
#include <cstring>

#include "Generators.h"
#include "PluginFormFixture.h"
#include "RandomSource.h"

namespace zv {
namespace {

using E = THostEntry;

class PluginFGenerateTest : public PluginFormTest {
protected:
    // Every transaction and query handle of the host was released exactly
    // once.
    void ExpectRunHandlesFreedOnce(const TRecordingHost& H) {
        for (const auto& [Handle, State] : H.Handles())
            EXPECT_EQ(State.Frees, 1) << "handle " << Handle;
        EXPECT_TRUE(H.Errors().empty()) << H.Errors().front();
    }
};

TEST_F(PluginFGenerateTest, TheStatementNamesTheTickedFieldsAndNumbersTheirParameters) {
    struct TCase {
        std::vector<int> Ticked;
        bool Quote;
        const char* Sql;
    };
    const TCase Cases[] = {
        {{0}, false, "INSERT INTO T (A) VALUES (:_0)"},
        {{0, 1}, false, "INSERT INTO T (A,B) VALUES (:_0,:_1)"},
        {{0, 2}, false, "INSERT INTO T (A,C) VALUES (:_0,:_1)"},
        {{0, 2}, true, "INSERT INTO \"T\" (\"A\",\"C\") VALUES (:_0,:_1)"},
    };
    Open();
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Sql);
        Host.Format = [&](const std::string& Name, std::int32_t) {
            return Case.Quote ? "\"" + Name + "\"" : Name;
        };
        ChooseTable("T"); // fresh, unticked fields
        for (int I : Case.Ticked)
            Tick(I);
        const std::size_t First = Host.Calls().size();
        Generate(1);
        EXPECT_EQ(Host.LastSQL(), Case.Sql);
        // Field names first, in list order, the table name last.
        std::vector<std::string> Formatted;
        for (std::size_t I = First; I < Host.Calls().size(); ++I)
            if (Host.Calls()[I].Entry == E::FormatIdentifier)
                Formatted.push_back(Host.Calls()[I].Text);
        std::vector<std::string> Expected;
        for (int I : Case.Ticked)
            Expected.push_back(Item(I).Caption().ToStdString());
        Expected.push_back("T");
        EXPECT_EQ(Formatted, Expected);
    }
}

TEST_F(PluginFGenerateTest, ARunCallsTheHostInOrderAndCommitsOnce) {
    Open();
    Choose(Form->cbDatabases, 1); // host database 2, table U
    Tick(0);
    const std::size_t First = Host.Calls().size();
    Generate(2);
    const std::vector<E> Expected = {E::FormatIdentifier, E::FormatIdentifier, E::CreateTransaction,
                                     E::CreateQuery,      E::SetQuerySQL,      E::StartTransaction,
                                     E::PrepareQuery,     E::SetQueryParam,    E::ExecuteQuery,
                                     E::SetQueryParam,    E::ExecuteQuery,     E::CommitTransaction,
                                     E::FreeQuery,        E::FreeTransaction};
    EXPECT_EQ(Host.EntriesFrom(First), Expected);
    const TCall& Create = *Host.CallsOf(E::CreateTransaction)[0];
    EXPECT_EQ(Create.Args[0], 2);
    EXPECT_EQ(Create.Text, "");
    EXPECT_EQ(Host.CallsOf(E::CreateQuery)[0]->Args[0], 2);
    EXPECT_EQ(Host.CallsOf(E::FormatIdentifier)[0]->Args[0], 2);
    EXPECT_EQ(Host.Committed(), 2u);
    ExpectRunHandlesFreedOnce(Host);
    EXPECT_TRUE(Form->Enabled());
    ASSERT_TRUE(fmProgressDlg);
    EXPECT_TRUE(fmProgressDlg->IsComplete());
    EXPECT_EQ(fmProgressDlg->laStateValue->Caption(), "Done");
    EXPECT_EQ(Form->FSelectedFields->Count(), 1);
}

// The value of one field as the type table says it is produced: the
// generator and the variant kind, replayed from the same random source.
TParamCopy ExpectedParam(const TTestField& F) {
    TParamCopy P;
    auto Put = [&P](auto Value) { std::memcpy(P.Value.data(), &Value, sizeof Value); };
    switch (F.FieldType) {
    case 7:
    case 8:
    case 16:
        if (F.SubType == 0) {
            P.Kind = pkInteger, Put(GenInteger(F));
            break;
        }
        [[fallthrough]]; // NUMERIC and DECIMAL: the float generators
    case 10:
    case 11:
    case 27:
        if (F.FixedFloat)
            P.Kind = pkDouble, Put(GenFixedFloat(F));
        else
            P.Kind = pkCurrency, Put(GenFloat(F));
        break;
    case 12:
    case 35:
        P.Kind = pkDate, Put(GenDate(F));
        break;
    case 13:
        P.Kind = pkDouble, Put(GenTime(F));
        break;
    case 14:
    case 37:
    case 261: {
        P.Kind = pkString;
        const AnsiString S = GenString(F);
        P.NullString = S.IsEmpty();
        P.Text = S.ToStdString();
        break;
    }
    default:
        P.Kind = pkInteger, Put(std::int32_t(0));
    }
    return P;
}

TEST_F(PluginFGenerateTest, EachTypeCodeSendsItsVariantKindWithValuesFromTheRandomSource) {
    Open();
    ChooseTable("TYPES");
    const int F10 = 4;
    Select(F10);
    if (!Field(F10).FixedFloat) {
        ASSERT_TRUE(TUserInput::Tick(*Form->fltFixed, true));
    }
    const int Count = Form->lv->Items().Count();
    for (int I = 0; I < Count; ++I)
        Tick(I);
    RandomSeed = 12345;
    Generate(2);
    ASSERT_EQ(Host.Rows().size(), 2u);
    EXPECT_EQ(Host.Rows()[0][0].Integer(), -7515); // SMALLINT: -32768 + RandomInt(65535)
    EXPECT_EQ(Host.Rows()[0][F10].Double(), 25487.254);

    RandomSeed = 12345;
    for (int Record = 0; Record < 2; ++Record) {
        for (int J = 0; J < Count; ++J) {
            SCOPED_TRACE(Item(J).Caption().ToStdString() + " record " + std::to_string(Record));
            const TParamCopy Expected = ExpectedParam(Field(J));
            const TParamCopy& Got = Host.Rows()[std::size_t(Record)][std::size_t(J)];
            ASSERT_EQ(Got.Kind, Expected.Kind);
            if (Got.Kind == pkString) {
                EXPECT_EQ(Got.NullString, Expected.NullString);
                EXPECT_EQ(Got.Text, Expected.Text);
                if (!Got.NullString) {
                    EXPECT_EQ(Got.Text.size(), std::size_t(Field(J).MaxLen));
                }
            } else if (Got.Kind == pkInteger) {
                EXPECT_EQ(Got.Integer(), Expected.Integer());
            } else {
                EXPECT_EQ(Got.Value, Expected.Value);
            }
        }
    }
    // Each parameter carries its position and the field's type code.
    const auto Params = Host.CallsOf(E::SetQueryParam);
    ASSERT_EQ(Params.size(), std::size_t(2 * Count));
    for (int J = 0; J < Count; ++J) {
        EXPECT_EQ(Params[std::size_t(J)]->Args[1], J);
        EXPECT_EQ(Params[std::size_t(J)]->Args[2], Field(J).FieldType);
    }
    // Codes without a generator send the integer 0, the empty string a null
    // address.
    EXPECT_EQ(Host.Rows()[1][3].Integer(), 0);  // QUAD
    EXPECT_EQ(Host.Rows()[1][14].Integer(), 0); // code 15
    EXPECT_TRUE(Host.Rows()[1][16].NullString); // VARCHAR of length 0
    EXPECT_TRUE(Host.Errors().empty());
}

TEST_F(PluginFGenerateTest, NothingTickedShowsTheMessageAndCallsNoHostService) {
    Open();
    const std::size_t First = Host.CallCount();
    Generate(5);
    EXPECT_EQ(Host.CallCount(), First);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].Kind, TShownMessage::MessageDialog);
    EXPECT_EQ(Shown()[0].Text, "There's no any field selected!");
    EXPECT_EQ(Shown()[0].Title, "Error");
    EXPECT_EQ(Shown()[0].Type, mtError);
    EXPECT_EQ(Shown()[0].Buttons.Bits(), TMsgDlgButtons({mbOK}).Bits());
    EXPECT_EQ(fmProgressDlg, nullptr);
    EXPECT_TRUE(Form->Enabled());
}

TEST_F(PluginFGenerateTest, OneRecordCompletesTheProgressDialog) {
    Open();
    Tick(0);
    Generate(1);
    EXPECT_EQ(Host.Committed(), 1u);
    ASSERT_TRUE(fmProgressDlg);
    EXPECT_TRUE(fmProgressDlg->IsComplete());
    EXPECT_EQ(fmProgressDlg->laGeneratedValue->Caption(), "1");
}

TEST_F(PluginFGenerateTest, AUserStopDuringRecordKCommitsKRecords) {
    // What the user does in the progress dialog while record 3 is inserted,
    // taking effect before record 4.
    struct TCase {
        const char* Name;
        std::vector<TUserAction> Actions;
        bool DialogGone;
    };
    const TTarget Cancel{"fmProgressDlg", "buCancel"};
    const TCase Cases[] = {
        {"interrupt", {TUserAction::Click(Cancel)}, false},
        {"interrupt and close", {TUserAction::Click(Cancel), TUserAction::Click(Cancel)}, true},
        {"close box", {TUserAction::CloseForm("fmProgressDlg")}, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TRecordingHost H;
        H.Databases = StandardDatabases();
        H.OnCall = [&](const TCall& Call, std::size_t) {
            if (Call.Entry == E::ExecuteQuery && H.Count(E::ExecuteQuery) == 3)
                for (const TUserAction& Action : Case.Actions)
                    THeadlessUser::Queue(Action);
        };
        TPluginForm* F = new TPluginForm(&HostApp);
        F->FServices = H.Services(&HostApp);
        F->Show();
        ASSERT_TRUE(TUserInput::TickItem(*F->lv, 1, true));
        F->seNumGen->SetValue(10);
        ASSERT_TRUE(TUserInput::Click(*F->buGenerate));
        EXPECT_EQ(H.Executed(), 3u);
        EXPECT_EQ(H.Commits(), 1u);
        EXPECT_EQ(H.Committed(), 3u);
        ExpectRunHandlesFreedOnce(H);
        EXPECT_TRUE(F->Enabled());
        EXPECT_EQ(fmProgressDlg == nullptr, Case.DialogGone);
        if (fmProgressDlg) {
            EXPECT_TRUE(fmProgressDlg->FInterrupted);
            EXPECT_EQ(fmProgressDlg->laStateValue->Caption(), "Interrupted!");
            EXPECT_EQ(fmProgressDlg->laGeneratedValue->Caption(), "3");
            fmProgressDlg->Free();
        }
        F->Free();
        Application->ProcessMessages();
    }
}

TEST_F(PluginFGenerateTest, AFailureAtAnyHostCallOfARunReleasesWhatWasCreated) {
    // The calls of a clean run of three records of an INTEGER, a VARCHAR and
    // a SMALLINT field: each of them in turn is made to fail.
    auto Prepare = [&](TRecordingHost& H) {
        H.Databases = StandardDatabases();
        TPluginForm* F = new TPluginForm(&HostApp);
        F->FServices = H.Services(&HostApp);
        F->Show();
        for (int I = 0; I < 3; ++I)
            EXPECT_TRUE(TUserInput::TickItem(*F->lv, I, true));
        F->seNumGen->SetValue(3);
        return F;
    };
    std::size_t RunCalls = 0;
    {
        TRecordingHost H;
        TPluginForm* F = Prepare(H);
        const std::size_t First = H.CallCount();
        ASSERT_TRUE(TUserInput::Click(*F->buGenerate));
        RunCalls = H.CallCount() - First;
        F->Free();
        fmProgressDlg->Free();
        Application->ProcessMessages();
    }
    ASSERT_EQ(RunCalls, 4u + 5u + 3u * 4u + 3u);
    for (std::size_t I = 0; I < RunCalls; ++I) {
        TRecordingHost H;
        TPluginForm* F = Prepare(H);
        const std::size_t Failing = H.CallCount() + I;
        const std::string Message = "failure " + std::to_string(I);
        H.FailAtCall(Failing, Message);
        THeadlessUser::ClearShownMessages();
        ASSERT_TRUE(TUserInput::Click(*F->buGenerate));
        const E Entry = H.Calls()[Failing].Entry;
        SCOPED_TRACE(std::to_string(I) + ": " + EntryName(Entry));
        const bool AfterCommit = Entry == E::FreeQuery || Entry == E::FreeTransaction;
        EXPECT_EQ(H.Commits(), AfterCommit ? 1u : 0u);
        ExpectRunHandlesFreedOnce(H);
        EXPECT_TRUE(H.OpenHandles().empty());
        EXPECT_TRUE(F->Enabled());
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].Kind, TShownMessage::ErrorBox);
        EXPECT_EQ(Shown()[0].Text, Message);
        // A run that failed before its commit leaves its progress dialog
        // stopped and saying that it failed, not "Generating..." with the
        // clock running.
        if (fmProgressDlg) {
            EXPECT_FALSE(fmProgressDlg->Timer->Enabled());
            EXPECT_EQ(fmProgressDlg->laStateValue->Caption(), AfterCommit ? "Done" : FailedState);
            fmProgressDlg->Free();
        }
        F->Free();
        Application->ProcessMessages();
    }
}

TEST_F(PluginFGenerateTest, AGeneratorFailureEndsTheRunLikeAHostFailure) {
    Open();
    Select(1);
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, 1)); // an empty value list
    Tick(0);
    Tick(1);
    Generate(3);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].Text, "List index out of bounds (0)");
    EXPECT_EQ(Host.Commits(), 0u);
    EXPECT_EQ(Host.Executed(), 0u);
    ExpectRunHandlesFreedOnce(Host);
    EXPECT_TRUE(Form->Enabled());
    ASSERT_TRUE(fmProgressDlg);
    EXPECT_TRUE(fmProgressDlg->FInterrupted);
}

TEST_F(PluginFGenerateTest, AScriptedUserRunsAGenerationThroughTheModalDialog) {
    // The steps a batch driver plays: database, table, fields, count,
    // "&Generate", "&Close".
    const std::string P = "PluginForm";
    THeadlessUser::AtIdle({
        TUserAction::ChooseText({P, "cbDatabases"}, "Main [/data/main.fdb]"),
        TUserAction::ChooseText({P, "cb"}, "T"),
        TUserAction::TickText({P, "lv"}, "A", true),
        TUserAction::TickText({P, "lv"}, "C", true),
        TUserAction::TypeText({P, "seNumGen"}, "7"),
        TUserAction::Click({P, "buGenerate"}),
    });
    THeadlessUser::AtIdle(TUserAction::Click({P, "buClose"}));
    Host.Databases = StandardDatabases();
    Form = new TPluginForm(&HostApp);
    Form->FServices = Host.Services(&HostApp);
    Form->ShowModal();
    EXPECT_EQ(Host.LastSQL(), "INSERT INTO T (A,C) VALUES (:_0,:_1)");
    EXPECT_EQ(Host.Committed(), 7u);
    EXPECT_TRUE(Host.OpenHandles().empty());
    EXPECT_TRUE(THeadlessUser::IgnoredInput().empty());
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(Form->Visible());
}

} // namespace
} // namespace zv
