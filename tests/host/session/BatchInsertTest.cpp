// Records gathered and sent to the engine k at a time while the plug-in's
// calls stay one per record: the same rows as record by record, failures
// that name the exact record, commits of exactly the records handed over.
#include "HostError.h"
#include "HostServices.h"
#include "HostTestSupport.h"
#include "FbStatement.h"
#include "FbTransaction.h"

#include <gtest/gtest.h>

#include <functional>

namespace zv {
namespace {

using test::TCountedString;

const std::vector<std::string>& Schema() {
    static const std::vector<std::string> schema = {
        "CREATE TABLE ROWS_K (ID INTEGER NOT NULL, S SMALLINT, N92 NUMERIC(9,2), "
        "N184 NUMERIC(18,4), F FLOAT, D DOUBLE PRECISION, DT DATE, TM TIME, TS TIMESTAMP, "
        "C CHAR(6), VC VARCHAR(20), W VARCHAR(12) CHARACTER SET WIN1252, "
        "NN VARCHAR(12) CHARACTER SET NONE, O VARCHAR(4) CHARACTER SET OCTETS, "
        "BT BLOB SUB_TYPE TEXT, BW BLOB SUB_TYPE TEXT CHARACTER SET WIN1252, "
        "BB BLOB SUB_TYPE BINARY, BO BOOLEAN)",
        "CREATE TABLE CHECKED (ID INTEGER NOT NULL, V INTEGER CHECK (V <> 13), "
        "NAME VARCHAR(20))",
        "CREATE TABLE KEYED (ID INTEGER NOT NULL PRIMARY KEY)",
    };
    return schema;
}

constexpr const char* AllColumns = "ID,S,N92,N184,F,D,DT,TM,TS,C,VC,W,NN,O,BT,BW,BB,BO";

class BatchInsertTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Path = new std::string(test::CreateDatabase("batch", Schema()));
    }
    static void TearDownTestSuite() { delete Path; }

    void SetUp() override {
        Session.BatchLocal = true;
        Session.AddDatabase(TDatabaseSpec::Parse(*Path));
        Session.Attachment(0).Execute({"DELETE FROM ROWS_K", "DELETE FROM CHECKED"});
    }

    // Starts a run of INSERTs into table with one marker per column.
    void Begin(const std::string& table, const std::string& columns, std::size_t count) {
        std::string markers;
        for (std::size_t i = 0; i < count; ++i)
            markers += (i ? ",:_" : ":_") + std::to_string(i);
        Transaction = Services.CreateTransaction(0, "");
        Query = Services.CreateQuery(0, Transaction);
        Services.SetQuerySQL(
            Query,
            ("INSERT INTO " + table + " (" + columns + ") VALUES (" + markers + ")").c_str());
        Services.StartTransaction(Transaction);
        Services.PrepareQuery(Query);
    }
    void Set(std::int32_t index, TParamVariant value) {
        Services.SetQueryParam(Query, index, 0, &value);
    }
    void End() {
        if (Query) Services.FreeQuery(Query);
        if (Transaction) Services.FreeTransaction(Transaction);
        Query = Transaction = 0;
    }
    void TearDown() override { End(); }

    // One record of CHECKED: V is 13 for the record the engine refuses.
    void CheckedRecord(int id, bool rejected) {
        Set(0, test::IntegerParam(id));
        Set(1, test::IntegerParam(rejected ? 13 : id * 100));
        Services.ExecuteQuery(Query);
    }

    long long Count(const std::string& table) { return test::Count(Session.Attachment(0), table); }

    static std::string* Path;
    THostSession Session;
    TSessionScope Scope{Session};
    THostServices Services = MakeHostServices(nullptr);
    THostHandle Transaction = 0;
    THostHandle Query = 0;
};

std::string* BatchInsertTest::Path = nullptr;

// Values that vary from record to record over every column type, blobs
// and texts of every character set included; the record number picks them.
void FillRecord(int id, const std::vector<TCountedString>& texts,
                const std::function<void(std::int32_t, TParamVariant)>& set) {
    const TCountedString& text = texts[std::size_t(id) % texts.size()];
    set(0, test::IntegerParam(id));
    set(1, test::IntegerParam(id * 7 - 300));
    set(2, test::CurrencyParam(std::int64_t(id) * 123457));
    set(3, test::DoubleParam(id / 8.0));
    set(4, test::DoubleParam(id * 1.25));
    set(5, test::DoubleParam(id * -0.5));
    set(6, test::DateParam(45000 + id));
    set(7, test::DateParam(id / 97.0));
    set(8, test::DateParam(45000 + id / 13.0));
    set(9, test::StringParam(&texts[std::size_t(id + 1) % texts.size()]));
    set(10, test::StringParam(&text));
    set(11, test::StringParam(&text));
    set(12, test::StringParam(&text));
    set(13, test::IntegerParam(id % 1000));
    set(14, test::StringParam(&text));
    set(15, test::StringParam(&text));
    set(16, test::StringParam(&text));
    set(17, test::IntegerParam(id % 3 == 0));
}

