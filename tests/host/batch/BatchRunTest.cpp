// Whole runs: the real plug-in library, loaded by the host and played in
// batch mode, generating into real embedded databases.
#include "BatchRun.h"
#include "DemoDatabase.h"
#include "HostError.h"
#include "HostTestSupport.h"
#include "PluginLibrary.h"
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace zv {
namespace {

using test::Count;

// Each test plays batch runs of the one loaded plug-in against the demo database and then reads
// the tables back with SQL. The library and the path are shared by the suite, while googletest
// builds a new fixture object per test, so Session and OnRecord start afresh. Tables are not
// assumed to be empty: a test that counts rows first deletes them or recreates its table.
class BatchRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Plugin = new TPluginLibrary(ZV_PLUGIN_PATH);
        DemoPath = new std::string(test::TempFolder() + "/data/zvDataGenerator/demo.fdb");
    }
    static void TearDownTestSuite() {
        delete DemoPath;
        // The library stays loaded; only the loader object goes.
        delete Plugin;
    }

    // The database is added first, so it has index 0 in the session. Database(), OpenFieldList,
    // ArrayFields and LastRows below all rely on that index.
    void SetUp() override {
        Session.AddDatabase(TDatabaseSpec::Parse(*DemoPath), OpenDemoDatabase(*DemoPath));
    }

    // A new TBatchRun is built per call over the same session, so one test can run several times
    // in a row. Two kinds of failure reach the caller differently: rules refused beforehand arrive
    // as an EHostError, while a failure during the run is returned in Messages with Committed
    // false.
    TBatchResult Run(THostOptions options) {
        TBatchRun run(Session, *Plugin);
        run.Progress = nullptr;
        run.OnRecord = OnRecord;
        return run.Run(options);
    }

    // The reference points into options.Fields, and adding another element may move the earlier
    // ones. The tests therefore finish with one field's rules before they call this again.
    TFieldRules& Field(THostOptions& options, const char* name) {
        options.Fields.push_back({});
        options.Fields.back().Name = name;
        return options.Fields.back();
    }

    TFbAttachment& Database() { return Session.Attachment(0); }

    static TPluginLibrary* Plugin;
    static std::string* DemoPath;
    THostSession Session;
    // Called with the number of records executed so far. It stays empty unless a test sets it,
    // which has to happen before Run copies it into the batch run.
    std::function<void(std::uint64_t)> OnRecord;
};

TPluginLibrary* BatchRunTest::Plugin = nullptr;
std::string* BatchRunTest::DemoPath = nullptr;

TEST_F(BatchRunTest, TheLibraryDescribesItself) {
    const TPluginDescription description = Plugin->Describe();
    EXPECT_EQ(description.PluginName, "Data generator");
    EXPECT_EQ(description.MenuCaption, "&Data generator");
    // The text has a bare carriage return as its line break: the next sentence follows it at once,
    // with no line feed between.
    EXPECT_NE(description.Description.find("tables.\rIt can"), std::string::npos);
}

