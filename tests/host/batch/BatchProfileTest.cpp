// Profiles in batch mode: a profile's rules played as options would be, the
// profile a run writes, and the profiles refused before anything is filled.
#include "BatchProfile.h"
#include "BatchRun.h"
#include "HostError.h"
#include "HostTestSupport.h"
#include "PluginLibrary.h"
#include "forms/headless/HeadlessUser.h"
#include "plugin/dialog/DialogNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <sys/wait.h>

namespace zv {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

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
    static void TearDownTestSuite() {
        delete Path;
        delete Plugin;
    }

    void SetUp() override {
        Session.AddDatabase(TDatabaseSpec::Parse(*Path), TFbAttachment::Attach(*Path, "", ""));
        Session.Attachment(0).Execute({"DELETE FROM PEOPLE"});
    }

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
    options = WithProfile(options);
    EXPECT_EQ(options.Table, "PEOPLE"); // the profile's only table
    const TBatchResult result = Run(options);
    ASSERT_TRUE(result.Committed) << (result.Messages.empty() ? "" : result.Messages.front());
    EXPECT_TRUE(result.Messages.empty());
    EXPECT_EQ(ReadText(saved), PeopleProfile);

    const TRowSet rows = Session.Attachment(0).Query(
        "SELECT ID, NAME, CITY, BORN, SEEN, AT_TIME, SCORE, QTY FROM PEOPLE");
    ASSERT_EQ(rows.Rows.size(), 200u);
    std::set<std::string> cities;
    for (const auto& row : rows.Rows) {
        EXPECT_TRUE(std::stoi(*row[0]) >= 100 && std::stoi(*row[0]) < 110) << *row[0];
        EXPECT_TRUE(row[1]->size() >= 3 && row[1]->size() <= 5) << *row[1];
        for (char c : *row[1])
            EXPECT_TRUE(c >= 'a' && c <= 'z') << *row[1];
        cities.insert(*row[2]);
        EXPECT_TRUE(*row[3] >= "1950-01-01" && *row[3] < "1950-01-03") << *row[3];
        // The days of the range, at any time of day.
        EXPECT_TRUE(*row[4] >= "2020-01-01" && *row[4] < "2020-01-03") << *row[4];
        EXPECT_TRUE(*row[5] >= "08:00" && *row[5] < "09:00") << *row[5];
        EXPECT_DOUBLE_EQ(std::stod(*row[6]), 25487.254); // the fixed float
        EXPECT_FALSE(row[7]);                            // QTY is not in the profile
    }
    EXPECT_EQ(cities, (std::set<std::string>{"Lisbon", "Z\xC3\xBCrich"}));
}

// The command line's --field replaces the profile's entry of that name; the
// other entries stay, and unticked entries are not generated.
TEST_F(BatchProfileTest, AFieldOnTheCommandLineReplacesItsProfileEntry) {
    TProfile profile;
    TProfileTable& table = profile.Table("PEOPLE");
    for (const char* name : {"ID", "QTY", "NAME"}) {
        table.Fields.push_back({});
        table.Fields.back().Name = name;
        table.Fields.back().Generate = std::string(name) != "NAME";
        table.Fields.back().Settings[std::size_t(TSetting::MinInt)] = std::int32_t(7);
        table.Fields.back().Settings[std::size_t(TSetting::MaxInt)] = std::int32_t(8);
    }
    THostOptions options;
    options.Fields.push_back({});
    options.Fields.back().Name = "QTY";
    options.Fields.back().MinInt = 1;
    options.Fields.back().MaxInt = 2;
    options = WithProfile(options, profile, "p.json");
    ASSERT_EQ(options.Fields.size(), 2u);
    EXPECT_EQ(options.Fields[0].Name, "ID");
    EXPECT_EQ(options.Fields[0].MinInt, 7);
    EXPECT_EQ(options.Fields[0].Origin, "p.json:0");
    EXPECT_EQ(options.Fields[1].Name, "QTY");
    EXPECT_EQ(options.Fields[1].MinInt, 1);
    options.Count = 20;
    ASSERT_TRUE(Run(options).Committed);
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
            Run(WithProfile(options));
            ADD_FAILURE() << c.Text;
        } catch (const EHostError& error) {
            EXPECT_EQ(error.what(), c.Message);
        }
        EXPECT_EQ(test::Count(Session.Attachment(0), "PEOPLE"), 0);
    }
}

