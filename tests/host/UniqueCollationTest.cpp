// --unique as the column compares: a column whose collation ignores case or
// accents takes "a" and "A" (or "e" and "é") for one value, so a unique
// field never gives both; a binary collation keeps them apart. Each case
// the exact command, its status and message, and the rows it left.
#include "ZvhostCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zv::test {
namespace {

TEST(UniqueCollation, AUniqueFieldComparesAsItsColumnsCollation) {
    const std::string folder = TempFolder() + "/unique_collation";
    std::filesystem::create_directories(folder);
    struct TCase {
        const char* Collation;
        const char* Arguments;
        int Status;
        const char* Message;
        long long Rows;
    };
    // One character of 32 to 255: Windows-1252 has about 115 that an
    // accent-insensitive collation tells apart (the fold takes a few more
    // for one than the engine does), so 100 records draw equivalent ones many
    // times over.
    const char* const OneChar = "--unique --min-length 1 --length 1 --chars 32-255 --count 100";
    const TCase cases[] = {
        {"UNICODE_CI_AI", OneChar, 0, "100 records committed", 100},
        {"UNICODE_CI", OneChar, 0, "100 records committed", 100},
        {"UNICODE_CI", "--unique --value a --value A --value b --count 3", 2,
         "Field V can take only 2 distinct values, and the run asks for 3 records", 0},
        {"UNICODE_CI_AI", "--unique --value e --value \xC3\xA9 --value E --count 2", 2,
         "Field V can take only 1 distinct values", 0},
        {"UNICODE", "--unique --value a --value A --value b --count 3", 0, "3 records committed",
         3},
    };
    int number = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Collation) + " " + c.Arguments);
        const std::string database = CreateDatabase(
            "unique_collation" + std::to_string(++number),
            {std::string(
                 "CREATE TABLE U (V VARCHAR(1) CHARACTER SET UTF8 NOT NULL UNIQUE COLLATE ") +
             c.Collation + ")"});
        const TCommandResult run =
            RunZvhost(folder, "--table U --field V " + std::string(c.Arguments) + " " + database);
        EXPECT_EQ(run.Status, c.Status) << run.Output;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << run.Output;
        EXPECT_EQ(RowsIn(database, "U"), c.Rows);
    }
}

} // namespace
} // namespace zv::test
