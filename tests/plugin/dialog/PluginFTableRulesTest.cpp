// Values from another table, NULL shares, random booleans and retries in the
// dialog and its runs, against the recording host with the schema entries:
// their values, their draws and the runs they refuse.
#include "PluginFormFixture.h"
#include "RandomSource.h"
#include "ZVLines.h"

#include <set>

namespace zv {
namespace {

class PluginFTableRulesTest : public PluginFormTest {
protected:
    // Table C (PA, PB a foreign key to P (A, B), N INTEGER, F BOOLEAN) and
    // its parent P with three rows, served with the extension table.
    void OpenC(std::uint32_t Version = HostExtensionsVersion) {
        TFakeTable C{"C",
                     {{"PA", 8, 4, 0, "INTEGER"},
                      {"PB", 37, 10, 0, "VARCHAR(10)"},
                      {"N", 8, 4, 0, "INTEGER"},
                      {"F", 23, 1, 0, "BOOLEAN"}}};
        TFakeTable P{"P", {{"A", 8, 4, 0, "INTEGER"}, {"B", 37, 10, 0, "VARCHAR(10)"}}};
        Host.Databases = {{"Main", "/data/main.fdb", true, {C, P}}};
        Host.TableRows["P"] = {{"1", "x"}, {"2", "y"}, {"3", "z"}};
        std::string Schema;
        AppendLine(Schema, {"table", "C"});
        AppendLine(Schema, {"foreign-key", "FK_C_P", "P", "2", "PA", "PB", "A", "B"});
        Host.TableSchemas["C"] = Schema;
        Schema.clear();
        AppendLine(Schema, {"table", "P"});
        AppendLine(Schema, {"column", "A", "", "0", "0", "0", "", ""});
        AppendLine(Schema, {"column", "B", "", "0", "0", "10", "", ""});
        Host.TableSchemas["P"] = Schema;
        Table = Host.Extensions();
        // An older host's table: the entries beyond its version are not there.
        Table.Version = Version;
        Table.Size = std::uint32_t(HostExtensionsSize(Version));
        Form = new TPluginForm(&HostApp);
        Form->FServices = Host.Services(&HostApp);
        Form->FExtensions = &Table;
        Form->Show();
        ChooseTable("C");
    }
    void Link(int Index, const char* Parent, const char* Column) {
        Tick(Index);
        Field(Index).GenType = gtFromTable;
        Field(Index).LinkTable = Parent;
        Field(Index).LinkField = Column;
    }
    std::vector<std::string> Column(int Index) const {
        std::vector<std::string> Result;
        for (const auto& Row : Host.Rows())
            Result.push_back(Row[std::size_t(Index)].Kind == pkNull ? "NULL"
                             : Row[std::size_t(Index)].Kind == pkString
                                 ? Row[std::size_t(Index)].Text
                                 : std::to_string(Row[std::size_t(Index)].Integer()));
        return Result;
    }
    std::string LastMessage() const {
        return Shown().empty() ? std::string() : Shown().back().Text.ToStdString();
    }
    THostExtensions Table{};
};

// Without the schema entries (a host without extensions, or one of an older
// version) the dialog offers none of these rules.
TEST_F(PluginFTableRulesTest, WithoutTheSchemaEntriesNoneOfTheRulesIsOffered) {
    OpenC(2);
    Select(3);
    EXPECT_EQ(Form->rgGenType->Items().Count(), 2);
    EXPECT_FALSE(Form->pnRules->Visible());
    EXPECT_FALSE(Form->cbRetry->Visible());
    EXPECT_TRUE(Form->gbRunOptions->Visible()) << "the options of version 1 stay";
    EXPECT_EQ(Form->gbRunOptions->Height(), 84) << "the seed and script rows, no retry row";
    // A NULL share from a profile is refused there, not sent as a variant
    // that host does not know.
    Tick(2);
    Field(2).NullPercent = 10;
    Generate(3);
    EXPECT_EQ(LastMessage(), "The field N has a NULL share, but this host cannot send NULL values");
    EXPECT_EQ(Host.Count(THostEntry::CreateTransaction), 0u);
}

TEST_F(PluginFTableRulesTest, TheDialogOffersGetFromTableWithTheParentsColumns) {
    OpenC();
    ASSERT_EQ(Form->rgGenType->Items().Count(), 3);
    EXPECT_EQ(Form->rgGenType->Items().Strings(2), "Get from &table");
    Select(0);
    EXPECT_TRUE(Form->pnRules->Visible());
    EXPECT_FALSE(Form->cbRandomBoolean->Enabled()) << "PA is no BOOLEAN";
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, gtFromTable));
    EXPECT_TRUE(Form->gbLink->Visible());
    EXPECT_FALSE(Form->gbList->Visible());
    Type(Form->cbLinkTable, "P");
    EXPECT_EQ(Field(0).LinkTable, "P");
    ASSERT_EQ(Form->cbLinkField->Items().Count(), 2);
    Type(Form->cbLinkField, "B");
    EXPECT_EQ(Field(0).LinkField, "B");
    Select(3);
    EXPECT_TRUE(Form->cbRandomBoolean->Enabled());
    EXPECT_TRUE(Form->cbRetry->Visible());
    EXPECT_FALSE(Form->cbRetry->Checked()) << "off by default";
    ASSERT_TRUE(TUserInput::Click(*Form->buSuggest));
    EXPECT_TRUE(Form->cbRetry->Checked()) << "on with the suggested rules";
}

