// "Fill every table..." against the recording host: only a host whose
// extension table has GetFillOrder gets the button; the form shows the
// host's order with the tables that cannot be filled; the tables are filled
// one after the other with one count for all or a count each, each in its
// own transaction; a failing table keeps nothing and the run goes on; Cancel
// keeps what was committed and starts no other table; the remembered rules
// are read and never written.
#include "FillAllF.h"
#include "PluginFormFixture.h"
#include "ZVLines.h"
#include "forms/Screen.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zv {
namespace {

using A = TUserAction;
const std::string Fill = FillAllNames::Form;

class FillAllTest : public PluginFormTest {
protected:
    FillAllTest() {
        std::string Pattern =
            (std::filesystem::temp_directory_path() / "zv-fill-all-XXXXXX").string();
        Folder = mkdtemp(Pattern.data());
    }
    ~FillAllTest() override {
        if (Form) Form->Free();
        Form = nullptr;
        std::filesystem::remove_all(Folder);
    }

    // P (ID INTEGER), C (ID INTEGER, P_ID a NOT NULL foreign key to P) and
    // S (a NOT NULL self-reference), in the order the host gives: P, C, then
    // S as a table that cannot be filled.
    void OpenShop(std::uint32_t Version = HostExtensionsVersion) {
        Host.Databases = {{"Shop",
                           "/data/shop.fdb",
                           true,
                           {{"C", {{"ID"}, {"P_ID"}}}, {"P", {{"ID"}}}, {"S", {{"ID"}, {"UP"}}}}}};
        std::string Schema;
        AppendLine(Schema, {"table", "P"});
        AppendLine(Schema, {"column", "ID", "", "0", "0", "0", "", ""});
        AppendLine(Schema, {"key", "PK_P", "primary", "ID"});
        Host.TableSchemas["P"] = Schema;
        Schema.clear();
        AppendLine(Schema, {"table", "C"});
        AppendLine(Schema, {"column", "ID", "", "0", "0", "0", "", ""});
        AppendLine(Schema, {"column", "P_ID", "", "0", "0", "0", "", ""});
        AppendLine(Schema, {"key", "PK_C", "primary", "ID"});
        AppendLine(Schema, {"foreign-key", "FK_C_P", "P", "1", "P_ID", "ID"});
        Host.TableSchemas["C"] = Schema;
        Schema.clear();
        AppendLine(Schema, {"table", "S"});
        AppendLine(Schema, {"column", "ID", "", "0", "0", "0", "", ""});
        AppendLine(Schema, {"column", "UP", "", "0", "0", "0", "", ""});
        AppendLine(Schema, {"foreign-key", "FK_S_S", "S", "1", "UP", "ID"});
        Host.TableSchemas["S"] = Schema;
        Host.TableRows["P"] = {{"1"}, {"2"}, {"3"}};
        Host.FillOrder.clear();
        AppendLine(Host.FillOrder, {"table", "P"});
        AppendLine(Host.FillOrder, {"table", "C"});
        AppendLine(Host.FillOrder,
                   {"unfillable", "S",
                    "Its foreign key FK_S_S refers to the table itself through NOT NULL columns."});
        Host.RulesFolder = Folder;
        Table = Host.Extensions();
        Table.Version = Version;
        Table.Size = std::uint32_t(HostExtensionsSize(Version));
        Form = new TPluginForm(&HostApp);
        Form->FServices = Host.Services(&HostApp);
        Form->FExtensions = &Table;
        Form->Show();
    }

    static TFillAllForm* FillForm() {
        return static_cast<TFillAllForm*>(Screen->FindForm(FillAllNames::Form));
    }
    // Opens the form, plays Steps in it, then closes it as a user would;
    // Look runs on the form before it closes.
    void PlayFill(std::vector<TUserAction> Steps, std::function<void(TFillAllForm&)> Look = {}) {
        Steps.push_back(A::Custom("look at the form", [&] {
            TFillAllForm* Shown = FillForm();
            ASSERT_NE(Shown, nullptr);
            if (Look) Look(*Shown);
        }));
        Steps.push_back(A::Click({Fill, FillAllNames::Close}));
        // One idle step each: a step queued during the run would reach it at
        // its next record.
        for (TUserAction& Step : Steps)
            THeadlessUser::AtIdle(std::move(Step));
        ASSERT_NE(Form->buFillAll, nullptr);
        ASSERT_TRUE(TUserInput::Click(*Form->buFillAll));
        EXPECT_EQ(FillForm(), nullptr) << "the form is freed when it closes";
    }

