// The recording host must catch the faults the dialog tests rely on it to
// catch: released handles used again, malformed counted strings, and
// failures raised exactly where they were injected.
#include "RecordingHost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zv {
namespace {

using E = THostEntry;

// Each test gets a fresh host with nothing recorded yet, offering one database whose table T has
// the fields A and B. Tests call through S, the host's table of entries, and then ask Host what it
// recorded.
class RecordingHostTest : public ::testing::Test {
protected:
    RecordingHostTest() {
        Host.Databases = {{"db", "path", true, {{"T", {{"A"}, {"B"}}}}}};
        S = Host.Services();
    }
    TRecordingHost Host;
    THostServices S{};
};

TEST_F(RecordingHostTest, TracksHandlesAndReportsDoubleAndUnknownReleases) {
    const THostHandle tr = S.CreateTransaction(0, "");
    const THostHandle q = S.CreateQuery(0, tr);
    S.FreeQuery(q);
    EXPECT_TRUE(Host.Errors().empty());
    S.FreeQuery(q);
    // q is a query already released, and it is the wrong kind that gets reported here. Faults are
    // collected rather than thrown, so the calls after them still run.
    S.FreeTransaction(q);
    S.FreeQuery(4711);
    ASSERT_EQ(Host.Errors().size(), 3u);
    EXPECT_NE(Host.Errors()[0].find("released twice"), std::string::npos);
    EXPECT_NE(Host.Errors()[1].find("not a transaction"), std::string::npos);
    EXPECT_NE(Host.Errors()[2].find("unknown handle"), std::string::npos);
    EXPECT_EQ(Host.OpenHandles(), std::vector<THostHandle>{tr});
}

// A counted string as the plug-in lays it out: reference count, length,
// characters, zero byte.
struct TCounted {
    // Text must follow the two counts directly: a parameter holds only the address of the
    // characters, with Length 4 bytes and RefCount 8 bytes before it.
    std::int32_t RefCount;
    std::int32_t Length;
    char Text[8];
};

TEST_F(RecordingHostTest, CopiesParametersAndChecksCountedStrings) {
    const THostHandle tr = S.CreateTransaction(0, "");
    const THostHandle q = S.CreateQuery(0, tr);
    S.SetQuerySQL(q, "INSERT INTO T (A,B) VALUES (:_0,:_1)");
    S.PrepareQuery(q);
    TParamVariant v{};
    v.VType = pkInteger;
    v.VInteger = -7;
    S.SetQueryParam(q, 0, 8, &v);
    TCounted good{1, 3, "abc"};
    // Clearing v before the query runs shows that the host copied the first parameter: the row
    // must still hold -7.
    v = {};
    v.VType = pkString;
    v.VString = good.Text;
    S.SetQueryParam(q, 1, 37, &v);
    S.ExecuteQuery(q);
    EXPECT_TRUE(Host.Errors().empty());
    ASSERT_EQ(Host.Rows().size(), 1u);
    EXPECT_EQ(Host.Rows()[0][0].Integer(), -7);
    EXPECT_EQ(Host.Rows()[0][1].Text, "abc");
    EXPECT_EQ(Host.Rows()[0][1].RefCount, 1);

    TCounted bad{1, 2, "abc"}; // no zero byte after two characters
    v.VString = bad.Text;
    S.SetQueryParam(q, 1, 37, &v);
    S.ExecuteQuery(q); // parameter 0 was not set again
    ASSERT_EQ(Host.Errors().size(), 2u);
    EXPECT_NE(Host.Errors()[0].find("zero byte"), std::string::npos);
    EXPECT_NE(Host.Errors()[1].find("parameter 0 not set"), std::string::npos);
    S.CommitTransaction(tr);
    // Both executions count, the faulty one too: a reported error does not keep its record out.
    EXPECT_EQ(Host.Committed(), 2u);
}

TEST_F(RecordingHostTest, InjectsFailuresByIndexAndByOccurrence) {
    Host.FailAt(E::GetDatabaseTitle, 2, "second title fails");
    S.GetDatabaseTitle(0);
    // EXPECT_THROW checks just the type, so the inner catch compares the message and rethrows.
    EXPECT_THROW(
        {
            try {
                S.GetDatabaseTitle(0);
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), "second title fails");
                throw;
            }
        },
        EHostFailure);
    // Calls are numbered from 0. Two have been made, so CallCount() + 1 is 3: the next call,
    // number 2, passes and the one after it fails. The failure fires once, so the last call passes
    // again.
    Host.FailAtCall(Host.CallCount() + 1, "by index");
    S.GetDatabaseCount();
    EXPECT_THROW(S.GetDatabaseCount(), EHostFailure);
    S.GetDatabaseCount();
    EXPECT_EQ(Host.Count(E::GetDatabaseCount), 3u);
    // Failed calls are recorded too: two titles and three counts.
    EXPECT_EQ(Host.Calls().size(), 5u);
}

TEST_F(RecordingHostTest, AFailingReleaseStillReleasesItsHandle) {
    std::int32_t count = 0;
    const THostHandle list = S.OpenTableList(0, &count);
    EXPECT_EQ(count, 1);
    TTableInfo info;
    S.GetTableInfo(list, 0, &info);
    EXPECT_STREQ(info.TableName, "T");
    Host.FailAt(E::CloseTableList, 1, "close fails");
    EXPECT_THROW(S.CloseTableList(list), EHostFailure);
    // The handle is gone although the close threw, so code that catches the failure must not close
    // it again.
    EXPECT_TRUE(Host.OpenHandles().empty());
    EXPECT_TRUE(Host.Errors().empty());
}

TEST_F(RecordingHostTest, ReportsEntriesThatAreNeverToBeCalled) {
    // The array starts at position 28 of the table, so index 3 is reported as position 31.
    S.Unused28[3]();
    ASSERT_EQ(Host.Errors().size(), 1u);
    EXPECT_NE(Host.Errors()[0].find("position 31"), std::string::npos);
}

// A rollback through the extension table drops the transaction's executed
// records from what counts as committed.
TEST_F(RecordingHostTest, RollbackDiscardsTheRecordsExecutedSinceTheStart) {
    const THostExtensions X = Host.Extensions();
    ASSERT_EQ(AcceptHostExtensions(&X), &X);
    const THostHandle tr = S.CreateTransaction(0, "");
    const THostHandle q = S.CreateQuery(0, tr);
    S.SetQuerySQL(q, "INSERT INTO T (A) VALUES (1)");
    S.StartTransaction(tr);
    S.PrepareQuery(q);
    S.ExecuteQuery(q);
    X.RollbackTransaction(tr);
    S.StartTransaction(tr);
    // The query runs again without a new PrepareQuery, so its preparation outlasts the rollback.
    // Of the two executions the first is discarded and this one is committed.
    S.ExecuteQuery(q);
    S.CommitTransaction(tr);
    EXPECT_EQ(Host.Executed(), 2u);
    EXPECT_EQ(Host.Committed(), 1u);
    EXPECT_EQ(Host.Rollbacks(), 1u);
    EXPECT_EQ(Host.Count(E::RollbackTransaction), 1u);
    X.RollbackTransaction(q);
    ASSERT_EQ(Host.Errors().size(), 1u);
    EXPECT_NE(Host.Errors()[0].find("not a transaction"), std::string::npos);
    S.FreeQuery(q);
    S.FreeTransaction(tr);
}

} // namespace
} // namespace zv
