// The plug-in's table list leaves out a table whose name, or a name of one
// of its columns, the session's code page cannot hold: the plug-in would
// get question marks for it. The window tells the user of each one.
#include "HostServices.h"
#include "HostTestSupport.h"
#include "RunCodePage.h"
#include "ZVLines.h"
#include "ZVSchemaLines.h"
#include "rtl/CodePage.h"

#include <gtest/gtest.h>

#include <functional>

namespace zv {
namespace {

class TableListCodePageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Path = new std::string(test::CreateCharSetDatabase(
            "table-list-code-page", "UTF8",
            {"CREATE TABLE \"ΠΕΛΑΤΕΣ\" (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))",
             "CREATE TABLE LATIN (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))",
             "CREATE TABLE PLAIN (ID INTEGER NOT NULL PRIMARY KEY, \"ΠΟΛΗ\" VARCHAR(30))"}));
    }
    static void TearDownTestSuite() { delete Path; }

    void SetUp() override { Session.AddDatabase(TDatabaseSpec::Parse(*Path)); }
    void TearDown() override { SetDefaultCodePage(TCodePage::Windows1252()); }

    // The session's code page, as the run's choice sets it.
    void UseCodePage(unsigned number) {
        Session.CodePage = number;
        SetDefaultCodePage(*TCodePage::Find(number));
    }

    // The table list as the plug-in reads it, in its 8-bit text.
    std::vector<std::string> Listed() {
        std::int32_t count = -1;
        const THostHandle list = Services.OpenTableList(0, &count);
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < count; ++i) {
            TTableInfo info{};
            Services.GetTableInfo(list, i, &info);
            names.push_back(info.TableName);
        }
        Services.CloseTableList(list);
        return names;
    }

    static std::string* Path;
    THostSession Session;
    TSessionScope Scope{Session};
    THostServices Services = MakeHostServices(nullptr);
};

std::string* TableListCodePageTest::Path = nullptr;

TEST_F(TableListCodePageTest, OnlyTablesWhoseNamesTheCodePageHoldsAreListed) {
    UseCodePage(1252);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"LATIN"}));
    UseCodePage(1253);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"LATIN", "PLAIN", "\xD0\xC5\xCB\xC1\xD4\xC5\xD3"}));
    EXPECT_EQ(Session.OpenHandles(), 0u);
}

TEST_F(TableListCodePageTest, TheUserIsToldWhichTablesAreLeftOutAndWhatHoldsThem) {
    UseCodePage(1250);
    const std::vector<TTableOutsideCodePage> outside = TablesOutsideCodePage(Session, 0);
    ASSERT_EQ(outside.size(), 2u);
    EXPECT_EQ(NotOfferedText(Session, 0, outside[0]),
              "Not offered to the generator: PLAIN of table-list-code-page.fdb — Windows-1250, "
              "this session's code page, cannot hold the name of its column ΠΟΛΗ; start zvhost "
              "with --code-page 1253 to fill it");
    EXPECT_EQ(NotOfferedText(Session, 0, outside[1]),
              "Not offered to the generator: ΠΕΛΑΤΕΣ of table-list-code-page.fdb — "
              "Windows-1250, this session's code page, cannot hold its name; start zvhost with "
              "--code-page 1253 to fill it");
    UseCodePage(1253);
    EXPECT_TRUE(TablesOutsideCodePage(Session, 0).empty());
}

// The fill order of "Fill every table..." lists the tables the table list
// leaves out among those it cannot fill, with the reason the user is given,
// and a table that needs their rows after them.
TEST(FillOrderCodePage, ATableTheListLeavesOutCannotBeFilledAndNeitherCanItsChild) {
    const std::string path = test::CreateCharSetDatabase(
        "fill-order-code-page", "UTF8",
        {"CREATE TABLE \"ΠΕΛΑΤΕΣ\" (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))",
         "CREATE TABLE PLAIN (ID INTEGER NOT NULL PRIMARY KEY, \"ΠΟΛΗ\" VARCHAR(30))",
         "CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, "
         "CUSTOMER INTEGER NOT NULL REFERENCES \"ΠΕΛΑΤΕΣ\")",
         "CREATE TABLE NOTES (ID INTEGER NOT NULL PRIMARY KEY, CUSTOMER INTEGER "
         "REFERENCES \"ΠΕΛΑΤΕΣ\")",
         "CREATE TABLE LATIN (ID INTEGER NOT NULL PRIMARY KEY)"});
    THostSession session;
    TSessionScope scope{session};
    session.AddDatabase(TDatabaseSpec::Parse(path));
    auto order = [&session](unsigned codePage) {
        session.CodePage = codePage;
        SetDefaultCodePage(*TCodePage::Find(codePage));
        const char* text = HostExtensions()->GetFillOrder(0);
        std::string lines;
        ForEachLine(text ? text : "", [&](const std::vector<std::string>& fields) {
            for (const std::string& field : fields)
                lines += field + (&field == &fields.back() ? "\n" : " | ");
        });
        return lines;
    };
    EXPECT_EQ(order(1252),
              "table | LATIN\n"
              "table | NOTES\n"
              "unfillable | ORDERS | Its parent table ??????? cannot be filled.\n"
              "unfillable | PLAIN | Windows-1252, this session's code page, cannot hold the name "
              "of its column ????; start zvhost with --code-page 1253 to fill it.\n"
              "unfillable | ??????? | Windows-1252, this session's code page, cannot hold its "
              "name; start zvhost with --code-page 1253 to fill it.\n");
    // In a code page that holds every name, every table is filled, parents
    // first.
    EXPECT_EQ(order(1253), "table | LATIN\n"
                           "table | PLAIN\n"
                           "table | \xD0\xC5\xCB\xC1\xD4\xC5\xD3\n"
                           "table | NOTES\n"
                           "table | ORDERS\n");
    SetDefaultCodePage(TCodePage::Windows1252());
    EXPECT_EQ(session.OpenHandles(), 0u);
}

