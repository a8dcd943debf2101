// Script output: the records a run hands the host written as an SQL script
// instead of inserted. The script, run by isql-fb into a copy of the
// database, must store exactly the rows an insert run with the same values
// stores; a run that fails or is interrupted leaves a script that says so.
#include "HostError.h"
#include "HostServices.h"
#include "HostTestSupport.h"
#include "rtl/CodePage.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace zv {
namespace {

// The order must match the order in which TValues::Record adds its values, as these are bound by
// position. Run counts the commas to get the number of markers, so no name in such a list may
// contain one.
const char* const Columns = "ID,S,I,B,N,DE,X,F,DP,D,T,TS,C,VU,VN,VW,O,BT,BB,BO,\"select\",NUL";

// Each database gets all four tables, and each test uses the one it needs. The blank in "All
// Types" and the keyword "select" as a column name make the script quote its names properly.
// LIMITED has a column short enough to be overrun, CTRL takes control characters, and EIGHT has
// only character set NONE for its texts.
const std::vector<std::string>& Schema() {
    static const std::vector<std::string> schema = {
        "CREATE TABLE \"All Types\" (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, I INTEGER, "
        "B BIGINT, N NUMERIC(9,2), DE DECIMAL(18,4), X NUMERIC(18,3), F FLOAT, "
        "DP DOUBLE PRECISION, D DATE, T TIME, TS TIMESTAMP, C CHAR(8), "
        "VU VARCHAR(40) CHARACTER SET UTF8, VN VARCHAR(40) CHARACTER SET NONE, "
        "VW VARCHAR(10) CHARACTER SET WIN1252, O CHAR(6) CHARACTER SET OCTETS, "
        "BT BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY, BO BOOLEAN, \"select\" VARCHAR(5), "
        "NUL INTEGER)",
        "CREATE TABLE LIMITED (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(3))",
        "CREATE TABLE CTRL (ID INTEGER NOT NULL PRIMARY KEY, VU VARCHAR(20) CHARACTER SET UTF8, "
        "VN VARCHAR(20) CHARACTER SET NONE, C CHAR(10), BT BLOB SUB_TYPE TEXT)",
        "CREATE TABLE EIGHT (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(12) CHARACTER SET NONE, "
        "C CHAR(4) CHARACTER SET NONE, B BLOB SUB_TYPE TEXT CHARACTER SET NONE)",
    };
    return schema;
}

// The exact value of a double column c as text: the engine's digits, and
// the double scaled by a power of two into a whole number (exact, so two
// doubles that share their digits still differ there).
std::string ExactDouble(const std::string& c) {
    // The exponent k lifts the value to about 2 to the power of 54, where all 53 bits of a double
    // stand before the point and the number still fits a BIGINT. For 1, k is 54; for 0.1 it is 58.
    const std::string k = "(54 - FLOOR(LOG(2, ABS(" + c + "))))";
    // The scaling is done in two halves because the power itself could overflow: for the smallest
    // double, 2 to the power of -1074, k is 1128, beyond what a double can hold, while 564 twice
    // is fine. Zero is caught first, since it has no logarithm.
    return "CAST(" + c + " AS VARCHAR(30)), IIF(" + c + " = 0, 0, CAST(" + c +
           " * POWER(2e0, TRUNC(" + k + " / 2)) * POWER(2e0, " + k + " - TRUNC(" + k +
           " / 2)) AS BIGINT))";
}

// F and DP take two result columns each, their digits and the scaled number. F is cast to double
// first, which is exact, so the same expression serves both. The order by ID lets the rows of two
// databases be compared one by one.
std::string RowsQuery() {
    return "SELECT ID, S, I, B, N, DE, X, " + ExactDouble("CAST(F AS DOUBLE PRECISION)") + ", " +
           ExactDouble("DP") +
           ", D, T, TS, C, VU, VN, VW, O, BT, BB, BO, \"select\", NUL FROM \"All Types\" ORDER BY "
           "ID";
}

// One record's values as the plug-in would send them; every column but NUL
// gets one (NUL stays null).
struct TRecord {
    // Values hold pointers into Texts, so the two belong together. Each text sits in its own
    // allocation, and its address stays the same when the vector grows or the record is moved. The
    // unique pointers also make the record movable but not copyable.
    std::vector<TParamVariant> Values;
    std::vector<std::unique_ptr<test::TCountedString>> Texts;

