// Suggested rules on real databases: a table named without fields, whole
// databases in foreign-key order, and the sample employee database.
#include "AllTablesRun.h"
#include "BatchRun.h"
#include "HostError.h"
#include "HostSession.h"
#include "HostTestSupport.h"
#include "PluginLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace zv {
namespace {

using test::Count;
using test::Scalar;

// Parents, children, a self-reference, a junction table, a key that is a
// foreign key, CHECKs of each supported form and an unsupported one, and two
// tables whose NOT NULL foreign keys form a cycle.
const std::vector<std::string> Schema = {
    "CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(10) NOT NULL UNIQUE, "
    "STATUS CHAR(1) NOT NULL CHECK (STATUS IN ('N', 'Y')), SCORE SMALLINT "
    "CHECK (SCORE BETWEEN 1 AND 9), CODE CHAR(4) CHECK (CODE = UPPER(CODE)))",
    "CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY, A_ID INTEGER NOT NULL REFERENCES A, "
    "PARENT_B INTEGER REFERENCES B, FLAG CHAR(1) CHECK (FLAG = 'x' OR FLAG = 'y'), "
    "QTY INTEGER NOT NULL CHECK (QTY > 100), AMOUNT NUMERIC(6,2), MADE TIMESTAMP)",
    "CREATE TABLE AB (A_ID INTEGER NOT NULL REFERENCES A, B_ID INTEGER NOT NULL REFERENCES B, "
    "PRIMARY KEY (A_ID, B_ID))",
    "CREATE TABLE ONE_A (A_ID INTEGER NOT NULL PRIMARY KEY REFERENCES A, NOTE VARCHAR(5))",
    "CREATE TABLE PAIR (X INTEGER NOT NULL, Y INTEGER NOT NULL, PRIMARY KEY (X, Y))",
    "CREATE TABLE PAIR_CHILD (ID INTEGER NOT NULL PRIMARY KEY, X INTEGER NOT NULL, "
    "Y INTEGER NOT NULL, FOREIGN KEY (X, Y) REFERENCES PAIR)",
    "CREATE TABLE C1 (ID INTEGER NOT NULL PRIMARY KEY, C2_ID INTEGER NOT NULL)",
    "CREATE TABLE C2 (ID INTEGER NOT NULL PRIMARY KEY, C1_ID INTEGER NOT NULL REFERENCES C1)",
    "ALTER TABLE C1 ADD FOREIGN KEY (C2_ID) REFERENCES C2",
};

class SuggestedRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Plugin = new TPluginLibrary(ZV_PLUGIN_PATH); }
    static void TearDownTestSuite() { delete Plugin; }

    void Open(const std::string& path) {
        Session.AddDatabase(TDatabaseSpec::Parse(path), TFbAttachment::Attach(path, "", ""));
    }
    TFbAttachment& Database() { return Session.Attachment(0); }
    std::string Value(const std::string& sql) { return Scalar(Database(), sql).value_or("<null>"); }

    static TPluginLibrary* Plugin;
    THostSession Session;
};

TPluginLibrary* SuggestedRunTest::Plugin = nullptr;

// The order and the tables that cannot be filled come from the foreign
// keys alone, whatever the runs of the others give.
TEST_F(SuggestedRunTest, AllTablesGoParentsFirstAndACycleIsSkippedWithItsReason) {
    Open(test::CreateDatabase("order.fdb", Schema));
    THostOptions options;
    options.AllTables = true;
    options.Count = 5;
    TAllTablesRun run(Session, *Plugin);
    run.Progress = nullptr;
    std::vector<std::string> order;
    std::map<std::string, TTableOutcome> byName;
    for (const TTableOutcome& outcome : run.Run(options)) {
        order.push_back(outcome.Table);
        byName[outcome.Table] = outcome;
    }
    ASSERT_EQ(order.size(), 8u);
    auto Before = [&](const char* parent, const char* child) {
        return std::find(order.begin(), order.end(), parent) <
               std::find(order.begin(), order.end(), child);
    };
    EXPECT_TRUE(Before("A", "B") && Before("B", "AB") && Before("A", "ONE_A") &&
                Before("PAIR", "PAIR_CHILD"));
    // The tables that cannot be filled come last, each with its reason.
    EXPECT_EQ(std::vector<std::string>(order.end() - 2, order.end()),
              (std::vector<std::string>{"C1", "C2"}));
    for (const char* table : {"C1", "C2"}) {
        EXPECT_FALSE(byName[table].Committed);
        EXPECT_NE(byName[table].Reason.find("cycle"), std::string::npos) << byName[table].Reason;
    }
    for (const auto& [table, outcome] : byName)
        EXPECT_EQ(outcome.Committed, outcome.Reason.empty()) << table;

    // --tables limits the run, in foreign-key order whatever the order named.
    options.Tables = {"B", "A"};
    order.clear();
    for (const TTableOutcome& outcome : run.Run(options))
        order.push_back(outcome.Table);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
    options.Tables = {"A", "b"};
    try {
        run.Run(options);
        ADD_FAILURE() << "an unknown table was accepted";
    } catch (const EHostError& error) {
        EXPECT_NE(std::string(error.what()).find("has no table b."), std::string::npos)
            << error.what();
    }
}

