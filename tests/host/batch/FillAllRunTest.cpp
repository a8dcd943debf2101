// "Fill every table..." of the dialog on a real embedded database: a parent,
// its child, a table that cannot be filled (a NOT NULL self-reference) and
// one whose CHECK no record passes. The user opens the form from the
// dialog, fills with one seed and one count, and reads the summary; the
// rows per table are checked, and they are the rows batch mode's
// --all-tables gives for the same seed and count.
#include "AllTablesRun.h"
#include "HostTestSupport.h"
#include "PluginLibrary.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListView.h"
#include "forms/Screen.h"
#include "forms/headless/HeadlessUser.h"
#include "plugin/dialog/DialogNames.h"
#include "plugin/dialog/FillAllNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace zv {
namespace {

const std::vector<std::string> Shop = {
    "CREATE TABLE PARENT (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))",
    "CREATE TABLE CHILD (ID INTEGER NOT NULL PRIMARY KEY, PARENT_ID INTEGER NOT NULL "
    "REFERENCES PARENT, QTY INTEGER)",
    "CREATE TABLE LOOP (ID INTEGER NOT NULL PRIMARY KEY, UP INTEGER NOT NULL "
    "CONSTRAINT FK_LOOP_UP REFERENCES LOOP)",
    "CREATE TABLE BAD (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER NOT NULL "
    "CONSTRAINT V_NEVER CHECK (V = 1 AND V = 2))",
};

constexpr int Records = 25;
constexpr std::uint32_t Seed = 2027;

std::string RowsOf(TFbAttachment& attachment, const std::string& table) {
    std::vector<std::string> lines;
    for (const auto& row : attachment.Query("SELECT * FROM " + table).Rows) {
        std::string line;
        for (const auto& value : row)
            line += (value ? *value : "<null>") + "|";
        lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Plays "Fill every table..." in the dialog of dialog's first database with
// the seed and count; returns each table's line (records | result) and the
// summary.
std::pair<std::map<std::string, std::string>, std::string>
PlayFill(const TPluginLibrary& plugin, THostSession& dialog, std::uint32_t seed, int records) {
    using A = TUserAction;
    const std::string form = FillAllNames::Form;
    std::map<std::string, std::string> results;
    std::string summary;
    THeadlessUser::Reset();
    THeadlessUser::AtIdle(A::TypeText({DialogNames::Form, DialogNames::SeedBox},
                                      std::to_string(seed)));
    THeadlessUser::AtIdle(A::Click({DialogNames::Form, "buFillAll"}));
    THeadlessUser::AtIdle(A::TypeText({form, FillAllNames::CountForAll}, std::to_string(records)));
    THeadlessUser::AtIdle(A::Click({form, FillAllNames::Fill}));
    THeadlessUser::AtIdle(A::Custom("read the summary", [&] {
        TForm* shown = Screen->FindForm(form);
        ASSERT_NE(shown, nullptr);
        auto* list = static_cast<TListView*>(shown->FindComponent(FillAllNames::Tables));
        for (int i = 0; i < list->Items().Count(); ++i) {
            const TListItem& item = *list->Items()[i];
            results[item.Caption().ToStdString()] =
                item.SubItems(0).ToStdString() + " | " + item.SubItems(1).ToStdString();
        }
        summary = static_cast<TLabel*>(shown->FindComponent(FillAllNames::Summary))
                      ->Caption()
                      .ToStdString();
    }));
    THeadlessUser::AtIdle(A::Click({form, FillAllNames::Close}));
    THeadlessUser::AtIdle(A::CloseForm(DialogNames::Form));
    THostApplication application{};
    plugin.Execute(dialog, application);
    EXPECT_TRUE(THeadlessUser::IgnoredInput().empty()) << THeadlessUser::IgnoredInput().front();
    Application->ProcessMessages();
    THeadlessUser::Reset();
    return {results, summary};
}

// Batch mode's --all-tables --count records --seed seed into the first
// database of batch.
std::vector<TTableOutcome> RunAllTables(const TPluginLibrary& plugin, THostSession& batch,
                                        std::uint32_t seed, int records) {
    THostOptions options;
    options.AllTables = true;
    options.Count = records;
    options.Seed = seed;
    options.Quiet = true;
    TAllTablesRun run(batch, plugin);
    return run.Run(options);
}

class FillAllRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Plugin = new TPluginLibrary(ZV_PLUGIN_PATH); }
    static void TearDownTestSuite() { delete Plugin; }
    static TPluginLibrary* Plugin;
};

TPluginLibrary* FillAllRunTest::Plugin = nullptr;

TEST_F(FillAllRunTest, EveryTableFromTheDialogAsBatchModeFillsThem) {
    THostSession dialog;
    dialog.AddDatabase(TDatabaseSpec::Parse(test::CreateDatabase("fill_all_dialog", Shop)));
    const auto [results, summary] = PlayFill(*Plugin, dialog, Seed, Records);

    const std::string kept = std::to_string(Records) + " records committed (suggested rules)";
    EXPECT_EQ(results.at("PARENT"), std::to_string(Records) + " | " + kept);
    EXPECT_EQ(results.at("CHILD"), std::to_string(Records) + " | " + kept);
    EXPECT_EQ(results.at("LOOP"), "- | Cannot be filled: Its foreign key FK_LOOP_UP refers to the "
                               "table itself through NOT NULL columns.");
    EXPECT_EQ(results.at("BAD").rfind(std::to_string(Records) + " | Nothing committed: ", 0), 0u)
        << results.at("BAD");
    EXPECT_NE(results.at("BAD").find("V_NEVER"), std::string::npos) << results.at("BAD");
    EXPECT_EQ(summary, "Done. Kept: 50 records in 2 tables. 1 table kept nothing. 1 table cannot "
                       "be filled.");
    TFbAttachment& filled = dialog.Attachment(0);
    const std::map<std::string, long long> expected = {
        {"PARENT", Records}, {"CHILD", Records}, {"LOOP", 0}, {"BAD", 0}};
    for (const auto& [table, count] : expected)
        EXPECT_EQ(test::Count(filled, table), count) << table;
    EXPECT_EQ(*test::Scalar(filled, "SELECT COUNT(*) FROM CHILD C JOIN PARENT P ON "
                                    "P.ID = C.PARENT_ID"),
              std::to_string(Records));

    // Batch mode's --all-tables --count N --seed S on the same schema.
    THostSession batch;
    batch.AddDatabase(TDatabaseSpec::Parse(test::CreateDatabase("fill_all_batch", Shop)));
    const std::vector<TTableOutcome> outcomes = RunAllTables(*Plugin, batch, Seed, Records);
    ASSERT_EQ(outcomes.size(), 4u);
    for (const char* table : {"PARENT", "CHILD"}) {
        const std::string rows = RowsOf(filled, table);
        EXPECT_EQ(RowsOf(batch.Attachment(0), table), rows) << table;
        EXPECT_FALSE(rows.empty());
    }
}

// The sample employee database (nullable foreign keys in a cycle, CHECKs
// that read other tables, triggers that fill keys): the dialog's fill gives
// every table the rows --all-tables gives for the seed and count.
TEST_F(FillAllRunTest, TheEmployeeDatabaseGetsTheRowsOfABatchRun) {
    const std::vector<std::string> tables = {"COUNTRY",          "CUSTOMER", "DEPARTMENT",
                                             "EMPLOYEE",         "EMPLOYEE_PROJECT", "JOB",
                                             "PROJECT",          "PROJ_DEPT_BUDGET",
                                             "SALARY_HISTORY",   "SALES"};
    constexpr int Count = 40;
    THostSession dialog;
    dialog.AddDatabase(TDatabaseSpec::Parse(test::CreateEmployeeDatabase("fill_all_employee")));
    const auto [results, summary] = PlayFill(*Plugin, dialog, Seed, Count);
    THostSession batch;
    batch.AddDatabase(
        TDatabaseSpec::Parse(test::CreateEmployeeDatabase("fill_all_employee_batch")));
    const std::vector<TTableOutcome> outcomes = RunAllTables(*Plugin, batch, Seed, Count);
    for (const TTableOutcome& outcome : outcomes) {
        ASSERT_TRUE(results.count(outcome.Table)) << outcome.Table;
        EXPECT_EQ(results.at(outcome.Table).find("records committed") != std::string::npos,
                  outcome.Committed)
            << outcome.Table << ": " << results.at(outcome.Table);
    }
    EXPECT_EQ(summary, "Done. Kept: " + std::to_string(Count * int(tables.size())) +
                           " records in " + std::to_string(tables.size()) + " tables.");
    for (const std::string& table : tables)
        EXPECT_EQ(RowsOf(batch.Attachment(0), table), RowsOf(dialog.Attachment(0), table))
            << table;
}

// A UTF8 database whose names the session's code page (Windows-1252) cannot
// all hold: the table list leaves out the Greek table and the one with a
// Greek column, so the form lists them among the tables it cannot fill, with
// the reason the user is given, and the child of the Greek table after them;
// it fills the rest and writes nothing into those. A child whose key to the
// Greek table is nullable is filled with the key left NULL.
TEST_F(FillAllRunTest, TablesWhoseNamesTheCodePageCannotHoldAreNotFilled) {
    THostSession dialog;
    dialog.AddDatabase(TDatabaseSpec::Parse(test::CreateCharSetDatabase(
        "fill_all_code_page", "UTF8",
        {"CREATE TABLE \"ΠΕΛΑΤΕΣ\" (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))",
         "CREATE TABLE PLAIN (ID INTEGER NOT NULL PRIMARY KEY, \"ΠΟΛΗ\" VARCHAR(30))",
         "CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, "
         "CUSTOMER INTEGER NOT NULL REFERENCES \"ΠΕΛΑΤΕΣ\")",
         "CREATE TABLE NOTES (ID INTEGER NOT NULL PRIMARY KEY, "
         "CUSTOMER INTEGER REFERENCES \"ΠΕΛΑΤΕΣ\")",
         "CREATE TABLE LATIN (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))"})));
    const auto [results, summary] = PlayFill(*Plugin, dialog, Seed, Records);

    const std::map<std::string, std::string> expected = {
        {"LATIN", std::to_string(Records) + " | " + std::to_string(Records) +
                      " records committed (suggested rules)"},
        {"NOTES", std::to_string(Records) + " | " + std::to_string(Records) +
                      " records committed (suggested rules)"},
        {"ORDERS", "- | Cannot be filled: Its parent table ??????? cannot be filled."},
        {"PLAIN", "- | Cannot be filled: Windows-1252, this session's code page, cannot hold the "
                  "name of its column ????; start zvhost with --code-page 1253 to fill it."},
        {"???????", "- | Cannot be filled: Windows-1252, this session's code page, cannot hold "
                    "its name; start zvhost with --code-page 1253 to fill it."},
    };
    EXPECT_EQ(results, expected);
    EXPECT_EQ(summary, "Done. Kept: 50 records in 2 tables. 3 tables cannot be filled.");
    TFbAttachment& filled = dialog.Attachment(0);
    for (const auto& [table, count] :
         std::vector<std::pair<std::string, long long>>{
             {"LATIN", Records}, {"NOTES", Records}, {"ORDERS", 0}, {"PLAIN", 0},
             {"\"ΠΕΛΑΤΕΣ\"", 0}})
        EXPECT_EQ(test::Count(filled, table), count) << table;
    EXPECT_EQ(*filled.Query("SELECT COUNT(CUSTOMER) FROM NOTES").Rows[0][0], "0");
}

} // namespace
} // namespace zv