    void Add(TParamVariant value) { Values.push_back(value); }
    // An empty text is sent as a null pointer with the string kind, which stores an empty text and
    // not a null.
    void AddText(const std::string& text) {
        Texts.push_back(std::make_unique<test::TCountedString>(text));
        Values.push_back(test::StringParam(text.empty() ? nullptr : Texts.back().get()));
    }
};

// All values are drawn from one generator with a fixed seed, so a run can be repeated. An added or
// removed draw shifts every value after it.
class TValues {
public:
    explicit TValues(unsigned seed) : FRandom(seed) {}

    // Both ends are included.
    std::int64_t Int(std::int64_t from, std::int64_t to) {
        return std::uniform_int_distribution<std::int64_t>(from, to)(FRandom);
    }
    // Windows-1252 text of the plug-in's characters (32 to 255, but for the
    // five that a WIN1252 column cannot hold), quotes included.
    std::string Text(std::size_t maxLength) {
        // The length is random too and can be zero, so empty texts occur among the records.
        std::string text(std::size_t(Int(0, std::int64_t(maxLength))), ' ');
        for (char& c : text) {
            // About one character in ten is a quote, which the script has to double. The draw is
            // repeated until it gives none of the five bytes that Windows-1252 leaves undefined.
            do
                c = Int(0, 9) == 0 ? '\'' : char(Int(32, 255));
            while (c == '\x81' || c == '\x8D' || c == '\x8F' || c == '\x90' || c == '\x9D');
        }
        return text;
    }
    // Every byte value may occur, zero included, so this is only for the OCTETS column and the
    // binary blob.
    std::string Bytes(std::size_t length) {
        std::string bytes(length, '\0');
        for (char& c : bytes)
            c = char(Int(0, 255));
        return bytes;
    }
    // Random bits give doubles of every size, very small and very large alike, where a range of
    // numbers would give mostly large ones. Patterns that stand for infinity or for no number are
    // drawn again.
    double AnyDouble() {
        for (;;) {
            std::uint64_t bits = FRandom();
            double value;
            std::memcpy(&value, &bits, sizeof value);
            if (std::isfinite(value)) return value;
        }
    }
    // Up to eight digits with zero to eight of them behind the point, such as 12345678 divided by
    // 1000 for 12345.678.
    double Decimal() {
        return double(Int(-99999999, 99999999)) / std::pow(10.0, double(Int(0, 8)));
    }

