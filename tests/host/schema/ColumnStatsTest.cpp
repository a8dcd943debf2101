// What a sample of a table's rows says of its columns: the stats of given
// values (counts, frequent values, deciles, text shapes), and the sample
// the host reads from a real embedded table, whole or spread over it.
#include "ColumnStats.h"
#include "HostServices.h"
#include "HostSession.h"
#include "HostTestSupport.h"
#include "ZVLines.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using TLines = std::vector<std::vector<std::string>>;

TLines Lines(std::string_view text) {
    TLines lines;
    ForEachLine(text, [&](std::vector<std::string> fields) { lines.push_back(std::move(fields)); });
    return lines;
}

// The line of the kind for the column (first field kind, second the name).
std::vector<std::string> LineOf(const TLines& lines, const std::string& kind,
                                const std::string& column) {
    for (const auto& line : lines)
        if (line.size() > 1 && line[0] == kind && line[1] == column) return line;
    return {};
}

TLines ValueLines(const TLines& lines, const std::string& column) {
    TLines values;
    for (const auto& line : lines)
        if (line.size() == 4 && line[0] == "value" && line[1] == column) values.push_back(line);
    return values;
}

TEST(ColumnStatsTest, CountsFrequentValuesAndDecilesOfNumbers) {
    TColumnStats stats("N", TStatsKind::Number);
    // 1 .. 100, then 100 once more and three NULLs; numbers compare as
    // numbers, not as texts ("9" < "10").
    for (int i = 1; i <= 100; ++i)
        stats.Add(std::to_string(i));
    stats.Add("100");
    for (int i = 0; i < 3; ++i)
        stats.Add(std::nullopt);
    std::string text;
    stats.Write(text);
    const TLines lines = Lines(text);
    EXPECT_EQ(LineOf(lines, "column", "N"),
              (std::vector<std::string>{"column", "N", "number", "104", "3", "100"}));
    // 100 distinct values of 101: more than 64 and a twentieth, so the 64
    // most frequent only, the repeated one first, ties in byte order.
    const TLines values = ValueLines(lines, "N");
    ASSERT_EQ(values.size(), MostFrequentShown);
    EXPECT_EQ(values[0], (std::vector<std::string>{"value", "N", "100", "2"}));
    EXPECT_EQ(values[1], (std::vector<std::string>{"value", "N", "1", "1"}));
    EXPECT_EQ(values[2], (std::vector<std::string>{"value", "N", "10", "1"}));
    // Ranks 0, 10, 20, ... 100 of the 101 values in order.
    EXPECT_EQ(LineOf(lines, "deciles", "N"),
              (std::vector<std::string>{"deciles", "N", "1", "11", "21", "31", "41", "51", "61",
                                        "71", "81", "91", "100"}));
}

TEST(ColumnStatsTest, FewDistinctValuesAreAllListedAndTextsGiveTheirShape) {
    TColumnStats stats("C", TStatsKind::Text);
    for (int i = 0; i < 70; ++i)
        stats.Add(i % 7 == 0 ? "Usa-1" : i % 2 ? "usa" : "x y");
    stats.Add("\xe9t\xe9", false); // counted, never listed: no 8-bit form
    std::string text;
    stats.Write(text);
    const TLines lines = Lines(text);
    EXPECT_EQ(LineOf(lines, "column", "C"),
              (std::vector<std::string>{"column", "C", "text", "71", "0", "4"}));
    const TLines values = ValueLines(lines, "C");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0][2], "usa");
    EXPECT_EQ(values[0][3], "30");
    EXPECT_EQ(values[1][2], "x y");
    EXPECT_EQ(values[2], (std::vector<std::string>{"value", "C", "Usa-1", "10"}));
    EXPECT_EQ(LineOf(lines, "text", "C"),
              (std::vector<std::string>{"text", "C", "3", "5", "ULDSPX", "-"}));
    EXPECT_TRUE(LineOf(lines, "deciles", "C").empty());
}

class ColumnSampleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<std::string> schema = {
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, K CHAR(5), D DATE, "
            "P NUMERIC(9,2), B BLOB SUB_TYPE TEXT, C COMPUTED BY (ID * 2), "
            "E VARCHAR(8) CHARACTER SET OCTETS)",
            "CREATE TABLE EMPTY_ONE (X INTEGER)",
            "CREATE TABLE P (A INTEGER NOT NULL, K CHAR(2) NOT NULL, PRIMARY KEY (A, K))",
            "CREATE TABLE CH (X INTEGER, PA INTEGER, PK CHAR(2), CONSTRAINT FK_CH "
            "FOREIGN KEY (PA, PK) REFERENCES P (A, K))",
            "INSERT INTO P VALUES (1, 'a')",
            "INSERT INTO P VALUES (1, 'b')",
            "INSERT INTO CH VALUES (1, 1, 'a')",
            "INSERT INTO CH VALUES (2, 1, 'b')",
            "INSERT INTO CH VALUES (3, 1, 'b')",
            "INSERT INTO CH VALUES (4, NULL, 'b')",
            // 1000 rows in one statement: ID 1 .. 1000, K one of 3 codes,
            // D one day a row from 2020-01-01, P NULL in every fourth.
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
            "INSERT INTO T (ID, K, D, P) VALUES (:I, IIF(MOD(:I, 3) = 0, 'AB', "
            "IIF(MOD(:I, 3) = 1, 'CD', 'EF')), DATEADD(:I - 1 DAY TO DATE '2020-01-01'), "
            "IIF(MOD(:I, 4) = 0, NULL, :I / 4.0)); I = I + 1; END END",
        };
        Path = new std::string(test::CreateDatabase("column_sample", schema));
    }
    static void TearDownTestSuite() { delete Path; }
    void SetUp() override { Session.AddDatabase(TDatabaseSpec::Parse(*Path)); }

    static std::string* Path;
    THostSession Session;
};
std::string* ColumnSampleTest::Path = nullptr;

TEST_F(ColumnSampleTest, ASmallTableIsReadWhole) {
    const TLines lines = Lines(Session.Endpoint().GetColumnStats(0, "T"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], (std::vector<std::string>{"sample", "1000", "1000", "1"}));
    // Computed columns and octets say nothing a rule could use; a blob only
    // whether it is NULL.
    for (const std::string column : {"C", "E"})
        EXPECT_TRUE(LineOf(lines, "column", column).empty()) << column;
    EXPECT_EQ(LineOf(lines, "column", "B"),
              (std::vector<std::string>{"column", "B", "blob", "1000", "1000", "0"}));
    EXPECT_EQ(LineOf(lines, "column", "K"),
              (std::vector<std::string>{"column", "K", "text", "1000", "0", "3"}));
    // A CHAR's padding is no part of its values.
    EXPECT_EQ(ValueLines(lines, "K")[0], (std::vector<std::string>{"value", "K", "CD", "334"}));
    EXPECT_EQ(LineOf(lines, "text", "K"),
              (std::vector<std::string>{"text", "K", "2", "2", "U", ""}));
    EXPECT_EQ(LineOf(lines, "column", "P"),
              (std::vector<std::string>{"column", "P", "number", "1000", "250", "750"}));
    const auto dates = LineOf(lines, "deciles", "D");
    ASSERT_EQ(dates.size(), 13u);
    EXPECT_EQ(dates[2], "2020-01-01");
    EXPECT_EQ(dates[12], "2022-09-26");
}

TEST_F(ColumnSampleTest, ALargeTableIsSampledAcrossAllOfIt) {
    Session.SampleRowsLimit = 64;
    const TLines lines = Lines(Session.Endpoint().GetColumnStats(0, "T"));
    ASSERT_FALSE(lines.empty());
    // Every 16th row of 1000: 62 rows, from the first pages to the last.
    EXPECT_EQ(lines[0], (std::vector<std::string>{"sample", "1000", "62", "16"}));
    const auto ids = LineOf(lines, "deciles", "ID");
    ASSERT_EQ(ids.size(), 13u);
    EXPECT_LE(std::stoi(ids[2]), 32);
    EXPECT_GE(std::stoi(ids[12]), 960);
}

TEST_F(ColumnSampleTest, AForeignKeyOfSeveralColumnsCountsTheChildrenOfEachParent) {
    const TLines lines = Lines(Session.Endpoint().GetColumnStats(0, "CH"));
    EXPECT_EQ(LineOf(lines, "key-rows", "FK_CH"),
              (std::vector<std::string>{"key-rows", "FK_CH", "3", "2", "2", "PA", "PK"}));
    TLines rows;
    for (const auto& line : lines)
        if (line[0] == "key-row") rows.push_back(line);
    EXPECT_EQ(rows,
              (TLines{{"key-row", "FK_CH", "2", "1", "b"}, {"key-row", "FK_CH", "1", "1", "a"}}));
}

TEST_F(ColumnSampleTest, AnEmptyTableGivesItsColumnsWithoutValuesAndAnUnknownOneRaises) {
    const TLines lines = Lines(Session.Endpoint().GetColumnStats(0, "EMPTY_ONE"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"sample", "0", "0", "1"}));
    EXPECT_EQ(lines[1], (std::vector<std::string>{"column", "X", "number", "0", "0", "0"}));
    EXPECT_ANY_THROW(Session.Endpoint().GetColumnStats(0, "NO_SUCH_TABLE"));
}

} // namespace
} // namespace zv
