// A script of several tables (--all-tables, --tables) as a user replays it:
// each table's records take the parent rows the same script holds, so the
// script, replayed into a copy of the database, gives exactly the rows an
// insert run of the same seed commits; the database the script was written
// from keeps none of them, and a table whose run fails leaves none of its
// records to the tables after it (ScriptSeriesFixture.sql).
#include "AllTablesRun.h"
#include "HostError.h"
#include "HostTestSupport.h"
#include "PluginLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace zv::test {
namespace {

using TNames = std::vector<std::string>;

const TNames Tables = {"PARENT", "CHILD", "GRANDCHILD", "TAG", "CHILD_TAG", "BATCH", "BATCH_ITEM"};

std::string Fixture(const std::string& name) {
    return CreateDatabaseFromScript(name, ZV_HOST_TEST_DIR "/ScriptSeriesFixture.sql");
}

// Every table's rows, in the order of their first two columns.
std::map<std::string, TRowSet> TableRows(const std::string& path) {
    auto attachment = TFbAttachment::Attach(path, "", "");
    std::map<std::string, TRowSet> rows;
    for (const std::string& table : Tables)
        rows[table] = attachment->Query("SELECT * FROM " + table + " ORDER BY 1, 2");
    attachment->Detach();
    return rows;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Zvhost(const std::string& path, const std::string& options) {
    return std::string(ZV_HOST_PATH) +
           " --plugin '" ZV_PLUGIN_PATH "' --batch --quiet --show 0 --seed 41 --count 30 '" + path +
           "' " + options;
}

struct TSeriesCase {
    const char* Why;
    const char* Options;
    const char* Output; // a part of what both runs print
    TNames Filled;      // the tables that take 30 new rows
};

const TSeriesCase SeriesCases[] = {
    {"every table; BATCH's run fails (ten codes), BATCH_ITEM takes BATCH's two rows",
     "--all-tables",
     "BATCH       not filled: Field CODE has no new value",
     {"PARENT", "CHILD", "GRANDCHILD", "TAG", "CHILD_TAG", "BATCH_ITEM"}},
    {"tables named out of their order",
     "--tables CHILD_TAG,GRANDCHILD,TAG,CHILD,PARENT",
     "CHILD_TAG   30 records",
     {"PARENT", "CHILD", "GRANDCHILD", "TAG", "CHILD_TAG"}},
};

TEST(ScriptSeries, TheReplayedScriptHoldsExactlyTheRowsAnInsertRunCommits) {
    int number = 0;
    for (const TSeriesCase& c : SeriesCases) {
        SCOPED_TRACE(c.Why);
        const std::string tag = "series-" + std::to_string(++number);
        const std::string scripted = Fixture(tag + "-scripted");
        const std::string replayed = Fixture(tag + "-replayed");
        const std::string inserted = Fixture(tag + "-inserted");
        const std::string script = TempFolder() + "/" + tag + ".sql";
        const auto before = TableRows(scripted);

        const TCommandResult scriptRun =
            RunCommand(Zvhost(scripted, std::string(c.Options) + " --script '" + script + "'"));
        EXPECT_NE(scriptRun.Output.find(c.Output), std::string::npos) << scriptRun.Output;
        const TCommandResult insertRun = RunCommand(Zvhost(inserted, c.Options));
        EXPECT_NE(insertRun.Output.find(c.Output), std::string::npos) << insertRun.Output;
        EXPECT_EQ(scriptRun.Status, insertRun.Status) << scriptRun.Output << insertRun.Output;

        // The database the script was written from keeps none of it.
        const auto after = TableRows(scripted);
        for (const std::string& table : Tables)
            EXPECT_EQ(after.at(table).Rows, before.at(table).Rows) << table;
        const TCommandResult gfix = RunCommand("gfix -v -full '" + scripted + "'");
        EXPECT_EQ(gfix.Output, "");

        const TCommandResult replay =
            RunCommand("isql-fb -q -ch UTF8 -i '" + script + "' '" + replayed + "'");
        ASSERT_EQ(replay.Status, 0) << replay.Output;
        const auto expected = TableRows(inserted);
        const auto actual = TableRows(replayed);
        for (const std::string& table : Tables) {
            EXPECT_EQ(actual.at(table).Rows, expected.at(table).Rows) << table;
            const bool filled =
                std::find(c.Filled.begin(), c.Filled.end(), table) != c.Filled.end();
            EXPECT_EQ(actual.at(table).Rows.size(),
                      before.at(table).Rows.size() + (filled ? 30 : 0))
                << table;
        }
    }
}

// A series whose Nth call fails, for every N: the database never keeps a
// row, every handle is released, the host's reads are its own again after
// the series, and whatever script stands replays without a child record
// whose parent the replay does not hold.
TEST(ScriptSeries, EveryCallThatFailsLeavesNoRowAndAScriptThatReplays) {
    const TPluginLibrary plugin(ZV_PLUGIN_PATH);
    const std::string path = Fixture("series-failing");
    const std::string copy = Fixture("series-failing-replay");
    const std::string script = TempFolder() + "/series-failing.sql";
    THostOptions options;
    options.Database = "1";
    options.Tables = {"PARENT", "CHILD"};
    options.Count = 2;
    options.Seed = 3u;
    options.Quiet = true;
    options.ShowRows = 0;
    options.Script = script;
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE("call " + std::to_string(failing));
        std::remove(script.c_str());
        THostSession session;
        session.AddDatabase(TDatabaseSpec::Parse(path));
        std::string failed;
        FailServedCall(session, failing, failed);
        TAllTablesRun run(session, plugin);
        run.Progress = nullptr;
        std::vector<TTableOutcome> outcomes;
        try {
            outcomes = run.Run(options);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        session.OnServe = nullptr;
        const bool release = failed.starts_with("Close") || failed.starts_with("Free");
        EXPECT_EQ(session.OpenHandles(), release ? 1u : 0u) << failed;
        // Read in a transaction of its own: a read still going through the
        // series' would fail, its transaction ended.
        EXPECT_EQ(Count(session.Attachment(0), "PARENT"), 1);
        EXPECT_EQ(Count(session.Attachment(0), "CHILD"), 0);
        bool committed = true;
        for (const TTableOutcome& outcome : outcomes)
            committed = committed && outcome.Committed;
        if (std::filesystem::exists(script)) {
            const TCommandResult replay =
                RunCommand("isql-fb -q -ch UTF8 -i '" + script + "' '" + copy + "'");
            EXPECT_EQ(replay.Status, 0) << failed << "\n" << replay.Output << ReadText(script);
            auto cleaner = TFbAttachment::Attach(copy, "", "");
            if (committed) {
                EXPECT_EQ(Count(*cleaner, "PARENT"), 3);
                EXPECT_EQ(Count(*cleaner, "CHILD"), 2);
            }
            cleaner->Execute({"DELETE FROM CHILD", "DELETE FROM PARENT WHERE ID <> 1"});
            cleaner->Detach();
        }
        if (failed.empty()) {
            EXPECT_TRUE(committed);
            EXPECT_TRUE(ReadText(script).ends_with("-- End of script.\n"));
            EXPECT_GT(failing, 20);
            break;
        }
        ASSERT_LT(failing, 2000) << "the run never ends";
    }
}

} // namespace
} // namespace zv::test
