// The host's extension table: found by name in the program as the plug-in
// finds it, and its entries called as the plug-in calls them, against a real
// embedded database.
#include "HostError.h"
#include "HostServices.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>

namespace zv {
namespace {

using test::Count;

TEST(HostExtensionsTable, IsExportedByNameAndAcceptedAsTheNewestVersion) {
    void* symbol = dlsym(RTLD_DEFAULT, ZV_HOST_EXTENSIONS_SYMBOL);
    ASSERT_NE(symbol, nullptr) << "programs built on the host core export the table function";
    const THostExtensions* table = reinterpret_cast<TGetHostExtensions>(symbol)();
    EXPECT_EQ(table, HostExtensions());
    ASSERT_EQ(AcceptHostExtensions(table), table);
    EXPECT_EQ(table->Size, sizeof(THostExtensions));
    EXPECT_EQ(table->Version, HostExtensionsVersion);
#define ZV_CHECK_E(version, name, type) EXPECT_NE(ZV_HOST_EXTENSION(table, name), nullptr) << #name;
    ZV_HOST_EXTENSIONS(ZV_CHECK_E)
#undef ZV_CHECK_E
}

class HostExtensionsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Path = new std::string(test::CreateDatabase("extensions", {"CREATE TABLE T (A INTEGER)"}));
    }
    static void TearDownTestSuite() { delete Path; }

    void SetUp() override {
        Session.AddDatabase(TDatabaseSpec::Parse(*Path));
        Session.Attachment(0).Execute({"DELETE FROM T"});
    }

    // Inserts the values through the query.
    void Insert(THostHandle query, std::initializer_list<std::int32_t> values) {
        for (std::int32_t value : values) {
            TParamVariant param = test::IntegerParam(value);
            S.SetQueryParam(query, 0, 8, &param);
            S.ExecuteQuery(query);
        }
    }

    static std::string* Path;
    THostSession Session;
    TSessionScope Scope{Session};
    THostServices S = MakeHostServices(nullptr);
    const THostExtensions& X = *HostExtensions();
};

std::string* HostExtensionsTest::Path = nullptr;

// The work of the transaction is gone, records the host still held for the
// engine included; the handles stay valid and the same transaction and query
// can run again and commit.
TEST_F(HostExtensionsTest, RollbackDiscardsTheWorkAndLeavesTheTransactionToStartAgain) {
    TFbAttachment& attachment = Session.Attachment(0);
    const THostHandle transaction = S.CreateTransaction(0, "");
    const THostHandle query = S.CreateQuery(0, transaction);
    S.SetQuerySQL(query, "INSERT INTO T (A) VALUES (:_0)");
    S.StartTransaction(transaction);
    S.PrepareQuery(query);
    Insert(query, {1, 2, 3});
    X.RollbackTransaction(transaction);
    EXPECT_EQ(Count(attachment, "T"), 0);

    S.StartTransaction(transaction);
    Insert(query, {4});
    S.CommitTransaction(transaction);
    S.FreeQuery(query);
    S.FreeTransaction(transaction);
    EXPECT_EQ(test::Scalar(attachment, "SELECT LIST(A) FROM T"), "4");
    EXPECT_EQ(Session.OpenHandles(), 0u);
}

TEST_F(HostExtensionsTest, RollbackRefusesATransactionNotRunningAndForeignHandles) {
    auto message = [](auto call) -> std::string {
        try {
            call();
        } catch (const EHostError& error) {
            return error.what();
        }
        return "no error";
    };
    const THostHandle transaction = S.CreateTransaction(0, "");
    EXPECT_NE(message([&] { X.RollbackTransaction(transaction); }), "no error")
        << "a transaction that was never started";
    EXPECT_NE(message([&] { X.RollbackTransaction(0x12345); }).find("RollbackTransaction"),
              std::string::npos);
    const THostHandle query = S.CreateQuery(0, transaction);
    EXPECT_NE(message([&] { X.RollbackTransaction(query); }).find("RollbackTransaction"),
              std::string::npos);
    S.FreeQuery(query);
    S.FreeTransaction(transaction);
    EXPECT_EQ(Session.OpenHandles(), 0u);
}