// --save-profile keeps the other tables of an existing profile and refuses
// to overwrite a file that is no profile.
TEST_F(BatchProfileTest, SavingUpdatesTheTablesEntryOfAnExistingProfile) {
    const std::string file = File("both.json");
    WriteText(file, "{\"Version\": 1, \"Tables\": {\"OTHER\": {\"Fields\": {\"N\": "
                    "{\"Generate\": true}}}, \"PEOPLE\": {\"Fields\": {\"ID\": {}}}}}");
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
    EXPECT_EQ(saved.Tables[0].Name, "OTHER");
    ASSERT_EQ(saved.Tables[1].Fields.size(), 1u);
    EXPECT_EQ(saved.Tables[1].Fields[0].Name, "QTY");

    WriteText(file, "not a profile");
    EXPECT_THROW(Run(options), EHostError);
    EXPECT_EQ(ReadText(file), "not a profile");
    EXPECT_EQ(test::Count(Session.Attachment(0), "PEOPLE"), 1); // the first run's record
}

// A run of the suggested rules (no --field) saves the rules it ran, as the
// dialog's "Save profile..." would after "Suggest rules": a profile that
// runs again in batch mode. A run refused before the table's rules were set
// writes nothing.
TEST_F(BatchProfileTest, ARunOfTheSuggestedRulesSavesThem) {
    const std::string file = File("suggested.json");
    std::filesystem::remove(file);
    THostOptions options;
    options.Table = "PEOPLE";
    options.SaveProfile = file;
    options.Count = 20;
    options.Seed = 5;
    ASSERT_TRUE(Run(options).Committed);
    const TProfile saved = ReadProfileFile(file);
    ASSERT_EQ(saved.Tables.size(), 1u);
    EXPECT_EQ(saved.Tables[0].Name, "PEOPLE");
    std::map<std::string, std::string> dictionaries;
    for (const TProfileField& field : saved.Tables[0].Fields) {
        EXPECT_TRUE(field.Generate) << field.Name;
        if (const auto& value = field.Settings[std::size_t(TSetting::Dictionary)])
            dictionaries[field.Name] = std::get<std::string>(*value);
    }
    EXPECT_EQ(dictionaries["NAME"], "full-name");
    EXPECT_EQ(dictionaries["CITY"], "city");

    Session.Attachment(0).Execute({"DELETE FROM PEOPLE"});
    THostOptions again;
    again.Profile = file;
    again.Count = 20;
    const TBatchResult result = Run(WithProfile(again));
    ASSERT_TRUE(result.Committed) << (result.Messages.empty() ? "" : result.Messages.front());
    // Full names (or NULL, as the column allows), as the suggestion gave.
    EXPECT_EQ(*test::Scalar(Session.Attachment(0),
                            "SELECT COUNT(*) FROM PEOPLE WHERE NAME NOT LIKE '% %'"),
              "0");
    EXPECT_EQ(test::Count(Session.Attachment(0), "PEOPLE"), 20);

    std::filesystem::remove(file);
    options.Table = "NO_SUCH_TABLE";
    EXPECT_THROW(Run(options), EHostError);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The dialog under the real host, played by a user: the database and the
// table PEOPLE chosen, then Steps; the dialog closes when they are done.
void BatchProfileTest_PlayDialog(const TPluginLibrary& plugin, THostSession& session,
                                 std::vector<TUserAction> steps) {
    const TDatabaseSpec& database = session.Database(0);
    steps.insert(steps.begin(),
                 {TUserAction::ChooseText({DialogNames::Form, DialogNames::DatabaseCombo},
                                          database.Title + " [" + database.Connection + "]"),
                  TUserAction::ChooseText({DialogNames::Form, DialogNames::TableCombo}, "PEOPLE")});
    THeadlessUser::Reset();
    THeadlessUser::AtIdle(std::move(steps));
    THostApplication application{};
    plugin.Execute(session, application);
    EXPECT_TRUE(THeadlessUser::ShownMessages().empty())
        << THeadlessUser::ShownMessages().front().Text.c_str();
    EXPECT_TRUE(THeadlessUser::IgnoredInput().empty()) << THeadlessUser::IgnoredInput().front();
    THeadlessUser::Reset();
}

// Rules set in the dialog and saved with "Save profile..." run in batch
// mode, whose own profile of the run is the same file.
TEST_F(BatchProfileTest, AProfileSavedByTheDialogRunsInBatchMode) {
    const std::string fromDialog = File("dialog.json"), fromBatch = File("dialog-batch.json");
    using A = TUserAction;
    const TTarget list{DialogNames::Form, DialogNames::FieldList};
    const auto control = [](const char* name) { return TTarget{DialogNames::Form, name}; };
    THeadlessUser::Reset();
    BatchProfileTest_PlayDialog(
        *Plugin, Session,
        {A::TickText(list, "NAME", true), A::TickText(list, "QTY", true),
         A::TickText(list, "CITY", true), A::TickText(list, "SCORE", true),
         A::SelectText(list, "NAME"), A::TypeText(control("seLen2"), "4"),
         A::ChooseItem(control("cbStartChar"), 'k' - 32), A::SelectText(list, "QTY"),
         A::TypeText(control("seMinInt"), "-3"), A::TypeText(control("seMaxInt"), "3"),
         A::SelectText(list, "CITY"), A::ChooseItem(control("rgGenType"), gtFromList),
         A::TypeText(control("lvList"), "Oslo\r\nRiga\r\n"), A::SelectText(list, "SCORE"),
         A::Tick(control("fltFixed"), true), A::Focus(control(DialogNames::RecordCount)),
         A::Custom("answer the file dialog", [&] { THeadlessUser::AnswerFileDialog(fromDialog); }),
         A::Click(control("buSaveProfile"))});
    const std::string saved = ReadText(fromDialog);
    ASSERT_NE(saved, "");

    THostOptions options;
    options.Profile = fromDialog;
    options.SaveProfile = fromBatch;
    options.Count = 50;
    const TBatchResult result = Run(WithProfile(options));
    ASSERT_TRUE(result.Committed);
    EXPECT_EQ(ReadText(fromBatch), saved);
    EXPECT_EQ(*test::Scalar(Session.Attachment(0),
                            "SELECT COUNT(*) FROM PEOPLE WHERE CHAR_LENGTH(NAME) = 4 "
                            "AND NAME >= 'kkkk' AND QTY BETWEEN -3 AND 2 "
                            "AND CITY IN ('Oslo', 'Riga') AND SCORE = 25487.254"),
              "50");
}

// A profile batch mode wrote loads into the dialog, which saves it again as
// the same file.
TEST_F(BatchProfileTest, AProfileWrittenInBatchModeLoadsIntoTheDialog) {
    const std::string fromBatch = File("batch.json"), fromDialog = File("batch-dialog.json");
    THostOptions options;
    options.Table = "PEOPLE";
    options.SaveProfile = fromBatch;
    options.Count = 1;
    options.Fields.resize(3);
    options.Fields[0].Name = "BORN";
    options.Fields[0].MinDate = 18264; // 1950-01-01
    options.Fields[0].MaxDate = 18300;
    options.Fields[1].Name = "SEEN";
    options.Fields[1].IncludeTime = true;
    options.Fields[1].MinDate = 43831.25; // 2020-01-01 06:00
    options.Fields[1].MaxDate = 43900;
    options.Fields[2].Name = "CITY";
    options.Fields[2].Mask = "[A-Z]{3}";
    ASSERT_TRUE(Run(options).Committed);

    using A = TUserAction;
    const TTarget load{DialogNames::Form, "buLoadProfile"},
        save{DialogNames::Form, "buSaveProfile"};
    BatchProfileTest_PlayDialog(*Plugin, Session,
                                {A::Custom("answer the file dialogs",
                                           [&] {
                                               THeadlessUser::AnswerFileDialog(fromBatch);
                                               THeadlessUser::AnswerFileDialog(fromDialog);
                                           }),
                                 A::Click(load), A::Click(save)});
    EXPECT_EQ(ReadText(fromDialog), ReadText(fromBatch));
}

// zvhost itself with HOME in Home (and no XDG_DATA_HOME): its exit status,
// its standard error in Err.
int Zvhost(const std::string& home, const std::string& arguments, std::string& err) {
    const std::string errFile = home + "/err.txt";
    const std::string command = "env -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME='" + home +
                                "' '" ZV_HOST_PATH "' --plugin '" ZV_PLUGIN_PATH "' --quiet " +
                                arguments + " >/dev/null 2>'" + errFile + "'";
    const int status = std::system(command.c_str());
    err = ReadText(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a batch run with --remembered sets is there for the next zvhost
// process over the same home folder (ticks too); a column that changed type
// between the runs loses its rules with a note, the others keep theirs.
TEST_F(BatchProfileTest, RememberedRulesSurviveARestartAndAColumnChange) {
    const std::string home = File("home"), database = File("remembered.fdb");
    std::filesystem::create_directories(home);
    {
        auto attachment = TFbAttachment::Create(database, "", "");
        attachment->Execute({"CREATE TABLE R (A INTEGER, B SMALLINT, C VARCHAR(10))"});
        attachment->Detach();
    }
    std::string err;
    ASSERT_EQ(Zvhost(home,
                     "--batch --remembered --table R --field A --min 5 --max 9 --field B "
                     "--min 1 --max 2 --count 1 --show 0 '" +
                         database + "'",
                     err),
              0)
        << err;
    // No rules on the command line: the remembered ticks and rules.
    ASSERT_EQ(
        Zvhost(home, "--batch --remembered --table R --count 20 --show 0 '" + database + "'", err),
        0)
        << err;
    EXPECT_EQ(err, "");
    // The embedded engine lets one process at a time open the database.
    const auto query = [&](const std::string& sql) {
        auto attachment = TFbAttachment::Attach(database, "", "");
        const std::optional<std::string> value = test::Scalar(*attachment, sql);
        attachment->Detach();
        return value.value_or("null");
    };
    EXPECT_EQ(query("SELECT COUNT(*) FROM R WHERE A BETWEEN 5 AND 8 AND B = 1 AND C IS NULL"),
              "21");
    // Without --remembered a run starts from the first view.
    EXPECT_EQ(
        Zvhost(home, "--batch --table R --field C --count 1 --show 0 '" + database + "'", err), 0)
        << err;
    EXPECT_EQ(query("SELECT COUNT(*) FROM R WHERE A IS NULL AND B IS NULL"), "1");

    {
        auto attachment = TFbAttachment::Attach(database, "", "");
        attachment->Execute({"ALTER TABLE R ALTER B TYPE INTEGER"});
        attachment->Detach();
    }
    ASSERT_EQ(
        Zvhost(home, "--batch --remembered --table R --count 10 --show 0 '" + database + "'", err),
        0)
        << err;
    EXPECT_EQ(err, "Note: Rules dropped: B (now INTEGER, was SMALLINT)\n");
    EXPECT_EQ(query("SELECT COUNT(*) FROM R WHERE A BETWEEN 5 AND 8 AND B IS NULL"), "10");
    // Kept under the home folder's data folder, one file for the database.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(home + "/.local/share/zvDataGenerator"),
                      std::filesystem::directory_iterator()),
        1);
}

} // namespace
} // namespace zv
