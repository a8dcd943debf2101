// Rules that cannot hold are refused by zvhost before anything is sent
// (exit status 2), naming the field and the option; each case the exact
// command, its status and a part of its message, and no row in the table.
#include "ZvhostCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zv::test {
namespace {

// Runs zvhost once for each table entry, a set of arguments with the exit status and message part
// expected. RunCases prepares a folder, a database with one empty table T and a profile file,
// which the entries it is given share. It then starts the program once per entry and compares
// status and output. The row count is read after the last run, so it covers them together.
struct TCase {
    const char* Arguments; // before the database
    int Status;
    const char* Message; // a part of the output
};

void RunCases(const char* name, const std::vector<TCase>& cases) {
    const std::string folder = TempFolder() + "/" + name;
    std::filesystem::create_directories(folder);
    // The expected messages quote these declarations, such as "Field S (VARCHAR(10))", so a
    // changed column type needs its messages changed too.
    const std::string database = CreateDatabase(
        name, {"CREATE TABLE T (A INTEGER, B SMALLINT, S VARCHAR(10), F DOUBLE PRECISION, "
               "N NUMERIC(9,2), D DATE, TM TIME, V VARCHAR(5), W VARCHAR(10) CHARACTER SET WIN1252)"});
    std::ofstream(folder + "/rules.json")
        << R"({"Format": "zvDataGenerator profile", "Version": 1, "Tables": {"T": {"Fields": {)"
           "\n"
           R"("A": {"Generate": true, "MinInt": 7, "MaxInt": 3}}}}})"
           "\n";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments);
        // The count of 2 matters to the unique field's case: its message names 2 records, one more
        // than the single value left.
        const TCommandResult run =
            RunZvhost(folder, "--table T " + std::string(c.Arguments) + " --count 2 " + database);
        EXPECT_EQ(run.Status, c.Status) << run.Output;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << run.Output;
    }
    EXPECT_EQ(RowsIn(database, "T"), 0);
}

// Worked cases: NUMERIC(9,2) leaves 9 - 2 = 7 digits before the point, so 9 are refused; weights 1
// and 0 leave only "a" to draw. The bytes D0 96 are one Cyrillic letter in UTF-8. A hexadecimal
// escape takes in each hexadecimal digit that follows, so the character after \x96 must not be
// one.
TEST(RuleRefusal, RulesThatCannotHoldAreRefusedBeforeAnythingIsSent) {
    RunCases(
        "rules_hold",
        {
            {"--field A --min 100 --max 0", 2,
             "zvhost: Field A (INTEGER): Min Value (--min) 100 is above Max Value (--max) 0"},
            {"--field S --chars Z-A", 2, "Field S (VARCHAR(10)): Start Char (--chars) 90 'Z'"},
            {"--field F --digits 4 --precision 10", 2,
             "Field F (DOUBLE PRECISION): Digits (--digits) 4 with Precision (--precision) 10"},
            {"--field F --digits 30 --precision 2", 2,
             "Digits (--digits) 30 is more than a generated value can have"},
            {"--field N --digits 9 --precision 0", 2, "the column's NUMERIC(9,2) holds 7"},
            {"--field S --min-length 10 --length 5", 2,
             "Min Length (--min-length) 10 is above Max Length (--length) 5"},
            {"--field D --dates 2025-01-01..2024-01-01", 2,
             "Field D (DATE): Min Date (--dates) 2025-01-01 is after Max Date (--dates) "
             "2024-01-01"},
            {"--field TM --times 12:00..11:00", 2,
             "Field TM (TIME): Min Time (--times) 12:00:00 is after Max Time (--times) 11:00:00"},
            {"--profile rules.json", 2, "rules.json:2: Field A (INTEGER): Min Value (--min) 7"},
            // A mask refuses a character beyond Windows-1252 as --value does.
            {"--field S --mask 'ab\xD0\x96#'", 2,
             "Field S (VARCHAR(10)): Mask (--mask) \"ab\xD0\x96#\" holds a character that the "
             "dialog's 8-bit text (Windows-1252) cannot represent"},
            {"--field S --value 'ab\xD0\x96'", 2,
             "holds a character that the dialog's 8-bit text (Windows-1252) cannot represent"},
            {"--field W --chars 129-130", 2,
             "Field W (VARCHAR(10)): the character 129 of Start Char (--chars) 129 to End Char "
             "(--chars) 130 is none the column's character set WIN1252 holds"},
            {"--field W --dictionary guid-bytes", 2,
             "Field W (VARCHAR(10)): Dictionary (--dictionary) guid-bytes gives a GUID's 16 raw "
             "bytes, for a CHAR(16) CHARACTER SET OCTETS column"},
            {"--field S --value 'a\nb'", 2,
             "Field S (VARCHAR(10)): Value (--value) \"a\nb\" holds a line break"},
            // A line of weight 0 is no value a unique field can take.
            {"--field V --unique --weighted --value 'a;1' --value 'b;0'", 2,
             "Field V can take only 1 distinct values, and the run asks for 2 records"},
        });
}

} // namespace
} // namespace zv::test
