// zvhost as a user runs it on the sample employee database with no rules of
// their own: every table, or the EMPLOYEE table alone, filled with the rules
// suggested from the schema, and the engine's validation finding nothing
// wrong afterwards.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <sys/wait.h>

namespace zv::test {
namespace {

struct TCommandResult {
    int Status = -1;
    std::string Output; // stdout and stderr together
};

TCommandResult RunCommand(const std::string& command) {
    TCommandResult result;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.Output.append(buffer, read);
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

const std::vector<std::string> Tables = {
    "COUNTRY", "CUSTOMER", "DEPARTMENT",       "EMPLOYEE",       "EMPLOYEE_PROJECT",
    "JOB",     "PROJECT",  "PROJ_DEPT_BUDGET", "SALARY_HISTORY", "SALES"};

std::map<std::string, long long> CountRows(const std::string& path) {
    auto attachment = TFbAttachment::Attach(path, "", "");
    std::map<std::string, long long> counts;
    for (const std::string& table : Tables)
        counts[table] = Count(*attachment, table);
    attachment->Detach();
    return counts;
}

// gfix reads the whole database (pages, records, indices, blobs) and says
// nothing when all is well.
void ExpectValid(const std::string& path) {
    const TCommandResult gfix = RunCommand("gfix -v -full '" + path + "'");
    EXPECT_EQ(gfix.Status, 0) << gfix.Output;
    EXPECT_EQ(gfix.Output, "");
}

// A fixed seed, so that a failure can be replayed.
std::string Zvhost(const std::string& path, const std::string& options) {
    return std::string(ZV_HOST_PATH) + " --batch --quiet --show 0 --seed 2026 '" + path + "' " +
           options;
}

class EmployeeGoalTest : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_SKIP() << "waits for the rules that take foreign keys from their parent table and "
                        "redraw the records a constraint rejects";
    }
};

TEST_F(EmployeeGoalTest, AllTablesFillEveryTableAndTheDatabaseStaysValid) {
    const std::string path = CreateEmployeeDatabase("goal-all-tables");
    const auto before = CountRows(path);
    const TCommandResult run = RunCommand(Zvhost(path, "--all-tables --count 1000"));
    EXPECT_EQ(run.Status, 0) << run.Output;
    const auto after = CountRows(path);
    for (const std::string& table : Tables)
        EXPECT_EQ(after.at(table), before.at(table) + 1000) << table << "\n" << run.Output;
    ExpectValid(path);
}

TEST_F(EmployeeGoalTest, EmployeeTableAloneOnTheSampleRows) {
    const std::string path = CreateEmployeeDatabase("goal-employee");
    const auto before = CountRows(path);
    const TCommandResult run = RunCommand(Zvhost(path, "--table EMPLOYEE --count 1000"));
    EXPECT_EQ(run.Status, 0) << run.Output;
    const auto after = CountRows(path);
    for (const std::string& table : Tables)
        EXPECT_EQ(after.at(table), before.at(table) + (table == "EMPLOYEE" ? 1000 : 0)) << table;
    ExpectValid(path);
}

} // namespace
} // namespace zv::test