    // Adds 21 values for the 22 names in Columns; the last, NUL, is left without one. The number
    // of the record decides where the special cases fall, so the tests need enough records to
    // reach them.
    TRecord Record(std::int32_t id) {
        TRecord r;
        r.Add(test::IntegerParam(id));
        r.Add(test::IntegerParam(std::int32_t(Int(-32768, 32767))));
        r.Add(test::IntegerParam(std::int32_t(Int(INT32_MIN, INT32_MAX))));
        // A currency value ends near 922 trillion, so the smallest BIGINT can only be sent as
        // text. The others are cut to whole numbers: 123456789 becomes 123450000, which is 12345
        // without a fraction.
        if (id == 1)
            r.AddText("-9223372036854775808");
        else
            r.Add(test::CurrencyParam(Int(INT64_MIN, INT64_MAX) / 10000 * 10000));
        r.Add(test::CurrencyParam(Int(-214748364700, 214748364700))); // rounded to 2 places
        r.Add(test::CurrencyParam(Int(INT64_MIN, INT64_MAX)));
        // A decimal number as text with up to five places for a column of three, so the engine has
        // to round it on both ways.
        r.AddText(std::to_string(Int(-999999999, 999999999)) + "." + std::to_string(Int(0, 99999)));
        // Half of the values are multiplied by 1e30; the largest comes to about 1e38 and still
        // fits a 32-bit float.
        r.Add(test::DoubleParam(Int(0, 1) ? Decimal() : Decimal() * 1e30));
        // The limits of a double: both zeros, the largest, the smallest normal one, two below
        // that, and some that have no exact binary form.
        static const double special[] = {0.0,      -0.0,   1e23, DBL_MAX, -DBL_MIN,
                                         4.9e-324, 1e-310, 0.1,  1.0 / 3};
        // Records 1 to 9 take the nine special values in turn, so the bound has to follow the
        // length of the array.
        const double dp = id <= 9 ? special[id - 1] : Int(0, 1) ? Decimal() : AnyDouble();
        r.Add(test::DoubleParam(dp));
        // The days run from 1 January of the year 1 to 31 December 9999, the engine's full range,
        // with a time in whole milliseconds.
        r.Add(test::DateParam(double(Int(-693593, 2958465)) + double(Int(0, 86399999)) / 86400000));
        // The time is in ten-thousandths of a second, the finest step the engine stores; a day has
        // 864000000 of them.
        r.Add(test::DoubleParam(double(Int(0, 863999999)) / 864000000));
        r.Add(test::DateParam(double(Int(-693593, 2958465)) + double(Int(0, 86399999)) / 86400000));
        // The lengths are kept within the columns, since a single text that is too long would end
        // the whole run.
        r.AddText(Text(8));
        r.AddText(Text(40));
        r.AddText(Text(20));
        r.AddText(Text(10));
        r.AddText(Bytes(std::size_t(Int(0, 6))));
        // Text and binary blobs, some longer than one literal holds.
        r.AddText(id % 50 == 7 ? Text(70000) : Text(300));
        r.AddText(id % 50 == 8 ? Bytes(40000) : Bytes(std::size_t(Int(0, 50))));
        r.Add(test::IntegerParam(std::int32_t(Int(0, 1))));
        r.AddText("it's");
        return r;
    }

private:
    std::mt19937_64 FRandom;
};

// A file that cannot be opened gives an empty text, so a script that was not written fails the
// checks on its content.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the script with isql-fb into the database; returns its output.
std::string Replay(const std::string& script, const std::string& database) {
    // Errors go to the same file as the output, so the text returned holds both. The paths stand
    // in single quotes and must not contain one.
    const std::string output = script + ".out";
    const std::string command =
        "isql-fb -q -ch UTF8 -i '" + script + "' '" + database + "' > '" + output + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << command << "\n" << ReadFile(output);
    return ReadFile(output);
}

// Two runs with the same records, one that inserts and one that writes a script, are the pattern
// of the comparing tests: the script is replayed into the second database and the rows of both are
// compared.
class ScriptOutputTest : public ::testing::Test {
protected:
    // Inserts or, with a script file, writes the records through the service
    // entries as the plug-in calls them.
    void Run(const std::string& database, const std::vector<TRecord>& records,
             const TScriptOptions& script = {}, const char* table = "\"All Types\"",
             const char* columns = Columns) {
        // Each run has its own session, which ends with this function. The callers read the script
        // only after that. The hooks are set before any transaction or query is created.
        THostSession session;
        session.AddDatabase(TDatabaseSpec::Parse(database));
        session.Hooks.Script = script;
        session.Hooks.OnExecute = OnExecute;
        TSessionScope scope(session);
        const THostServices s = MakeHostServices(nullptr);
        std::string sql = std::string("INSERT INTO ") + table + " (" + columns + ") VALUES (";
        // One more than the commas in the list of columns.
        std::size_t markers =
            1 + std::size_t(std::count(columns, columns + std::strlen(columns), ','));
        for (std::size_t i = 0; i < markers; ++i)
            sql += (i ? ",:_" : ":_") + std::to_string(i);
        sql += ")";
        const THostHandle tr = s.CreateTransaction(0, "");
        const THostHandle q = s.CreateQuery(0, tr);
        try {
            s.SetQuerySQL(q, sql.c_str());
            s.StartTransaction(tr);
            s.PrepareQuery(q);
            for (const TRecord& record : records) {
                // A record may have fewer values than there are markers; a marker that is never
                // set stays null, as NUL does.
                for (std::size_t j = 0; j < record.Values.size(); ++j) {
                    TParamVariant value = record.Values[j];
                    s.SetQueryParam(q, std::int32_t(j), 0, &value);
                }
                s.ExecuteQuery(q);
            }
            s.CommitTransaction(tr);
        } catch (...) {
            s.FreeQuery(q);
            s.FreeTransaction(tr);
            throw;
        }
        s.FreeQuery(q);
        s.FreeTransaction(tr);
    }