TEST_F(BatchRunTest, ALibraryThatCannotBeLoadedIsNamed) {
    const std::string missing = test::TempFolder() + "/none.zvl";
    try {
        TPluginLibrary library(missing);
        // Reached only when the constructor did not throw, so a library that loads against
        // expectation fails the test instead of passing in silence.
        ADD_FAILURE();
    } catch (const EHostError& error) {
        // The expected text stops after the colon because the rest is the system's own reason,
        // whose wording is not fixed here.
        EXPECT_NE(std::string(error.what()).find("Cannot load the plug-in " + missing + ": "),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(BatchRunTest, ALibraryWithoutTheExportsIsNamed) {
    try {
        // The C maths library is a real shared library that the loader finds by its bare name.
        // Loading therefore succeeds, and the failure has to come from looking up the exports.
        TPluginLibrary library("libm.so.6");
        ADD_FAILURE();
    } catch (const EHostError& error) {
        EXPECT_NE(std::string(error.what()).find("The plug-in libm.so.6 has no export "),
                  std::string::npos)
            << error.what();
    }
}

// A NULL column makes value() throw and text that does not start with a number makes stod throw.
// Either exception fails the test, so no caller checks for NULL first.
double Number(const std::optional<std::string>& text) {
    return std::stod(text.value());
}

// Every field type code of the demo schema, each with rules of its panel,
// and every row read back against the generators' rules.
TEST_F(BatchRunTest, EveryTypeCodeIntoTheDemoSchema) {
    Database().Execute({"DELETE FROM ALL_TYPES"});
    THostOptions options;
    options.Table = "ALL_TYPES";
    options.Count = 300;
    TFieldRules* f = &Field(options, "F_SMALLINT");
    // The upper bound is exclusive: the check below expects -100 to 99. The other integer, date,
    // time and character ranges in this test follow the same rule.
    f->MinInt = -100, f->MaxInt = 100;
    f = &Field(options, "F_SMALL_NUMERIC"); // NUMERIC(4,1)
    // Digits counts all digits, those after the point included. Three digits with one decimal give
    // values up to 99.9, which is why the check below is for less than 100.
    f->Digits = 3, f->Precision = 1;
    Field(options, "F_INTEGER");
    Field(options, "F_NUMERIC");
    Field(options, "F_DECIMAL");
    f = &Field(options, "F_FLOAT");
    // Five digits, two of them decimals, give values up to 999.99.
    f->Digits = 5, f->Precision = 2;
    f = &Field(options, "F_DATE");
    // Dates are day numbers in which 45292 is 2024-01-01. The end, 45323, is excluded, so the
    // latest date expected is 2024-01-31.
    f->MinDate = 45292, f->MaxDate = 45323; // 2024-01-01 .. 2024-02-01
    f = &Field(options, "F_TIME");
    // Times are fractions of a day: 8/24 is 08:00 and 17/24 is 17:00. With the end excluded and
    // whole seconds generated, the last possible time is 16:59:59.
    f->MinTime = 8.0 / 24, f->MaxTime = 17.0 / 24;
    f = &Field(options, "F_CHAR");
    // Six characters go into a column of ten, so the value read back ends in four blanks. 'Z' is
    // the exclusive end, which leaves 'A' to 'Y'.
    f->MaxLen = 6, f->StartChar = 'A', f->EndChar = 'Z';
    f = &Field(options, "F_BIGINT");
    f->MinInt = 1000, f->MaxInt = 2000;
    f = &Field(options, "F_NUMERIC18"); // NUMERIC(18,4)
    f->Digits = 6, f->Precision = 4;
    Field(options, "F_DOUBLE").FixedFloat = true;
    f = &Field(options, "F_TIMESTAMP");
    f->MinDate = 43831, f->MaxDate = 43840, f->IncludeTime = true; // 2020-01-01 .. 2020-01-10
    Field(options, "F_VARCHAR");
    Field(options, "F_TEXT");
    Field(options, "F_BINARY");
    Field(options, "F_BOOLEAN");

    const TBatchResult result = Run(options);
    // googletest evaluates the streamed text only when the check fails. Here that means Messages
    // is not empty, so front() is not called on an empty list.
    EXPECT_TRUE(result.Messages.empty()) << result.Messages.front();
    ASSERT_TRUE(result.Committed);
    EXPECT_EQ(result.CommittedRecords, 300u);

    // The checks below address columns by position, from row[0] for F_SMALLINT to row[16] for
    // F_BOOLEAN. A column added or moved here shifts those indexes.
    const TRowSet rows = Database().Query(
        "SELECT F_SMALLINT, F_SMALL_NUMERIC, F_INTEGER, F_NUMERIC, F_DECIMAL, F_FLOAT, F_DATE, "
        "F_TIME, F_CHAR, F_BIGINT, F_NUMERIC18, F_DOUBLE, F_TIMESTAMP, F_VARCHAR, F_TEXT, "
        "F_BINARY, F_BOOLEAN FROM ALL_TYPES");
    ASSERT_EQ(rows.Rows.size(), 300u);
    // Distinct values are gathered to show that the generators vary; a generator stuck on one
    // valid value would pass the range checks.
    std::set<std::string> smallints, numerics;
    for (const auto& row : rows.Rows) {
        const double smallint = Number(row[0]);
        EXPECT_TRUE(smallint >= -100 && smallint < 100) << smallint;
        smallints.insert(*row[0]);
        const std::string smallNumeric = row[1].value();
        // A scale of 1 puts the point last but one: in "12.3", of size 4, it is at index 2.
        EXPECT_EQ(smallNumeric[smallNumeric.size() - 2], '.') << smallNumeric;
        EXPECT_TRUE(Number(row[1]) >= 0 && Number(row[1]) < 100) << smallNumeric;
        // Only the form is checked, since the field has no rules here: the text must begin with a
        // whole number that fits a long.
        EXPECT_NO_THROW(std::stol(row[2].value()));
        // NUMERIC(9,2) and DECIMAL(9,3) with their defaults: the float
        // generator, up to their precision.
        EXPECT_TRUE(Number(row[3]) >= 0 && Number(row[3]) < 1e7) << *row[3];
        EXPECT_TRUE(Number(row[4]) >= 0 && Number(row[4]) < 1e6) << *row[4];
        numerics.insert(*row[3]);
        const double real = Number(row[5]);
        EXPECT_TRUE(real >= 0 && real < 1000) << real;
        // The value must have two decimals, but a FLOAT cannot hold most of them exactly. Near
        // 999.99 it is off by up to about 0.00003, which becomes 0.003 after multiplying by 100,
        // still inside the tolerance of 0.01.
        EXPECT_NEAR(real * 100, std::round(real * 100), 0.01) << real;
        // Text comparison works here because ISO dates have a fixed width and run from year to
        // day, so their alphabetical order is their date order.
        EXPECT_TRUE(*row[6] >= "2024-01-01" && *row[6] <= "2024-01-31") << *row[6];
        EXPECT_TRUE(*row[7] >= "08:00:00.0000" && *row[7] <= "16:59:59.0000") << *row[7];
        // The first eight characters are HH:MM:SS; what follows shows that no fraction of a second
        // was generated.
        EXPECT_EQ(row[7]->substr(8), ".0000");
        const std::string chars = row[8].value();
        // CHAR(10) comes back padded to its full length. This is an ASSERT because the loop below
        // indexes into the text.
        ASSERT_EQ(chars.size(), 10u);
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(chars[i] >= 'A' && chars[i] < 'Z') << chars;
        EXPECT_EQ(chars.substr(6), "    ");
        EXPECT_TRUE(Number(row[9]) >= 1000 && Number(row[9]) < 2000);
        EXPECT_TRUE(Number(row[10]) >= 0 && Number(row[10]) < 100) << *row[10];
        // Four decimals put the point fifth from the end: in "12.3456", of size 7, it is at index
        // 2.
        EXPECT_EQ((*row[10])[row[10]->size() - 5], '.') << *row[10];
        EXPECT_DOUBLE_EQ(Number(row[11]), 25487.254); // the fixed float
        // The strict upper bound shuts out the whole of 10 January: a text such as "2020-01-10
        // 00:00:00" is longer than "2020-01-10" and so sorts after it.
        EXPECT_TRUE(*row[12] >= "2020-01-01" && *row[12] < "2020-01-10") << *row[12];
        for (int column : {13, 14, 15}) {
            const std::string text = row[column].value();
            EXPECT_EQ(text.size(), column == 13 ? 40u : 8u); // VARCHAR(40); a blob's length is 8
            for (char c : text)
                EXPECT_TRUE(c >= 32 && c < 127) << int(c);
        }
        EXPECT_EQ(row[16], "FALSE"); // a type the generator does not know: integer 0
    }
    // The range holds 200 values, and 300 even draws would hit about 155 of them. A limit of 50
    // leaves ample room for chance.
    EXPECT_GT(smallints.size(), 50u);
    EXPECT_GT(numerics.size(), 250u);
}

// NUMERIC and DECIMAL columns of every storage fill with their defaults with
// values that vary and fit (NUMERIC(9,0) nearly as varied as a key needs); digits and
// precision given on the command line take effect; a list value keeps its
// decimals.
TEST_F(BatchRunTest, NumericAndDecimalColumnsFillWithValuesThatFit) {
    TFbAttachment& database = Database();
    database.Execute({"RECREATE TABLE DECIMALS (K NUMERIC(9,0), A NUMERIC(4,1), "
                      "B NUMERIC(9,2), C NUMERIC(18,4), D DECIMAL(9,3), E NUMERIC(10,2), "
                      "F NUMERIC(9,2), G NUMERIC(18,0))"});
    THostOptions options;
    options.Table = "DECIMALS";
    options.Count = 1000;
    for (const char* name : {"K", "A", "B", "C", "D", "G"})
        Field(options, name);
    TFieldRules& e = Field(options, "E");
    // Two whole digits remain, so E must stay below 100, although NUMERIC(10,2) itself would allow
    // far more.
    e.Digits = 4, e.Precision = 2;
    Field(options, "F").Values = {"12.50"};
    const TBatchResult result = Run(options);
    EXPECT_TRUE(result.Messages.empty()) << result.Messages.front();
    ASSERT_TRUE(result.Committed);
    EXPECT_EQ(result.CommittedRecords, 1000u);

    struct TColumn {
        const char* Name;
        double Below;       // every value lies in [0, Below)
        std::size_t Varied; // at least this many distinct values
    };
    // Most limits are the whole digits the type leaves: NUMERIC(4,1) has 4 - 1 = 3, hence 1e3, and
    // NUMERIC(18,4) has 14, hence 1e14. E follows its own rules instead, and G is held to 1e14
    // although NUMERIC(18,0) has room for 18 digits. F is absent because its one list value is
    // checked separately below.
    const TColumn columns[] = {{"K", 1e9, 990}, {"A", 1e3, 500}, {"B", 1e7, 900}, {"C", 1e14, 900},
                               {"D", 1e6, 900}, {"E", 100, 500}, {"G", 1e14, 900}};
    for (const TColumn& column : columns) {
        const TRowSet rows =
            database.Query(std::string("SELECT ") + column.Name + " FROM DECIMALS");
        std::set<std::string> values;
        for (const auto& row : rows.Rows) {
            const double value = Number(row[0]);
            EXPECT_TRUE(value >= 0 && value < column.Below) << column.Name << " " << *row[0];
            values.insert(*row[0]);
        }
        // Chance repeats are allowed for. A has 10,000 possible values, so 1000 even draws would
        // give about 950 distinct ones, while K has so many that repeats should be rare.
        EXPECT_GE(values.size(), column.Varied) << column.Name;
    }
    EXPECT_EQ(*test::Scalar(database, "SELECT COUNT(*) FROM DECIMALS WHERE F = 12.50"), "1000");
    EXPECT_EQ(*test::Scalar(database, "SELECT COUNT(*) FROM DECIMALS WHERE E * 100 <> "
                                      "CAST(E * 100 AS INTEGER)"),
              "0");
}

// --value lines in the command line's forms (ISO dates, "." decimals) reach
// the column as the value they say, whatever the regional settings the
// dialog reads its list under; a line that is no value of the field's kind,
// or that Windows-1252 cannot hold, is refused with the field and the line
// before anything is inserted.
TEST_F(BatchRunTest, ValueLinesAreReadInTheCommandLinesFormsOrRefused) {
    TFbAttachment& database = Database();
    database.Execute(
        {"RECREATE TABLE LISTED (I INTEGER, S SMALLINT, B BIGINT, N NUMERIC(9,2), "
         "D DOUBLE PRECISION, F FLOAT, DT DATE, T TIME, TS TIMESTAMP, V VARCHAR(20))"});
    struct TAccepted {
        const char* Field;
        std::vector<std::string> Lines;
        const char* Where; // what every record then holds
        // When set, each line ends in a semicolon and a weight, as in "12.50;3".
        bool Weighted = false;
    };
    // The less obvious cases: a line of weight 0 is never drawn, so all four records hold 12.50;
    // the dates of 1850 lie before day zero of the day numbers, where the number is negative and
    // the time part is easily misapplied; and the euro sign takes three bytes in UTF-8 but a
    // single one in Windows-1252.
    const TAccepted accepted[] = {
        {"I", {"-7"}, "I = -7"},
        {"S", {"32767"}, "S = 32767"},
        {"B", {"-2147483648"}, "B = -2147483648"},
        {"N", {"12.50"}, "N = 12.50"},
        {"N", {"12.50;3", "7.25;0"}, "N = 12.50", true},
        {"D", {"12.50"}, "D = 12.5"},
        {"F", {"-0.25"}, "F = -0.25"},
        {"D", {"1.5e3"}, "D = 1500"},
        {"DT", {"2023-05-06"}, "DT = DATE '2023-05-06'"},
        {"DT", {"1850-12-31"}, "DT = DATE '1850-12-31'"},
        {"T", {"10:11:12"}, "T = TIME '10:11:12'"},
        {"T", {"23:59"}, "T = TIME '23:59:00'"},
        {"TS", {"2023-05-06"}, "TS = TIMESTAMP '2023-05-06 00:00:00'"},
        {"TS", {"2023-05-06 10:11:12"}, "TS = TIMESTAMP '2023-05-06 10:11:12'"},
        {"TS", {"1850-12-31 06:00"}, "TS = TIMESTAMP '1850-12-31 06:00:00'"},
        {"TS", {"2023-05-06T10:11:12.250"}, "TS = TIMESTAMP '2023-05-06 10:11:12.250'"},
        {"V", {"Z\xC3\xBCrich \xE2\x82\xAC"}, "V = 'Z\xC3\xBCrich \xE2\x82\xAC'"},
    };
    struct TRefused {
        const char* Field;
        const char* Line;
        const char* Says;
    };
    // Some lines look valid but are not: a leading blank counts as part of the value, 1e999
    // overflows a double, 30 February has the right form but is no date, and a byte of 0xFF cannot
    // occur in UTF-8. 3000000000 would fit a BIGINT column, yet the list accepts just the 32-bit
    // range for it.
    const TRefused refused[] = {
        {"I", "abc",
         "--value \"abc\" does not fit the field I (INTEGER): a line of its value "
         "list must be a whole number"},
        {"I", "12.5", "a whole number"},
        {"I", " 5", "a whole number"},
        {"S", "40000", "from -32768 to 32767"},
        {"B", "3000000000", "from -2147483648 to 2147483647"},
        {"N", "12,50",
         "field N (NUMERIC(9,2)): a line of its value list must be a number with "
         "\".\" as the decimal point"},
        {"D", "1e999", "decimal point"},
        {"D", "", "decimal point"},
        {"DT", "06.05.2023", "a date as YYYY-MM-DD"},
        {"DT", "2023-02-30", "a date as YYYY-MM-DD"},
        {"T", "25:00", "a time as HH:MM[:SS]"},
        {"TS", "2023-05-06 10", "YYYY-MM-DD HH:MM[:SS]"},
        {"DT", "2023-05-06 10:00", "a date as YYYY-MM-DD"},
        {"V", "\xCE\xA9mega",
         "field V (VARCHAR(20)): it holds a character that the dialog's "
         "8-bit text (Windows-1252) cannot represent"},
        {"V", "bad \xFF byte", "Windows-1252"},
    };
    // These settings swap the roles of the two separators, so "12.50" read under them would not
    // mean twelve and a half. They show that the command line's forms do not depend on the
    // regional ones.
    TFormatSettings regional;
    regional.DecimalSeparator = ',';
    regional.ThousandSeparator = '.';
    regional.DateSeparator = '.';
    regional.ShortDateFormat = "dd/mm/yy";
    // The format settings outlive a single run, so the old ones are copied here and put back after
    // the loop. The checks in between are EXPECTs; a failing ASSERT would return at once and leave
    // the changed settings to later tests.
    const TFormatSettings saved = FormatSettings();
    for (const TFormatSettings& settings : {TFormatSettings::Invariant(), regional}) {
        SetFormatSettings(settings);
        for (const TAccepted& c : accepted) {
            // Emptied for each line, so the count below can be compared with exactly the four
            // records of this run.
            database.Execute({"DELETE FROM LISTED"});
            THostOptions options;
            options.Table = "LISTED";
            options.Count = 4;
            TFieldRules& field = Field(options, c.Field);
            field.Values = c.Lines;
            field.Weighted = c.Weighted;
            const TBatchResult result = Run(options);
            EXPECT_TRUE(result.Messages.empty()) << c.Lines[0] << ": " << result.Messages.front();
            EXPECT_EQ(*test::Scalar(database,
                                    std::string("SELECT COUNT(*) FROM LISTED WHERE ") + c.Where),
                      "4")
                << c.Lines[0] << " decimal '" << settings.DecimalSeparator << "'";
        }
        for (const TRefused& c : refused) {
            database.Execute({"DELETE FROM LISTED"});
            THostOptions options;
            options.Table = "LISTED";
            Field(options, "I").Values = {"1"};
            Field(options, c.Field).Values = {c.Line};
            // This text remains if nothing is thrown, so the checks below then fail with a message
            // that says why.
            std::string message = "(accepted)";
            try {
                Run(options);
            } catch (const EHostError& error) {
                message = error.what();
            }
            EXPECT_NE(message.find(std::string("\"") + c.Line + "\" does not fit the field " +
                                   c.Field + " ("),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(c.Says), std::string::npos) << message;
            // The refusal has to come before the first insert, whatever the position of the bad
            // field in the list.
            EXPECT_EQ(Count(database, "LISTED"), 0) << c.Line;
        }
    }
    SetFormatSettings(saved);
    // Refused runs must release their handles just as completed ones do.
    EXPECT_EQ(Session.OpenHandles(), 0u);
}

// ARRAY columns, which no generator fills, are not offered: the field list
// leaves them out, batch mode names one asked for before the run, and a run
// of the other columns fills the table.
TEST_F(BatchRunTest, ArrayColumnsAreNotOffered) {
    TFbAttachment& database = Database();
    // The two ARRAY columns differ in element type, number of dimensions and lower bound, and they
    // sit between and after the ordinary columns, so leaving them out must not disturb the order
    // of the rest.
    database.Execute({"RECREATE TABLE WITH_ARRAY (ID INTEGER, GRID INTEGER[3], "
                      "NAME VARCHAR(10), NOTES VARCHAR(5)[2:4, 1:2])"});
    std::int32_t count = 0;
    const THostHandle list = Session.Endpoint().OpenFieldList(0, "WITH_ARRAY", &count);
    std::vector<std::string> offered;
    for (std::int32_t i = 0; i < count; ++i) {
        TFieldInfo info{};
        // The name is copied into a string in the same pass, because info is a new structure each
        // time round and the list is closed after the loop.
        Session.Endpoint().GetFieldInfo(list, i, &info);
        offered.push_back(info.FieldName);
    }
    Session.Endpoint().CloseFieldList(list);
    EXPECT_EQ(offered, (std::vector<std::string>{"ID", "NAME"}));
    EXPECT_EQ(Session.ArrayFields(0, "WITH_ARRAY"), (std::vector<std::string>{"GRID", "NOTES"}));

    THostOptions options;
    options.Table = "WITH_ARRAY";
    options.Count = 5;
    Field(options, "ID");
    // The value would suit a plain VARCHAR(5), so the refusal can only be about the column being
    // an ARRAY.
    Field(options, "NOTES").Values = {"x"};
    try {
        Run(options);
        ADD_FAILURE() << "accepted";
    } catch (const EHostError& error) {
        EXPECT_STREQ(error.what(), "NOTES of WITH_ARRAY is an ARRAY column: the generator cannot "
                                   "fill ARRAY columns, so the dialog does not offer them");
    }
    EXPECT_EQ(Count(database, "WITH_ARRAY"), 0);
    // Removes NOTES, the last field added, and keeps ID, so the next run differs from the refused
    // one in that single field.
    options.Fields.pop_back();
    Field(options, "NAME");
    const TBatchResult result = Run(options);
    EXPECT_TRUE(result.Messages.empty()) << result.Messages.front();
    EXPECT_EQ(result.CommittedRecords, 5u);
    EXPECT_EQ(Count(database, "WITH_ARRAY"), 5);
}

// "The newest rows" are the rows the run inserted, newest first, read by the
// keys the host kept: in a table without a key whose older rows sit after
// the space the run's records took (older rows deleted before it), with
// every record on its own and gathered into blocks alike.
TEST_F(BatchRunTest, TheNewestRowsAreTheRunsOwn) {
    TFbAttachment& database = Database();
    for (const bool gathered : {false, true}) {
        // SEQ is filled by the database in order of insertion and is not declared as a key. It
        // lets the test tell which rows are newest without giving the host a key to sort by.
        database.Execute({"RECREATE TABLE NO_KEY (SEQ INTEGER GENERATED BY DEFAULT AS IDENTITY, "
                          "NAME VARCHAR(10), NOTE BLOB SUB_TYPE TEXT)"});
        // Of the rows numbered 1 to 300, the first 250 go and 251 to 300 stay. The freed space
        // lies before the remaining rows, so new records can be stored ahead of older ones, and
        // reading in storage order would not show the newest last.
        database.Execute({"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300) DO BEGIN "
                          "INSERT INTO NO_KEY (NAME) VALUES ('old'); I = I + 1; END END",
                          "DELETE FROM NO_KEY WHERE SEQ <= 250"});
        EXPECT_EQ(Count(database, "NO_KEY"), 50); // the read collects the deleted rows
        Session.BatchLocal = gathered;
        THostOptions options;
        options.Table = "NO_KEY";
        options.Count = 150;
        // The number of newest rows the host keeps for this run; LastRows can return fewer than
        // that but not more.
        options.ShowRows = 7;
        Field(options, "NAME").Values = {"new"};
        Field(options, "NOTE"); // a short blob: the statement makes it from text
        const TBatchResult result = Run(options);
        ASSERT_TRUE(result.Committed) << result.Messages.front();
        // The request to keep rows belongs to one run and must be back at zero afterwards, or the
        // next run would inherit it.
        EXPECT_EQ(Session.Hooks.KeepNewest, 0u);
        // The 50 old rows that were left plus the 150 new ones.
        EXPECT_EQ(Count(database, "NO_KEY"), 200) << gathered;
        const TRowSet rows = Session.LastRows(0, "NO_KEY", 5);
        // The rows come back with all the table's columns, SEQ included, although the run had
        // rules for NAME and NOTE alone.
        ASSERT_EQ(rows.Columns, (std::vector<std::string>{"SEQ", "NAME", "NOTE"}));
        ASSERT_EQ(rows.Rows.size(), 5u) << gathered;
        const long long newest = std::stoll(*test::Scalar(database, "SELECT MAX(SEQ) FROM NO_KEY"));
        // Newest first means falling numbers without gaps: if the highest SEQ is 450, the five
        // rows are 450, 449, 448, 447 and 446.
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(rows.Rows[i][0], std::to_string(newest - i)) << gathered;
            EXPECT_EQ(rows.Rows[i][1], "new") << gathered;
        }
        // More rows asked for than kept: those kept.
        EXPECT_EQ(Session.LastRows(0, "NO_KEY", 100).Rows.size(), 7u);
    }
    // The loop ends with gathering switched on; the interrupted run below is to send its records
    // one by one.
    Session.BatchLocal = false;

    // An interrupted run shows what it committed.
    OnRecord = [](std::uint64_t executed) {
        if (executed == 3) TBatchRun::Interrupt();
    };
    THostOptions options;
    options.Table = "NO_KEY";
    Field(options, "NAME").Values = {"last"};
    Run(options);
    const TRowSet rows = Session.LastRows(0, "NO_KEY", 5);
    // Three rows, although five were asked for and the table still holds 200 from before: older
    // rows must not fill up the answer.
    ASSERT_EQ(rows.Rows.size(), 3u);
    EXPECT_EQ(rows.Rows[0][0], test::Scalar(database, "SELECT MAX(SEQ) FROM NO_KEY"));
    EXPECT_EQ(rows.Rows[2][1], "last");
}

TEST_F(BatchRunTest, ValuesComeFromTheListConvertedToTheDatabasesCharacterSet) {
    Database().Execute({"DELETE FROM CUSTOMER"});
    THostOptions options;
    options.Table = "CUSTOMER";
    options.Count = 50;
    // The program's text is UTF-8, where the u with umlaut takes two bytes. Reading the same bytes
    // back below shows that the conversion works in both directions.
    Field(options, "NAME").Values = {"Z\xC3\xBCrich", "Oslo"};
    const TBatchResult result = Run(options);
    EXPECT_TRUE(result.Messages.empty()) << result.Messages.front();
    const TRowSet rows = Database().Query("SELECT NAME, COUNT(*) FROM CUSTOMER GROUP BY NAME");
    // Both names must turn up. With even odds, 50 draws that all give the same name are
    // practically impossible.
    ASSERT_EQ(rows.Rows.size(), 2u);
    EXPECT_EQ(rows.Rows[0][0], "Oslo");
    EXPECT_EQ(rows.Rows[1][0], "Z\xC3\xBCrich");
    EXPECT_EQ(std::stoi(*rows.Rows[0][1]) + std::stoi(*rows.Rows[1][1]), 50);
}

TEST_F(BatchRunTest, DictionariesAndMasksGiveValuesThatLookReal) {
    Database().Execute({"DELETE FROM CUSTOMER"});
    THostOptions options;
    options.Table = "CUSTOMER";
    options.Count = 40;
    Field(options, "NAME").Dictionary = "full-name";
    Field(options, "CITY").Dictionary = "city";
    // Each # stands for one digit and the 1 for itself, so the values run from 100 to 199.
    Field(options, "VISITS").Mask = "1##";
    Field(options, "NOTES").Dictionary = "sentence";
    const TBatchResult result = Run(options);
    ASSERT_TRUE(result.Messages.empty()) << result.Messages.front();
    const TRowSet rows = Database().Query("SELECT NAME, CITY, VISITS, NOTES FROM CUSTOMER");
    ASSERT_EQ(rows.Rows.size(), 40u);
    for (const auto& row : rows.Rows) {
        const std::string name = *row[0];
        // A first and last name joined can be long; the limit of 30 applies to the finished value.
        EXPECT_LE(name.size(), 30u);
        EXPECT_NE(name.find(' '), std::string::npos) << name;
        EXPECT_FALSE(row[1]->empty());
        const int visits = std::stoi(*row[2]);
        EXPECT_TRUE(visits >= 100 && visits <= 199) << visits;
        EXPECT_EQ(row[3]->back(), '.') << *row[3];
    }
}

TEST_F(BatchRunTest, AnUnknownDictionaryFailsTheRunBeforeAnyRecord) {
    Database().Execute({"DELETE FROM CUSTOMER"});
    THostOptions options;
    options.Table = "CUSTOMER";
    options.Count = 5;
    Field(options, "NAME").Dictionary = "no-such-dictionary";
    // Unlike a rule that does not fit its field, an unknown dictionary does not throw. The run
    // starts, fails and reports the reason in Messages.
    const TBatchResult result = Run(options);
    ASSERT_FALSE(result.Messages.empty());
    EXPECT_NE(result.Messages.front().find("Unknown dictionary no-such-dictionary"),
              std::string::npos)
        << result.Messages.front();
    EXPECT_EQ(Count(Database(), "CUSTOMER"), 0);
}

TEST_F(BatchRunTest, AnInterruptAtRecordKCommitsExactlyKRecords) {
    Database().Execute({"DELETE FROM CUSTOMER"});
    THostOptions options;
    options.Table = "CUSTOMER";
    options.Count = 1000;
    Field(options, "NAME");
    OnRecord = [](std::uint64_t executed) {
        // Interrupt is static, so the callback needs no access to the run. It is called once
        // record 37 has been executed, and the run must stop before record 38.
        if (executed == 37) TBatchRun::Interrupt();
    };
    const TBatchResult result = Run(options);
    // An interrupt is not an error: there is no message, and the records finished so far are
    // committed.
    EXPECT_TRUE(result.Messages.empty());
    EXPECT_TRUE(result.Committed);
    EXPECT_EQ(result.CommittedRecords, 37u);
    EXPECT_EQ(Count(Database(), "CUSTOMER"), 37);
}

// A script run through the real dialog: nothing is inserted, the script
// holds the records up to the interrupt and says so, and isql-fb runs it as
// it stands into a database of the same schema, foreign key included.
TEST_F(BatchRunTest, AnInterruptedScriptOfATableWithAForeignKeyReplaysIntoACopy) {
    // The order counts: CHILD refers to PARENT, and the INSERT needs the table to exist. PARENT
    // gets the keys 1, 2 and 3, the same values the run uses for PARENT_ID, so the foreign key
    // holds.
    const std::vector<std::string> schema = {
        "CREATE TABLE PARENT (ID INTEGER NOT NULL PRIMARY KEY)",
        "CREATE TABLE CHILD (ID INTEGER, PARENT_ID INTEGER NOT NULL REFERENCES PARENT, "
        "NAME VARCHAR(20))",
        "INSERT INTO PARENT SELECT 1 FROM RDB$DATABASE UNION SELECT 2 FROM RDB$DATABASE "
        "UNION SELECT 3 FROM RDB$DATABASE",
    };
    for (const std::string& statement : schema)
        Database().Execute({statement});
    // The copy is built from the same statements, parent rows included. Without those rows the
    // replayed records would break the foreign key.
    const std::string copy = test::CreateDatabase("batch_script_copy", schema);
    const std::string script = test::TempFolder() + "/child.sql";
    THostOptions options;
    options.Table = "CHILD";
    options.Count = 200;
    options.Script = script;
    Field(options, "ID");
    Field(options, "PARENT_ID").Values = {"1", "2", "3"};
    // The apostrophe has to be doubled in the script's SQL literals, and the umlaut has to survive
    // the file's encoding. Either mistake would show when the script is replayed.
    Field(options, "NAME").Values = {"O'Brien", "Z\xC3\xBCrich"};
    OnRecord = [](std::uint64_t executed) {
        if (executed == 150) TBatchRun::Interrupt();
    };
    const TBatchResult result = Run(options);
    EXPECT_TRUE(result.Messages.empty()) << result.Messages.front();
    // For a script run, Committed and CommittedRecords refer to the records written to the file,
    // not to rows in the database.
    EXPECT_TRUE(result.Committed);
    EXPECT_EQ(result.CommittedRecords, 150u);
    EXPECT_EQ(Count(Database(), "CHILD"), 0) << "a script run inserts nothing";

    // Opened in binary mode so that the line ends are compared exactly as they were written.
    std::ifstream in(script, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // COMMIT comes before the note about the interrupt, and the note consists of SQL comments, so
    // replaying the file keeps all 150 records.
    EXPECT_TRUE(text.ends_with("COMMIT;\n\n-- The run was interrupted: 150 records of the 200 "
                               "asked for. Those are complete.\n-- End of script.\n"))
        << text.substr(text.size() > 300 ? text.size() - 300 : 0);
    // The -ch option makes isql read the script as UTF-8, and -q keeps it quiet. Errors are joined
    // to the normal output, so empty output below means that nothing went wrong.
    const std::string command = "isql-fb -q -ch UTF8 -i '" + script + "' '" + copy + "' 2>&1";
    std::FILE* isql = popen(command.c_str(), "r");
    ASSERT_NE(isql, nullptr);
    std::string output;
    // The output is read to its end before pclose, so isql is never cut off while writing. c is an
    // int so that EOF stays distinct from the byte 0xFF.
    for (int c; (c = std::fgetc(isql)) != EOF;)
        output += char(c);
    // pclose returns the command's exit status; anything but 0, even a missing isql-fb, fails here
    // with the text that was printed.
    EXPECT_EQ(pclose(isql), 0) << output;
    EXPECT_EQ(output, "");
    auto replayed = TFbAttachment::Attach(copy, "", "");
    EXPECT_EQ(Count(*replayed, "CHILD"), 150);
    EXPECT_EQ(*test::Scalar(*replayed, "SELECT COUNT(*) FROM CHILD WHERE NAME IN ('O''Brien', "
                                       "'Z\xC3\xBCrich') AND PARENT_ID BETWEEN 1 AND 3"),
              "150");
}

TEST_F(BatchRunTest, AFailureMidRunCommitsNothing) {
    TFbAttachment& database = Database();
    database.Execute({"DELETE FROM CUSTOMER", "INSERT INTO CUSTOMER (NAME) VALUES ('kept')"});
    // The run's first record always passes, so the failure comes mid-run
    // whatever the clock-seeded values are; a later one fails almost surely.
    const long long firstId =
        std::stoll(*test::Scalar(database, "SELECT MAX(ID) FROM CUSTOMER")) + 1;
    // The constraint has to accept the row already present, or it could not be added to the table.
    // It does so through the ID half of the condition.
    database.Execute(
        {"ALTER TABLE CUSTOMER ADD CONSTRAINT FEW_VISITS CHECK (VISITS < 90 OR ID <= " +
         std::to_string(firstId) + ")"});
    THostOptions options;
    options.Table = "CUSTOMER";
    options.Count = 500;
    Field(options, "NAME");
    TFieldRules& visits = Field(options, "VISITS");
    // VISITS runs from 0 to 99, so about one record in ten breaks the constraint. The chance that
    // all 499 records after the first pass is 0.9 to the power of 499, about 1 in 10 to the 22nd.
    visits.MinInt = 0, visits.MaxInt = 100;
    const TBatchResult result = Run(options);
    // Dropped before the checks, because a failing ASSERT leaves the test at once and the
    // constraint would stay in the demo database.
    database.Execute({"ALTER TABLE CUSTOMER DROP CONSTRAINT FEW_VISITS"});
    EXPECT_FALSE(result.Committed);
    // Together with the row count below this shows a real rollback: records were sent, yet only
    // the row called 'kept' is left.
    EXPECT_GT(result.Executed, 0u);
    ASSERT_EQ(result.Messages.size(), 1u);
    EXPECT_NE(result.Messages[0].find("CHECK constraint FEW_VISITS"), std::string::npos)
        << result.Messages[0];
    EXPECT_EQ(Count(database, "CUSTOMER"), 1);
    EXPECT_EQ(Session.OpenHandles(), 0u);
}

TEST_F(BatchRunTest, AValueTheColumnCannotHoldFailsTheRun) {
    TFbAttachment& database = Database();
    database.Execute({"DELETE FROM CUSTOMER"});
    THostOptions options;
    options.Table = "CUSTOMER";
    options.Count = 500;
    Field(options, "NAME");
    TFieldRules& visits = Field(options, "VISITS"); // SMALLINT
    // SMALLINT ends at 32767, so only 2768 of the 10,000 possible values fit. Which record fails
    // first is left to chance, and the test does not depend on it.
    visits.MinInt = 30000, visits.MaxInt = 40000;
    const TBatchResult result = Run(options);
    EXPECT_FALSE(result.Committed);
    ASSERT_EQ(result.Messages.size(), 1u);
    EXPECT_NE(result.Messages[0].find("numeric value is out of range"), std::string::npos)
        << result.Messages[0];
    EXPECT_EQ(Count(database, "CUSTOMER"), 0);
}

// Names that need quoting fill their own table and no other, even where an
// unquoted twin exists.
TEST_F(BatchRunTest, HostileNamesFillTheRightTableOnly) {
    // Firebird turns unquoted names into upper case, so MixedCase without quotes would mean
    // MIXEDCASE. The twin has the same column, so a run that forgot the quotes would succeed and
    // fill the wrong table, which the last check in the loop catches.
    TFbAttachment& database = Database();
    database.Execute({"RECREATE TABLE MIXEDCASE (\"Label\" VARCHAR(20))"});
    database.Execute({"DELETE FROM \"MixedCase\"", "DELETE FROM \"ORDER\"",
                      "DELETE FROM \"Bob's \"\"Quoted\"\" Table\""});
    // Table and Field are the plain names as the options take them; Quoted is the SQL form for
    // counting, with each inner quotation mark doubled.
    struct TTarget {
        const char* Table;
        const char* Field;
        const char* Quoted;
    };
    const TTarget targets[] = {
        {"MixedCase", "Label", "\"MixedCase\""},
        {"ORDER", "SELECT", "\"ORDER\""},
        {"Bob's \"Quoted\" Table", "It\"s", "\"Bob's \"\"Quoted\"\" Table\""},
    };
    long long expected[3] = {0, 0, 0};
    for (int t = 0; t < 3; ++t) {
        THostOptions options;
        options.Table = targets[t].Table;
        // A different number per table makes mixed-up tables visible. After the third run the
        // counts must be 10, 11 and 12.
        options.Count = 10 + t;
        Field(options, targets[t].Field);
        const TBatchResult result = Run(options);
        EXPECT_TRUE(result.Messages.empty()) << result.Messages.front();
        EXPECT_TRUE(result.Committed);
        expected[t] = 10 + t;
        // All three tables are counted after each run; those whose turn has not come are still
        // expected to hold 0.
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(Count(database, targets[other].Quoted), expected[other]) << targets[t].Table;
        EXPECT_EQ(Count(database, "MIXEDCASE"), 0);
    }
}

TEST_F(BatchRunTest, RulesThatDoNotFitTheFieldAreRefusedBeforeTheRun) {
    THostOptions options;
    options.Table = "CUSTOMER";
    Field(options, "NAME").MinInt = 1;
    EXPECT_THROW(Run(options), EHostError);
    // Cleared so that each refusal has a single cause; the bad rule left in place would hide
    // whether the unknown field is refused as well.
    options.Fields.clear();
    Field(options, "NO_SUCH_FIELD");
    EXPECT_THROW(Run(options), EHostError);
    options.Fields.clear();
    options.Table = "NO_SUCH_TABLE";
    EXPECT_THROW(Run(options), EHostError);
}

// Options that would change nothing on their field, or store the wrong
// thing, are refused before anything is sent: each message names the
// option and the field and says what would work, never a control.
TEST_F(BatchRunTest, OptionsThatDoNotApplyToTheFieldAreRefusedBeforeTheRun) {
    Database().Execute({"DELETE FROM ALL_TYPES"});
    // Set puts the unsuitable options on the field. The parts in Said are looked for one by one,
    // and the first also labels a case that was wrongly accepted.
    struct TCase {
        const char* Field;
        std::function<void(TFieldRules&)> Set;
        std::vector<std::string> Said; // parts of the message
    };
    const std::vector<TCase> cases = {
        {"F_VARCHAR",
         [](TFieldRules& f) { f.MaxLen = 5, f.Dictionary = "city"; },
         {"--length does not apply to the field F_VARCHAR (VARCHAR(40))", "--dictionary"}},
        {"F_INTEGER",
         [](TFieldRules& f) { f.Dictionary = "first-name"; },
         {"--dictionary first-name gives text", "F_INTEGER (INTEGER)", "--min and --max"}},
        {"F_DATE",
         [](TFieldRules& f) { f.Mask = "##-##"; },
         {"--mask ##-## does not give dates", "F_DATE (DATE)", "--dates"}},
        {"F_INTEGER",
         [](TFieldRules& f) { f.Mask = "[A-Z]{3}"; },
         {"does not give numbers", "digits"}},
        {"F_BOOLEAN",
         [](TFieldRules& f) { f.Values = {"true"}; },
         {"--value does not apply to the field F_BOOLEAN (BOOLEAN)", "--random-boolean"}},
        {"F_BOOLEAN",
         [](TFieldRules& f) { f.Unique = true, f.RandomBoolean = true; },
         {"--unique does not apply to the field F_BOOLEAN", "--random-boolean"}},
        {"F_INTEGER",
         [](TFieldRules& f) { f.LinkTable = "CUSTOMER", f.LinkField = "ID", f.Unique = true; },
         {"--unique does not apply to values of another table", "--once"}},
        {"F_VARCHAR", [](TFieldRules& f) { f.Weighted = true; }, {"--weighted applies to"}},
        {"F_INTEGER",
         [](TFieldRules& f) { f.LinkOnce = true; },
         {"--once applies to", "--from-table"}},
        {"F_VARCHAR",
         [](TFieldRules& f) { f.Values = {"a"}, f.Mask = "#"; },
         {"--value, --dictionary and --mask"}},
        {"F_INTEGER",
         [](TFieldRules& f) { f.Values = {"1"}, f.LinkTable = "CUSTOMER"; },
         {"--value does not go with --from-table"}},
    };
    for (const TCase& c : cases) {
        THostOptions options;
        options.Table = "ALL_TYPES";
        c.Set(Field(options, c.Field));
        try {
            Run(options);
            ADD_FAILURE() << c.Said[0] << ": not refused";
        } catch (const EHostError& error) {
            const std::string message = error.what();
            for (const std::string& part : c.Said)
                EXPECT_NE(message.find(part), std::string::npos) << message;
            EXPECT_EQ(message.find("PluginForm"), std::string::npos) << message;
        }
    }
    // One count after all the cases is enough, since a row inserted by any of them would still be
    // there.
    EXPECT_EQ(Count(Database(), "ALL_TYPES"), 0);
    // A mask of digits fills a number field, and a dictionary a text field.
    THostOptions options;
    options.Table = "ALL_TYPES";
    options.Count = 3;
    Field(options, "F_INTEGER").Mask = "1##";
    Field(options, "F_VARCHAR").Dictionary = "city";
    const TBatchResult result = Run(options);
    ASSERT_TRUE(result.Committed) << result.Messages.front();
    EXPECT_EQ(*test::Scalar(Database(), "SELECT COUNT(*) FROM ALL_TYPES WHERE F_INTEGER "
                                        "BETWEEN 100 AND 199 AND F_VARCHAR <> ''"),
              "3");
}

// A whole run whose rules produce a value the column cannot hold: the
// dialog shows which record, column and value, and nothing is committed.
TEST_F(BatchRunTest, AValueTheColumnCannotHoldIsNamedInTheMessage) {
    Database().Execute({"DELETE FROM ALL_TYPES"});
    THostOptions options;
    options.Table = "ALL_TYPES";
    options.Count = 5;
    TFieldRules& rules = Field(options, "F_SMALLINT");
    // Equal bounds give that one value, although the upper bound is otherwise exclusive. The first
    // record therefore fails for certain, and the message can be checked down to the record
    // number, which counts from 1.
    rules.MinInt = 40000, rules.MaxInt = 40000;
    const TBatchResult result = Run(options);
    EXPECT_FALSE(result.Committed);
    ASSERT_FALSE(result.Messages.empty());
    EXPECT_NE(result.Messages.front().find("record 1, column F_SMALLINT (SMALLINT), value 40000: "
                                           "arithmetic exception, numeric overflow, or string "
                                           "truncation"),
              std::string::npos)
        << result.Messages.front();
    EXPECT_EQ(Count(Database(), "ALL_TYPES"), 0);
}

// Names that batch mode cannot find are answered with a sentence a user can
// act on: the databases there are, Firebird's upper-case names, close matches.
TEST_F(BatchRunTest, NamesThatAreNotFoundAreExplained) {
    struct Case {
        const char* Database;
        const char* Table;
        const char* Field;
        std::vector<std::string> Says;
    };
    // The number of twenty nines does not fit 64 bits, so it also checks that an overflowing
    // number is answered like any other unknown database. 0 is refused because numbering starts at
    // 1, and the range reads "1 to 1" because the fixture adds one database. An empty name leaves
    // the choice to the host.
    const std::vector<Case> cases = {
        {"99999999999999999999",
         "CUSTOMER",
         "NAME",
         {"There is no database 99999999999999999999: --database takes a title or a number "
          "from 1 to 1 (1 "}},
        {"0", "CUSTOMER", "NAME", {"There is no database 0: "}},
        {"",
         "customer",
         "NAME",
         {"has no table customer.", "upper case (CUSTOMER)", "Close matches: CUSTOMER"}},
        {"", "CUSTOMR", "NAME", {"has no table CUSTOMR.", "Close matches: CUSTOMER"}},
        {"",
         "CUSTOMER",
         "name",
         {"The table CUSTOMER has no field name.", "upper case (NAME)", "Close matches: NAME"}},
    };
    for (const Case& c : cases) {
        THostOptions options;
        options.Database = c.Database;
        options.Table = c.Table;
        Field(options, c.Field);
        std::string message = "(accepted)";
        try {
            Run(options);
        } catch (const EHostError& error) {
            message = error.what();
        }
        for (const std::string& part : c.Says)
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

TEST_F(BatchRunTest, SequencesAndUniqueValues) {
    TFbAttachment& database = Database();
    database.Execute({"RECREATE TABLE NUMBERED (ID INTEGER, K SMALLINT, CODE VARCHAR(1))"});
    THostOptions options;
    options.Table = "NUMBERED";
    options.Count = 50;
    TFieldRules& id = Field(options, "ID");
    // Record n gets 10 + (n - 1) * 5, so the fiftieth gets 10 + 49 * 5 = 255, the maximum checked
    // below.
    id.Sequence = true;
    id.SequenceStart = 10;
    id.SequenceStep = 5;
    TFieldRules& k = Field(options, "K");
    // The range 0 to 49 holds exactly 50 values for 50 records, so each must be used once. The
    // generator has to find even the last free value instead of giving up after some repeats.
    k.Unique = true;
    k.MinInt = 0;
    k.MaxInt = 50;
    const TBatchResult result = Run(options);
    EXPECT_TRUE(result.Messages.empty()) << result.Messages.front();
    EXPECT_EQ(*test::Scalar(database, "SELECT MIN(ID) || ' ' || MAX(ID) || ' ' || "
                                      "COUNT(DISTINCT ID) FROM NUMBERED"),
              "10 255 50");
    EXPECT_EQ(*test::Scalar(database, "SELECT MIN(K) || ' ' || MAX(K) || ' ' || "
                                      "COUNT(DISTINCT K) FROM NUMBERED"),
              "0 49 50");

    // A rule that runs out of new values fails the run, which commits nothing.
    options.Fields.clear();
    TFieldRules& code = Field(options, "CODE");
    code.Unique = true;
    // The column holds one character and 'D' is excluded, which leaves A, B and C. The fourth
    // record can find no new value, hence the "3 distinct ones" in the message.
    code.StartChar = 'A';
    code.EndChar = 'D';
    options.Count = 4;
    const TBatchResult refused = Run(options);
    EXPECT_FALSE(refused.Committed);
    ASSERT_EQ(refused.Messages.size(), 1u);
    EXPECT_NE(refused.Messages[0].find("Field CODE has no new value after 3 distinct ones"),
              std::string::npos)
        << refused.Messages[0];
    // The 50 rows are those of the first run; the three records made before the failure are not
    // among them.
    EXPECT_EQ(*test::Scalar(database, "SELECT COUNT(*) FROM NUMBERED"), "50");
}

} // namespace
} // namespace zv