// A committed transaction has nothing left to roll back; its rows stay.
TEST_F(HostExtensionsTest, RollbackAfterCommitKeepsTheCommittedRows) {
    const THostHandle transaction = S.CreateTransaction(0, "");
    const THostHandle query = S.CreateQuery(0, transaction);
    S.SetQuerySQL(query, "INSERT INTO T (A) VALUES (:_0)");
    S.StartTransaction(transaction);
    S.PrepareQuery(query);
    Insert(query, {7});
    S.CommitTransaction(transaction);
    S.FreeQuery(query);
    EXPECT_THROW(X.RollbackTransaction(transaction), EHostError);
    S.FreeTransaction(transaction);
    EXPECT_EQ(Count(Session.Attachment(0), "T"), 1);
}

// Records the host gathered for one execution are executed before the
// rollback, so a test run learns of a record the database refuses: the
// rollback fails with the record's number and constraint, and still leaves
// nothing in the table.
TEST(HostExtensionsGathered, RollbackExecutesGatheredRecordsAndNamesARefusedOne) {
    const std::string path = test::CreateDatabase(
        "rollback_gathered", {"CREATE TABLE T (A INTEGER CONSTRAINT A_POSITIVE CHECK (A > 0))"});
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "all pass");
        THostSession session;
        session.BatchLocal = true;
        session.AddDatabase(TDatabaseSpec::Parse(path));
        TSessionScope scope(session);
        const THostServices S = MakeHostServices(nullptr);
        std::uint64_t rolledBack = 0;
        session.Hooks.OnRollback = [&](std::uint64_t executed) { rolledBack = executed; };
        const THostHandle transaction = S.CreateTransaction(0, "");
        const THostHandle query = S.CreateQuery(0, transaction);
        S.SetQuerySQL(query, "INSERT INTO T (A) VALUES (:_0)");
        S.StartTransaction(transaction);
        S.PrepareQuery(query);
        for (std::int32_t value : {1, 2, refused ? -3 : 3, 4}) {
            TParamVariant param = test::IntegerParam(value);
            S.SetQueryParam(query, 0, 8, &param);
            S.ExecuteQuery(query); // gathered: nothing refused yet
        }
        std::string message;
        try {
            HostExtensions()->RollbackTransaction(transaction);
        } catch (const EDatabaseError& error) {
            message = error.what();
        }
        if (refused) {
            EXPECT_NE(message.find("record 3: "), std::string::npos) << message;
            EXPECT_NE(message.find("A_POSITIVE"), std::string::npos) << message;
            EXPECT_EQ(rolledBack, 0u) << "a refused record is no record that passed";
        } else {
            EXPECT_EQ(message, "");
            EXPECT_EQ(rolledBack, 4u);
        }
        S.FreeQuery(query);
        S.FreeTransaction(transaction);
        EXPECT_EQ(Count(session.Attachment(0), "T"), 0);
        EXPECT_EQ(session.OpenHandles(), 0u);
    }
}

// A transaction told to write a script writes its records there, its commit
// closes the script, and the database keeps nothing.
TEST_F(HostExtensionsTest, WriteScriptTurnsTheRecordsIntoAScript) {
    const std::string script = test::TempFolder() + "/extension.sql";
    const THostHandle transaction = S.CreateTransaction(0, "");
    X.WriteScript(transaction, script.c_str(), 3);
    const THostHandle query = S.CreateQuery(0, transaction);
    S.SetQuerySQL(query, "INSERT INTO T (A) VALUES (:_0)");
    S.StartTransaction(transaction);
    S.PrepareQuery(query);
    Insert(query, {1, -2});
    S.CommitTransaction(transaction);
    S.FreeQuery(query);
    S.FreeTransaction(transaction);
    EXPECT_EQ(Count(Session.Attachment(0), "T"), 0);
    std::FILE* file = std::fopen(script.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += char(c);
    std::fclose(file);
    EXPECT_NE(text.find("INSERT INTO T (A) VALUES (1);\nINSERT INTO T (A) VALUES (-2);\nCOMMIT;\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("-- The run was interrupted: 2 records of the 3 asked for."),
              std::string::npos)
        << text;
    EXPECT_THROW(X.WriteScript(0x12345, script.c_str(), 1), EHostError);
}

} // namespace
} // namespace zv