    // Empty unless a test sets it. It is called with the number of records executed so far and may
    // throw to stop the run.
    std::function<void(std::uint64_t)> OnExecute;
};

TEST_F(ScriptOutputTest, AScriptOfEveryColumnTypeStoresTheRowsAnInsertStores) {
    const std::string inserted = test::CreateDatabase("script_inserted", Schema());
    const std::string replayed = test::CreateDatabase("script_replayed", Schema());
    const std::string script = test::TempFolder() + "/all_types.sql";
    std::vector<TRecord> records;
    // The seed is fixed so that a failure comes back with the same records.
    TValues values(20261215);
    for (std::int32_t id = 1; id <= 150; ++id)
        records.push_back(values.Record(id));

    Run(inserted, records);
    // A commit is asked for after every 40 records, and 150 is the number of records the run is
    // meant to have.
    Run(replayed, records, {script, 40, 150});
    {
        auto attachment = TFbAttachment::Attach(replayed, "", "");
        EXPECT_EQ(test::Count(*attachment, "\"All Types\""), 0) << "a script run inserts nothing";
    }
    const std::string text = ReadFile(script);
    EXPECT_NE(text.find("SET SQL DIALECT 3;\nSET NAMES UTF8;\n"), std::string::npos);
    EXPECT_NE(text.find("INSERT INTO \"All Types\" (ID,"), std::string::npos);
    EXPECT_NE(text.find("'it''s'"), std::string::npos);
    EXPECT_TRUE(text.ends_with("COMMIT;\n\n-- 150 records.\n-- End of script.\n"));
    // Commits are due after 40, 80 and 120 records and at the end, which makes four.
    std::size_t commits = 0;
    for (std::size_t at = text.find("COMMIT;"); at != std::string::npos;
         at = text.find("COMMIT;", at + 1))
        ++commits;
    EXPECT_EQ(commits, 4u) << "every 40 records and at the end";

    const std::string output = Replay(script, replayed);
    EXPECT_EQ(output.find("Statement failed"), std::string::npos) << output;
    auto a = TFbAttachment::Attach(inserted, "", "");
    auto b = TFbAttachment::Attach(replayed, "", "");
    const TRowSet expected = a->Query(RowsQuery());
    const TRowSet actual = b->Query(RowsQuery());
    // These two checks leave the test when they fail, because the loops below index both results
    // by the rows and columns of the first.
    ASSERT_EQ(expected.Rows.size(), 150u);
    ASSERT_EQ(actual.Rows.size(), expected.Rows.size());
    for (std::size_t r = 0; r < expected.Rows.size(); ++r)
        for (std::size_t c = 0; c < expected.Columns.size(); ++c)
            EXPECT_EQ(actual.Rows[r][c], expected.Rows[r][c])
                << "record " << r + 1 << ", column " << expected.Columns[c];
}

// Control characters reach the engine from a script as they do from an
// insert: isql-fb stops at a NUL and drops the CR of a CR LF in a quoted
// literal, so a text holding them is written in hexadecimal.
TEST_F(ScriptOutputTest, ControlCharactersReplayAsTheInsertStoresThem) {
    const std::string inserted = test::CreateDatabase("script_ctrl_inserted", Schema());
    const std::string replayed = test::CreateDatabase("script_ctrl_replayed", Schema());
    const std::string script = test::TempFolder() + "/ctrl.sql";
    // The text with a zero byte needs its length given. The others cover CR LF, each of the two
    // alone, a tab next to a quote, and one plain text that must stay readable.
    const std::vector<std::string> texts = {
        std::string("a\r\nb"),       std::string("\tx\t'y"),  std::string("nul\0x", 5),
        std::string("\x01\x1f\x7f"), std::string("\xE9\r\n"), std::string("plain"),
        std::string("\n"),           std::string("\r"),
    };
    std::vector<TRecord> records;
    std::int32_t id = 0;
    for (const std::string& text : texts) {
        TRecord r;
        r.Add(test::IntegerParam(++id));
        for (int column = 0; column < 3; ++column)
            r.AddText(text);
        // A blob longer than one literal, its control characters in each part.
        std::string blob;
        // The text is repeated until the blob has at least 40000 bytes, so wherever it is split,
        // each part has control characters in it.
        while (blob.size() < 40000)
            blob += text + "-";
        r.AddText(blob);
        records.push_back(std::move(r));
    }
    Run(inserted, records, {}, "CTRL", "ID,VU,VN,C,BT");
    Run(replayed, records, {script, 0, records.size()}, "CTRL", "ID,VU,VN,C,BT");
    const std::string text = ReadFile(script);
    EXPECT_NE(text.find("'plain'"), std::string::npos) << "only texts that need it in hex";
    // The bytes 61 0D 0A 62 are the first text, a, CR, LF and b.
    EXPECT_NE(text.find("_UTF8 X'610D0A62'"), std::string::npos);
    const std::string output = Replay(script, replayed);
    EXPECT_EQ(output.find("Statement failed"), std::string::npos) << output;
    auto a = TFbAttachment::Attach(inserted, "", "");
    auto b = TFbAttachment::Attach(replayed, "", "");
    // The casts to OCTETS compare the stored bytes and not characters. A UTF-8 character can take
    // four bytes, so 20 characters need 80 and the CHAR(10) needs 40.
    const std::string query = "SELECT ID, CAST(VU AS VARCHAR(80) CHARACTER SET OCTETS), "
                              "CAST(VN AS VARCHAR(80) CHARACTER SET OCTETS), "
                              "CAST(C AS CHAR(40) CHARACTER SET OCTETS), "
                              "CAST(BT AS BLOB SUB_TYPE BINARY) FROM CTRL ORDER BY ID";
    const TRowSet expected = a->Query(query);
    const TRowSet actual = b->Query(query);
    ASSERT_EQ(expected.Rows.size(), texts.size());
    ASSERT_EQ(actual.Rows.size(), expected.Rows.size());
    for (std::size_t r = 0; r < expected.Rows.size(); ++r)
        for (std::size_t c = 0; c < expected.Columns.size(); ++c)
            EXPECT_EQ(actual.Rows[r][c], expected.Rows[r][c])
                << "record " << r + 1 << ", column " << expected.Columns[c];
}

// Columns of character set NONE take the run's code-page bytes from a
// script as from an insert, whatever the script's connection: readable
// where the code page has the characters, in hexadecimal where it has not.
TEST_F(ScriptOutputTest, NoneColumnsReplayTheBytesOfTheRunsCodePage) {
    struct TCase {
        unsigned CodePage;
        std::vector<std::string> Texts;
        const char* Literal; // how the first text is written
    };
    // The first text of each case must appear as readable UTF-8 in the script, cast to the run's
    // character set: byte E9 in 1252 becomes C3 A9, byte C6 in 1251 becomes D0 96. The length in
    // the cast counts characters, five in both cases. The bytes 81 in 1252 and 98 in 1251 have no
    // character, so those texts need the hexadecimal form.
    const TCase cases[] = {
        {1252,
         {"Bel\xE9m", "it's \xE9\x80", "a\r\n\xE9", "x\x81", "plain", ""},
         "CAST(_UTF8 'Bel\xC3\xA9m' AS VARCHAR(5) CHARACTER SET WIN1252)"},
        {1251, {"\xC6\xE8\xE7\xED\xFC", "\x98\xC6", "'\xFF'"},
         "CAST(_UTF8 '\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C' AS VARCHAR(5) CHARACTER SET "
         "WIN1251)"},
    };
    int number = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.CodePage);
        // This default holds for the whole process, so it has to be set before both runs, or the
        // inserted and the scripted rows would be converted by different pages.
        SetDefaultCodePage(*TCodePage::Find(c.CodePage));
        // Gives each case its own databases and script file.
        ++number;
        const std::string inserted =
            test::CreateDatabase("script_none_inserted" + std::to_string(number), Schema());
        const std::string replayed =
            test::CreateDatabase("script_none_replayed" + std::to_string(number), Schema());
        const std::string script = test::TempFolder() + "/none" + std::to_string(number) + ".sql";
        std::vector<TRecord> records;
        std::int32_t id = 0;
        for (const std::string& text : c.Texts) {
            TRecord r;
            r.Add(test::IntegerParam(++id));
            r.AddText(text);
            // C is only four characters long; the longer texts would be refused.
            r.AddText(text.substr(0, 4));
            // A blob longer than one literal, the text in each part.
            std::string blob;
            while (blob.size() < 40000)
                blob += text + "-";
            r.AddText(blob);
            records.push_back(std::move(r));
        }
        Run(inserted, records, {}, "EIGHT", "ID,V,C,B");
        Run(replayed, records, {script, 0, records.size()}, "EIGHT", "ID,V,C,B");
        // Set back before the checks that can leave the test, so that the tests after this one
        // start from Windows-1252 again.
        SetDefaultCodePage(TCodePage::Windows1252());
        const std::string text = ReadFile(script);
        EXPECT_NE(text.find(c.Literal), std::string::npos) << text.substr(0, 2000);
        const std::string output = Replay(script, replayed);
        EXPECT_EQ(output.find("Statement failed"), std::string::npos) << output;
        auto a = TFbAttachment::Attach(inserted, "", "");
        auto b = TFbAttachment::Attach(replayed, "", "");
        const std::string query = "SELECT ID, CAST(V AS VARCHAR(12) CHARACTER SET OCTETS), "
                                  "CAST(C AS CHAR(4) CHARACTER SET OCTETS), "
                                  "CAST(B AS BLOB SUB_TYPE BINARY) FROM EIGHT ORDER BY ID";
        const TRowSet expected = a->Query(query);
        const TRowSet actual = b->Query(query);
        ASSERT_EQ(expected.Rows.size(), c.Texts.size());
        ASSERT_EQ(actual.Rows.size(), expected.Rows.size());
        // Two runs that are wrong in the same way would still agree with each other, so one value
        // is also compared with the bytes that were sent.
        EXPECT_EQ(expected.Rows[0][1], c.Texts[0]) << "the run's code-page bytes";
        for (std::size_t r = 0; r < expected.Rows.size(); ++r)
            for (std::size_t k = 0; k < expected.Columns.size(); ++k)
                EXPECT_EQ(actual.Rows[r][k], expected.Rows[r][k])
                    << "record " << r + 1 << ", column " << expected.Columns[k];
    }
}