TEST_F(BatchInsertTest, BatchedRecordsAreStoredAsRecordByRecord) {
    const std::vector<TCountedString> texts = {
        TCountedString("1"),
        TCountedString("\xE9t\xE9"),
        TCountedString(""),
        TCountedString("12.5"),
        TCountedString("ab  "),
        TCountedString("-7"),
        TCountedString("\x80\x9F\xFF"),
        TCountedString("0.125"),
    };
    // The same 45 records record by record, then in five full batches of 8
    // and a partial one of 5; the two copies of each record must agree.
    for (const std::size_t batch : {1, 8}) {
        Session.BatchRecords = batch;
        Begin("ROWS_K", AllColumns, 18);
        for (int id = 1; id <= 45; ++id) {
            FillRecord(id, texts, [&](std::int32_t i, TParamVariant v) { Set(i, v); });
            Services.ExecuteQuery(Query);
        }
        Services.CommitTransaction(Transaction);
        End();
    }
    const TRowSet rows = Session.Attachment(0).Query("SELECT ID, COUNT(*) FROM ROWS_K GROUP BY ID");
    ASSERT_EQ(rows.Rows.size(), 45u);
    for (const auto& row : rows.Rows)
        EXPECT_EQ(row[1], "2") << "record " << row[0].value_or("?");
    // Every column of the two copies of a record agrees.
    for (const std::string column :
         {"S", "N92", "N184", "F", "D", "DT", "TM", "TS", "C", "VC", "W", "NN", "O", "BO"}) {
        const auto differing = test::Scalar(
            Session.Attachment(0),
            "SELECT COUNT(*) FROM ROWS_K A JOIN ROWS_K B ON A.ID = B.ID AND A.RDB$DB_KEY < "
            "B.RDB$DB_KEY WHERE A." +
                column + " IS DISTINCT FROM B." + column);
        EXPECT_EQ(differing, "0") << column;
    }
    for (const std::string column : {"BT", "BW", "BB"}) {
        const auto differing = test::Scalar(
            Session.Attachment(0),
            "SELECT COUNT(*) FROM ROWS_K A JOIN ROWS_K B ON A.ID = B.ID AND A.RDB$DB_KEY < "
            "B.RDB$DB_KEY WHERE CAST(A." +
                column + " AS VARCHAR(40) CHARACTER SET OCTETS) IS DISTINCT FROM CAST(B." + column +
                " AS VARCHAR(40) CHARACTER SET OCTETS)");
        EXPECT_EQ(differing, "0") << column;
    }
    EXPECT_EQ(test::Scalar(Session.Attachment(0),
                           "SELECT COUNT(*) FROM ROWS_K WHERE W = '\xC3\xA9t\xC3\xA9'"),
              "12");
}