// The two columns of one foreign key take one parent row per record: one
// draw a record, and the same seed gives the same rows.
TEST_F(PluginFTableRulesTest, AForeignKeysColumnsShareOneRowDrawnOnceARecord) {
    OpenC();
    Link(0, "P", "A");
    Link(1, "P", "B");
    RandomSeed = 5;
    Generate(20);
    ASSERT_EQ(Host.Executed(), 20u);
    std::uint32_t Expected = 5;
    for (int I = 0; I < 20; ++I)
        Expected = Expected * 134775813u + 1u;
    EXPECT_EQ(RandomSeed, Expected) << "one draw per record";
    const auto A = Column(0), B = Column(1);
    std::set<std::string> Pairs;
    for (std::size_t I = 0; I < A.size(); ++I)
        Pairs.insert(A[I] + B[I]);
    EXPECT_GT(Pairs.size(), 1u);
    for (const std::string& Pair : Pairs)
        EXPECT_TRUE(Pair == "1x" || Pair == "2y" || Pair == "3z") << Pair;
    EXPECT_EQ(Host.Rows()[0][0].Kind, pkString);

    const auto Before = Host.Rows();
    RandomSeed = 5;
    Generate(20);
    ASSERT_EQ(Host.Rows().size(), 40u);
    for (std::size_t I = 0; I < 20; ++I)
        EXPECT_EQ(Host.Rows()[20 + I][0].Text + Host.Rows()[20 + I][1].Text,
                  Before[I][0].Text + Before[I][1].Text);
}

TEST_F(PluginFTableRulesTest, EachRowOnceRefusesARunLongerThanTheParentBeforeInserting) {
    OpenC();
    Link(0, "P", "A");
    Field(0).LinkOnce = true;
    Generate(4);
    EXPECT_NE(LastMessage().find("takes each row of P once, but it has 3 rows of A for the 4"),
              std::string::npos)
        << LastMessage();
    EXPECT_EQ(Host.Count(THostEntry::CreateTransaction), 0u);
    Generate(3);
    const auto A = Column(0);
    EXPECT_EQ(std::set<std::string>(A.begin(), A.end()), (std::set<std::string>{"1", "2", "3"}));
}

// One draw decides NULL before the value's own draws; a NULL record takes
// no more draws for the field.
TEST_F(PluginFTableRulesTest, ANullShareGivesNullsInItsShareByOneDrawFirst) {
    OpenC();
    Tick(2);
    Field(2).MinInt = 0;
    Field(2).MaxInt = 1000;
    Field(2).NullPercent = 30;
    RandomSeed = 11;
    Host.KeepLog = true;
    Generate(1000);
    const auto N = Column(0);
    const auto Nulls = std::count(N.begin(), N.end(), "NULL");
    EXPECT_GT(Nulls, 230);
    EXPECT_LT(Nulls, 370);
    std::uint32_t Seed = 11;
    for (const std::string& Value : N) {
        RandomSeed = Seed;
        const bool Null = RandomInt(100) < 30;
        EXPECT_EQ(Null, Value == "NULL");
        if (!Null) {
            EXPECT_EQ(std::to_string(RandomBetween(0, 1000)), Value);
        }
        Seed = RandomSeed;
    }
}

// A sequence steps only for the records that are not NULL.
TEST_F(PluginFTableRulesTest, ANullRecordDoesNotStepASequence) {
    OpenC();
    Tick(2);
    Field(2).Sequence = true;
    Field(2).SequenceFromMax = false;
    Field(2).SequenceStart = 1;
    Field(2).NullPercent = 50;
    Generate(40);
    std::int64_t Next = 1;
    for (const std::string& Value : Column(0)) {
        if (Value != "NULL") {
            EXPECT_EQ(Value, std::to_string(Next++));
        }
    }
    EXPECT_GT(Next, 5);
    EXPECT_LT(Next, 37);
}