TEST_F(ScriptOutputTest, AFailedRunLeavesAScriptThatSaysItIsIncompleteAndKeepsNothing) {
    const std::string database = test::CreateDatabase("script_failed", Schema());
    const std::string script = test::TempFolder() + "/failed.sql";
    auto record = [](std::int32_t id, const char* name) {
        TRecord r;
        r.Add(test::IntegerParam(id));
        r.AddText(name);
        return r;
    };
    std::vector<TRecord> records;
    records.push_back(record(1, "a"));
    records.push_back(record(2, "b"));
    records.push_back(record(3, "c"));
    records.push_back(record(4, "long")); // longer than the column
    try {
        // With a commit after every two records, the script holds one COMMIT, a third record
        // behind it, and then the failure.
        Run(database, records, {script, 2, 4}, "LIMITED", "ID,NAME");
        ADD_FAILURE() << "the run did not fail";
    } catch (const EDatabaseError&) {
    }
    const std::string text = ReadFile(script);
    EXPECT_NE(text.find("-- INCOMPLETE: the run failed: record 4, column NAME (VARCHAR(3))"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("-- The 3 records above are complete statements"), std::string::npos);
    // The script's last statement undoes what follows the last COMMIT, so nothing may come after
    // it; the ten characters are "ROLLBACK;" and its line end.
    EXPECT_EQ(text.substr(text.size() - 10), "ROLLBACK;\n");
    EXPECT_EQ(text.find("\n-- End of script.\n"), std::string::npos);
    // The COMMIT after the second record keeps those two; the third goes.
    Replay(script, database);
    auto attachment = TFbAttachment::Attach(database, "", "");
    EXPECT_EQ(test::Count(*attachment, "LIMITED"), 2);
}

TEST_F(ScriptOutputTest, AnInterruptedRunSaysHowManyOfTheRecordsItHolds) {
    const std::string database = test::CreateDatabase("script_interrupted", Schema());
    const std::string script = test::TempFolder() + "/interrupted.sql";
    std::vector<TRecord> records;
    for (std::int32_t id = 1; id <= 3; ++id) {
        TRecord r;
        r.Add(test::IntegerParam(id));
        r.AddText("x");
        records.push_back(std::move(r));
    }
    // A run interrupted after three of ten records commits them.
    Run(database, records, {script, 0, 10}, "LIMITED", "ID,NAME");
    std::string text = ReadFile(script);
    EXPECT_NE(text.find("COMMIT;\n\n-- The run was interrupted: 3 records of the 10 asked for. "
                        "Those are complete.\n-- End of script.\n"),
              std::string::npos)
        << text;
    // The script run itself stored nothing, so the database is still empty and the three rows
    // counted below come from the script alone.
    Replay(script, database);
    {
        auto attachment = TFbAttachment::Attach(database, "", "");
        EXPECT_EQ(test::Count(*attachment, "LIMITED"), 3);
    }

    // A run stopped from outside (batch mode's signals) fails after the
    // record in hand: the script holds it and names the reason.
    OnExecute = [](std::uint64_t executed) {
        // Thrown once the second record has been executed, so that record is already in the script
        // and counts among the complete ones.
        if (executed == 2) throw EHostError("The run was stopped by an interrupt (SIGINT)");
    };
    // The exception must reach the caller with its type unchanged, although the handles are freed
    // on the way.
    EXPECT_THROW(Run(database, records, {script, 0, 10}, "LIMITED", "ID,NAME"), EHostError);
    text = ReadFile(script);
    EXPECT_NE(text.find("-- INCOMPLETE: the run failed: The run was stopped by an interrupt "
                        "(SIGINT)\n-- The 2 records above"),
              std::string::npos)
        << text;
}

TEST_F(ScriptOutputTest, AScriptThatCannotBeCreatedFailsBeforeTheFirstRecord) {
    const std::string database = test::CreateDatabase("script_nofile", Schema());
    TRecord r;
    r.Add(test::IntegerParam(1));
    r.AddText("x");
    std::vector<TRecord> records;
    records.push_back(std::move(r));
    try {
        // The folder does not exist, so the file cannot be made. The message has to give the path
        // and, after the colon, a reason.
        Run(database, records, {test::TempFolder() + "/no/such/folder/x.sql", 0, 1}, "LIMITED",
            "ID,NAME");
        ADD_FAILURE();
    } catch (const EHostError& error) {
        EXPECT_NE(std::string(error.what()).find("no/such/folder/x.sql cannot be created: "),
                  std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace zv