// Short blob values travel in the message as text, longer ones as blobs
// made by the host. A run's blocks of short values and its blocks that hold
// a longer one (executed in different forms), a null blob among them: all
// arrive whole and in their records, as record by record.
TEST_F(BatchInsertTest, ShortAndLongBlobValuesArriveWhole) {
    const TCountedString shortText("short \xE9"), longText(std::string(300, 'x') + "\xE9");
    const std::string shortUtf8 = "short \xC3\xA9", longUtf8 = std::string(300, 'x') + "\xC3\xA9";
    TParamVariant null{};
    null.VType = pkNull;
    // Records 1 to 10 in blocks of 4: the second block holds the long value
    // (record 6), the first a null (record 3), the last is partial.
    for (const std::size_t batch : {std::size_t(1), std::size_t(4)}) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        Session.BatchRecords = batch;
        const int base = int(batch) * 100;
        Begin("ROWS_K", "ID,BT,BB", 3);
        for (int id = base + 1; id <= base + 10; ++id) {
            const TCountedString& text = id == base + 6 ? longText : shortText;
            Set(0, test::IntegerParam(id));
            Set(1, id == base + 3 ? null : test::StringParam(&text));
            Set(2, test::StringParam(&text));
            Services.ExecuteQuery(Query);
        }
        Services.CommitTransaction(Transaction);
        End();
        const TRowSet rows = Session.Attachment(0).Query(
            "SELECT ID, BT, BB, IIF(BT IS NULL, 'null', 'some') FROM ROWS_K WHERE ID > " +
            std::to_string(base) + " ORDER BY ID");
        ASSERT_EQ(rows.Rows.size(), 10u);
        for (int r = 0; r < 10; ++r) {
            SCOPED_TRACE("record " + std::to_string(r + 1));
            const bool isLong = r == 5, isNull = r == 2;
            EXPECT_EQ(rows.Rows[r][0], std::to_string(base + r + 1));
            EXPECT_EQ(rows.Rows[r][3], isNull ? "null" : "some");
            if (!isNull) {
                EXPECT_EQ(rows.Rows[r][1], isLong ? longUtf8 : shortUtf8);
            }
            EXPECT_EQ(rows.Rows[r][2], isLong ? std::string(300, 'x') + "\xE9" : "short \xE9");
        }
    }
}