    // The table each executed record went into, in order.
    std::vector<std::string> InsertedInto() const {
        std::vector<std::string> Tables;
        std::string Table;
        for (const TCall& Call : Host.Calls()) {
            if (Call.Entry == THostEntry::SetQuerySQL) {
                std::istringstream Words(Call.Text);
                std::string Insert, Into;
                Words >> Insert >> Into >> Table;
                if (Insert != "INSERT") Table.clear();
            }
            if ((Call.Entry == THostEntry::ExecuteQuery || Call.Entry == THostEntry::SubmitQuery) &&
                !Table.empty())
                Tables.push_back(Table.substr(0, Table.find('(')));
        }
        return Tables;
    }
    static std::vector<std::string> Times(const std::string& Table, int Count) {
        return std::vector<std::string>(std::size_t(Count), Table);
    }
    static std::vector<std::string> Then(std::vector<std::string> A,
                                                  const std::vector<std::string>& B) {
        A.insert(A.end(), B.begin(), B.end());
        return A;
    }
    static std::string Results(const TFillAllForm& F) {
        std::string Text;
        for (const TFillPlanRow& Row : F.Plan())
            Text += Row.Table.ToStdString() + ": " +
                    F.lvTables->Items()[int(&Row - F.Plan().data())]->SubItems(0).ToStdString() +
                    " | " +
                    F.lvTables->Items()[int(&Row - F.Plan().data())]->SubItems(1).ToStdString() +
                    "\n";
        return Text;
    }

    static std::string ValueText(const TParamCopy& Value) {
        return Value.Kind == pkNull     ? "NULL"
               : Value.Kind == pkString ? Value.Text
                                        : std::to_string(Value.Integer());
    }

