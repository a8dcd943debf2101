// SQL scripts as a user replays them with isql-fb: a script of several
// tables holds all of them, an output never overwrites one of the run's
// inputs (the same file under any name), and a replay is all or nothing
// past the last complete block: a failing statement stops it, and a script
// cut short never stands under its name.
#include "ZvhostCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace zv::test {
namespace {

const std::vector<std::string> Schema = {
    "CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY, X INTEGER)",
    "CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY, A_ID INTEGER REFERENCES A (ID))",
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replays the script into a new database of the schema: isql's status and
// the database.
std::pair<int, std::string> Replay(const std::string& script, const std::string& name) {
    const std::string database = CreateDatabase(name, Schema);
    const TCommandResult replay =
        RunCommand("isql-fb -q -ch UTF8 -i '" + script + "' '" + database + "'");
    return {replay.Status, database};
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(ScriptFaults, AScriptOfSeveralTablesHoldsThemAllAndReplaysToTheirRows) {
    const std::string folder = TempFolder() + "/script_tables";
    std::filesystem::create_directories(folder);
    const std::string database = CreateDatabase("script_tables", Schema);
    const TCommandResult run =
        RunZvhost(folder, "--tables A,B --count 5 --script m.sql " + database);
    ASSERT_EQ(run.Status, 0) << run.Output;
    const std::string text = ReadText(folder + "/m.sql");
    EXPECT_EQ(Occurrences(text, "INSERT INTO A "), 5u);
    EXPECT_EQ(Occurrences(text, "INSERT INTO B "), 5u);
    EXPECT_EQ(Occurrences(text, "SET BAIL ON;"), 1u);
    EXPECT_EQ(Occurrences(text, "\n-- End of script.\n"), 1u);
    EXPECT_TRUE(text.ends_with("-- End of script.\n"));
    EXPECT_EQ(RowsIn(database, "A"), 0);
    const auto [status, copy] = Replay(folder + "/m.sql", "script_tables_replay");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RowsIn(copy, "A"), 5);
    EXPECT_EQ(RowsIn(copy, "B"), 5);
}

TEST(ScriptFaults, AnOutputThatIsOneOfTheRunsInputsIsRefused) {
    const std::string folder = TempFolder() + "/script_inputs";
    std::filesystem::create_directories(folder);
    const std::string database = CreateDatabase("script_inputs", Schema);
    ASSERT_EQ(link(database.c_str(), (folder + "/link.fdb").c_str()), 0);
    ASSERT_EQ(RunZvhost(folder, "--table A --field ID --sequence 1 --field X --count 1 "
                                "--save-profile p.json " +
                                    database)
                  .Status,
              0);
    const std::string profile = ReadText(folder + "/p.json");
    struct TCase {
        std::string Arguments;
        const char* Message;
    };
    const TCase cases[] = {
        {"--table A --field X --script " + database, " is the database "},
        {"--table A --field X --script link.fdb", "--script link.fdb is the database "},
        {"--table A --field X --save-profile link.fdb", "--save-profile link.fdb is the database"},
        {"--profile p.json --script p.json", "--script p.json is the profile read"},
        {"--profile ./p.json --script ../script_inputs/p.json", "is the profile read"},
        {"--table A --field X --save-profile x.json --script x.json",
         "--script and --save-profile name the same file x.json"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const TCommandResult run = RunZvhost(folder, c.Arguments + " " + database);
        EXPECT_EQ(run.Status, 2) << run.Output;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << run.Output;
        EXPECT_EQ(RowsIn(database, "A"), 1);
        EXPECT_EQ(ReadText(folder + "/p.json"), profile);
        EXPECT_FALSE(std::filesystem::exists(folder + "/x.json"));
    }
    const TCommandResult gfix = RunCommand("gfix -v -full '" + database + "'");
    EXPECT_EQ(gfix.Status, 0);
    EXPECT_EQ(gfix.Output, "");
}

TEST(ScriptFaults, AReplayIsAllOrNothingPastTheLastCompleteBlock) {
    const std::string folder = TempFolder() + "/script_blocks";
    std::filesystem::create_directories(folder);
    const std::string database = CreateDatabase("script_blocks", Schema);
    ASSERT_EQ(RunZvhost(folder, "--table A --count 30 --commit-every 10 --script m.sql " +
                                    database)
                  .Status,
              0);
    // Record 25 made to fail on replay: the replay stops there, and the
    // block it is in is not committed.
    std::string text = ReadText(folder + "/m.sql");
    std::size_t at = 0;
    for (int record = 0; record < 25; ++record)
        at = text.find("INSERT INTO A ", at + 1);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 14, "INSERT INTO NOSUCH ");
    std::ofstream(folder + "/failing.sql", std::ios::binary) << text;
    const auto [status, copy] = Replay(folder + "/failing.sql", "script_blocks_replay");
    EXPECT_NE(status, 0);
    EXPECT_EQ(RowsIn(copy, "A"), 20);

    // A run killed while it writes leaves no script under the name.
    const TCommandResult killed =
        RunCommand("cd '" + folder + "' && timeout -s KILL 6 '" ZV_HOST_PATH
                   "' --plugin '" ZV_PLUGIN_PATH "' --batch --quiet --table A --count 100000000 "
                   "--script cut.sql " +
                   database);
    EXPECT_FALSE(std::filesystem::exists(folder + "/cut.sql")) << killed.Output;
}

} // namespace
} // namespace zv::test
