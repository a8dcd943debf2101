// A profile keeps every rule of a suggested run: for every table of the
// sample employee database and of the row-rules fixtures, the suggested
// run of a seed (--save-profile) and the run of the profile it saved
// (--profile) with the same seed commit the same rows, byte for byte, into
// two copies of the database. A second round on the filled row-rules
// fixture runs rules learned from the rows of the first.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace zv::test {
namespace {

using TRows = std::vector<std::vector<std::optional<std::string>>>;

std::vector<std::string> UserTables(const std::string& path) {
    auto attachment = TFbAttachment::Attach(path, "", "");
    const TRowSet set = attachment->Query(
        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
        "AND RDB$VIEW_BLR IS NULL ORDER BY 1");
    attachment->Detach();
    std::vector<std::string> tables;
    for (const auto& row : set.Rows)
        tables.push_back(row.at(0).value_or(""));
    return tables;
}

// The table's rows in a fixed order, whatever order they were stored in.
TRows SortedRows(const std::string& path, const std::string& table) {
    auto attachment = TFbAttachment::Attach(path, "", "");
    TRows rows = attachment->Query("SELECT * FROM " + table).Rows;
    attachment->Detach();
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Zvhost(const std::string& path, const std::string& options) {
    return std::string(ZV_HOST_PATH) + " --plugin '" ZV_PLUGIN_PATH
                                       "' --batch --quiet --seed 29 --count 60 '" +
           path + "' " + options;
}

struct TRoundTripCase {
    const char* Name;
    std::function<std::string(const std::string&)> Create;
    int Rounds; // a round after the first learns from the rows of those before
};

const TRoundTripCase RoundTripCases[] = {
    {"employee", [](const std::string& name) { return CreateEmployeeDatabase(name); }, 1},
    {"row-rules",
     [](const std::string& name) {
         return CreateDatabaseFromScript(name, ZV_HOST_TEST_DIR "/RowRulesFixture.sql");
     },
     2},
    {"agreement",
     [](const std::string& name) {
         return CreateDatabaseFromScript(name, ZV_HOST_TEST_DIR "/AgreementFixture.sql");
     },
     1},
};

TEST(ProfileRun, AProfileSavedFromSuggestedRulesGivesTheSuggestedRunsRows) {
    for (const TRoundTripCase& c : RoundTripCases) {
        SCOPED_TRACE(c.Name);
        const std::string suggested = c.Create(std::string("profile-run-") + c.Name + "-suggested");
        const std::string profiled = c.Create(std::string("profile-run-") + c.Name + "-profiled");
        const std::vector<std::string> tables = UserTables(suggested);
        ASSERT_FALSE(tables.empty());
        bool rowRules = false;
        for (int round = 1; round <= c.Rounds; ++round)
            for (const std::string& table : tables) {
                SCOPED_TRACE(table + ", round " + std::to_string(round));
                const std::string profile = TempFolder() + "/profile-run-" + c.Name + "-" + table +
                                            "-" + std::to_string(round) + ".json";
                std::remove(profile.c_str());
                const TCommandResult first = RunCommand(
                    Zvhost(suggested, "--table " + table + " --save-profile '" + profile + "'"));
                ASSERT_EQ(first.Status, 0) << first.Output;
                const std::string saved = ReadText(profile);
                rowRules = rowRules || saved.find("\"Row\"") != std::string::npos;
                const TCommandResult second =
                    RunCommand(Zvhost(profiled, "--profile '" + profile + "' --table " + table));
                ASSERT_EQ(second.Status, 0) << second.Output << "\n" << saved;
                EXPECT_EQ(SortedRows(suggested, table), SortedRows(profiled, table)) << saved;
            }
        // The fixtures are there for their row rules: the profiles hold some.
        EXPECT_TRUE(rowRules);
    }
}

} // namespace
} // namespace zv::test
