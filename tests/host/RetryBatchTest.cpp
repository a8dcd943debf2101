// Records a CHECK rejects are drawn again in one fixed order whatever the
// host gathers: the same rows, read back byte for byte, with the records
// sent one by one and in blocks of 8 and 64, embedded and over a Firebird
// server on loopback (run through run_server_test.sh, which starts one;
// without it the server case is skipped). The table takes each parent row
// once (as many parents as records, so a row a refused record kept would
// leave the last record without one), a unique text, a sequence key and a
// value that a trigger fills from a generator at every try.
#include "BatchRun.h"
#include "Credentials.h"
#include "HostTestSupport.h"
#include "PluginLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zv {
namespace {

constexpr int Records = 1500; // more than one window of tries

std::vector<std::string> Schema() {
    return {
        "CREATE TABLE PARENT (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(10))",
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(Records) +
            ") DO BEGIN INSERT INTO PARENT VALUES (:I, 'p' || :I); I = I + 1; END END",
        "CREATE TABLE PICKS (ID INTEGER NOT NULL PRIMARY KEY, PARENT_ID INTEGER NOT NULL UNIQUE "
        "REFERENCES PARENT, CODE VARCHAR(8) NOT NULL UNIQUE, A SMALLINT NOT NULL, "
        "B SMALLINT NOT NULL, TID INTEGER, CONSTRAINT AB_SMALL CHECK (A * B < 2000))",
        "CREATE SEQUENCE G_TID",
        "CREATE TRIGGER PICKS_TID FOR PICKS BEFORE INSERT AS BEGIN "
        "NEW.TID = NEXT VALUE FOR G_TID; END",
    };
}

// Fills PICKS from empty with the suggested rules and seed 4242 and reads it
// back; the refusals the run met go to rejections.
TRowSet FillPicks(THostSession& session, const TPluginLibrary& plugin, std::uint64_t& rejections) {
    TFbAttachment& database = session.Attachment(0);
    database.Execute({"DELETE FROM PICKS"});
    database.Execute({"ALTER SEQUENCE G_TID RESTART WITH 0"});
    TBatchRun run(session, plugin);
    run.Progress = nullptr;
    THostOptions options;
    options.Table = "PICKS";
    options.Count = Records;
    options.Seed = 4242;
    const std::uint64_t before = session.Rejections;
    const TBatchResult result = run.Run(options);
    EXPECT_TRUE(result.Messages.empty()) << result.Messages.front();
    EXPECT_EQ(result.CommittedRecords, std::uint64_t(Records));
    rejections = session.Rejections - before;
    return database.Query("SELECT ID, PARENT_ID, CODE, A, B, TID FROM PICKS ORDER BY ID");
}

// One run a batch size over one connection: every run gives the rows of the
// first, and the CHECK refused records in each.
void ExpectSameRowsForEveryBatchSize(THostSession& session) {
    const TPluginLibrary plugin(ZV_PLUGIN_PATH);
    session.BatchLocal = true;
    TRowSet first;
    for (const std::size_t batch : {1u, 8u, 64u}) {
        SCOPED_TRACE("blocks of " + std::to_string(batch));
        session.BatchRecords = batch;
        std::uint64_t rejections = 0;
        const TRowSet rows = FillPicks(session, plugin, rejections);
        EXPECT_GT(rejections, 100u) << "the CHECK refuses about half of the records";
        ASSERT_EQ(rows.Rows.size(), std::size_t(Records));
        if (first.Rows.empty())
            first = rows;
        else
            EXPECT_TRUE(rows.Rows == first.Rows) << "the rows differ from those sent one by one";
    }
    EXPECT_EQ(test::Scalar(session.Attachment(0), "SELECT COUNT(DISTINCT PARENT_ID) FROM PICKS"),
              std::to_string(Records))
        << "each parent row once";
}

TEST(RetryBatch, EmbeddedGivesTheSameRowsForEveryBatchSize) {
    THostSession session;
    session.AddDatabase(TDatabaseSpec::Parse(test::CreateDatabase("retry_batch", Schema())));
    ExpectSameRowsForEveryBatchSize(session);
}

TEST(RetryBatch, AServerGivesTheSameRowsForEveryBatchSize) {
    const char* server = std::getenv("ZV_TEST_SERVER");
    const char* folder = std::getenv("ZV_TEST_SERVER_DIR");
    if (!server || !folder) GTEST_SKIP() << "no server started (run through run_server_test.sh)";
    const std::string connection = std::string(server) + ":" + folder + "/retry_batch.fdb";
    const TCredentials credentials = ServerCredentials(connection);
    {
        auto attachment = TFbAttachment::Create(connection, credentials.User, credentials.Password);
        for (const std::string& statement : Schema())
            attachment->Execute({statement});
        attachment->Detach();
    }
    THostSession session;
    const TDatabaseSpec spec = TDatabaseSpec::Parse(connection);
    ASSERT_TRUE(spec.Remote);
    session.AddDatabase(spec, credentials);
    ASSERT_TRUE(session.Available(0)) << session.AttachError(0);
    ExpectSameRowsForEveryBatchSize(session);
}

} // namespace
} // namespace zv