// A table named without --field takes the suggested rules: a key as a
// sequence after the column's maximum, a unique name, a CHECK's list and
// range.
TEST_F(SuggestedRunTest, ATableNamedWithoutFieldsTakesTheSuggestedRules) {
    Open(test::CreateDatabase(
        "named.fdb",
        {"CREATE TABLE N (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(10) NOT NULL UNIQUE, "
         "STATUS CHAR(1) NOT NULL CHECK (STATUS IN ('N', 'Y')), SCORE SMALLINT "
         "CHECK (SCORE BETWEEN 1 AND 9))",
         "INSERT INTO N (ID, NAME, STATUS) VALUES (41, 'x', 'N')"}));
    THostOptions options;
    options.Table = "N";
    options.Count = 200;
    TBatchRun run(Session, *Plugin);
    run.Progress = nullptr;
    const TBatchResult result = run.Run(options);
    EXPECT_TRUE(result.Messages.empty()) << result.Messages.front();
    EXPECT_EQ(result.CommittedRecords, 200u);
    EXPECT_EQ(Value("SELECT MIN(ID) || '-' || MAX(ID) FROM N WHERE ID <> 41"), "42-241");
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT NAME) FROM N"), "201");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM N WHERE SCORE < 1 OR SCORE > 9"), "0");
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT SCORE) > 5 FROM N"),
              Value("SELECT TRUE FROM RDB$DATABASE"));
}

// A simple SIMILAR TO or LIKE pattern is drawn as a mask, so its column
// holds values that match (not only NULLs). A nullable column whose
// pattern does not read takes NULL in most records, and the run says so,
// naming the field and the CHECK.
TEST_F(SuggestedRunTest, ASimilarToPatternIsDrawnAndOneThatDoesNotReadIsNamed) {
    Open(test::CreateDatabase(
        "similar.fdb",
        {"CREATE TABLE S (ID INTEGER NOT NULL PRIMARY KEY, "
         "CODE VARCHAR(10) CONSTRAINT CODE_FORM CHECK (CODE SIMILAR TO '[A-Z]{3}[0-9]{2}'), "
         "PLATE VARCHAR(9) NOT NULL CHECK (PLATE SIMILAR TO '[A-Z]{2} [0-9]{1,4}'), "
         "REF VARCHAR(8) NOT NULL CHECK (REF LIKE 'R-__-%'), "
         "HARD VARCHAR(5) CONSTRAINT HARD_FORM CHECK (HARD SIMILAR TO '(ab|cd)+'))"}));
    THostOptions options;
    options.Table = "S";
    options.Count = 100;
    TBatchRun run(Session, *Plugin);
    run.Progress = nullptr;
    const TBatchResult result = run.Run(options);
    ASSERT_TRUE(result.Committed) << result.Messages.front();
    EXPECT_EQ(Value("SELECT COUNT(*) > 50 FROM S WHERE CODE IS NOT NULL"),
              Value("SELECT TRUE FROM RDB$DATABASE"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM S WHERE PLATE SIMILAR TO '[A-Z]{2} [0-9]{1,4}'"), "100");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM S WHERE REF LIKE 'R-__-%'"), "100");
    ASSERT_EQ(result.Notes.size(), 1u);
    EXPECT_NE(result.Notes[0].find("Field HARD: CHECK HARD_FORM"), std::string::npos)
        << result.Notes[0];
    EXPECT_NE(result.Notes[0].find("may hold NULL in most or all records"), std::string::npos);
}

// The seeds of a whole-database run: one line when every table's run
// started from the same seed (--seed), else a line a table that ran.
TEST(PrintSeeds, OneLineForOneSeedElseALineATable) {
    auto outcome = [](const char* table, std::optional<std::uint32_t> seed) {
        TTableOutcome result;
        result.Table = table;
        result.Seed = seed;
        return result;
    };
    const struct {
        std::vector<TTableOutcome> Outcomes;
        const char* Printed;
    } cases[] = {
        {{outcome("A", 3), outcome("B", 3), outcome("C", 3)}, "seed 3 for every table\n"},
        {{outcome("A", 3), outcome("B", 4)}, "seed 3 for A\nseed 4 for B\n"},
        // A table whose run never started has no seed of its own.
        {{outcome("A", 3), outcome("B", std::nullopt), outcome("C", 3)},
         "seed 3 for A\nseed 3 for C\n"},
        {{outcome("A", 3)}, "seed 3 for A\n"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&text, &size);
        ASSERT_NE(out, nullptr);
        PrintSeeds(out, c.Outcomes);
        std::fclose(out);
        EXPECT_EQ(std::string(text, size), c.Printed);
        std::free(text);
    }
}

} // namespace
} // namespace zv
