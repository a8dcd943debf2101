// The rules that link a row's columns, on a schema of every form they read
// (RowRulesFixture.sql): each table filled from empty with the suggested
// rules and not one record drawn again, the pairs of dates that only their
// names order in that order, keys over several columns unique as tuples,
// and the engine's validation finding nothing wrong afterwards.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv::test {
namespace {

const std::vector<std::string> RowTables = {
    "BOOKING", "PRODUCT",     "SPAN", "SHIFT", "LABEL",     "TRIANGLE", "ORDERS", "PERSON",
    "TEAM",    "TEAM_MEMBER", "ROOM", "SLOT",  "CODE_PAIR", "NODE_A",   "NODE_B", "TARIFF"};

// Rows that break what the columns' names say, by query: none expected.
const char* const NamedOrder[] = {
    "SELECT COUNT(*) FROM ORDERS WHERE SHIP_DATE < ORDER_DATE",
    "SELECT COUNT(*) FROM ORDERS WHERE DELIVERY_DATE < SHIP_DATE",
    "SELECT COUNT(*) FROM ORDERS WHERE DELIVERY_DATE < ORDER_DATE",
    "SELECT COUNT(*) FROM ORDERS WHERE VALID_TO < VALID_FROM",
    "SELECT COUNT(*) FROM ORDERS WHERE UPDATED_AT < CREATED_AT",
    "SELECT COUNT(*) FROM PERSON WHERE HIRE_DATE < DATEADD(18 YEAR TO BIRTH_DATE)",
};

TEST(RowRulesRunTest, EveryLinkedFormHoldsWithoutARetry) {
    const std::string path =
        CreateDatabaseFromScript("row-rules", ZV_HOST_TEST_DIR "/RowRulesFixture.sql");
    const TCommandResult run =
        RunCommand(std::string(ZV_HOST_PATH) + " --batch --quiet --seed 7 '" + path +
                   "' --all-tables --count 1000");
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("0 records were drawn again"), std::string::npos) << run.Output;
    auto attachment = TFbAttachment::Attach(path, "", "");
    for (const std::string& table : RowTables)
        EXPECT_EQ(Count(*attachment, table), 1000) << table << "\n" << run.Output;
    for (const char* sql : NamedOrder)
        EXPECT_EQ(Scalar(*attachment, sql).value_or("-1"), "0") << sql;
    // The bounds leave room: the values are not all pushed onto them.
    EXPECT_GT(std::stoll(Scalar(*attachment, "SELECT COUNT(DISTINCT DISCOUNT) FROM PRODUCT")
                            .value_or("0")),
              900);
    EXPECT_GT(std::stoll(Scalar(*attachment, "SELECT COUNT(*) FROM SPAN WHERE MID > LO AND MID < HI")
                            .value_or("0")),
              900);
    EXPECT_GT(std::stoll(Scalar(*attachment, "SELECT COUNT(DISTINCT UNITS) FROM TARIFF")
                            .value_or("0")),
              500);
    attachment->Detach();
    // A key over several columns is refused only when its combinations run
    // out: 3 prefixes times 5000 numbers, 1000 of them taken.
    const TCommandResult refused =
        RunCommand(std::string(ZV_HOST_PATH) + " --batch --quiet '" + path +
                   "' --table CODE_PAIR --count 14001");
    EXPECT_NE(refused.Status, 0);
    EXPECT_NE(refused.Output.find("on PREFIX, NUM can take only 14000 combinations the table "
                                  "does not hold yet, and the run asks for 14001 records"),
              std::string::npos)
        << refused.Output;
    const TCommandResult gfix = RunCommand("gfix -v -full '" + path + "'");
    EXPECT_EQ(gfix.Status, 0) << gfix.Output;
    EXPECT_EQ(gfix.Output, "");
}

// The sample's CHECK keeps a salary within its job's bounds (a subquery on
// the parent row of the job's foreign key): the bounds come from the job
// row drawn for the record, and no record is drawn again.
TEST(RowRulesRunTest, ASalaryWithinItsJobsBoundsFromTheStart) {
    const std::string path = CreateEmployeeDatabase("row-rules-salary");
    const TCommandResult run =
        RunCommand(std::string(ZV_HOST_PATH) + " --batch --quiet --seed 3 '" + path +
                   "' --tables EMPLOYEE --count 1000");
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("0 records were drawn again"), std::string::npos) << run.Output;
    auto attachment = TFbAttachment::Attach(path, "", "");
    EXPECT_EQ(Scalar(*attachment, "SELECT COUNT(*) FROM EMPLOYEE E JOIN JOB J ON J.JOB_CODE = "
                                  "E.JOB_CODE AND J.JOB_GRADE = E.JOB_GRADE AND J.JOB_COUNTRY = "
                                  "E.JOB_COUNTRY WHERE E.SALARY BETWEEN J.MIN_SALARY AND "
                                  "J.MAX_SALARY")
                  .value_or("0"),
              "1042");
    attachment->Detach();
}

} // namespace
} // namespace zv::test
