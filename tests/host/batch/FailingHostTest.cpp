// A whole run through a host whose Nth call fails, for every N from the
// dialog's first call to its last: whatever call fails, the run commits
// either nothing or every record (a failure after the commit), and the user
// is told of the failure by name.
#include "BatchRun.h"
#include "HostError.h"
#include "HostTestSupport.h"
#include "PluginLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace zv {
namespace {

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
        int calls = 0;
        std::string failed;
        session.OnServe = [&](const char* entry) {
            if (++calls != failing) return;
            failed = entry;
            throw EHostError("Injected failure of call " + std::to_string(calls) + " (" + entry +
                             ")");
        };
        TBatchRun run(session, plugin);
        run.Progress = nullptr;
        TBatchResult result;
        std::string messages;
        try {
            result = run.Run(options);
            for (const std::string& message : result.Messages)
                messages += message + "\n";
        } catch (const std::exception& error) {
            messages = error.what();
        }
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

} // namespace
} // namespace zv
