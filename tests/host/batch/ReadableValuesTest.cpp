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

// A GUID kept as CHAR(16) CHARACTER SET OCTETS gets a version-4 GUID's 16
// bytes: inserted as they are, written to a script that isql-fb replays to
// the same bytes, and shown whole in hexadecimal among the newest rows.
TEST(ReadableValues, GuidBytesAreInsertedScriptedAndShownWhole) {
    const std::vector<std::string> schema = {
        "CREATE TABLE SESSAO (ID CHAR(16) CHARACTER SET OCTETS NOT NULL PRIMARY KEY, "
        "TOKEN_UUID CHAR(16) CHARACTER SET OCTETS, CELULAR VARCHAR(15))"};
    const std::string inserted = CreateDatabase("guid-inserted", schema);
    const std::string written = CreateDatabase("guid-written", schema);
    const std::string replayed = CreateDatabase("guid-replayed", schema);
    const std::string script = TempFolder() + "/guid.sql";
    const std::string options = "--table SESSAO --count 300";
    const TCommandResult insert =
        RunCommand(std::string(ZV_HOST_PATH) + " --batch --seed 2026 --show 2 '" + inserted +
                   "' " + options + " 2>&1");
    ASSERT_EQ(insert.Status, 0) << insert.Output;
    const TCommandResult write =
        RunCommand(Zvhost(written, options + " --script '" + script + "'"));
    ASSERT_EQ(write.Status, 0) << write.Output;
    const TCommandResult replay =
        RunCommand("isql-fb -q -ch UTF8 -i '" + script + "' '" + replayed + "' 2>&1");
    ASSERT_EQ(replay.Status, 0) << replay.Output;
    EXPECT_EQ(replay.Output, "");

    const std::string query = "SELECT ID, TOKEN_UUID FROM SESSAO ORDER BY ID";
    auto a = TFbAttachment::Attach(inserted, "", "");
    auto b = TFbAttachment::Attach(replayed, "", "");
    const TRowSet rows = a->Query(query);
    const TRowSet again = b->Query(query);
    a->Detach();
    b->Detach();
    ASSERT_EQ(rows.Rows.size(), 300u);
    ASSERT_EQ(again.Rows, rows.Rows);
    ASSERT_EQ(rows.Binary, (std::vector<bool>{true, true}));
    for (const auto& row : rows.Rows) {
        ASSERT_TRUE(row[0]);
        const std::string& id = *row[0];
        ASSERT_EQ(id.size(), 16u);
        EXPECT_EQ(static_cast<unsigned char>(id[6]) >> 4, 4u); // version 4
        EXPECT_EQ(static_cast<unsigned char>(id[8]) >> 6, 2u); // variant 10xx
    }
    // The newest rows show each id whole: its 32 hexadecimal digits.
    const std::size_t shown = insert.Output.find("The newest rows:\n");
    ASSERT_NE(shown, std::string::npos) << insert.Output;
    std::istringstream lines(insert.Output.substr(shown));
    std::string line, header, first;
    std::getline(lines, line);
    std::getline(lines, header);
    lines >> first;
    bool found = false;
    for (const auto& row : rows.Rows) {
        std::string hex;
        for (const unsigned char c : *row[0]) {
            hex += "0123456789ABCDEF"[c >> 4];
            hex += "0123456789ABCDEF"[c & 15];
        }
        found = found || hex == first;
    }
    EXPECT_TRUE(found) << insert.Output;
}

} // namespace
} // namespace zv::test
