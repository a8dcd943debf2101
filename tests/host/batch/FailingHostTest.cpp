// A whole run through a host whose Nth call fails, for every N from the
// dialog's first call to its last: whatever call fails, the run commits
// either nothing or every record (a failure after the commit), and the user
// is told of the failure by name.
#include "BatchRun.h"
#include "HostError.h"
#include "HostTestSupport.h"
#include "PluginLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace zv {
namespace {

// Runs the options' batch run in the session into result; its messages, or
// the message of what the run raised, a line each.
std::string RunTo(THostSession& session, const TPluginLibrary& plugin, const THostOptions& options,
                  TBatchResult& result) {
    TBatchRun run(session, plugin);
    run.Progress = nullptr;
    try {
        result = run.Run(options);
    } catch (const std::exception& error) {
        return error.what();
    }
    std::string messages;
    for (const std::string& message : result.Messages)
        messages += message + "\n";
    return messages;
}

TEST(FailingHost, EveryCallThatFailsLeavesNothingHalfDoneAndIsNamed) {
    const TPluginLibrary plugin(ZV_PLUGIN_PATH);
    const std::string path = test::CreateDatabase(
        "failing_host", {"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(12), "
                         "D DATE)"});
    THostOptions options;
    options.Table = "T";
    options.Count = 3;
    options.ShowRows = 0;
    for (const char* name : {"ID", "S", "D"}) {
        options.Fields.push_back({});
        options.Fields.back().Name = name;
    }
    options.Fields[0].Sequence = true;
    options.Fields[0].SequenceStart = 1;
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE("call " + std::to_string(failing));
        THostSession session;
        session.AddDatabase(TDatabaseSpec::Parse(path));
        std::string failed;
        test::FailServedCall(session, failing, failed);
        TBatchResult result;
        const std::string messages = RunTo(session, plugin, options, result);
        session.OnServe = nullptr;
        auto attachment = TFbAttachment::Attach(path, "", "");
        const long long rows = test::Count(*attachment, "T");
        attachment->Detach();
        if (failed.empty()) {
            // Every call went through: the run is whole.
            EXPECT_TRUE(result.Committed) << messages;
            EXPECT_EQ(rows, 3);
            EXPECT_GT(failing, 10);
            break;
        }
        SCOPED_TRACE(failed);
        EXPECT_EQ(rows, result.Committed ? 3 : 0) << messages;
        EXPECT_NE(messages.find("Injected failure of call " + std::to_string(failing)),
                  std::string::npos)
            << messages;
        // The sequence starts from 1 again: the table is emptied between runs.
        auto cleaner = TFbAttachment::Attach(path, "", "");
        cleaner->Execute({"DELETE FROM T"});
        cleaner->Detach();
        ASSERT_LT(failing, 1000) << "the run never ends";
    }
}

// The same for a script whose records are checked against the database and
// drawn again when a CHECK refuses them: the database never keeps a row,
// every handle is released, and the script stands complete only after a run
// that ended well (else it is missing or says it is incomplete).
TEST(FailingHost, EveryCallOfACheckedScriptRunThatFailsLeavesNoRowAndNoCompleteScript) {
    const TPluginLibrary plugin(ZV_PLUGIN_PATH);
    const std::string path = test::CreateDatabase(
        "failing_host_script", {"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, "
                                "N INTEGER CONSTRAINT N_EVEN CHECK (MOD(N, 2) = 0))"});
    const std::string script = test::TempFolder() + "/failing_host.sql";
    THostOptions options;
    options.Table = "T";
    options.Count = 3;
    options.Seed = 5u;
    options.Retry = 20;
    options.Script = script;
    for (const char* name : {"ID", "N"}) {
        options.Fields.push_back({});
        options.Fields.back().Name = name;
    }
    options.Fields[0].Sequence = true;
    options.Fields[0].SequenceStart = 1;
    options.Fields[1].MinInt = 1;
    options.Fields[1].MaxInt = 5;
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE("call " + std::to_string(failing));
        std::remove(script.c_str());
        THostSession session;
        session.AddDatabase(TDatabaseSpec::Parse(path));
        std::string failed;
        test::FailServedCall(session, failing, failed);
        TBatchResult result;
        const std::string messages = RunTo(session, plugin, options, result);
        session.OnServe = nullptr;
        // A release refused before it is served keeps its one handle until
        // the session ends; every other failure leaves none.
        const bool release = failed.starts_with("Close") || failed.starts_with("Free");
        EXPECT_EQ(session.OpenHandles(), release ? 1u : 0u) << failed;
        EXPECT_EQ(test::Count(session.Attachment(0), "T"), 0);
        std::ifstream in(script, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        const bool complete = text.ends_with("-- End of script.\n");
        if (failed.empty()) {
            EXPECT_TRUE(result.Committed) << messages;
            EXPECT_TRUE(complete);
            EXPECT_GT(session.Rejections, 0u) << "the CHECK refused records that were drawn again";
            break;
        }
        SCOPED_TRACE(failed);
        EXPECT_EQ(complete, result.Committed) << messages;
        EXPECT_NE(messages.find("Injected failure of call " + std::to_string(failing)),
                  std::string::npos)
            << messages;
        ASSERT_LT(failing, 1000) << "the run never ends";
    }
}

} // namespace
} // namespace zv
