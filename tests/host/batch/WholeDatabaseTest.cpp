// zvhost as a user runs it on whole databases with no rules of their own:
// the sample employee database (every table, or the EMPLOYEE table alone)
// and a schema of every form the suggested rules read (SuggestFixture.sql),
// filled with the rules suggested from the schema, the values checked by
// counts and the engine's validation finding nothing wrong afterwards.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace zv::test {
namespace {

using TNames = std::vector<std::string>;

const TNames EmployeeTables = {"COUNTRY",          "CUSTOMER", "DEPARTMENT", "EMPLOYEE",
                               "EMPLOYEE_PROJECT", "JOB",      "PROJECT",    "PROJ_DEPT_BUDGET",
                               "SALARY_HISTORY",   "SALES"};

std::map<std::string, long long> CountRows(const std::string& path, const TNames& tables) {
    auto attachment = TFbAttachment::Attach(path, "", "");
    std::map<std::string, long long> counts;
    for (const std::string& table : tables)
        counts[table] = Count(*attachment, table);
    attachment->Detach();
    return counts;
}

// gfix reads the whole database (pages, records, indices, blobs) and says
// nothing when all is well.
void ExpectValid(const std::string& path) {
    const TCommandResult gfix = RunCommand("gfix -v -full '" + path + "'");
    EXPECT_EQ(gfix.Status, 0) << gfix.Output;
    EXPECT_EQ(gfix.Output, "");
}

// A fixed seed, so that a failure can be replayed.
std::string Zvhost(const std::string& path, const std::string& options) {
    return std::string(ZV_HOST_PATH) + " --batch --quiet --show 0 --seed 2026 '" + path + "' " +
           options;
}

TEST(EmployeeGoalTest, AllTablesFillEveryTableAndTheDatabaseStaysValid) {
    const std::string path = CreateEmployeeDatabase("goal-all-tables");
    const auto before = CountRows(path, EmployeeTables);
    const TCommandResult run = RunCommand(Zvhost(path, "--all-tables --count 1000"));
    EXPECT_EQ(run.Status, 0) << run.Output;
    const auto after = CountRows(path, EmployeeTables);
    for (const std::string& table : EmployeeTables)
        EXPECT_EQ(after.at(table), before.at(table) + 1000) << table << "\n" << run.Output;
    ExpectValid(path);
}

// The embedded engine serves a database file to one process: tables side by
// side need a server, and the run says so before it fills anything.
TEST(EmployeeGoalTest, JobsOverTheEmbeddedEngineAreRefused) {
    const std::string path = CreateEmployeeDatabase("goal-jobs");
    const auto before = CountRows(path, EmployeeTables);
    const TCommandResult run = RunCommand(Zvhost(path, "--all-tables --count 10 --jobs 2"));
    EXPECT_EQ(run.Status, 2) << run.Output;
    EXPECT_NE(run.Output.find("zvhost: --jobs 2 fills tables side by side over connections to a "
                              "server; goal-jobs.fdb is opened by the embedded engine, which "
                              "serves a database file to one process only"),
              std::string::npos)
        << run.Output;
    EXPECT_EQ(CountRows(path, EmployeeTables), before);
}

TEST(EmployeeGoalTest, EmployeeTableAloneOnTheSampleRows) {
    const std::string path = CreateEmployeeDatabase("goal-employee");
    const auto before = CountRows(path, EmployeeTables);
    const TCommandResult run = RunCommand(Zvhost(path, "--table EMPLOYEE --count 1000"));
    EXPECT_EQ(run.Status, 0) << run.Output;
    const auto after = CountRows(path, EmployeeTables);
    for (const std::string& table : EmployeeTables)
        EXPECT_EQ(after.at(table), before.at(table) + (table == "EMPLOYEE" ? 1000 : 0)) << table;
    ExpectValid(path);
}

const TNames FixtureTables = {"REGION",      "ITEM",  "TAG",       "ITEM_TAG",
                              "ITEM_DETAIL", "SHELF", "PLACEMENT", "SPAN"};

std::string Fixture(const std::string& name) {
    return CreateDatabaseFromScript(name, ZV_HOST_TEST_DIR "/SuggestFixture.sql");
}

// What the rules made of each form, as counts over the rows of a run of
// 1000 records a table: a NULL share of 10 % lies within 5 standard
// deviations of 100.
struct TCountCase {
    const char* Sql;
    long long Min, Max;
    const char* Why;
};

const TCountCase FixtureCounts[] = {
    {"SELECT COUNT(*) FROM ITEM WHERE PARENT_ID IS NOT NULL", 0, 0,
     "a nullable self-reference stays NULL"},
    {"SELECT COUNT(*) FROM ITEM WHERE FLAG IS NULL", 50, 150, "NULL share of a domain's column"},
    {"SELECT COUNT(*) FROM ITEM WHERE NOTE IS NULL", 50, 150, "NULL share"},
    {"SELECT COUNT(*) FROM ITEM WHERE PRICE IS NULL", 50, 150, "NULL share of a NUMERIC"},
    {"SELECT COUNT(*) FROM ITEM_DETAIL WHERE WEIGHT IS NULL", 50, 150, "NULL share of a DOUBLE"},
    {"SELECT COUNT(*) FROM PLACEMENT WHERE ITEM_ID IS NULL", 50, 150,
     "NULL share of a foreign key"},
    {"SELECT COUNT(*) FROM ITEM WHERE REGION_CODE IS NULL OR GRADE IS NULL OR MADE IS NULL", 0, 0,
     "NOT NULL columns take no share"},
    {"SELECT COUNT(DISTINCT GRADE) FROM ITEM", 5, 5, "every value of the domain's range"},
    {"SELECT COUNT(DISTINCT QTY) FROM ITEM", 50, 50, "every value of the comparisons"},
    {"SELECT COUNT(DISTINCT FLAG) FROM ITEM", 3, 3, "every value of the IN list"},
    {"SELECT COUNT(DISTINCT STATUS) FROM ITEM", 2, 2, "every value of the OR of equalities"},
    {"SELECT COUNT(DISTINCT EXTRACT(MONTH FROM MADE)) FROM ITEM", 12, 12,
     "dates over the whole range of the CHECK"},
    {"SELECT MAX(ID) - MIN(ID) + 1 FROM ITEM", 1000, 1000, "the trigger fills the key"},
    {"SELECT GEN_ID(G_ITEM, 0) FROM RDB$DATABASE", 1000, 1000, "the trigger's generator"},
    {"SELECT MAX(ID) FROM TAG", 1000, 1000, "the identity fills the key"},
    {"SELECT COUNT(DISTINCT ITEM_ID) FROM ITEM_DETAIL", 1000, 1000,
     "a key that is a foreign key takes each parent once"},
    {"SELECT MIN(ID) * 10000 + MAX(ID) FROM PLACEMENT", 10000 + 1000, 10000 + 1000,
     "an integer key is a sequence from 1"},
};

// The tables that need no redrawn record, in foreign-key order whatever
// the order named.
TEST(SuggestFixtureTest, EachFormGivesItsRule) {
    const std::string path = Fixture("fixture-forms");
    const TCommandResult run = RunCommand(
        Zvhost(path, "--tables PLACEMENT,SHELF,ITEM_DETAIL,TAG,ITEM,REGION --count 1000"));
    EXPECT_EQ(run.Status, 0) << run.Output;
    const auto counts =
        CountRows(path, {"REGION", "ITEM", "TAG", "ITEM_DETAIL", "SHELF", "PLACEMENT"});
    for (const auto& [table, count] : counts)
        EXPECT_EQ(count, 1000) << table << "\n" << run.Output;
    auto attachment = TFbAttachment::Attach(path, "", "");
    for (const TCountCase& c : FixtureCounts) {
        const long long value = std::stoll(Scalar(*attachment, c.Sql).value_or("-1"));
        EXPECT_GE(value, c.Min) << c.Why << ": " << c.Sql;
        EXPECT_LE(value, c.Max) << c.Why << ": " << c.Sql;
    }
    attachment->Detach();
    ExpectValid(path);
}

// Every table from empty, the ones whose records a constraint may refuse
// (a CHECK of two columns, a key of two foreign keys) included.
TEST(SuggestFixtureTest, AllTablesFromEmpty) {
    const std::string path = Fixture("fixture-all");
    const TCommandResult run = RunCommand(Zvhost(path, "--all-tables --count 1000"));
    EXPECT_EQ(run.Status, 0) << run.Output;
    for (const auto& [table, count] : CountRows(path, FixtureTables))
        EXPECT_EQ(count, 1000) << table << "\n" << run.Output;
    ExpectValid(path);
}

// Foreign keys whose parent table is empty, as in a new schema: TEAM and
// MEMBER refer to each other, TEAM's key nullable and MEMBER's NOT NULL;
// HOUSE and PERSON refer to each other through nullable keys only.
const TNames EmptyParentSchema = {
    "CREATE TABLE TEAM (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20) NOT NULL, LEAD INTEGER)",
    "CREATE TABLE MEMBER (ID INTEGER NOT NULL PRIMARY KEY,"
    " TEAM_ID INTEGER NOT NULL REFERENCES TEAM)",
    "ALTER TABLE TEAM ADD CONSTRAINT TEAM_LEAD FOREIGN KEY (LEAD) REFERENCES MEMBER",
    "CREATE TABLE HOUSE (ID INTEGER NOT NULL PRIMARY KEY, OWNER_ID INTEGER)",
    "CREATE TABLE PERSON (ID INTEGER NOT NULL PRIMARY KEY, HOME_ID INTEGER REFERENCES HOUSE)",
    "ALTER TABLE HOUSE ADD CONSTRAINT HOUSE_OWNER FOREIGN KEY (OWNER_ID) REFERENCES PERSON",
};

const TNames EmptyParentTables = {"TEAM", "MEMBER", "HOUSE", "PERSON"};

struct TEmptyParentCase {
    const char* Why;
    const char* Options;
    bool Succeeds;
    const char* Output; // a part of what the run prints
    std::map<std::string, long long> Rows;
    std::vector<TCountCase> Counts;
};

// A record whose key finds no parent row, counted for each foreign key.
const TCountCase NoOrphans[] = {
    {"SELECT COUNT(*) FROM TEAM T WHERE T.LEAD IS NOT NULL AND NOT EXISTS"
     " (SELECT 1 FROM MEMBER M WHERE M.ID = T.LEAD)",
     0, 0, "every LEAD is a member"},
    {"SELECT COUNT(*) FROM MEMBER M WHERE NOT EXISTS (SELECT 1 FROM TEAM T WHERE T.ID = M.TEAM_ID)",
     0, 0, "every TEAM_ID is a team"},
    {"SELECT COUNT(*) FROM PERSON P WHERE P.HOME_ID IS NOT NULL AND NOT EXISTS"
     " (SELECT 1 FROM HOUSE H WHERE H.ID = P.HOME_ID)",
     0, 0, "every HOME_ID is a house"},
};

const TEmptyParentCase EmptyParentCases[] = {
    {"a cycle with one nullable key: TEAM first, its LEAD NULL, MEMBER takes its rows",
     "--all-tables --count 200",
     true,
     "Note: The table MEMBER has no rows with values of ID: the field LEAD is NULL in every "
     "record.",
     {{"TEAM", 200}, {"MEMBER", 200}, {"HOUSE", 200}, {"PERSON", 200}},
     {{"SELECT COUNT(*) FROM TEAM WHERE LEAD IS NOT NULL", 0, 0, "LEAD stays NULL"},
      {"SELECT COUNT(*) FROM HOUSE WHERE OWNER_ID IS NOT NULL", 0, 0,
       "of two nullable keys, the first table's stays NULL"},
      {"SELECT COUNT(*) FROM PERSON WHERE HOME_ID IS NOT NULL", 150, 200,
       "the second table takes the first's rows, but for its NULL share"}}},
    {"a table alone whose nullable key's parent is empty",
     "--table TEAM --count 200",
     true,
     "Note: The table MEMBER has no rows with values of ID: the field LEAD is NULL in every "
     "record.",
     {{"TEAM", 200}, {"MEMBER", 0}, {"HOUSE", 0}, {"PERSON", 0}},
     {{"SELECT COUNT(*) FROM TEAM WHERE LEAD IS NOT NULL", 0, 0, "LEAD stays NULL"}}},
    {"a NOT NULL key whose parent is empty is still refused",
     "--table MEMBER --count 200",
     false,
     "The table TEAM has no rows with values of ID for the field TEAM_ID to take",
     {{"TEAM", 0}, {"MEMBER", 0}, {"HOUSE", 0}, {"PERSON", 0}},
     {}},
};

TEST(EmptyParentTest, NullableKeysStayNullNotNullKeysAreRefused) {
    int number = 0;
    for (const TEmptyParentCase& c : EmptyParentCases) {
        SCOPED_TRACE(c.Why);
        const std::string path =
            CreateDatabase("empty-parent-" + std::to_string(++number), EmptyParentSchema);
        const TCommandResult run = RunCommand(Zvhost(path, c.Options));
        EXPECT_EQ(run.Status == 0, c.Succeeds) << run.Output;
        EXPECT_NE(run.Output.find(c.Output), std::string::npos) << run.Output;
        EXPECT_EQ(CountRows(path, EmptyParentTables), c.Rows) << run.Output;
        auto attachment = TFbAttachment::Attach(path, "", "");
        std::vector<TCountCase> counts(std::begin(NoOrphans), std::end(NoOrphans));
        counts.insert(counts.end(), c.Counts.begin(), c.Counts.end());
        for (const TCountCase& count : counts) {
            const long long value = std::stoll(Scalar(*attachment, count.Sql).value_or("-1"));
            EXPECT_GE(value, count.Min) << count.Why << ": " << count.Sql;
            EXPECT_LE(value, count.Max) << count.Why << ": " << count.Sql;
        }
        attachment->Detach();
        ExpectValid(path);
    }
}

} // namespace
} // namespace zv::test