    std::string Folder;
    THostExtensions Table{};
};

// A host without extensions, and one whose table is older than the entry,
// get no button, and the rules' note keeps its place.
TEST_F(FillAllTest, OnlyAHostWithTheFillOrderGetsTheButton) {
    Open();
    EXPECT_EQ(Form->buFillAll, nullptr);
    Form->Free();
    Form = nullptr;
    OpenShop(6);
    EXPECT_EQ(Form->buFillAll, nullptr);
    EXPECT_EQ(Form->laRulesNote->Left(), 334);
    Form->Free();
    Form = nullptr;
    OpenShop();
    ASSERT_NE(Form->buFillAll, nullptr);
    EXPECT_TRUE(Form->buFillAll->Visible());
    EXPECT_GT(Form->laRulesNote->Left(), Form->buFillAll->Left() + Form->buFillAll->Width());
    EXPECT_EQ(Host.Count(THostEntry::GetFillOrder), 0u) << "asked only when the form opens";
}

TEST_F(FillAllTest, TheFormShowsTheOrderAndWhyATableCannotBeFilled) {
    OpenShop();
    Form->seNumGen->SetValue(40);
    PlayFill({A::SelectText({Fill, FillAllNames::Tables}, "S")}, [](TFillAllForm& F) {
        EXPECT_EQ(Results(F), "P: 40 | \n"
                              "C: 40 | \n"
                              "S: - | Cannot be filled: Its foreign key FK_S_S refers to the "
                              "table itself through NOT NULL columns.\n");
        EXPECT_EQ(F.seAll->Value(), 40);
        // The list cuts a long reason; the selected table's shows whole.
        EXPECT_EQ(F.laDetail->Caption().ToStdString(),
                  "S: Cannot be filled: Its foreign key FK_S_S refers to the table itself "
                  "through NOT NULL columns.");
        EXPECT_FALSE(F.seTable->Enabled()) << "no count for a table that cannot be filled";
        EXPECT_TRUE(F.buFill->Enabled());
        EXPECT_TRUE(F.buFill->Default());
    });
    EXPECT_EQ(Host.Count(THostEntry::GetFillOrder), 1u);
    EXPECT_EQ(Host.Count(THostEntry::CreateTransaction), 0u) << "nothing is filled unasked";
}

// One count for all, then a count of its own for C: P's records go in
// before C's, each table in one committed transaction, each with the rules
// suggested for it (C's foreign key takes P's rows).
TEST_F(FillAllTest, TablesAreFilledInOrderWithOneCountForAllOrACountEach) {
    OpenShop();
    PlayFill({A::TypeText({Fill, FillAllNames::CountForAll}, "5"),
              A::SelectText({Fill, FillAllNames::Tables}, "C"),
              A::TypeText({Fill, FillAllNames::CountForTable}, "3"),
              A::Click({Fill, FillAllNames::Fill})},
             [](TFillAllForm& F) {
                 EXPECT_EQ(Results(F), "P: 5 | 5 records committed (suggested rules)\n"
                                       "C: 3 | 3 records committed (suggested rules)\n"
                                       "S: - | Cannot be filled: Its foreign key FK_S_S refers "
                                       "to the table itself through NOT NULL columns.\n");
                 EXPECT_EQ(F.laSummary->Caption().ToStdString(),
                           "Done. Kept: 8 records in 2 tables. 1 table cannot be filled.");
                 EXPECT_EQ(F.laProgress->Caption().ToStdString(), "Tables done: 2 of 2");
                 EXPECT_EQ(F.pbRun->Position(), F.pbRun->Max());
                 EXPECT_FALSE(F.buFill->Enabled()) << "one run a form";
             });
    EXPECT_EQ(InsertedInto(), Then(Times("P", 5), Times("C", 3)));
    EXPECT_EQ(Host.Commits(), 2u);
    for (const auto& Row : std::vector(Host.Rows().end() - 3, Host.Rows().end())) {
        const std::string Parent = ValueText(Row[1]);
        EXPECT_TRUE(Parent == "1" || Parent == "2" || Parent == "3") << Parent;
    }
    EXPECT_TRUE(Host.Errors().empty()) << Host.Errors().front();
    EXPECT_TRUE(Host.OpenHandles().empty());
    EXPECT_TRUE(Shown().empty());
}

// P's commit fails: P keeps nothing and says why, C is still filled (its
// parent's rows are there already), and the dialog stays usable.
TEST_F(FillAllTest, ATableThatFailsKeepsNothingAndTheRunGoesOn) {
    OpenShop();
    Host.FailAt(THostEntry::CommitTransaction, 1, "the disk is full");
    PlayFill({A::TypeText({Fill, FillAllNames::CountForAll}, "4"),
              A::Click({Fill, FillAllNames::Fill}),
              A::SelectText({Fill, FillAllNames::Tables}, "P")},
             [](TFillAllForm& F) {
                 EXPECT_NE(F.laDetail->Caption().ToStdString().find("the disk is full"),
                           std::string::npos)
                     << F.laDetail->Caption().ToStdString();
                 const std::string Text = Results(F);
                 EXPECT_NE(Text.find("P: 4 | Nothing committed: "), std::string::npos) << Text;
                 EXPECT_NE(Text.find("the disk is full"), std::string::npos) << Text;
                 EXPECT_NE(Text.find("C: 4 | 4 records committed"), std::string::npos) << Text;
                 EXPECT_EQ(F.laSummary->Caption().ToStdString(),
                           "Done. Kept: 4 records in 1 table. 1 table kept nothing. 1 table "
                           "cannot be filled.");
             });
    EXPECT_EQ(Host.Commits(), 1u);
    EXPECT_EQ(Host.Committed(), 4u);
    EXPECT_TRUE(Host.OpenHandles().empty());
    EXPECT_TRUE(Form->buGenerate->Enabled());
}

// Cancel during P's run: the records so far are committed, C is not
// started, and the form says what was kept.
TEST_F(FillAllTest, CancelKeepsWhatWasCommittedAndStartsNoOtherTable) {
    OpenShop();
    std::size_t Records = 0;
    Host.OnCall = [&](const TCall& Call, std::size_t) {
        if (Call.Entry != THostEntry::ExecuteQuery && Call.Entry != THostEntry::SubmitQuery)
            return;
        if (++Records == 3) THeadlessUser::Queue(A::Click({Fill, FillAllNames::Close}));
    };
    PlayFill({A::TypeText({Fill, FillAllNames::CountForAll}, "50"),
              A::Click({Fill, FillAllNames::Fill})},
             [](TFillAllForm& F) {
                 EXPECT_TRUE(F.Cancelled());
                 const std::string Text = Results(F);
                 EXPECT_NE(Text.find("P: 50 | 3 records committed"), std::string::npos) << Text;
                 EXPECT_NE(Text.find("C: 50 | Not started: the run was stopped."),
                           std::string::npos)
                     << Text;
                 EXPECT_EQ(F.laSummary->Caption().ToStdString(),
                           "Stopped. Kept: 3 records in 1 table. 1 table was not started. 1 "
                           "table cannot be filled.");
                 EXPECT_EQ(F.buClose->Caption().ToStdString(), "&Close");
             });
    EXPECT_EQ(InsertedInto(), Times("P", 3));
    EXPECT_EQ(Host.Committed(), 3u);
}

// A table with remembered rules is filled with them; the fill writes no
// rules of its own into the folder. The shown table's rules count as
// remembered.
TEST_F(FillAllTest, RememberedRulesAreTakenAndNeverWritten) {
    OpenShop();
    ChooseTable("P");
    Select(0);
    Tick(0);
    Type(Form->seMinInt, "500");
    Type(Form->seMaxInt, "501");
    Focus(Form->seNumGen);
    PlayFill({A::TypeText({Fill, FillAllNames::CountForAll}, "2"),
              A::Click({Fill, FillAllNames::Fill})},
             [](TFillAllForm& F) {
                 const std::string Text = Results(F);
                 EXPECT_NE(Text.find("P: 2 | 2 records committed (remembered rules)"),
                           std::string::npos)
                     << Text;
                 EXPECT_NE(Text.find("C: 2 | 2 records committed (suggested rules)"),
                           std::string::npos)
                     << Text;
             });
    ASSERT_GE(Host.Rows().size(), 2u);
    EXPECT_EQ(Host.Rows()[0][0].Integer(), 500);
    EXPECT_EQ(Host.Rows()[1][0].Integer(), 500);
    std::ostringstream Store;
    for (const auto& File : std::filesystem::directory_iterator(Folder))
        Store << std::ifstream(File.path()).rdbuf();
    EXPECT_EQ(Store.str().find("\"C\""), std::string::npos) << "C's suggested rules: " << Store.str();
}

// The seed box's seed starts every table: two fills with the same seed give
// the same rows.
TEST_F(FillAllTest, TheSeedBoxSeedsEveryTable) {
    OpenShop();
    auto FillSeeded = [&] {
        Type(Form->cbSeed, "77");
        const std::size_t Before = Host.Rows().size();
        PlayFill({A::TypeText({Fill, FillAllNames::CountForAll}, "3"),
                  A::Click({Fill, FillAllNames::Fill})});
        std::vector<std::string> Values;
        for (std::size_t I = Before; I < Host.Rows().size(); ++I)
            for (const TParamCopy& Value : Host.Rows()[I])
                Values.push_back(ValueText(Value));
        return Values;
    };
    const std::vector<std::string> First = FillSeeded();
    EXPECT_EQ(First.size(), 3u + 6u);
    EXPECT_EQ(FillSeeded(), First);
}

// A seed that is no seed is refused before the host is asked anything.
TEST_F(FillAllTest, ABadSeedIsRefusedBeforeTheOrderIsRead) {
    OpenShop();
    Type(Form->cbSeed, "ten");
    ASSERT_TRUE(TUserInput::Click(*Form->buFillAll));
    EXPECT_EQ(FillForm(), nullptr);
    EXPECT_EQ(Host.Count(THostEntry::GetFillOrder), 0u);
    ASSERT_FALSE(Shown().empty());
}

TEST(FillOrderText, TablesInOrderThenTheUnfillableOnesOtherLinesSkipped) {
    std::string Text;
    AppendLine(Text, {"unfillable", "Z", "Its NOT NULL foreign keys form a cycle with Y."});
    AppendLine(Text, {"table", "B\tx"});
    AppendLine(Text, {"future", "kind"});
    AppendLine(Text, {"table", "A"});
    AppendLine(Text, {"table", ""});
    const std::vector<TFillPlanRow> Plan = ParseFillOrder(Text, 9);
    ASSERT_EQ(Plan.size(), 3u);
    EXPECT_EQ(Plan[0].Table.ToStdString(), "B\tx");
    EXPECT_EQ(Plan[0].Count, 9);
    EXPECT_EQ(Plan[1].Table.ToStdString(), "A");
    EXPECT_EQ(Plan[2].Table.ToStdString(), "Z");
    EXPECT_EQ(Plan[2].Unfillable.ToStdString(), "Its NOT NULL foreign keys form a cycle with Y.");
}

} // namespace
} // namespace zv
