// How often a run reads the schema from the system tables: a whole-database
// run reads every table's in one pass, and the plug-in's schema entry, the
// run's checks and the fill order all take it from that pass.
#include "AllTablesRun.h"
#include "BatchRun.h"
#include "HostError.h"
#include "HostSession.h"
#include "HostTestSupport.h"
#include "PluginLibrary.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

const std::vector<std::string> EmployeeTables = {
    "COUNTRY", "CUSTOMER", "DEPARTMENT",       "EMPLOYEE",       "EMPLOYEE_PROJECT",
    "JOB",     "PROJECT",  "PROJ_DEPT_BUDGET", "SALARY_HISTORY", "SALES"};

class SchemaReadsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Plugin = new TPluginLibrary(ZV_PLUGIN_PATH); }
    static void TearDownTestSuite() { delete Plugin; }

    void Open(const std::string& path) {
        Session.AddDatabase(TDatabaseSpec::Parse(path), TFbAttachment::Attach(path, "", ""));
    }

    static TPluginLibrary* Plugin;
    THostSession Session;
};

TPluginLibrary* SchemaReadsTest::Plugin = nullptr;

TEST_F(SchemaReadsTest, AWholeDatabaseRunReadsEachTableOnceInOnePass) {
    Open(test::CreateEmployeeDatabase("schema-reads"));
    THostOptions options;
    options.AllTables = true;
    options.Count = 10;
    options.Seed = 7;
    TAllTablesRun run(Session, *Plugin);
    run.Progress = nullptr;
    for (const TTableOutcome& outcome : run.Run(options))
        EXPECT_TRUE(outcome.Committed) << outcome.Table << ": " << outcome.Reason;
    for (const std::string& table : EmployeeTables)
        EXPECT_EQ(Session.Schema.Reads(0, table), 1u) << table;
    EXPECT_EQ(Session.Schema.Passes(), 1u);

    // The run is over: nothing is kept, a later run reads again.
    EXPECT_FALSE(Session.Schema.Kept());
    options.Tables = {"COUNTRY"};
    run.Run(options);
    EXPECT_EQ(Session.Schema.Reads(0, "COUNTRY"), 2u);
    EXPECT_EQ(Session.Schema.Passes(), 2u);
}

// Outside a run nothing is kept, so a dialog left open sees a schema that
// changed in between; within one, the schema entry answers from what the
// run read.
TEST_F(SchemaReadsTest, OnlyARunKeepsTheSchema) {
    Open(test::CreateDatabase("schema-kept.fdb", {"CREATE TABLE T (A INTEGER)"}));
    Session.Endpoint().GetTableSchema(0, "T");
    Session.Attachment(0).Execute({"ALTER TABLE T ADD B INTEGER"});
    EXPECT_NE(std::string(Session.Endpoint().GetTableSchema(0, "T")).find("column\tB"), std::string::npos);
    EXPECT_EQ(Session.Schema.Reads(0, "T"), 2u);
    {
        const TKeptSchema kept(Session.Schema);
        EXPECT_EQ(Session.Schema.AllTables(0, Session.Attachment(0)).size(), 1u);
        Session.Endpoint().GetTableSchema(0, "T");
        EXPECT_EQ(Session.Schema.Kind(0, Session.Attachment(0), "T"), TTableKind::Persistent);
        EXPECT_EQ(Session.Schema.Reads(0, "T"), 3u);
        // A name the pass did not find is read on its own, which says so.
        EXPECT_THROW(Session.Endpoint().GetTableSchema(0, "NO_SUCH"), EHostError);
        EXPECT_EQ(Session.Schema.Kind(0, Session.Attachment(0), "NO_SUCH"), TTableKind::Persistent);
    }
    Session.Endpoint().GetTableSchema(0, "T");
    EXPECT_EQ(Session.Schema.Reads(0, "T"), 4u);
}

} // namespace
} // namespace zv
