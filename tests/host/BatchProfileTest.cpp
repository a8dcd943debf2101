// Profiles in batch mode: a profile's rules played as options would be, the
// profile a run writes, and the profiles refused before anything is filled.
#include "BatchProfile.h"
#include "BatchRun.h"
#include "HostError.h"
#include "HostTestSupport.h"
#include "PluginLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace zv {
namespace {

// A file that cannot be opened reads as empty text, so a comparison fails instead of throwing.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a run
// reads it.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// The plugin and the database are made once and shared by the tests through static pointers, while
// each test gets a Session of its own. Rows outlive a test, so SetUp has to clear them.
class BatchProfileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Plugin = new TPluginLibrary(ZV_PLUGIN_PATH);
        Path = new std::string(test::CreateDatabase(
            "profiles.fdb", {"CREATE TABLE PEOPLE (ID INTEGER, NAME VARCHAR(30), "
                             "CITY VARCHAR(20), BORN DATE, SEEN TIMESTAMP, AT_TIME TIME, "
                             "SCORE DOUBLE PRECISION, QTY SMALLINT)",
                             "CREATE TABLE OTHER (N INTEGER)"}));
    }
    // Runs after the last fixture, and the Session in it, is destroyed, so no test still uses the
    // plugin or the path.
    static void TearDownTestSuite() {
        delete Path;
        delete Plugin;
    }

    // PEOPLE is emptied here because the tests check exact row counts, such as 200, 0 and 1, which
    // rows of an earlier test would upset.
    void SetUp() override {
        Session.AddDatabase(TDatabaseSpec::Parse(*Path), TFbAttachment::Attach(*Path, "", ""));
        Session.Attachment(0).Execute({"DELETE FROM PEOPLE"});
    }

    // Works on the fixture's Session, so a test can query the outcome through the same attachment
    // afterwards.
    TBatchResult Run(const THostOptions& options) {
        TBatchRun run(Session, *Plugin);
        run.Progress = nullptr;
        return run.Run(options);
    }

    static std::string File(const std::string& name) { return test::TempFolder() + "/" + name; }

    static TPluginLibrary* Plugin;
    static std::string* Path;
    THostSession Session;
};

TPluginLibrary* BatchProfileTest::Plugin = nullptr;
std::string* BatchProfileTest::Path = nullptr;

// Every kind of setting; as --save-profile writes it, so the run's own
// profile is the same text.
const char* const PeopleProfile = R"x({
  "Format": "zvDataGenerator profile",
  "Version": 1,
  "Tables": {
    "PEOPLE": {
      "Fields": {
        "ID": {
          "Type": "INTEGER",
          "Generate": true,
          "MinInt": 100,
          "MaxInt": 110
        },
        "NAME": {
          "Type": "VARCHAR(30)",
          "Generate": true,
          "MinLen": 3,
          "MaxLen": 5,
          "StartChar": 97,
          "EndChar": 123
        },
        "CITY": {
          "Type": "VARCHAR(20)",
          "Generate": true,
          "GenType": "list",
          "ValueList": [
            "Lisbon;3",
            "Zürich;1"
          ],
          "WeightedList": true
        },
        "BORN": {
          "Type": "DATE",
          "Generate": true,
          "MinDate": "1950-01-01",
          "MaxDate": "1950-01-03"
        },
        "SEEN": {
          "Type": "TIMESTAMP",
          "Generate": true,
          "IncludeTime": true,
          "MinDate": "2020-01-01T06:00:00",
          "MaxDate": "2020-01-03T07:00:00"
        },
        "AT_TIME": {
          "Type": "TIME",
          "Generate": true,
          "MinTime": "08:00:00",
          "MaxTime": "09:00:00"
        },
        "SCORE": {
          "Type": "DOUBLE PRECISION",
          "Generate": true,
          "FixedFloat": true,
          "Digits": 3,
          "Precision": 1
        }
      }
    }
  }
}
)x";