// A record the engine refuses is named by its number whether it is
// executed on its own or inside a batch; nothing of the run is committed,
// and a batch reports it when the batch is sent, or, sent ahead while the
// next ones are gathered (two at most under way), when the one two after it
// is full.
TEST_F(BatchInsertTest, ARejectedRecordIsNamedAndNothingIsCommitted) {
    struct TCase {
        std::size_t Batch;
        bool Ahead;
        int Rejected; // the record the engine refuses
        int RaisedAt; // the record whose ExecuteQuery reports it
        bool Commits; // whether a commit after the failure is allowed
    };
    const TCase cases[] = {
        {1, false, 13, 13, true},  // record by record
        {8, false, 13, 16, false}, // in the middle of the second batch
        {8, false, 16, 16, true},  // the last of a batch: nothing after it was dropped
        {8, false, 1, 8, false},   // the first of the run
        {8, true, 13, 32, false},  // sent ahead: the fourth batch finds it
        {8, true, 16, 32, false},  // the records after its batch are dropped
        {8, true, 1, 24, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("batch " + std::to_string(c.Batch) + (c.Ahead ? " ahead" : "") + ", record " +
                     std::to_string(c.Rejected));
        Session.BatchRecords = c.Batch;
        Session.SendAhead = c.Ahead;
        Begin("CHECKED", "ID,V", 2);
        int raisedAt = 0;
        std::string message;
        for (int id = 1; id <= 40 && raisedAt == 0; ++id) {
            try {
                CheckedRecord(id, id == c.Rejected);
            } catch (const EDatabaseError& error) {
                raisedAt = id;
                message = error.what();
            }
        }
        EXPECT_EQ(raisedAt, c.RaisedAt);
        EXPECT_EQ(message.rfind("record " + std::to_string(c.Rejected) + ": ", 0), 0u) << message;
        EXPECT_NE(message.find("CHECK"), std::string::npos) << message;
        if (c.Commits)
            EXPECT_NO_THROW(Services.CommitTransaction(Transaction));
        else
            EXPECT_THROW(Services.CommitTransaction(Transaction), EHostError);
        End(); // the plug-in rolls back: nothing of the run stays
        if (!c.Commits) {
            EXPECT_EQ(Count("CHECKED"), 0);
        }
        Session.Attachment(0).Execute({"DELETE FROM CHECKED"});
    }
}

// Batches whose block returns the key of each record (the newest rows kept
// for batch mode's display) fail as the others do: a record refused in the
// middle of a block is named, with none of the block left behind for its
// replay to collide with; the keys kept are those of the records committed.
TEST_F(BatchInsertTest, BlocksThatReturnKeysFailAndKeepAsTheOthersDo) {
    Session.SendAhead = false; // the failure found when its block is sent
    Session.Hooks.KeepNewest = 5;
    Session.BatchRecords = 8;
    Session.Attachment(0).Execute({"DELETE FROM KEYED"});
    for (const std::string table : {"CHECKED", "KEYED"}) {
        SCOPED_TRACE(table);
        Begin(table, table == "KEYED" ? "ID" : "ID,V", table == "KEYED" ? 1 : 2);
        std::string message;
        try {
            for (int id = 1; id <= 20; ++id) {
                // Record 13 repeats the key of record 10 or breaks the check.
                Set(0, test::IntegerParam(id == 13 ? 10 : id));
                if (table == "CHECKED") Set(1, test::IntegerParam(id == 13 ? 13 : id));
                Services.ExecuteQuery(Query);
            }
        } catch (const EDatabaseError& error) {
            message = error.what();
        }
        EXPECT_EQ(message.rfind("record 13: ", 0), 0u) << message;
        EXPECT_THROW(Services.CommitTransaction(Transaction), EHostError);
        End();
        EXPECT_EQ(Count(table), 0);
    }
    Session.SendAhead = true; // the keys of blocks sent ahead, in their order
    Begin("KEYED", "ID", 1);
    for (int id = 1; id <= 21; ++id) {
        Set(0, test::IntegerParam(id));
        Services.ExecuteQuery(Query);
    }
    Services.CommitTransaction(Transaction);
    End();
    const TRowSet rows = Session.LastRows(0, "KEYED", 10);
    ASSERT_EQ(rows.Rows.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(rows.Rows[i][0], std::to_string(21 - i));
    Session.Attachment(0).Execute({"DELETE FROM KEYED"});
}

// A value the host refuses while records are gathered: the records before
// it are sent first, so a rejection among them is the one reported.
TEST_F(BatchInsertTest, AnEarlierRejectionIsReportedBeforeAValueTheHostRefuses) {
    Session.BatchRecords = 8;
    Begin("CHECKED", "ID,V,NAME", 3);
    const TCountedString name("short"), tooLong("twenty-one characters");
    Set(2, test::StringParam(&name));
    CheckedRecord(1, false);
    CheckedRecord(2, true);
    try {
        Set(2, test::StringParam(&tooLong));
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("record 2: ", 0), 0u) << error.what();
    }
    End();
    Session.BatchRecords = 8;
    Begin("CHECKED", "ID,V,NAME", 3);
    try {
        Set(2, test::StringParam(&tooLong));
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& error) {
        // The slot has the column's length, so the message gives it.
        EXPECT_NE(std::string(error.what()).find("expected length 20, actual 21"),
                  std::string::npos)
            << error.what();
    }
}

// Progress counts the records handed to the host; a commit, after an
// interrupt or when the plug-in has freed its query first, keeps exactly
// those.
TEST_F(BatchInsertTest, ACommitKeepsExactlyTheRecordsHandedOver) {
    for (const bool freeFirst : {false, true}) {
        SCOPED_TRACE(freeFirst ? "query freed before the commit" : "commit");
        Session.BatchRecords = 8;
        std::uint64_t shown = 0, committed = 0;
        Session.Hooks.OnExecute = [&](std::uint64_t executed) { shown = executed; };
        Session.Hooks.OnCommit = [&](std::uint64_t count) { committed = count; };
        Begin("CHECKED", "ID,V", 2);
        for (int id = 1; id <= 13; ++id)
            CheckedRecord(id, false);
        EXPECT_EQ(shown, 13u);
        if (freeFirst) {
            Services.FreeQuery(Query);
            Query = 0;
        }
        Services.CommitTransaction(Transaction);
        End();
        EXPECT_EQ(committed, 13u);
        EXPECT_EQ(Count("CHECKED"), 13);
        Session.Attachment(0).Execute({"DELETE FROM CHECKED"});
    }
}

// A record whose key another transaction holds uncommitted waits no longer
// than the lock timeout (without one the run would wait for as long as the
// other transaction lives); the engine then reports the key.
TEST_F(BatchInsertTest, ARecordWaitingOnALockFailsAfterTheTimeout) {
    auto other = TFbAttachment::Attach(*Path, "", "");
    TFbTransaction holder(*other);
    holder.Start();
    TFbStatement insert(*other, holder, "INSERT INTO KEYED (ID) VALUES (1)");
    insert.Execute(holder);

    Session.LockTimeout = 1;
    Begin("KEYED", "ID", 1);
    std::string message;
    try {
        Set(0, test::IntegerParam(1));
        Services.ExecuteQuery(Query);
        Services.CommitTransaction(Transaction);
    } catch (const EDatabaseError& error) {
        message = error.what();
    }
    End();
    holder.Rollback();
    EXPECT_EQ(message.rfind("record 1: ", 0), 0u) << message;
    EXPECT_NE(message.find("KEYED"), std::string::npos) << message;
}

} // namespace
} // namespace zv