TEST_F(PluginFTableRulesTest, ARandomBooleanIsOneDrawAndOtherwiseTheDefinedZero) {
    OpenC();
    Tick(3);
    RandomSeed = 9;
    Generate(3);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(RandomSeed, 9u);
    Field(3).RandomBoolean = true;
    Generate(40);
    const auto F = Column(0);
    EXPECT_EQ(std::count(F.begin() + 3, F.end(), "1") + std::count(F.begin() + 3, F.end(), "0"),
              40);
    EXPECT_GT(std::count(F.begin() + 3, F.end(), "1"), 5);
    EXPECT_GT(std::count(F.begin() + 3, F.end(), "0"), 5);
}

// A rejected record is drawn anew and tried again; after the last try the
// run fails naming the constraint and commits nothing.
TEST_F(PluginFTableRulesTest, ARejectedRecordIsRedrawnAndTheLastRejectionNamesItsConstraint) {
    OpenC();
    Tick(2);
    Field(2).MinInt = 0;
    Field(2).MaxInt = 3;
    Host.Reject = [](const std::vector<TParamCopy>& Record) -> std::string {
        if (Record[0].Integer() != 0) return "";
        return "check\tCK_N\trecord 1: N must not be 0";
    };
    Form->cbRetry->SetChecked(true);
    Form->seRetry->SetValue(50);
    Generate(30);
    EXPECT_EQ(Host.Committed(), 30u);
    for (const std::string& Value : Column(0))
        EXPECT_NE(Value, "0");
    EXPECT_GT(Host.Count(THostEntry::SubmitQuery), 30u);
    EXPECT_EQ(Host.Count(THostEntry::ExecuteQuery), 0u);

    Host.Reject = [](const std::vector<TParamCopy>&) -> std::string {
        return "check\tCK_N\trecord 1: N must not be 0";
    };
    Form->seRetry->SetValue(2);
    Generate(5);
    EXPECT_EQ(LastMessage(), "Record 1 was rejected 3 times, the last time by the CHECK "
                             "constraint CK_N: record 1: N must not be 0");
    EXPECT_EQ(Host.Commits(), 1u);
    EXPECT_TRUE(Form->Enabled());
}

// A rejected record gives back the parent rows it took "once": a run of as
// many records as rows still takes each row, rejections on the way.
TEST_F(PluginFTableRulesTest, ARejectedRecordGivesBackTheRowsItTookOnce) {
    OpenC();
    Link(0, "P", "A");
    Field(0).LinkOnce = true;
    int Tries = 0;
    Host.Reject = [&Tries](const std::vector<TParamCopy>&) -> std::string {
        return ++Tries % 2 == 1 ? "unique\tPK_C\trecord 1: taken" : "";
    };
    Form->cbRetry->SetChecked(true);
    Generate(3);
    EXPECT_EQ(Tries, 6);
    const auto A = Column(0);
    EXPECT_EQ(std::set<std::string>(A.begin(), A.end()), (std::set<std::string>{"1", "2", "3"}));
}

// The parent table and column boxes are labelled, the chosen column's type
// shows beside it, and a column whose values cannot convert to the field's
// type is refused before anything is sent, naming both.
TEST_F(PluginFTableRulesTest, AParentColumnOfATypeThatCannotConvertIsRefusedBeforeTheRun) {
    OpenC();
    Select(2); // N INTEGER
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, gtFromTable));
    EXPECT_TRUE(Form->laLinkTable->Showing());
    EXPECT_TRUE(Form->laLinkField->Showing());
    EXPECT_EQ(Form->laLinkTable->FocusControl(), Form->cbLinkTable);
    Type(Form->cbLinkTable, "P");
    Type(Form->cbLinkField, "B");
    EXPECT_EQ(Form->laLinkType->Caption(), "VARCHAR(10)");
    Tick(2);
    const std::size_t Calls = Host.Calls().size();
    Generate(5);
    EXPECT_EQ(LastMessage(),
              "Field N (INTEGER) cannot take the values of P.B (VARCHAR(10)): text cannot convert "
              "to numbers. Choose a column of a type that converts");
    EXPECT_EQ(Host.Executed(), 0u);
    for (std::size_t I = Calls; I < Host.Calls().size(); ++I)
        EXPECT_NE(Host.Calls()[I].Entry, THostEntry::CreateTransaction) << "nothing sent";
    // A column of numbers is taken; into a text field anything is.
    Type(Form->cbLinkField, "A");
    EXPECT_EQ(Form->laLinkType->Caption(), "INTEGER");
    Link(1, "P", "A");
    Generate(5);
    EXPECT_EQ(Host.Executed(), 5u);
}