TEST_F(BatchProfileTest, AProfilesRulesRunAsOptionsAndTheRunWritesThemBack) {
    const std::string profile = File("people.json"), saved = File("people-saved.json");
    WriteText(profile, PeopleProfile);
    THostOptions options;
    options.Profile = profile;
    options.SaveProfile = saved;
    options.Count = 200;
    // Run does not merge the profile itself: WithProfile has to turn its entries into options
    // first. Table was left empty, so it comes from the profile.
    options = WithProfile(options);
    EXPECT_EQ(options.Table, "PEOPLE"); // the profile's only table
    const TBatchResult result = Run(options);
    ASSERT_TRUE(result.Committed) << (result.Messages.empty() ? "" : result.Messages.front());
    EXPECT_TRUE(result.Messages.empty());
    // Compared as whole text, so key order, indentation and the final newline count too. A change
    // to the written format needs the same change in PeopleProfile.
    EXPECT_EQ(ReadText(saved), PeopleProfile);

    const TRowSet rows = Session.Attachment(0).Query(
        "SELECT ID, NAME, CITY, BORN, SEEN, AT_TIME, SCORE, QTY FROM PEOPLE");
    ASSERT_EQ(rows.Rows.size(), 200u);
    std::set<std::string> cities;
    for (const auto& row : rows.Rows) {
        // MaxInt is exclusive: 100 may appear, 110 may not.
        EXPECT_TRUE(std::stoi(*row[0]) >= 100 && std::stoi(*row[0]) < 110) << *row[0];
        // MaxLen, unlike MaxInt, is inclusive, so lengths 3, 4 and 5 all pass.
        EXPECT_TRUE(row[1]->size() >= 3 && row[1]->size() <= 5) << *row[1];
        // EndChar is exclusive: 123 is the character after 'z' (122), and StartChar 97 is 'a'.
        for (char c : *row[1])
            EXPECT_TRUE(c >= 'a' && c <= 'z') << *row[1];
        // Gathered over all the rows, because one row cannot show that both entries are used. With
        // weights 3 and 1, the chance that 200 rows miss the rarer city is about 1 in 10^25.
        cities.insert(*row[2]);
        // Dates written year first sort as text the way they sort in time. MaxDate is exclusive,
        // which leaves January 1 and 2.
        EXPECT_TRUE(*row[3] >= "1950-01-01" && *row[3] < "1950-01-03") << *row[3];
        // The days of the range, at any time of day.
        EXPECT_TRUE(*row[4] >= "2020-01-01" && *row[4] < "2020-01-03") << *row[4];
        // Text comparison again: "09:00:00" is longer than "09:00" and so sorts after it, which
        // keeps the upper bound out.
        EXPECT_TRUE(*row[5] >= "08:00" && *row[5] < "09:00") << *row[5];
        EXPECT_DOUBLE_EQ(std::stod(*row[6]), 25487.254); // the fixed float
        // A null cell tests false. The cells dereferenced above must hold a value.
        EXPECT_FALSE(row[7]);                            // QTY is not in the profile
    }
    // The weights after the semicolons are not part of the values. The two escaped bytes are ü in
    // UTF-8.
    EXPECT_EQ(cities, (std::set<std::string>{"Lisbon", "Z\xC3\xBCrich"}));
}

// The command line's --field replaces the profile's entry of that name; the
// other entries stay, and unticked entries are not generated.
TEST_F(BatchProfileTest, AFieldOnTheCommandLineReplacesItsProfileEntry) {
    // This profile is built in memory and handed to WithProfile directly; "p.json" only serves as
    // the name that Origin reports.
    TProfile profile;
    TProfileTable& table = profile.Table("PEOPLE");
    for (const char* name : {"ID", "QTY", "NAME"}) {
        table.Fields.push_back({});
        table.Fields.back().Name = name;
        // NAME is the unticked entry. It also gets the integer settings below, which do not suit a
        // VARCHAR column, yet the run commits because the entry is dropped.
        table.Fields.back().Generate = std::string(name) != "NAME";
        table.Fields.back().Settings[std::size_t(TSetting::MinInt)] = std::int32_t(7);
        // With the upper bound exclusive, 7 to 8 can only give 7, which lets the query at the end
        // ask for exact values.
        table.Fields.back().Settings[std::size_t(TSetting::MaxInt)] = std::int32_t(8);
    }
    THostOptions options;
    options.Fields.push_back({});
    options.Fields.back().Name = "QTY";
    options.Fields.back().MinInt = 1;
    options.Fields.back().MaxInt = 2;
    options = WithProfile(options, profile, "p.json");
    // Three profile entries less the unticked NAME leave two, and the command line's QTY takes the
    // place of the profile's instead of adding a third.
    ASSERT_EQ(options.Fields.size(), 2u);
    EXPECT_EQ(options.Fields[0].Name, "ID");
    EXPECT_EQ(options.Fields[0].MinInt, 7);
    // The part after the colon is the entry's line, 0 here because the entry was not read from a
    // file.
    EXPECT_EQ(options.Fields[0].Origin, "p.json:0");
    EXPECT_EQ(options.Fields[1].Name, "QTY");
    // The profile's QTY had 7, so 1 shows that the command line's entry won.
    EXPECT_EQ(options.Fields[1].MinInt, 1);
    options.Count = 20;
    ASSERT_TRUE(Run(options).Committed);
    // Rows are counted only if all three conditions hold, so 20 means that each of the 20
    // generated rows is right.
    EXPECT_EQ(
        *test::Scalar(Session.Attachment(0),
                      "SELECT COUNT(*) FROM PEOPLE WHERE ID = 7 AND QTY = 1 AND NAME IS NULL"),
        "20");
}

