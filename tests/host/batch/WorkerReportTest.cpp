// The lines a worker of a run with --jobs reports its table's outcome in:
// what one sends, the run reads back whole.
#include "WorkerReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace zv {
namespace {

// Round trip between the functions that write report lines and ReadReportLine, which parses them.
// ReadAll cuts the text at each newline and feeds the pieces in order into one TWorkerReport, so
// the report gathers its state line by line. A newline inside a value therefore has to be escaped
// by the writer, or the rest of the value would arrive as a line of its own.
TWorkerReport ReadAll(const std::string& lines) {
    TWorkerReport report;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);)
        EXPECT_TRUE(ReadReportLine(line, report)) << line;
    return report;
}

TEST(WorkerReport, AnOutcomeComesBackWhole) {
    const struct {
        const char* Name;
        TTableOutcome Outcome;
        std::uint64_t Rejections;
    } cases[] = {
        {"committed, with notes", {"T", true, 500, "", 7u, {"a note", "FK_X left NULL"}, false}, 3},
        // The engine's message of several lines, a backslash, a CR.
        {"failed", {"T", false, 0, "violation\n-At trigger 'X'\\y\r", 4294967295u, {}, false}, 0},
        {"refused before a seed", {"T", false, 0, "No rule.", std::nullopt, {}, true}, 0},
    };
    for (const auto& each : cases) {
        const TWorkerReport report =
            ReadAll(ProgressLine(40) + OutcomeLines(each.Outcome, each.Rejections));
        EXPECT_TRUE(report.Ended) << each.Name;
        EXPECT_EQ(report.Rows, 40u) << each.Name;
        // Rejections are passed to OutcomeLines apart from the outcome and come back in the report
        // itself, not in its Outcome.
        EXPECT_EQ(report.Rejections, each.Rejections) << each.Name;
        const TTableOutcome& got = report.Outcome;
        EXPECT_EQ(got.Committed, each.Outcome.Committed) << each.Name;
        EXPECT_EQ(got.Records, each.Outcome.Records) << each.Name;
        EXPECT_EQ(got.Reason, each.Outcome.Reason) << each.Name;
        EXPECT_EQ(got.Seed, each.Outcome.Seed) << each.Name;
        EXPECT_EQ(got.Notes, each.Outcome.Notes) << each.Name;
        EXPECT_EQ(got.Refused, each.Outcome.Refused) << each.Name;
    }
}

TEST(WorkerReport, ALineItDoesNotKnowChangesNothing) {
    TWorkerReport report;
    // The seed here is one more than 4294967295, the largest 32-bit value, which the test above
    // reads back.
    for (const char* line : {"", "rows", "rows x", "rows 5 6", "seed 4294967296", "end now",
                             "reason bad\\q", "hello 1"})
        EXPECT_FALSE(ReadReportLine(line, report)) << line;
    // One report takes all the lines, so a value stored before its line was refused would show
    // here: "rows 5 6" must not leave Rows at 5.
    EXPECT_FALSE(report.Ended);
    EXPECT_EQ(report.Rows, 0u);
    EXPECT_FALSE(report.Outcome.Seed);
}

} // namespace
} // namespace zv
