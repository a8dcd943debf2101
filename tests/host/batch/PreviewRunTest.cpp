// Batch mode's --preview through the real plug-in library over a real
// embedded database: the records it shows are those the same run then
// inserts, and the database keeps nothing of the preview.
#include "BatchRun.h"
#include "HostTestSupport.h"
#include "PluginLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zv {
namespace {

using test::Count;

// A parent with rows, and a child with rows already there: its suggested
// rules read the parent's rows, the key's maximum and the unique codes.
const std::vector<std::string> Schema = {
    "CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(10))",
    "INSERT INTO P VALUES (1, 'one')",
    "INSERT INTO P VALUES (2, 'two')",
    "INSERT INTO P VALUES (3, 'three')",
    "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, P_ID INTEGER REFERENCES P, "
    "CODE VARCHAR(8) UNIQUE, AMOUNT NUMERIC(9,2), BORN DATE, SEEN TIMESTAMP, "
    "NOTE VARCHAR(30))",
    "INSERT INTO T VALUES (1, 1, 'A1', 1.5, '2000-01-01', '2000-01-01 10:00:00', 'x')",
};

class PreviewRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Plugin = new TPluginLibrary(ZV_PLUGIN_PATH);
        Path = new std::string(test::CreateDatabase("preview", Schema));
    }
    static void TearDownTestSuite() {
        delete Plugin;
        delete Path;
    }
    void SetUp() override { Session.AddDatabase(TDatabaseSpec::Parse(*Path)); }

    TBatchResult Run(THostOptions options) {
        TBatchRun run(Session, *Plugin);
        run.Progress = nullptr;
        return run.Run(options);
    }
    TFbAttachment& Database() { return Session.Attachment(0); }

    static TPluginLibrary* Plugin;
    static std::string* Path;
    THostSession Session;
};

TPluginLibrary* PreviewRunTest::Plugin = nullptr;
std::string* PreviewRunTest::Path = nullptr;

TEST_F(PreviewRunTest, ThePreviewShowsTheRecordsTheSameRunInserts) {
    THostOptions options;
    options.Table = "T";
    options.Count = 40;
    options.Seed = 99;
    options.Preview = 6;
    const TBatchResult preview = Run(options);
    ASSERT_TRUE(preview.Messages.empty()) << preview.Messages.front();
    ASSERT_TRUE(preview.Preview);
    EXPECT_TRUE(preview.Committed);
    EXPECT_EQ(preview.Seed, 99u);
    const TRowSet& shown = *preview.Preview;
    EXPECT_EQ(shown.Columns,
              (std::vector<std::string>{"ID", "P_ID", "CODE", "AMOUNT", "BORN", "SEEN", "NOTE"}));
    ASSERT_EQ(shown.Rows.size(), 6u);
    EXPECT_EQ(Count(Database(), "T"), 1) << "the preview inserted nothing";

    options.Preview = 0;
    const TBatchResult run = Run(options);
    ASSERT_TRUE(run.Committed) << (run.Messages.empty() ? "" : run.Messages.front());
    EXPECT_EQ(Count(Database(), "T"), 41);
    const TRowSet inserted =
        Database().Query("SELECT ID, P_ID, CODE, AMOUNT, BORN, SEEN, NOTE FROM T "
                         "WHERE ID > 1 ORDER BY ID ROWS 6");
    EXPECT_EQ(inserted.Rows, shown.Rows);
    // A parent value, the sequence after the maximum, a number with its scale.
    EXPECT_EQ(shown.Rows[0][0], "2");
    Database().Execute({"DELETE FROM T WHERE ID > 1"});
}

// More records than --count: the preview is that of a run of N records.
TEST_F(PreviewRunTest, APreviewLongerThanTheCountShowsAllItsRecords) {
    THostOptions options;
    options.Table = "P";
    options.Fields.push_back({});
    options.Fields.back().Name = "NAME";
    options.Count = 2;
    options.Preview = 5;
    const TBatchResult preview = Run(options);
    ASSERT_TRUE(preview.Preview);
    EXPECT_EQ(preview.Preview->Columns, std::vector<std::string>{"NAME"});
    EXPECT_EQ(preview.Preview->Rows.size(), 5u);
    EXPECT_EQ(Count(Database(), "P"), 3);
}

// The table prints aligned under its header, a text's line breaks as one
// sign each, NULL as <null>.
TEST(PreviewTable, TextsPrintReadablyUnderTheirHeader) {
    TRowSet rows;
    rows.Columns = {"ID", "NOTE"};
    rows.Binary = {false, false};
    rows.Rows = {{"1", "two\r\nlines"}, {"22", std::nullopt}};
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    PrintRows(out, rows);
    std::fclose(out);
    EXPECT_EQ(std::string(text, size), "ID  NOTE\n"
                                       "1   two\u21B5lines\n"
                                       "22  <null>\n");
    std::free(text);
}

} // namespace
} // namespace zv