// A NULL share on a NOT NULL column, or one outside 0 to 100 (a profile's
// 150), is refused before the run with the field's name.
TEST_F(PluginFTableRulesTest, ANullShareTheColumnCannotTakeIsRefusedBeforeTheRun) {
    OpenC();
    std::string Schema;
    AppendLine(Schema, {"table", "C"});
    AppendLine(Schema, {"column", "PA", "N", "0", "0", "0", "", ""});
    AppendLine(Schema, {"column", "PB", "N", "0", "0", "10", "", ""});
    AppendLine(Schema, {"column", "N", "", "0", "0", "0", "", ""});
    AppendLine(Schema, {"column", "F", "N", "0", "0", "0", "", ""});
    Host.TableSchemas["C"] = Schema;
    EXPECT_EQ(Form->seNullPercent->MaxValue(), 100);
    struct TCase {
        int Index, Percent;
        const char* Message; // empty: the run goes ahead
    };
    const TCase Cases[] = {
        {2, 30, "Field N is NOT NULL: its NULL share must be 0, not 30 %"},
        {3, 150, "Field F: the NULL share must be from 0 to 100 %, not 150"},
        {3, 100, ""},
        {2, 0, ""},
    };
    for (const TCase& Case : Cases) {
        THeadlessUser::ClearShownMessages();
        Tick(Case.Index);
        Field(Case.Index).NullPercent = Case.Percent;
        const std::size_t Before = Host.Executed();
        Generate(3);
        EXPECT_EQ(LastMessage(), Case.Message) << Case.Index << " " << Case.Percent;
        EXPECT_EQ(Host.Executed() - Before, *Case.Message ? 0u : 3u);
        ASSERT_TRUE(TUserInput::TickItem(*Form->lv, Case.Index, false));
    }
}

// While a run reads a parent table's rows before its first record, the
// rules' note says so; afterwards it shows what it showed before.
TEST_F(PluginFTableRulesTest, WhatARunReadsBeforeItsFirstRecordIsSaid) {
    OpenC();
    Link(0, "P", "A");
    std::string During;
    Host.OnCall = [&](const TCall& Call, std::size_t) {
        if (Call.Entry == THostEntry::GetDistinctRows && During.empty())
            During = Form->laRulesNote->Caption().ToStdString();
    };
    Generate(3);
    EXPECT_EQ(During, "Reading the rows of P before the first record...");
    EXPECT_EQ(Host.Executed(), 3u);
    EXPECT_EQ(Form->laRulesNote->Caption().ToStdString().find("Reading"), std::string::npos);
}

// A suggested rule the user changes by hand takes its lines out of the note:
// the note says what the controls hold. Leaving a control unchanged keeps
// them.
TEST_F(PluginFTableRulesTest, TheNoteDropsTheLinesOfRulesChangedByHand) {
    TFakeTable V{"V", {{"VISITS", 8, 4, 0, "INTEGER"}}};
    Host.Databases = {{"Main", "/data/main.fdb", true, {V}}};
    std::string Schema;
    AppendLine(Schema, {"table", "V"});
    AppendLine(Schema, {"column", "VISITS", "N", "0", "0", "0", "", ""});
    Host.TableSchemas["V"] = Schema;
    Table = Host.Extensions();
    Form = new TPluginForm(&HostApp);
    Form->FServices = Host.Services(&HostApp);
    Form->FExtensions = &Table;
    Form->Show();
    ChooseTable("V");
    ASSERT_TRUE(TUserInput::Click(*Form->buSuggest));
    Select(0);
    auto Has = [this](const char* Part) {
        return Form->laSuggestNote->Caption().ToStdString().find(Part) != std::string::npos;
    };
    ASSERT_TRUE(Has("NULL in 10 %")) << Form->laSuggestNote->Caption().ToStdString();
    ASSERT_TRUE(Has("(from the column's name)")) << Form->laSuggestNote->Caption().ToStdString();

    Focus(Form->seMinInt);
    Focus(Form->seMaxInt);
    Focus(Form->seNullPercent);
    EXPECT_TRUE(Has("NULL in 10 %")) << "nothing was changed";
    EXPECT_TRUE(Has("(from the column's name)"));

    Type(Form->seNullPercent, "0");
    Focus(Form->seMaxInt);
    EXPECT_FALSE(Has("NULL in")) << Form->laSuggestNote->Caption().ToStdString();
    EXPECT_TRUE(Has("(from the column's name)"));
    Type(Form->seMaxInt, "50");
    Focus(Form->seMinInt);
    EXPECT_EQ(Field(0).MaxInt, 50);
    EXPECT_FALSE(Has("(from the column's name)"));
    EXPECT_EQ(Form->laSuggestNote->Caption(), Field(0).SuggestNote);
}

} // namespace
} // namespace zv