// Nothing is filled when a profile does not fit: the message names the
// file, and the line and key where the file says it.
TEST_F(BatchProfileTest, ProfilesThatDoNotFitStopTheRunBeforeAnythingIsFilled) {
    const std::string file = File("bad.json");
    const auto profile = [](const std::string& table, const std::string& field) {
        return "{\"Version\": 1, \"Tables\": {\"" + table + "\": {\"Fields\": {\n\"" + field;
    };
    const struct {
        std::string Text;
        // Left empty, the profile's only table is taken; the last case asks for a table the
        // profile lacks.
        std::string Table;
        std::string Message;
    } cases[] = {
        {profile("PEOPLE", "NAME") + "\": {\"Generate\": true,\n\"MaxLength\": 3}}}}}", "",
         file + ":3: key \"MaxLength\" (table PEOPLE, field NAME): unknown key"},
        {profile("PEOPLE", "NAME") + "\": {\"Generate\": true, \"MaxLen\": \"3\"}}}}}", "",
         file + ":2: key \"MaxLen\" (table PEOPLE, field NAME): needs a whole number from "
                "-2147483648 to 2147483647, not \"3\""},
        {profile("PEOPLE", "NAME") + "\": {\"Generate\": true, \"Type\": \"VARCHAR(20)\"}}}}}", "",
         file + ":2: the rules of field NAME were written for VARCHAR(20); the column is now "
                "VARCHAR(30) (give the field's rules anew, or remove its \"Type\")"},
        {profile("PEOPLE", "NAME") + "\": {\"Generate\": true, \"MinInt\": 3}}}}}", "",
         file + ":2: --min applies to SMALLINT, INTEGER and BIGINT fields; NAME is VARCHAR(30)"},
        {profile("PEOPLE", "GONE") + "\": {\"Generate\": true}}}}}", "",
         file + ":2: The table PEOPLE has no field GONE."},
        {profile("PEOPLE", "ID") + "\": {\"Generate\": true}}}}}", "OTHER",
         "The profile " + file + " has no table OTHER (its tables: PEOPLE)"},
    };
    for (const auto& c : cases) {
        WriteText(file, c.Text);
        THostOptions options;
        options.Profile = file;
        options.Table = c.Table;
        try {
            // Both calls stand inside the try, so the refusal may come from the merge or from the
            // run. Getting past them means the profile was accepted, which is the failure.
            Run(WithProfile(options));
            ADD_FAILURE() << c.Text;
        } catch (const EHostError& error) {
            EXPECT_EQ(error.what(), c.Message);
        }
        // Checked after each case, so a case that filled rows before failing is caught by its own
        // check.
        EXPECT_EQ(test::Count(Session.Attachment(0), "PEOPLE"), 0);
    }
}

// --save-profile keeps the other tables of an existing profile and refuses
// to overwrite a file that is no profile.
TEST_F(BatchProfileTest, SavingUpdatesTheTablesEntryOfAnExistingProfile) {
    const std::string file = File("both.json");
    WriteText(file, "{\"Version\": 1, \"Tables\": {\"OTHER\": {\"Fields\": {\"N\": "
                    "{\"Generate\": true}}}, \"PEOPLE\": {\"Fields\": {\"ID\": {}}}}}");
    // Profile stays unset: the existing file is only the target of the save, and its rules play no
    // part in the run.
    THostOptions options;
    options.Table = "PEOPLE";
    options.SaveProfile = file;
    options.Count = 1;
    options.Fields.push_back({});
    options.Fields.back().Name = "QTY";
    options.Fields.back().MinInt = 1;
    ASSERT_TRUE(Run(options).Committed);
    const TProfile saved = ReadProfileFile(file);
    ASSERT_EQ(saved.Tables.size(), 2u);
    // OTHER was not part of this run, yet it keeps its entry and its place before PEOPLE.
    EXPECT_EQ(saved.Tables[0].Name, "OTHER");
    // The fields of PEOPLE are replaced as a whole, not merged: the old ID entry is gone and only
    // QTY remains.
    ASSERT_EQ(saved.Tables[1].Fields.size(), 1u);
    EXPECT_EQ(saved.Tables[1].Fields[0].Name, "QTY");

    WriteText(file, "not a profile");
    // The same options succeeded above, so the refusal can only come from what the target file now
    // holds.
    EXPECT_THROW(Run(options), EHostError);
    EXPECT_EQ(ReadText(file), "not a profile");
    // Still one record, so the second run was refused before it filled anything.
    EXPECT_EQ(test::Count(Session.Attachment(0), "PEOPLE"), 1); // the first run's record
}

} // namespace
} // namespace zv
