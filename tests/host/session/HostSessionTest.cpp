// The service entries called as the plug-in calls them, against a real
// embedded database.
#include "HostError.h"
#include "HostServices.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace zv {
namespace {

using test::Count;
using test::CreateDatabase;

// Calls the entries of the service table in the order a plug-in run needs them: list databases,
// tables and fields, then create a transaction and a query, set the text, start, prepare, bind,
// execute, commit and free. One database, created from this schema, serves the whole suite, while
// each fixture test gets its own THostSession. Rows committed by one test are therefore still
// there for the next, and tests that count rows delete them first. Handles are the shared state:
// several tests end by checking that none is left open.
const std::vector<std::string>& Schema() {
    // PEOPLE_VIEW and the computed column TWICE are here to be missed: the table list and the
    // field list must leave them out. LAST_COL follows TWICE so that the gap in the positions is
    // covered too. The accented names are UTF-8 here, whereas the entries give and take them as
    // one byte a character.
    static const std::vector<std::string> schema = {
        "CREATE TABLE PEOPLE (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), "
        "PRICE NUMERIC(9,2), RATE DECIMAL(15,3), SMALL NUMERIC(4,1), "
        "CODE CHAR(5) CHARACTER SET WIN1252, F FLOAT, D DOUBLE PRECISION, BD DATE, T TIME, "
        "TS TIMESTAMP, BIG BIGINT, S SMALLINT, MEMO BLOB SUB_TYPE TEXT, "
        "RAW BLOB SUB_TYPE BINARY, FLAG BOOLEAN, TWICE COMPUTED BY (ID * 2), LAST_COL INTEGER)",
        "CREATE VIEW PEOPLE_VIEW AS SELECT ID FROM PEOPLE",
        "CREATE TABLE \"lower case\" (A INTEGER)",
        "CREATE TABLE \"Caf\xC3\xA9\" (\"Cr\xC3\xA8me\" VARCHAR(10))",
    };
    return schema;
}

class HostSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Path = new std::string(CreateDatabase("session", Schema())); }
    // Frees the string with the path; the database file is not touched here.
    static void TearDownTestSuite() { delete Path; }

    void SetUp() override {
        Session.AddDatabase(TDatabaseSpec::Parse(*Path));
        // Index 1 names a file that does not exist. Adding it raises nothing; the failure shows
        // when the database is asked for.
        Session.AddDatabase(TDatabaseSpec::Parse(test::TempFolder() + "/missing.fdb"));
    }

    static std::string* Path;
    THostSession Session;
    // Declared after Session, so it is destroyed first: the entries stop serving the session
    // before the session itself goes.
    TSessionScope Scope{Session};
    THostServices Services = MakeHostServices(nullptr);
};

std::string* HostSessionTest::Path = nullptr;

TEST_F(HostSessionTest, ListsTheDatabasesWithTitleDetailAndAvailability) {
    ASSERT_EQ(Services.GetDatabaseCount(), 2);
    EXPECT_STREQ(Services.GetDatabaseTitle(0), "session.fdb");
    EXPECT_EQ(Services.GetDatabaseDetail(0), *Path);
    EXPECT_TRUE(Services.IsDatabaseAvailable(0));
    EXPECT_STREQ(Services.GetDatabaseTitle(1), "missing.fdb");
    EXPECT_FALSE(Services.IsDatabaseAvailable(1));
    EXPECT_NE(Session.AttachError(1).find("missing.fdb"), std::string::npos)
        << Session.AttachError(1);
    // With two databases the valid indexes are 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(Services.IsDatabaseAvailable(2), EHostError);
}

TEST_F(HostSessionTest, ATextStaysValidUntilTheNextCallOfTheSameEntry) {
    const char* title = Services.GetDatabaseTitle(0);
    // The copy is taken before the other calls. Were one buffer shared between the entries, the
    // calls below would overwrite the title and the comparison of the contents would fail.
    const std::string copy = title;
    Services.GetDatabaseDetail(1);
    Services.FormatIdentifier("x", 0);
    EXPECT_EQ(title, copy);
}

