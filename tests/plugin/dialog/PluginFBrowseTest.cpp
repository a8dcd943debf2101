// The schema browser: databases, tables and fields loaded through the host,
// one settings record per field, and the handles of the loads.
#include "PluginFormFixture.h"
#include "forms/Screen.h"

namespace zv {
namespace {

using E = THostEntry;

// Adds nothing to the shared fixture. GoogleTest takes the suite name from the class, so the
// subclass gives these tests a suite of their own.
class PluginFBrowseTest : public PluginFormTest {};

// Compares the whole list of host entries in order, so one additional, missing or moved call fails
// the test. Four databases are asked for availability, and just the three that are available are
// asked for detail and title.
TEST_F(PluginFBrowseTest, TheChainOnShowLoadsDatabasesTheFirstTableAndItsFields) {
    Open();
    const std::vector<E> Expected = {
        E::GetDatabaseCount, E::IsDatabaseAvailable, E::GetDatabaseDetail, E::GetDatabaseTitle,
        E::IsDatabaseAvailable, E::IsDatabaseAvailable, E::GetDatabaseDetail, E::GetDatabaseTitle,
        E::IsDatabaseAvailable, E::GetDatabaseDetail, E::GetDatabaseTitle, E::OpenTableList,
        E::GetTableInfo, E::GetTableInfo, E::GetTableInfo,
        // The first table's fields load while the table list is still open.
        E::OpenFieldList, E::GetFieldInfo, E::GetFieldInfo, E::GetFieldInfo, E::CloseFieldList,
        E::CloseTableList};
    EXPECT_EQ(Entries(), Expected);
    EXPECT_EQ(Host.CallsOf(E::OpenFieldList)[0]->Text, "T");
    EXPECT_TRUE(Host.OpenHandles().empty());
    EXPECT_TRUE(Host.Errors().empty());

    EXPECT_EQ(Form->cbDatabases->ItemIndex(), 0);
    EXPECT_EQ(Form->cbDatabases->Text(), "Main [/data/main.fdb]");
    EXPECT_EQ(Form->FDatabaseIndex, 0);
    EXPECT_EQ(Form->cb->Items().Count(), 3);
    EXPECT_EQ(Form->cb->Text(), "T");
    EXPECT_EQ(Form->cbLinkTable->Items().Count(), 3);
    EXPECT_EQ(Form->FTableName, "T");
    EXPECT_EQ(Form->lFields->Caption(), "T");
    EXPECT_TRUE(Form->buGenerate->Enabled());
    EXPECT_EQ(Screen->Cursor(), crDefault);

    // The limits come from the column type: VARCHAR(20) gives B a MaxLen of 20, and C starts with
    // the full 16-bit range. No field is selected or ticked by the load.
    ASSERT_EQ(Form->lv->Items().Count(), 3);
    EXPECT_EQ(Item(1).Caption(), "B");
    EXPECT_EQ(Item(1).SubItems(0), "VARCHAR(20)");
    EXPECT_EQ(Field(1).Name, "B");
    EXPECT_EQ(Field(1).MaxLen, 20);
    EXPECT_EQ(Field(2).MinInt, -32768);
    EXPECT_EQ(Field(2).MaxInt, 32767);
    EXPECT_EQ(Form->lv->Selected(), nullptr);
    for (int I = 0; I < 3; ++I)
        EXPECT_FALSE(Item(I).Checked());
}

// A position in the box is not a host index. Host database 1 is unavailable and skipped, so items
// 0, 1 and 2 stand for host databases 0, 2 and 3. Each item carries its host index in its object
// pointer.
TEST_F(PluginFBrowseTest, UnavailableDatabasesGetNoItemAndItemsKeepTheHostIndex) {
    Open();
    ASSERT_EQ(Form->cbDatabases->Items().Count(), 3);
    EXPECT_EQ(Form->cbDatabases->Items().Strings(1), "Second [server:/data/second.fdb]");
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(Form->cbDatabases->Items().Objects(1)), 2);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(Form->cbDatabases->Items().Objects(2)), 3);
    for (const TCall* Call : Host.CallsOf(E::GetDatabaseTitle))
        EXPECT_NE(Call->Args[0], 1);

