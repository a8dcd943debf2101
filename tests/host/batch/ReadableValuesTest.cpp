// Readable values in every column: zvhost fills whole databases with no
// rules but those suggested from the schema, and the text columns' values
// are judged as a new user judges them (ReadableMeasure.h). Our fixture has
// column names in English, Portuguese, Spanish and German; the sample
// employee database is judged on the rows the run added.
#include "HostTestSupport.h"
#include "ReadableMeasure.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace zv::test {
namespace {

constexpr double Goal = 0.95;

std::string Zvhost(const std::string& path, const std::string& options) {
    return std::string(ZV_HOST_PATH) + " --batch --quiet --show 0 --seed 2026 '" + path + "' " +
           options;
}

TTextValues TextValues(const std::string& path) {
    auto attachment = TFbAttachment::Attach(path, "", "");
    TTextValues values = ReadTextValues(*attachment);
    attachment->Detach();
    return values;
}

std::string Report(const std::vector<TColumnReadability>& columns) {
    std::ostringstream out;
    PrintReadability(out, columns);
    return out.str();
}

// The measure itself: what a user takes for noise and what for text.
TEST(ReadableMeasure, JudgesValuesAsAUserReadsThem) {
    const struct {
        const char* Value;
        bool Readable;
    } cases[] = {
        {"Maria Silva", true},
        {"Rua das Flores, 123", true},
        {"S\xC3\xA3o Paulo", true}, // UTF-8
        {"jose.garcia@example.org", true},
        {"(415) 555-0134", true},
        {"0f3a9c1d-5b7e-4c2a-9d8e-1f2a3b4c5d6e", true},
        {"America/Chicago", true},
        {"rhythms", true}, // Y is a vowel here
        {"", true},
        {"}H{0&{U", false},
        {"Pj2Ci%:", false},
        {"a_b", false},
        {"bcdfgh", false}, // six letters, no vowel
        {"bcdfg h", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsReadableValue(c.Value), c.Readable) << c.Value;

    const TTextValues before = {{"T.A", {"x", "x", "}{"}}};
    const TTextValues after = {{"T.A", {"x", "x", "}{", "ok", "%%"}}, {"T.B", {"Fine"}}};
    const auto columns = MeasureReadability(after, before);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].Values, 2u); // the values before the run are left out
    EXPECT_EQ(columns[0].Readable, 1u);
    EXPECT_FALSE(columns[0].IsReadable());
    EXPECT_TRUE(columns[1].IsReadable());
    EXPECT_DOUBLE_EQ(ReadableColumnShare(columns), 0.5);
}

TEST(ReadableValues, FixtureInFourLanguagesReadsAsText) {
    const std::string path =
        CreateDatabaseFromScript("readable-fixture", ZV_HOST_TEST_DIR "/ReadableFixture.sql");
    const TCommandResult run = RunCommand(Zvhost(path, "--all-tables --count 300"));
    ASSERT_EQ(run.Status, 0) << run.Output;
    const auto columns = MeasureReadability(TextValues(path));
    EXPECT_GE(columns.size(), 80u) << Report(columns);
    EXPECT_GE(ReadableColumnShare(columns), Goal) << Report(columns);
    std::cout << Report(columns);
}

TEST(ReadableValues, EmployeeSampleRowsAddedReadAsText) {
    const std::string path = CreateEmployeeDatabase("readable-employee");
    const TTextValues before = TextValues(path);
    const TCommandResult run = RunCommand(Zvhost(path, "--all-tables --count 200"));
    ASSERT_EQ(run.Status, 0) << run.Output;
    const auto columns = MeasureReadability(TextValues(path), before);
    EXPECT_GE(columns.size(), 20u) << Report(columns);
    EXPECT_GE(ReadableColumnShare(columns), Goal) << Report(columns);
    std::cout << Report(columns);
}

} // namespace
} // namespace zv::test
