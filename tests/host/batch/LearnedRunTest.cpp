// Rules learned from a table's rows, in batch mode on a real database: a
// table named without fields learns its categories and NULL share from the
// rows; --no-learn gives the schema's rules alone, reading no sample.
#include "BatchRun.h"
#include "HostSession.h"
#include "HostTestSupport.h"
#include "PluginLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace zv {
namespace {

using test::Scalar;

// 100 rows: KIND 'gold' in 70, 'tin' in 30; NOTE NULL in 40.
const std::vector<std::string> Schema = {
    "CREATE TABLE L (ID INTEGER NOT NULL PRIMARY KEY, KIND VARCHAR(10) NOT NULL, "
    "NOTE VARCHAR(20))",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100) DO BEGIN "
    "INSERT INTO L VALUES (:I, IIF(:I <= 70, 'gold', 'tin'), IIF(:I <= 40, NULL, 'n' || :I)); "
    "I = I + 1; END END",
};

// 20 departments: the first heads the next 9, the second the other 10;
// HEAD NULL in 1 of 20 rows.
const std::vector<std::string> SelfSchema = {
    "CREATE TABLE D (ID INTEGER NOT NULL PRIMARY KEY, HEAD INTEGER REFERENCES D (ID))",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20) DO BEGIN "
    "INSERT INTO D VALUES (:I, IIF(:I = 1, NULL, IIF(:I <= 10, 1, 2))); I = I + 1; END END",
};

class LearnedRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Plugin = new TPluginLibrary(ZV_PLUGIN_PATH); }
    static void TearDownTestSuite() { delete Plugin; }

    // Fills L with 2000 records; how often the host read a sample.
    int Fill(const std::string& name, bool learn, const std::vector<std::string>& schema = Schema,
             const std::string& table = "L") {
        const std::string path = test::CreateDatabase(name, schema);
        Session.AddDatabase(TDatabaseSpec::Parse(path), TFbAttachment::Attach(path, "", ""));
        int samples = 0;
        Session.OnServe = [&samples](const char* entry) {
            samples += std::string(entry) == "GetColumnStats";
        };
        THostOptions options;
        options.Table = table;
        options.Count = 2000;
        options.Seed = 7;
        options.NoLearn = !learn;
        TBatchRun run(Session, *Plugin);
        run.Progress = nullptr;
        const TBatchResult result = run.Run(options);
        EXPECT_TRUE(result.Messages.empty()) << result.Messages.front();
        EXPECT_EQ(result.CommittedRecords, 2000u);
        Session.OnServe = nullptr;
        return samples;
    }
    std::string Value(const std::string& sql) {
        return Scalar(Session.Attachment(0), sql).value_or("<null>");
    }

    static TPluginLibrary* Plugin;
    THostSession Session;
};
TPluginLibrary* LearnedRunTest::Plugin = nullptr;

TEST_F(LearnedRunTest, ANamedTableLearnsItsCategoriesAndNullShareFromItsRows) {
    EXPECT_EQ(Fill("learned_on", true), 1);
    // Only the two kinds, in about their shares; NOTE NULL in about 40 %.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM L WHERE ID > 100 AND KIND NOT IN ('gold', 'tin')"), "0");
    const int gold = std::stoi(Value("SELECT COUNT(*) FROM L WHERE ID > 100 AND KIND = 'gold'"));
    EXPECT_NEAR(gold / 2000.0, 0.7, 0.05);
    const int nulls = std::stoi(Value("SELECT COUNT(*) FROM L WHERE ID > 100 AND NOTE IS NULL"));
    EXPECT_NEAR(nulls / 2000.0, 0.4, 0.05);
    // NOTE's values are many and distinct: none of them is copied.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM L N JOIN L O ON O.NOTE = N.NOTE "
                    "WHERE N.ID > 100 AND O.ID <= 100"),
              "0");
}

TEST_F(LearnedRunTest, NoLearnReadsNoSampleAndKeepsTheSchemasRules) {
    EXPECT_EQ(Fill("learned_off", false), 0);
    // The schema's rules: KIND of the column's name, NOTE NULL in 10 %.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM L WHERE ID > 100 AND KIND IN ('gold', 'tin')"), "0");
    const int nulls = std::stoi(Value("SELECT COUNT(*) FROM L WHERE ID > 100 AND NOTE IS NULL"));
    EXPECT_NEAR(nulls / 2000.0, 0.1, 0.05);
}

TEST_F(LearnedRunTest, ANullableSelfReferenceTakesTheRowsAlreadyThereAsParents) {
    EXPECT_EQ(Fill("learned_self", true, SelfSchema, "D"), 1);
    // The schema alone leaves HEAD NULL; learned, new rows head under the
    // two departments that head others now, in their shares, NULL in 5 %.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM D WHERE ID > 20 AND HEAD NOT IN (1, 2)"), "0");
    const int nulls = std::stoi(Value("SELECT COUNT(*) FROM D WHERE ID > 20 AND HEAD IS NULL"));
    EXPECT_NEAR(nulls / 2000.0, 0.05, 0.02);
    const int first = std::stoi(Value("SELECT COUNT(*) FROM D WHERE ID > 20 AND HEAD = 1"));
    EXPECT_NEAR(first / 2000.0, 0.95 * 9 / 19, 0.05);
}

} // namespace
} // namespace zv
