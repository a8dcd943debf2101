// The one progress line of a whole-database run: what it says, and how a
// table that ends short leaves the run's total.
#include "RunProgress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zv {
namespace {

TEST(RunProgressTest, TheLineSaysTablesRowsRateAndTimeLeft) {
    EXPECT_EQ(TRunProgress::Line(2, 10, "JOB", 25000, 100000, 5.0),
              "2 / 10 tables  25000 / 100000 rows   25.0 %       5000 rows/s  left 00:00:15  JOB");
    EXPECT_EQ(TRunProgress::Line(0, 3, "A", 0, 300, 0.0),
              "0 / 3 tables  0 / 300 rows    0.0 %          0 rows/s  left --:--:--  A");
    EXPECT_EQ(TRunProgress::Line(3, 3, "", 300, 300, 2.0),
              "3 / 3 tables  300 / 300 rows  100.0 %        150 rows/s  left 00:00:00");
}

// Three tables of 100 rows: the second fails after 40 rows and the third is
// skipped, so the run's total shrinks to what was made.
TEST(RunProgressTest, ATableThatEndsShortLeavesTheTotal) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    TRunProgress progress(out, 3, 100);
    progress.StartTable(0, "A");
    for (std::uint64_t row = 1; row <= 100; ++row)
        progress.Record(row);
    progress.EndTable(100);
    progress.StartTable(1, "B");
    progress.Record(40);
    progress.EndTable(40);
    progress.EndTable(0);
    progress.Finish();
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;)
        text += char(c);
    std::fclose(out);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::string last = text.substr(text.rfind('\r') + 1);
    EXPECT_EQ(last.rfind("3 / 3 tables  140 / 140 rows  100.0 %", 0), 0u) << last;
    EXPECT_EQ(text.find("0 / 3 tables  0 / 300 rows"), 1u) << text;
}

// Tables side by side: the rows of every table under way count, and the
// line names them all, in the order they started.
TEST(RunProgressTest, TablesSideBySideCountTogether) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    TRunProgress progress(out, 3, 100);
    progress.StartTable(0, "A");
    progress.StartTable(2, "C");
    progress.Record(2, std::uint64_t(30));
    progress.Record(0, std::uint64_t(20));
    progress.EndTable(2, 30); // C failed after 30 rows
    progress.StartTable(1, "B");
    progress.Record(1, std::uint64_t(10));
    progress.EndTable(0, 100);
    progress.EndTable(1, 100);
    progress.Finish();
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;)
        text += char(c);
    std::fclose(out);
    EXPECT_NE(text.find("0 / 3 tables  0 / 300 rows    0.0 %"), std::string::npos) << text;
    EXPECT_NE(text.find("A, C\r"), std::string::npos) << text;
    // When B starts: A's 20 rows under way and C's 30 kept.
    EXPECT_NE(text.find("1 / 3 tables  50 / 230 rows"), std::string::npos) << text;
    EXPECT_NE(text.find("A, B"), std::string::npos) << text;
    const std::string last = text.substr(text.rfind('\r') + 1);
    EXPECT_EQ(last.rfind("3 / 3 tables  230 / 230 rows  100.0 %", 0), 0u) << last;
}

} // namespace
} // namespace zv
