// Walking a parent's rows over its unique index: which keys allow it, and
// that the rows at positions are those of the sorted distinct list, however
// the positions fall into statements.
#include "SchemaKeyWalk.h"
#include "HostTestSupport.h"
#include "SchemaRows.h"
#include "SchemaSample.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace zv {
namespace {

using TRows = std::vector<std::vector<std::string>>;

std::vector<std::string> Schema() {
    std::vector<std::string> schema = {
        "CREATE TABLE ONE (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(10))",
        // Few values of A, many of B: a walk starts again inside a run of
        // rows that share A.
        "CREATE TABLE TWO (A SMALLINT NOT NULL, B VARCHAR(10) NOT NULL, PRIMARY KEY (A, B))",
        "CREATE TABLE TIMES (D DATE NOT NULL, T TIMESTAMP NOT NULL, "
        "W VARCHAR(4) CHARACTER SET WIN1252 NOT NULL, CONSTRAINT TIMES_KEY UNIQUE (D, T, W))",
        "CREATE TABLE WITH_NULLS (X INTEGER, N NUMERIC(9,2), CONSTRAINT NULLS_KEY UNIQUE (X, N))",
        "CREATE TABLE FLOATING (V DOUBLE PRECISION NOT NULL PRIMARY KEY)",
        "CREATE TABLE BYTES (V VARCHAR(4) CHARACTER SET NONE NOT NULL PRIMARY KEY)",
        "CREATE TABLE PLAIN (ID INTEGER)",
        "CREATE TABLE TURNED (A INTEGER NOT NULL, B INTEGER NOT NULL, "
        "CONSTRAINT TURNED_KEY UNIQUE (B, A))",
        "CREATE TABLE DOWN (ID INTEGER NOT NULL)",
        "CREATE UNIQUE DESCENDING INDEX DOWN_KEY ON DOWN (ID)",
        "CREATE TABLE OFF_KEY (ID INTEGER NOT NULL)",
        "CREATE UNIQUE INDEX OFF_KEY_ID ON OFF_KEY (ID)",
        "ALTER INDEX OFF_KEY_ID INACTIVE",
        "CREATE TABLE \"odd \"\"name\" (\"a b\" INTEGER NOT NULL PRIMARY KEY)",
    };
    // Gaps of 90 rows and more are written longer.
    for (int i = 0; i < 200; ++i)
        schema.push_back("INSERT INTO ONE VALUES (" + std::to_string(i * 3 + 7) + ", 'n" +
                         std::to_string(i) + "')");
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        schema.push_back("INSERT INTO TWO VALUES (" + std::to_string(i % 3) + ", 'b" +
                         std::to_string(39 - i) + "')");
        schema.push_back("INSERT INTO TIMES VALUES (DATE '2026-12-30' + " + std::to_string(i % 4) +
                         ", TIMESTAMP '2027-01-01 10:00:00.0001' + " + std::to_string(i % 5) +
                         " * 0.00001, '" + (i % 2 ? "\xc3\xa9" : "e") + std::to_string(i % 7) +
                         "')");
        schema.push_back("INSERT INTO WITH_NULLS VALUES (" +
                         (i % 5 ? std::to_string(i / 2) : "NULL") + ", " +
                         (i % 7 ? std::to_string(i) + ".25" : "NULL") + ")");
        schema.push_back("INSERT INTO \"odd \"\"name\" VALUES (" + n + ")");
    }
    return schema;
}

class SchemaKeyWalkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Path = new std::string(test::CreateDatabase("schema_key_walk", Schema()));
    }
    static void TearDownTestSuite() { delete Path; }
    void SetUp() override { Attachment = TFbAttachment::Attach(*Path, "", ""); }

    // The sorted distinct list as a query of its own spells it.
    TRows List(const std::string& table, const std::vector<std::string>& columns) {
        TRows rows;
        for (auto& row : Attachment->Query(DistinctRowsQuery(table, columns)).Rows) {
            std::vector<std::string>& values = rows.emplace_back();
            for (auto& value : row)
                values.push_back(value.value_or("NULL"));
        }
        return rows;
    }
    TRows Walk(const std::string& table, const std::vector<std::string>& columns,
               const std::vector<std::uint64_t>& positions, std::size_t chunk) {
        TRows rows;
        WalkRowsAt(
            *Attachment, table, columns, positions,
            [&](const std::vector<std::string>& row) { rows.push_back(row); }, chunk);
        return rows;
    }

    static std::string* Path;
    std::unique_ptr<TFbAttachment> Attachment;
};

std::string* SchemaKeyWalkTest::Path = nullptr;

