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

#include <map>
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
    std::string text;
    for (const auto& row : attachment.Query("SELECT * FROM " + table + " ORDER BY ID").Rows) {
        for (const auto& value : row)
            text += (value ? *value : "<null>") + "|";
        text += "\n";
    }
    return text;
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
    using A = TUserAction;
    const std::string form = FillAllNames::Form;
    std::map<std::string, std::string> results; // table: records | result
    std::string summary;
    THeadlessUser::Reset();
    THeadlessUser::AtIdle(A::TypeText({DialogNames::Form, DialogNames::SeedBox},
                                      std::to_string(Seed)));
    THeadlessUser::AtIdle(A::Click({DialogNames::Form, "buFillAll"}));
    THeadlessUser::AtIdle(A::TypeText({form, FillAllNames::CountForAll}, std::to_string(Records)));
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
    Plugin->Execute(dialog, application);
    EXPECT_TRUE(THeadlessUser::IgnoredInput().empty()) << THeadlessUser::IgnoredInput().front();
    Application->ProcessMessages();
    THeadlessUser::Reset();

    const std::string kept = std::to_string(Records) + " records committed (suggested rules)";
    EXPECT_EQ(results["PARENT"], std::to_string(Records) + " | " + kept);
    EXPECT_EQ(results["CHILD"], std::to_string(Records) + " | " + kept);
    EXPECT_EQ(results["LOOP"], "- | Cannot be filled: Its foreign key FK_LOOP_UP refers to the "
                               "table itself through NOT NULL columns.");
    EXPECT_EQ(results["BAD"].rfind(std::to_string(Records) + " | Nothing committed: ", 0), 0u)
        << results["BAD"];
    EXPECT_NE(results["BAD"].find("V_NEVER"), std::string::npos) << results["BAD"];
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
    THostOptions options;
    options.AllTables = true;
    options.Count = Records;
    options.Seed = Seed;
    options.Quiet = true;
    TAllTablesRun run(batch, *Plugin);
    const std::vector<TTableOutcome> outcomes = run.Run(options);
    ASSERT_EQ(outcomes.size(), 4u);
    for (const char* table : {"PARENT", "CHILD"}) {
        const std::string rows = RowsOf(filled, table);
        EXPECT_EQ(RowsOf(batch.Attachment(0), table), rows) << table;
        EXPECT_FALSE(rows.empty());
    }
}

} // namespace
} // namespace zv