    // Item 1 has to reach the host as database 2 in both list calls. Element [1] is the second
    // call of its kind, because showing the form already made the first.
    const std::size_t Before = Host.CallCount();
    Choose(Form->cbDatabases, 1);
    EXPECT_EQ(Form->FDatabaseIndex, 2);
    ASSERT_EQ(Host.CallsOf(E::OpenTableList).size(), 2u);
    EXPECT_EQ(Host.CallsOf(E::OpenTableList)[1]->Args[0], 2);
    EXPECT_EQ(Host.CallsOf(E::OpenFieldList)[1]->Args[0], 2);
    EXPECT_EQ(Host.CallsOf(E::OpenFieldList)[1]->Text, "U");
    EXPECT_GT(Host.CallCount(), Before);
    EXPECT_TRUE(Host.Errors().empty());
}

// A reload would replace the records and lose the tick and the edited minimum, so choosing the
// current database must cost no host call at all. Choosing the current table behaves differently,
// as the next test shows.
TEST_F(PluginFBrowseTest, ChoosingTheSameDatabaseAgainReloadsNothing) {
    Open();
    Tick(1);
    Select(2);
    Type(Form->seMinInt, "5");
    Focus(Form->lv); // stores the edit
    ASSERT_EQ(Field(2).MinInt, 5);
    const std::size_t Before = Host.CallCount();
    Choose(Form->cbDatabases, 0);
    EXPECT_EQ(Host.CallCount(), Before);
    EXPECT_TRUE(Item(1).Checked());
    EXPECT_EQ(Field(2).MinInt, 5);
}

TEST_F(PluginFBrowseTest, ChoosingTheSameTableAgainReloadsItsFieldsUnticked) {
    Open();
    Tick(0);
    // Kept for its address alone and not read through after the reload, when the record it pointed
    // to may be gone.
    TTestField* Old = &Field(0);
    Choose(Form->cb, 0);
    EXPECT_EQ(Host.Count(E::OpenFieldList), 2u);
    EXPECT_FALSE(Item(0).Checked());
    EXPECT_NE(&Field(0), Old);
}

// Item 2 is host database 3. Everything left from the first database's table must go, the name in
// FTableName included. Generate stays enabled here, unlike when there is no database at all.
TEST_F(PluginFBrowseTest, ADatabaseWithoutTablesEmptiesTheTableAndTheFieldList) {
    Open();
    Choose(Form->cbDatabases, 2);
    EXPECT_EQ(Form->FDatabaseIndex, 3);
    EXPECT_EQ(Form->cb->Items().Count(), 0);
    EXPECT_EQ(Form->cb->Text(), "");
    EXPECT_EQ(Form->FTableName, "");
    EXPECT_EQ(Form->lv->Items().Count(), 0);
    EXPECT_EQ(Form->lFields->Caption(), "");
    EXPECT_TRUE(Form->buGenerate->Enabled());
    EXPECT_EQ(Host.Count(E::OpenFieldList), 1u); // only the first database's
    EXPECT_TRUE(Host.OpenHandles().empty());
}

TEST_F(PluginFBrowseTest, ATableWithoutFieldsShowsItsNameOverAnEmptyList) {
    Open();
    ChooseTable("EMPTY");
    EXPECT_EQ(Form->lv->Items().Count(), 0);
    EXPECT_EQ(Form->lFields->Caption(), "EMPTY");
}

// Both rounds must end in the same state. The unavailable database does have a table, so a load
// that ignored availability would show up in the counts.
TEST_F(PluginFBrowseTest, WithNoAvailableDatabaseNothingIsLoadedAndGenerateIsDisabled) {
    for (bool Any : {false, true}) {
        SCOPED_TRACE(Any ? "one unavailable database" : "no database");
        std::vector<TFakeDatabase> Databases;
        if (Any) Databases.push_back({"Off", "x", false, {{"T", {{"A"}}}}});
        Open(Databases);
        EXPECT_EQ(Form->cbDatabases->Items().Count(), 0);
        EXPECT_EQ(Form->cb->Items().Count(), 0);
        EXPECT_EQ(Form->lv->Items().Count(), 0);
        EXPECT_EQ(Form->lFields->Caption(), "No fields");
        EXPECT_FALSE(Form->buGenerate->Enabled());
        EXPECT_EQ(Host.Count(E::OpenTableList), 0u);
        Form->Free();
        Form = nullptr;
    }
}

