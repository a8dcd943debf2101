// zvhost's exit statuses and messages: 0 all committed, 1 nothing committed,
// 2 refused before anything was sent, 3 some tables committed and some not;
// each case the exact command, its status, a line of its message and the
// rows it left.
#include "ZvhostCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zv::test {
namespace {

const std::vector<std::string> Schema = {
    "CREATE TABLE T (A INTEGER, S VARCHAR(10))",
    "CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY)",
    "CREATE TABLE C (X INTEGER CHECK (X < 5))",
    "CREATE GLOBAL TEMPORARY TABLE G (A INTEGER) ON COMMIT PRESERVE ROWS",
    // No value can hold: every record is rejected, however often redrawn.
    "CREATE TABLE BAD (A INTEGER NOT NULL, CHECK (A * 0 = 1))",
};

struct TCase {
    const char* Arguments; // before the database
    int Status;
    const char* Message;   // a part of the output
    const char* Table;     // and its rows afterwards
    long long Rows;
};

// Runs each case on a new database of the schema, in a folder of its own.
void RunCases(const char* group, const std::vector<TCase>& cases) {
    int number = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const std::string name = std::string(group) + std::to_string(++number);
        const std::string folder = TempFolder() + "/" + name;
        std::filesystem::create_directories(folder);
        const std::string database = CreateDatabase(name, Schema);
        const TCommandResult run = RunZvhost(folder, std::string(c.Arguments) + " " + database);
        EXPECT_EQ(run.Status, c.Status) << run.Output;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << run.Output;
        EXPECT_EQ(run.Output.find("--sequence/"), std::string::npos) << run.Output;
        EXPECT_EQ(RowsIn(database, c.Table), c.Rows);
    }
}

TEST(ExitStatus, ARunRefusedBeforeAnythingIsSentEndsWith2AndSaysWhy) {
    RunCases("refused",
             {
                 {"--table T --field A --count 0", 2, "--count needs a whole number from 1", "T",
                  0},
                 // The dialog's own checks, before its first call to the host.
                 {"--table T --field S --unique --value a --value b --count 3", 2,
                  "Field S can take only 2 distinct values", "T", 0},
                 {"--table T --field S --mask '[A-'", 2, "Invalid mask", "T", 0},
                 {"--table T --field S --dictionary /nonexistent/names.txt", 2,
                  "Unknown dictionary", "T", 0},
                 {"--table T --field A --from-table P.ID", 2, "The table P has no rows", "T", 0},
                 {"--table T --field A --from-table NOSUCH.ID", 2,
                  "--from-table NOSUCH.ID (field A): the database ", "T", 0},
                 {"--table T --field A --from-table P.NOSUCH", 2,
                  "the table P has no field NOSUCH", "T", 0},
                 {"--table T --field A --null abc", 2,
                  "--null needs a whole number from 0 to 100, not \"abc\"", "T", 0},
                 {"--table T --field S --sequence 5", 2,
                  "--sequence applies to SMALLINT, INTEGER and BIGINT fields; S is", "T", 0},
                 {"--tables T --profile rules.json", 2,
                  "--profile and --save-profile hold the rules", "T", 0},
                 {"--tables T --save-profile rules.json", 2,
                  "--profile and --save-profile hold the", "T", 0},
                 {"--table T --field A --save-profile ''", 2, "--save-profile needs a file name",
                  "T", 0},
                 {"--table T --remembered", 2, "No rules are remembered for T", "T", 0},
                 {"--table G --field A", 2, "G is a global temporary table", "T", 0},
             });
}

TEST(ExitStatus, ARunThatWasSentEndsWith0Or1AndSeveralTablesWith3WhenSomeFailed) {
    RunCases("sent",
             {
                 {"--table T --field A --count 3", 0, "3 records committed into T", "T", 3},
                 {"--table T --field A --count 1", 0, "1 record committed into T", "T", 1},
                 {"--table C --field X --min 5 --max 9 --count 3", 1,
                  "No records were committed into C", "C", 0},
                 {"--tables BAD --count 2", 1, "BAD  not filled: Record 1 was rejected 1001 times",
                  "BAD", 0},
                 {"--tables T,BAD --count 2", 3, "not filled", "T", 2},
                 {"--tables T,C --count 2", 0, "2 records", "C", 2},
             });
}

// A closed standard output does not turn a committed run into a failure,
// and an engine that cannot start ends the program with a message.
TEST(ExitStatus, AClosedOutputAndAnEngineThatCannotStart) {
    const std::string folder = TempFolder() + "/status_environment";
    std::filesystem::create_directories(folder);
    const std::string database = CreateDatabase("status_pipe", Schema);
    const TCommandResult piped =
        RunCommand("( { cd '" + folder + "' && env -u DISPLAY '" ZV_HOST_PATH
                   "' --plugin '" ZV_PLUGIN_PATH "' --batch --quiet --table T --field A --count "
                   "500 " +
                   database + "; echo \"zvhost status $?\" >&2; } | true )");
    EXPECT_NE(piped.Output.find("zvhost status 0"), std::string::npos) << piped.Output;
    EXPECT_EQ(RowsIn(database, "T"), 500);

    const TCommandResult locked = RunZvhost(folder, "--table T --field A " + database,
                                            "FIREBIRD_LOCK=/proc/zv-no-lock-folder");
    EXPECT_EQ(locked.Status, 1) << locked.Output;
    EXPECT_NE(locked.Output.find("zvhost: The database engine cannot start: "), std::string::npos)
        << locked.Output;
    EXPECT_EQ(locked.Output.find("terminate called"), std::string::npos) << locked.Output;
    EXPECT_EQ(RowsIn(database, "T"), 500);
}

} // namespace
} // namespace zv::test