// The entries serve the endpoint of the session whose scope is the
// innermost; a scope's end puts the one before back, and with none an entry
// fails naming itself.
TEST(HostSessionScope, TheEntriesServeTheInnermostSessionsEndpoint) {
    // The table is made before any session has a scope, so the entries must look up the session at
    // each call and not when the table is built.
    const THostServices services = MakeHostServices(nullptr);
    THostSession outer;
    outer.AddDatabase(TDatabaseSpec::Parse(test::TempFolder() + "/outer.fdb"));
    THostSession inner;
    inner.AddDatabase(TDatabaseSpec::Parse(test::TempFolder() + "/inner.fdb"));
    // The second database makes the counts differ, 2 for the inner session and 1 for the outer, so
    // the count alone tells which one answered.
    inner.AddDatabase(TDatabaseSpec::Parse(test::TempFolder() + "/second.fdb"));
    {
        TSessionScope outerScope(outer);
        {
            TSessionScope innerScope(inner);
            EXPECT_EQ(services.GetDatabaseCount(), 2);
            EXPECT_STREQ(services.GetDatabaseTitle(0), "inner.fdb");
        }
        EXPECT_EQ(services.GetDatabaseCount(), 1);
        EXPECT_STREQ(services.GetDatabaseTitle(0), "outer.fdb");
    }
    try {
        services.GetDatabaseCount();
        ADD_FAILURE() << "an entry outside every session's scope served";
    } catch (const EHostError& error) {
        EXPECT_STREQ(error.what(), "GetDatabaseCount: no host session serves the plug-in");
    }
}

TEST_F(HostSessionTest, ListsUserTablesOnlyInEightBitText) {
    // Starts at -1 so that an entry which never writes the count is noticed: the loop would not
    // run and the empty list of names would not match.
    std::int32_t count = -1;
    const THostHandle list = Services.OpenTableList(0, &count);
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < count; ++i) {
        TTableInfo info{};
        Services.GetTableInfo(list, i, &info);
        names.push_back(info.TableName);
    }
    Services.CloseTableList(list);
    // The order expected is that of the bytes: C (43), P (50), then the small l (6C). The view is
    // absent.
    EXPECT_EQ(names, (std::vector<std::string>{"Caf\xE9", "PEOPLE", "lower case"}));
    EXPECT_EQ(Session.OpenHandles(), 0u);
}

TEST_F(HostSessionTest, ListsStoredFieldsInPositionOrder) {
    // One row of the field list as the plug-in receives it. A scaled number takes the type and
    // length of the integer that stores it: NUMERIC(9,2) has type 8 and length 4 like INTEGER,
    // DECIMAL(15,3) has type 16 and length 8 like BIGINT. The subtype tells them from plain
    // integers, 1 for NUMERIC and 2 for DECIMAL.
    struct TExpected {
        const char* Name;
        std::uint16_t Type;
        std::int32_t SubType;
        std::uint16_t Length;
        const char* TypeName;
    };
    const TExpected expected[] = {
        {"ID", 8, 0, 4, "INTEGER"},
        {"NAME", 37, 0, 20, "VARCHAR(20)"},
        {"PRICE", 8, 1, 4, "NUMERIC(9,2)"},
        {"RATE", 16, 2, 8, "DECIMAL(15,3)"},
        {"SMALL", 7, 1, 2, "NUMERIC(4,1)"},
        {"CODE", 14, 0, 5, "CHAR(5)"},
        {"F", 10, 0, 4, "FLOAT"},
        {"D", 27, 0, 8, "DOUBLE PRECISION"},
        {"BD", 12, 0, 4, "DATE"},
        {"T", 13, 0, 4, "TIME"},
        {"TS", 35, 0, 8, "TIMESTAMP"},
        {"BIG", 16, 0, 8, "BIGINT"},
        {"S", 7, 0, 2, "SMALLINT"},
        {"MEMO", 261, 1, 8, "BLOB SUB_TYPE TEXT"},
        {"RAW", 261, 0, 8, "BLOB SUB_TYPE BINARY"},
        {"FLAG", 23, 0, 1, "BOOLEAN"},
        {"LAST_COL", 8, 0, 4, "INTEGER"},
    };
    std::int32_t count = -1;
    const THostHandle list = Services.OpenFieldList(0, "PEOPLE", &count);
    // Stops the test on a mismatch, since the loop below indexes expected by the same count. The
    // table has 18 columns; 17 are listed because TWICE is computed.
    ASSERT_EQ(count, std::int32_t(std::size(expected)));
    for (std::int32_t i = 0; i < count; ++i) {
        TFieldInfo info;
        // Fills the record with a pattern that holds no zero byte, so no field or end of a text is
        // right by chance, and bytes the entry leaves alone can be recognised afterwards.
        std::memset(&info, 0xAB, sizeof info);
        Services.GetFieldInfo(list, i, &info);
        const TExpected& e = expected[i];
        EXPECT_STREQ(info.FieldName, e.Name);
        EXPECT_EQ(info.FieldType, e.Type) << e.Name;
        EXPECT_EQ(info.SubType, e.SubType) << e.Name;
        EXPECT_EQ(info.FieldLength, e.Length) << e.Name;
        EXPECT_STREQ(info.TypeName, e.TypeName);
        // The first byte of Unread1 and byte 35 of Unread3 must still hold the pattern: the entry
        // may not write into these areas.
        EXPECT_EQ(info.Unread1[0], 0xAB);
        EXPECT_EQ(info.Unread3[35], 0xAB);
    }
    Services.CloseFieldList(list);
}