// A child's key to a table whose name the code page cannot hold: the schema
// the plug-in is handed says why it cannot read the parent's rows, and the
// name it then has for the parent (question marks) is refused with that
// reason, not as a table that does not exist. In a code page that holds the
// name, the key is as any other.
TEST(ParentOutsideCodePage, TheChildsSchemaAndTheParentsRowsSayWhy) {
    const std::string path = test::CreateCharSetDatabase(
        "parent-outside-code-page", "UTF8",
        {"CREATE TABLE \"ΠΕΛΑΤΕΣ\" (ID INTEGER NOT NULL PRIMARY KEY)",
         "CREATE TABLE NOTES (ID INTEGER NOT NULL PRIMARY KEY, CUSTOMER INTEGER "
         "REFERENCES \"ΠΕΛΑΤΕΣ\")",
         "CREATE TABLE \"A?\" (ID INTEGER NOT NULL PRIMARY KEY)"});
    THostSession session;
    TSessionScope scope{session};
    session.AddDatabase(TDatabaseSpec::Parse(path));
    const THostExtensions* host = HostExtensions();
    const std::string reason = "Windows-1252, this session's code page, cannot hold its name; "
                               "start zvhost with --code-page 1253 to fill it";
    const TTableSchema notes = ParseTableSchema(host->GetTableSchema(0, "NOTES"));
    ASSERT_EQ(notes.ForeignKeys.size(), 1u);
    EXPECT_EQ(notes.ForeignKeys[0].ParentTable, "???????");
    EXPECT_EQ(notes.ForeignKeys[0].Unreadable, reason);
    for (const auto& read : std::vector<std::function<void()>>{
             [&] { host->GetDistinctRows(0, "???????", "ID"); },
             [&] { host->GetTableSchema(0, "???????"); },
             [&] { host->GetColumnMaximum(0, "???????", "ID"); }}) {
        try {
            read();
            ADD_FAILURE() << "read";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()),
                      "The generator cannot read the table ???????: " + reason);
        }
    }
    // A name with a question mark of its own is read as any other.
    EXPECT_STREQ(host->GetDistinctRows(0, "A?", "ID"), "");

    session.CodePage = 1253;
    SetDefaultCodePage(*TCodePage::Find(1253));
    const TTableSchema greek = ParseTableSchema(host->GetTableSchema(0, "NOTES"));
    ASSERT_EQ(greek.ForeignKeys.size(), 1u);
    EXPECT_EQ(greek.ForeignKeys[0].Unreadable, "");
    SetDefaultCodePage(TCodePage::Windows1252());
    EXPECT_EQ(session.OpenHandles(), 0u);
}

TEST(NameOutsideCodePage, FindsTheFirstNameAndACodePageThatHoldsEveryName) {
    const struct {
        const char* Table;
        std::vector<std::string> Columns;
        unsigned CodePage;
        const char* Outside; // nullptr: every name fits
        bool OfTable;
        unsigned Holder;
    } cases[] = {
        {"LATIN", {"ID", "NAME"}, 1252, nullptr, false, 0},
        {"ŁÓDŹ", {"ID"}, 1250, nullptr, false, 0},
        {"ΠΕΛΑΤΕΣ", {"ID"}, 1250, "ΠΕΛΑΤΕΣ", true, 1253},
        {"PLAIN", {"ID", "ΠΟΛΗ", "ГОРОД"}, 1252, "ΠΟΛΗ", false, 0},
        {"ГОРОДА", {"ГОРОД"}, 1252, "ГОРОДА", true, 1251},
        {"ŁÓDŹ", {"ГОРОД"}, 1250, "ГОРОД", false, 0},
    };
    for (const auto& c : cases) {
        const std::optional<TNameOutsideCodePage> found =
            FindNameOutsideCodePage(c.CodePage, c.Table, c.Columns);
        ASSERT_EQ(found.has_value(), c.Outside != nullptr) << c.Table;
        if (!found) continue;
        EXPECT_EQ(found->Name, c.Outside) << c.Table;
        EXPECT_EQ(found->OfTable, c.OfTable) << c.Table;
        EXPECT_EQ(found->Holder, c.Holder) << c.Table;
    }
}

} // namespace
} // namespace zv