// The four failures strike at different depths: while only the table list is open, while the field
// list is open inside it, when the field list is being opened, and when it is being closed.
TEST_F(PluginFBrowseTest, AFailingListLoadClosesItsHandlesAndRestoresTheCursor) {
    struct TCase {
        E Entry;
        std::size_t Occurrence;
    };
    for (const TCase& Case : {TCase{E::GetTableInfo, 2}, TCase{E::GetFieldInfo, 2},
                              TCase{E::OpenFieldList, 1}, TCase{E::CloseFieldList, 1}}) {
        SCOPED_TRACE(EntryName(Case.Entry));
        // Each round expects exactly one shown message, so nothing shown in the round before may
        // still be there.
        THeadlessUser::Reset();
        Host.FailAt(Case.Entry, Case.Occurrence, "list failed");
        Open();
        EXPECT_TRUE(Host.OpenHandles().empty());
        // Exactly one free for each handle: none would be a leak and two a double free. This also
        // holds when the close call is the one that fails.
        for (const auto& [Handle, State] : Host.Handles())
            EXPECT_EQ(State.Frees, 1);
        EXPECT_TRUE(Host.Errors().empty());
        EXPECT_EQ(Screen->Cursor(), crDefault);
        // An update begun on the list has to be ended on the failure path too, or the list would
        // stop repainting.
        EXPECT_FALSE(Form->lv->Items().Updating());
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].Kind, TShownMessage::ErrorBox);
        EXPECT_EQ(Shown()[0].Text, "list failed");
        Form->Free();
        Form = nullptr;
    }
}

// Codes 32 to 255 make 224 items, and the item index is the code minus 32: A is 65, so index 33,
// and 255 is index 223.
TEST_F(PluginFBrowseTest, TheCharacterCombosOfferCodes32To255) {
    Open();
    for (TComboBox* Combo : {Form->cbStartChar, Form->cbEndChar}) {
        ASSERT_EQ(Combo->Items().Count(), 224);
        EXPECT_EQ(Combo->Items().Strings(0), "  (32)");
        EXPECT_EQ(Combo->Items().Strings(65 - 32), "A (65)");
        EXPECT_EQ(Combo->Items().Strings(223), "\xFF (255)");
    }
}

TEST_F(PluginFBrowseTest, ClosingTheDialogReleasesEveryRecord) {
    // Run under the address sanitizer, a record left behind is reported as
    // a leak; here the list must be empty once the dialog is destroyed.
    Open();
    Select(1);
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, 1)); // gives B a value list
    ASSERT_TRUE(Field(1).ValueList);
    Form->Free();
    Form = nullptr;
    EXPECT_TRUE(Host.OpenHandles().empty());
}

// Under our host the dialog opens on the table chosen in the host's window
// (a name the database no longer lists: its first table; one the host's
// list leaves out: no table); a later choice of database starts at the first
// table again.
TEST_F(PluginFBrowseTest, WithExtensionsTheDialogOpensOnTheHostsChosenTable) {
    struct TCase {
        std::int32_t Db;
        const char* Table;
        const char* Database; // the database box's item
        const char* Opened;
        bool LeftOut = false;
    };
    // A Db of -1 means no database is chosen in the host, which opens the first one. The last row
    // has the same empty table name, but with LeftOut set the dialog must open no table instead of
    // falling back to the first.
    const TCase Cases[] = {
        {2, "U", "Second [server:/data/second.fdb]", "U"},
        {0, "TYPES", "Main [/data/main.fdb]", "TYPES"},
        {0, "GONE", "Main [/data/main.fdb]", "T"},
        {-1, "", "Main [/data/main.fdb]", "T"},
        {2, "", "Second [server:/data/second.fdb]", "", true},
    };
    for (const TCase& Case : Cases) {
        // The form keeps a pointer to this table, so it has to live until the form is freed at the
        // end of the round.
        THostExtensions Table = Host.Extensions();
        Host.SelectedDatabase = Case.Db;
        Host.SelectedTable = Case.Table;
        Host.SelectedTableLeftOut = Case.LeftOut;
        Host.Databases = StandardDatabases();
        Form = new TPluginForm(&HostApp);
        // Services and extensions are set before Show, because showing the form starts the load
        // that uses them.
        Form->FServices = Host.Services(&HostApp);
        Form->FExtensions = &Table;
        Form->Show();
        EXPECT_EQ(Form->cbDatabases->Text(), Case.Database) << Case.Table;
        EXPECT_EQ(Form->FTableName, Case.Opened) << Case.Table;
        EXPECT_EQ(Form->lFields->Caption(), Case.Opened);
        // Going away and back forces a real change of database whichever one the form opened on.
        // With Main already open the first choice reloads nothing, so TYPES would still be the
        // open table without the other two.
        Choose(Form->cbDatabases, 0);
        Choose(Form->cbDatabases, 1);
        Choose(Form->cbDatabases, 0);
        EXPECT_EQ(Form->FTableName, "T");
        Form->Free();
        Form = nullptr;
    }
}

} // namespace
} // namespace zv