TEST_F(HostSessionTest, FieldsOfANameInEightBitText) {
    std::int32_t count = -1;
    // The name goes in with the single byte E9 where the schema has the UTF-8 pair C3 A9, so the
    // entry must convert it before the lookup. The field name comes back converted the other way,
    // C3 A8 as E8.
    const THostHandle list = Services.OpenFieldList(0, "Caf\xE9", &count);
    ASSERT_EQ(count, 1);
    TFieldInfo info{};
    Services.GetFieldInfo(list, 0, &info);
    EXPECT_STREQ(info.FieldName, "Cr\xE8me");
    Services.CloseFieldList(list);
    EXPECT_EQ(Session.OpenHandles(), 0u);
}

TEST_F(HostSessionTest, RefusesUnknownReleasedAndMismatchedHandles) {
    // Returns the text of the refusal, or "no error" when the call went through, which matches
    // none of the expectations below. An exception of another type is not caught and fails the
    // test.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const EHostError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { Services.ExecuteQuery(0x12345); }),
              "ExecuteQuery: unknown or released query handle 0x00012345");
    std::int32_t count;
    const THostHandle list = Services.OpenTableList(0, &count);
    // The handle is live but of the wrong kind. The expected text is put together here because the
    // number of the handle is known only at run time.
    EXPECT_EQ(
        message([&] { Services.FreeQuery(list); }), "FreeQuery: handle " + [&] {
            char text[16];
            std::snprintf(text, sizeof text, "0x%08X", unsigned(list));
            return std::string(text);
        }() + " is a table list, not a query");
    // The refused FreeQuery must have left the list open, or this first close would raise; the
    // second one below is the one to be refused.
    Services.CloseTableList(list);
    EXPECT_NE(message([&] { Services.CloseTableList(list); }).find("unknown or released"),
              std::string::npos);
    TTableInfo info{};
    EXPECT_NE(message([&] { Services.GetTableInfo(list, 0, &info); }).find("GetTableInfo"),
              std::string::npos);
}