std::string Message(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(SchemaKeyWalkTest, AWalkNeedsAnActiveAscendingUniqueIndexOfExactlyTheColumns) {
    struct Case {
        const char* Table;
        std::vector<std::string> Columns;
        bool Unique, Restartable;
    } cases[] = {
        {"ONE", {"ID"}, true, true},
        {"TWO", {"A", "B"}, true, true},
        {"TIMES", {"D", "T", "W"}, true, true},
        {"WITH_NULLS", {"X", "N"}, true, true},
        {"odd \"name", {"a b"}, true, true},
        {"TWO", {"B", "A"}, false, false}, // the index's columns in another order
        {"TWO", {"A"}, false, false},      // a part of the index
        {"TURNED", {"A", "B"}, false, false},
        {"ONE", {"NAME"}, false, false},
        {"PLAIN", {"ID"}, false, false},
        {"DOWN", {"ID"}, false, false},
        {"OFF_KEY", {"ID"}, false, false},
        {"FLOATING", {"V"}, true, false}, // a double's text may not give it back
        {"BYTES", {"V"}, true, false},    // 8-bit text comes back as other bytes
        {"NO_SUCH_TABLE", {"ID"}, false, false},
    };
    for (const Case& c : cases) {
        const TKeyWalk walk = DescribeKeyWalk(*Attachment, c.Table, c.Columns);
        EXPECT_EQ(walk.Unique, c.Unique) << c.Table << " " << c.Columns[0];
        EXPECT_EQ(walk.Restartable, c.Restartable) << c.Table << " " << c.Columns[0];
    }
}

// Texts of gaps from one gap each (five positions a statement) to all the
// positions in one statement: the
// same rows as the list at the positions, a position given twice (also
// across statements) twice, rows with a NULL left out.
TEST_F(SchemaKeyWalkTest, RowsAtPositionsAreTheListsHoweverTheStatementsSplitThem) {
    struct Case {
        const char* Table;
        std::vector<std::string> Columns;
    } cases[] = {
        {"ONE", {"ID"}},
        {"TWO", {"A", "B"}},
        {"TIMES", {"D", "T", "W"}},
        {"WITH_NULLS", {"X", "N"}},
        {"odd \"name", {"a b"}},
    };
    for (const Case& c : cases) {
        const TRows list = List(c.Table, c.Columns);
        ASSERT_GE(list.size(), 10u) << c.Table;
        const std::uint64_t last = list.size() - 1;
        const std::vector<std::vector<std::uint64_t>> samples = {
            {0},
            {last},
            {0, 0, 1, 3, 3, 3, 4, 9, last, last},
            {2, 5, 6, 7, 8},
            {0, last / 2, last}};
        std::vector<std::uint64_t> every;
        for (std::uint64_t p = 0; p <= last; ++p)
            every.push_back(p);
        for (std::vector<std::uint64_t> positions : samples) {
            TRows expected;
            for (const std::uint64_t p : positions)
                expected.push_back(list[p]);
            for (const std::size_t piece : {std::size_t(1), std::size_t(2), KeyWalkPiece})
                EXPECT_EQ(Walk(c.Table, c.Columns, positions, piece), expected)
                    << c.Table << ", " << positions.size() << " positions, texts of " << piece;
        }
        EXPECT_EQ(Walk(c.Table, c.Columns, every, 3), list) << c.Table;
    }
}

TEST_F(SchemaKeyWalkTest, AListShorterThanThePositionsIsNamedWithItsRows) {
    for (const std::size_t piece : {std::size_t(1), KeyWalkPiece}) {
        const std::string message = Message([&] {
            Walk("ONE", {"ID"}, {1, 2, 3, 4, 5, 150, 200, 201}, piece);
        });
        EXPECT_NE(message.find("holds 200 distinct rows now"), std::string::npos) << message;
        EXPECT_NE(message.find("no row 201 to read"), std::string::npos) << message;
    }
    const std::string unsorted = Message([&] { Walk("ONE", {"ID"}, {3, 1}, 8); });
    EXPECT_NE(unsorted.find("not ascending"), std::string::npos) << unsorted;
    TRows none = Walk("ONE", {"ID"}, {}, 8);
    EXPECT_TRUE(none.empty());
}

// Over a unique index the list is read without DISTINCT, a table beyond the
// limit refused before its rows are read, and counted without a sort: the
// same answers as the sorted list gives.
TEST_F(SchemaKeyWalkTest, AUniqueKeysListCountAndLimitAgreeWithTheSortedList) {
    for (const auto& [table, columns] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"TWO", {"A", "B"}}, {"WITH_NULLS", {"X", "N"}}, {"TWO", {"A"}}}) {
        const TRows list = List(table, columns);
        const TDistinctRows read = ReadDistinctRows(*Attachment, table, columns, list.size());
        EXPECT_EQ(read.Rows, list) << table;
        EXPECT_EQ(CountDistinctRows(*Attachment, table, columns), list.size()) << table;
        const std::string beyond =
            Message([&] { ReadDistinctRows(*Attachment, table, columns, list.size() - 1); });
        EXPECT_NE(beyond.find("holds more than " + std::to_string(list.size() - 1)),
                  std::string::npos)
            << beyond;
    }
}

} // namespace
} // namespace zv