TEST_F(HostSessionTest, UnusedPositionsFailNamingTheirPosition) {
    // An array entry's position is the number in its name plus its index: Unused28[6] is 28 + 6 =
    // 34. First and last elements are taken to check both ends of each array.
    const std::pair<TUnusedService, int> unused[] = {
        {Services.Unused8, 8},      {Services.Unused9, 9},      {Services.Unused19, 19},
        {Services.Unused25, 25},    {Services.Unused26, 26},    {Services.Unused28[0], 28},
        {Services.Unused28[6], 34}, {Services.Unused36[0], 36}, {Services.Unused36[2], 38},
    };
    for (const auto& [entry, position] : unused) {
        try {
            entry();
            ADD_FAILURE() << position;
        } catch (const EHostError& error) {
            // The comma belongs to the search, so that a message for a longer number starting with
            // the same digits does not pass for this position.
            EXPECT_NE(std::string(error.what()).find("position " + std::to_string(position) + ","),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST_F(HostSessionTest, AnEngineFailureReachesThePluginAsItsFormattedText) {
    const THostHandle transaction = Services.CreateTransaction(0, "");
    const THostHandle query = Services.CreateQuery(0, transaction);
    Services.SetQuerySQL(query, "INSERT INTO NO_SUCH_TABLE (A) VALUES (:_0)");
    Services.StartTransaction(transaction);
    try {
        // The unknown table comes to light here, when the engine compiles the statement; setting
        // the text raised nothing.
        Services.PrepareQuery(query);
        ADD_FAILURE();
    } catch (const std::exception& error) {
        // Caught as std::exception and then cast, to show that the engine's error crosses the
        // entry with its own type.
        EXPECT_NE(dynamic_cast<const EDatabaseError*>(&error), nullptr);
        EXPECT_NE(std::string(error.what()).find("Table unknown\n-NO_SUCH_TABLE"),
                  std::string::npos)
            << error.what();
    }
    Services.FreeQuery(query);
    Services.FreeTransaction(transaction);
    EXPECT_EQ(Session.OpenHandles(), 0u);
}

// One run as the plug-in makes it, with the statement it builds.
void Insert(THostServices& services, const std::vector<std::int32_t>& ids, bool commit) {
    const THostHandle transaction = services.CreateTransaction(0, "");
    const THostHandle query = services.CreateQuery(0, transaction);
    // The text is set and the transaction started before PrepareQuery, which refuses a query
    // lacking either.
    services.SetQuerySQL(query, "INSERT INTO PEOPLE (ID,NAME) VALUES (:_0,:_1)");
    services.StartTransaction(transaction);
    services.PrepareQuery(query);
    // Lives outside the loop because the parameters hold its address.
    test::TCountedString name("someone");
    for (std::int32_t id : ids) {
        TParamVariant idValue = test::IntegerParam(id), nameValue = test::StringParam(&name);
        // 8 and 37 are the field types the field list reports for ID and NAME.
        services.SetQueryParam(query, 0, 8, &idValue);
        services.SetQueryParam(query, 1, 37, &nameValue);
        services.ExecuteQuery(query);
    }
    if (commit) services.CommitTransaction(transaction);
    // Reached only when nothing above raised. After a failure both handles stay open, and
    // AFailureMidRunLeavesTheTableUnchanged depends on that for its clean-up.
    services.FreeQuery(query);
    services.FreeTransaction(transaction);
}

TEST_F(HostSessionTest, ATransactionFreedWithoutCommitRollsBack) {
    TFbAttachment& attachment = Session.Attachment(0);
    attachment.Execute({"DELETE FROM PEOPLE"});
    Insert(Services, {1, 2, 3}, false);
    EXPECT_EQ(Count(attachment, "PEOPLE"), 0);
    Insert(Services, {4, 5}, true);
    EXPECT_EQ(Count(attachment, "PEOPLE"), 2);
    EXPECT_EQ(Session.OpenHandles(), 0u);
}

TEST_F(HostSessionTest, AFailureMidRunLeavesTheTableUnchanged) {
    TFbAttachment& attachment = Session.Attachment(0);
    attachment.Execute({"DELETE FROM PEOPLE"});
    // The second 7 breaks the primary key.
    EXPECT_THROW(Insert(Services, {6, 7, 7}, true), EDatabaseError);
    // The plug-in's clean-up after the failure.
    for (THostHandle query : Session.OpenHandles(THandleKind::Query))
        Services.FreeQuery(query);
    // Freeing the uncommitted transaction is what discards 6 and the first 7; the queries that
    // belong to it are freed before it.
    for (THostHandle transaction : Session.OpenHandles(THandleKind::Transaction))
        Services.FreeTransaction(transaction);
    EXPECT_EQ(Count(attachment, "PEOPLE"), 0);
}

TEST_F(HostSessionTest, AQueryOfAFreedTransactionIsRefused) {
    const THostHandle transaction = Services.CreateTransaction(0, "");
    const THostHandle query = Services.CreateQuery(0, transaction);
    Services.SetQuerySQL(query, "INSERT INTO PEOPLE (ID) VALUES (:_0)");
    Services.StartTransaction(transaction);
    Services.PrepareQuery(query);
    Services.FreeTransaction(transaction);
    EXPECT_THROW(Services.ExecuteQuery(query), EHostError);
    // The query outlives its transaction as a handle: it can no longer execute, but must still be
    // freed.
    Services.FreeQuery(query);
}

TEST_F(HostSessionTest, RefusesMisuseWithClearErrors) {
    EXPECT_THROW(Services.CreateTransaction(1, ""), EHostError); // not available
    EXPECT_THROW(Services.CreateTransaction(0, "read"), EHostError);
    const THostHandle transaction = Services.CreateTransaction(0, "");
    const THostHandle query = Services.CreateQuery(0, transaction);
    EXPECT_THROW(Services.PrepareQuery(query), EHostError); // no text
    Services.SetQuerySQL(query, "INSERT INTO PEOPLE (ID) VALUES (:_0)");
    EXPECT_THROW(Services.PrepareQuery(query), EHostError); // not started
    Services.StartTransaction(transaction);
    Services.PrepareQuery(query);
    TParamVariant value = test::IntegerParam(1);
    // The statement has one parameter, so position 0 is valid and 1 is past the end.
    EXPECT_THROW(Services.SetQueryParam(query, 1, 8, &value), EHostError);
    TParamVariant bad = value;
    // A copy of a good value with just the type changed, bound to a valid position, so the refusal
    // can come only from the type.
    bad.VType = 11;
    EXPECT_THROW(Services.SetQueryParam(query, 0, 8, &bad), EHostError);
    Services.FreeQuery(query);
    Services.FreeTransaction(transaction);
}

TEST_F(HostSessionTest, ReadsTheFirstRowsOfATable) {
    TFbAttachment& attachment = Session.Attachment(0);
    attachment.Execute({"DELETE FROM PEOPLE", "INSERT INTO PEOPLE (ID, NAME) VALUES (1, 'a')",
                        "INSERT INTO PEOPLE (ID, NAME) VALUES (2, 'b')"});
    const TRowSet rows = Session.FirstRows(0, "PEOPLE", 1);
    ASSERT_EQ(rows.Rows.size(), 1u);
    EXPECT_EQ(rows.Columns.front(), "ID");
    EXPECT_EQ(rows.Columns.back(), "LAST_COL");
    // One more than the 17 of the field list, which leaves TWICE out.
    EXPECT_EQ(rows.Columns.size(), 18u); // the computed column too
}

// A run's hooks and its script series are put back when the run raises
// as when it returns.
TEST_F(HostSessionTest, ARunsHooksArePutBackOnEveryPath) {
    int outer = 0;
    Session.Hooks.KeepNewest = 3;
    Session.Hooks.OnCommit = [&](std::uint64_t) { ++outer; };
    // The first pass leaves the scope normally, the second by an exception; the same checks follow
    // both.
    for (bool raise : {false, true}) {
        try {
            TRunHooks hooks;
            hooks.OnCommit = [](std::uint64_t) {};
            TInstalledHooks installed(Session.Hooks, std::move(hooks));
            TScriptSeriesScope series(Session, true);
            // The run starts from its own hooks, not from a mix with the outer ones: KeepNewest is
            // 0 here although the session had 3.
            EXPECT_EQ(Session.Hooks.KeepNewest, 0u);
            if (raise) throw EHostError("the run failed");
        } catch (const EHostError&) {
        }
        EXPECT_EQ(Session.Hooks.KeepNewest, 3u) << raise;
        // Asserted before the hook is called below, since calling an empty one would raise.
        ASSERT_TRUE(Session.Hooks.OnCommit) << raise;
        Session.Hooks.OnCommit(0);
        // The outer hook counts one call a pass, so 1 after the first and 2 after the second. Had
        // the run's hook stayed installed, its empty body would leave the count behind.
        EXPECT_EQ(outer, raise ? 2 : 1);
    }
}

} // namespace
} // namespace zv
