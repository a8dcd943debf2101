// Every variant kind the plug-in sends, into every column type, through the
// service entries and a real embedded database.
#include "HostError.h"
#include "HostServices.h"
#include "HostTestSupport.h"
#include "rtl/Win1252.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

namespace zv {
namespace {

using test::TCountedString;

// Table V has one column for each type under test. None is declared NOT NULL, so a case can fill a
// single column and leave the others null. Table WIDE takes the long texts; its 300-character
// columns have room for the 224 characters from 32 to 255 in one value. The list is built at the
// first call and then shared.
const std::vector<std::string>& Schema() {
    static const std::vector<std::string> schema = {
        "CREATE TABLE V (S SMALLINT, N41 NUMERIC(4,1), I INTEGER, N92 NUMERIC(9,2), B BIGINT, "
        "N184 NUMERIC(18,4), F FLOAT, D DOUBLE PRECISION, DT DATE, TM TIME, TS TIMESTAMP, "
        "C CHAR(6), VC VARCHAR(20), W VARCHAR(12) CHARACTER SET WIN1252, "
        "O VARCHAR(12) CHARACTER SET OCTETS, BT BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY, "
        "BO BOOLEAN)",
        "CREATE TABLE WIDE (VC VARCHAR(300), W VARCHAR(300) CHARACTER SET WIN1252, "
        "BT BLOB SUB_TYPE TEXT, BW BLOB SUB_TYPE TEXT CHARACTER SET WIN1252, A INTEGER, B INTEGER)",
    };
    return schema;
}

// The database belongs to the suite, the session to the single test. Rows therefore outlive a
// test, and each test deletes the rows of the table it uses before it inserts its own.
class ParamConversionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Path = new std::string(test::CreateDatabase("params", Schema()));
    }
    static void TearDownTestSuite() { delete Path; }

    // The database added here is number 0, the number that CreateTransaction, CreateQuery and
    // Attachment are given in the tests.
    void SetUp() override { Session.AddDatabase(TDatabaseSpec::Parse(*Path)); }

    // Inserts one row with values for the listed columns (":_0" for the
    // first, and so on) and commits it.
    void InsertRow(const std::string& table, const std::string& columns,
                   const std::vector<TParamVariant>& values) {
        // Three values give ":_0,:_1,:_2"; the number in a marker is the index that SetQueryParam
        // takes below.
        std::string markers;
        for (std::size_t i = 0; i < values.size(); ++i)
            markers += (i ? ",:_" : ":_") + std::to_string(i);
        const THostHandle transaction = Services.CreateTransaction(0, "");
        const THostHandle query = Services.CreateQuery(0, transaction);
        // A refused value throws from one of these calls, before the commit is reached. Both
        // handles have to be freed on that way too, the query before the transaction it was
        // created with, and the exception goes on so that the caller can check its text.
        try {
            Services.SetQuerySQL(
                query,
                ("INSERT INTO " + table + " (" + columns + ") VALUES (" + markers + ")").c_str());
            Services.StartTransaction(transaction);
            Services.PrepareQuery(query);
            for (std::size_t i = 0; i < values.size(); ++i) {
                // SetQueryParam takes a pointer to a variant that is not const, so it gets a copy.
                // The copy ends with this turn of the loop, before ExecuteQuery runs, so the value
                // must have been taken over by then. A text is only pointed to and has to stay
                // alive in the caller.
                TParamVariant value = values[i];
                Services.SetQueryParam(query, std::int32_t(i), 0, &value);
            }
            Services.ExecuteQuery(query);
            Services.CommitTransaction(transaction);
        } catch (...) {
            Services.FreeQuery(query);
            Services.FreeTransaction(transaction);
            throw;
        }
        Services.FreeQuery(query);
        Services.FreeTransaction(transaction);
    }

    // There is no WHERE clause, so the table has to hold just the row in question. Both names go
    // into the statement as they are; a name that needs quotes must bring them. The optional lets
    // the caller tell a null from an empty text.
    std::optional<std::string> Stored(const std::string& table, const std::string& column) {
        return test::Scalar(Session.Attachment(0), "SELECT " + column + " FROM " + table);
    }

    // Static because SetUpTestSuite and TearDownTestSuite run without an object of the fixture.
    static std::string* Path;
    // The order of these members matters: Scope is built from Session, so Session has to be
    // declared before it, and is then also destroyed after it.
    THostSession Session;
    TSessionScope Scope{Session};
    THostServices Services = MakeHostServices(nullptr);
};

std::string* ParamConversionTest::Path = nullptr;

// Expected outcome: the stored value as the engine writes it, a number
// (compared to a relative 1e-6), or a fragment of the error message.
struct TNumber {
    // For FLOAT and DOUBLE PRECISION columns, whose digits as text are not worth fixing. For
    // 25487.254 the tolerance is about 0.025, far wider than the rounding of a 32-bit float.
    double Value;
};
// Looked for anywhere in the message, so the rest of the text may vary.
struct TError {
    const char* Fragment;
};
using TExpected = std::variant<std::string, TNumber, TError>;

// Column is used twice, as the only column of the INSERT and as the one read back. It is also part
// of the label a failure is reported with.
struct TCase {
    const char* Column;
    TParamVariant Value;
    TExpected Expected;
};

// Each case runs in a transaction of its own: the table is emptied, one value is sent to one
// column, and then either the stored text, the number or the error is compared. A failed
// expectation does not stop the cases after it.
TEST_F(ParamConversionTest, EveryKindIntoEveryColumnType) {
    using namespace test;
    // The variants in the table below only point to these texts, so they must live at least as
    // long as the table. The bytes E9 80 are an accented e and the euro sign in Windows-1252. The
    // text with a zero byte is built with its length, since a plain literal would end at that
    // byte.
    static const TCountedString hello("hello"), empty(""), accented("\xE9\x80"),
        tooLong("twenty-one characters"), padded(" 42 "), half("4.5"), junk("12abc"),
        cents("1.005"), exponent("1.5e3"), leapDay("2024-02-29"), badDay("2023-02-29"),
        stamp("2024-02-29 13:45:07"), clock("08:30"), yes("true"), maybe("yes"), big("99999"),
        ab("ab"), zeroFF(std::string("\0\xFF", 2));
    const char* overflow = "numeric value is out of range";
    const char* range = "value exceeds the range for valid";
    // Exact columns are checked against their scaled storage. NUMERIC(4,1) is a 16-bit number of
    // tenths: 4000 would be 40000 and is refused, -3276 is -32760 and fits. For NUMERIC(9,2), the
    // currency 214748364700 is 21474836.47, stored as 2147483647, the last 32-bit value; one
    // hundredth more overflows. Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The
    // smallest currency value needs 21 characters as text, one more than VC has.
    const TCase cases[] = {
        // Integer (3).
        {"S", IntegerParam(123), "123"},
        {"S", IntegerParam(40000), TError{overflow}},
        {"N41", IntegerParam(123), "123.0"},
        {"N41", IntegerParam(4000), TError{overflow}},
        {"I", IntegerParam(-5), "-5"},
        {"N92", IntegerParam(7), "7.00"},
        {"B", IntegerParam(2147483647), "2147483647"},
        {"N184", IntegerParam(-3), "-3.0000"},
        {"F", IntegerParam(3), TNumber{3}},
        {"D", IntegerParam(-3), TNumber{-3}},
        {"DT", IntegerParam(45292), "2024-01-01"},
        {"TM", IntegerParam(0), "00:00:00.0000"},
        {"TS", IntegerParam(45292), "2024-01-01 00:00:00.0000"},
        {"C", IntegerParam(42), "42    "},
        {"VC", IntegerParam(-42), "-42"},
        {"W", IntegerParam(42), "42"},
        {"O", IntegerParam(42), "42"},
        {"BT", IntegerParam(42), "42"},
        {"BB", IntegerParam(42), "42"},
        {"BO", IntegerParam(0), "FALSE"},
        {"BO", IntegerParam(-1), "TRUE"},
        // Each exact column's slot has the column's own storage: its limits
        // pass whole, one beyond them is refused.
        {"S", IntegerParam(-32768), "-32768"},
        {"S", IntegerParam(32767), "32767"},
        {"S", IntegerParam(-32769), TError{overflow}},
        {"N41", IntegerParam(-3276), "-3276.0"},
        {"I", IntegerParam(INT32_MIN), "-2147483648"},
        {"I", IntegerParam(INT32_MAX), "2147483647"},
        // Double (5).
        {"S", DoubleParam(2.5), "3"},
        {"S", DoubleParam(-2.5), "-3"},
        {"S", DoubleParam(1e10), TError{overflow}},
        {"N41", DoubleParam(1.25), "1.3"},
        {"I", DoubleParam(1e300), TError{overflow}},
        {"N92", DoubleParam(0.125), "0.13"},
        {"F", DoubleParam(25487.254), TNumber{25487.254}},
        {"F", DoubleParam(1e300), TError{"arithmetic exception"}},
        {"D", DoubleParam(25487.254), TNumber{25487.254}},
        {"DT", DoubleParam(45292.75), "2024-01-01"},
        {"TM", DoubleParam(0.5), "12:00:00.0000"},
        {"TS", DoubleParam(45292.75), "2024-01-01 18:00:00.0000"},
        {"TS", DoubleParam(NAN), TError{range}},
        {"VC", DoubleParam(2.5), "2.5"},
        {"BT", DoubleParam(-0.125), "-0.125"},
        {"BO", DoubleParam(0.0), "FALSE"},
        // Currency (6): ten-thousandths.
        {"S", CurrencyParam(25000), "3"},
        {"N41", CurrencyParam(12345), "1.2"},
        {"N92", CurrencyParam(12345), "1.23"},
        {"N92", CurrencyParam(12355), "1.24"},
        {"N92", CurrencyParam(-12355), "-1.24"},
        {"N184", CurrencyParam(12345), "1.2345"},
        {"B", CurrencyParam(INT64_MAX), "922337203685478"},
        {"I", CurrencyParam(1'000'000'000'000'000), TError{overflow}},
        {"N92", CurrencyParam(214'748'364'700), "21474836.47"},
        {"N92", CurrencyParam(-214'748'364'800), "-21474836.48"},
        {"N92", CurrencyParam(214'748'364'800), TError{overflow}},
        {"N184", CurrencyParam(INT64_MIN), "-922337203685477.5808"},
        {"D", CurrencyParam(12345), TNumber{1.2345}},
        {"F", CurrencyParam(12345), TNumber{1.2345}},
        {"DT", CurrencyParam(452920000), "2024-01-01"},
        {"VC", CurrencyParam(12345), "1.2345"},
        {"VC", CurrencyParam(10000), "1"},
        {"VC", CurrencyParam(-5000), "-0.5"},
        {"VC", CurrencyParam(INT64_MIN), TError{"string right truncation"}},
        {"BO", CurrencyParam(0), "FALSE"},
        // Date (7): days since 30 December 1899, the fraction the time.
        {"DT", DateParam(45292.5), "2024-01-01"},
        {"TS", DateParam(45292.5), "2024-01-01 12:00:00.0000"},
        {"TS", DateParam(-1.25), "1899-12-29 06:00:00.0000"},
        {"TM", DateParam(45292.25), "06:00:00.0000"},
        {"DT", DateParam(3e6), TError{range}},
        {"VC", DateParam(45292.5), "2024-01-01 12:00:00"},
        {"VC", DateParam(45292), "2024-01-01"},
        {"I", DateParam(45292.5), "45293"},
        {"D", DateParam(45292.5), TNumber{45292.5}},
        // String (256): counted 8-bit text.
        {"VC", StringParam(&hello), "hello"},
        {"VC", StringParam(&empty), ""},
        {"VC", StringParam(nullptr), ""},
        {"VC", StringParam(&accented), "\xC3\xA9\xE2\x82\xAC"},
        {"VC", StringParam(&tooLong), TError{"string right truncation"}},
        {"C", StringParam(&ab), "ab    "},
        {"W", StringParam(&accented), "\xC3\xA9\xE2\x82\xAC"},
        {"O", StringParam(&accented), "\xE9\x80"},
        {"BT", StringParam(&accented), "\xC3\xA9\xE2\x82\xAC"},
        {"BB", StringParam(&zeroFF), std::string("\0\xFF", 2)},
        {"I", StringParam(&padded), "42"},
        {"I", StringParam(&half), "5"},
        {"I", StringParam(&junk), TError{"conversion error from string \"12abc\""}},
        {"S", StringParam(&big), TError{overflow}},
        {"N92", StringParam(&cents), "1.01"},
        {"D", StringParam(&exponent), TNumber{1500}},
        {"DT", StringParam(&leapDay), "2024-02-29"},
        {"DT", StringParam(&badDay), TError{"conversion error from string \"2023-02-29\""}},
        {"TS", StringParam(&stamp), "2024-02-29 13:45:07.0000"},
        {"TM", StringParam(&clock), "08:30:00.0000"},
        {"BO", StringParam(&yes), "TRUE"},
        {"BO", StringParam(&maybe), TError{"conversion error"}},
    };
    TFbAttachment& attachment = Session.Attachment(0);
    for (const TCase& c : cases) {
        // The kind is the number in the section comments above, so a label such as "VC <- kind
        // 256" leads to its group of cases.
        const std::string label =
            std::string(c.Column) + " <- kind " + std::to_string(c.Value.VType);
        // Stored reads without a condition, and the error cases expect zero rows, so the row of
        // the case before must be gone.
        attachment.Execute({"DELETE FROM V"});
        // Stays empty when the insert succeeds; the branches below take an empty text to mean that
        // there was no error. An exception of another type than EDatabaseError is not caught and
        // ends the test.
        std::string failure;
        try {
            InsertRow("V", c.Column, {c.Value});
        } catch (const EDatabaseError& e) {
            failure = e.what();
        }
        // An expected error has to show twice: in the message and in a table that stayed empty. If
        // the insert went through, failure is empty, the fragment is not found and the report says
        // "no error".
        if (const auto* error = std::get_if<TError>(&c.Expected)) {
            EXPECT_NE(failure.find(error->Fragment), std::string::npos)
                << label << ": " << (failure.empty() ? "no error" : failure);
            EXPECT_EQ(test::Count(attachment, "V"), 0) << label;
            continue;
        }
        // Without an expected error, a failure is reported and the next case follows, since there
        // is no row to compare.
        if (!failure.empty()) {
            ADD_FAILURE() << label << ": " << failure;
            continue;
        }
        const std::optional<std::string> stored = Stored("V", c.Column);
        // A null here would make the dereference below undefined, so this check leaves the test
        // instead of going on.
        ASSERT_TRUE(stored.has_value()) << label;
        // TError was dealt with above, so what is not a TNumber holds a string and std::get cannot
        // throw. Strings are compared whole, with the padding of a CHAR column: 42 in CHAR(6) is
        // followed by four blanks.
        if (const auto* number = std::get_if<TNumber>(&c.Expected))
            EXPECT_NEAR(std::stod(*stored), number->Value, std::fabs(number->Value) * 1e-6)
                << label << ": " << *stored;
        else
            EXPECT_EQ(*stored, std::get<std::string>(c.Expected)) << label;
    }
}

// UTF-8 columns keep every byte, the five that Windows-1252 leaves undefined
// included (as their C1 controls); WIN1252 columns keep every defined byte
// and refuse the undefined ones, as the engine's character set has no place
// for them.
TEST_F(ParamConversionTest, EveryWindows1252CharacterRoundTrips) {
    // The first string gets all 224 bytes from 32 to 255, the second the 219 that Windows-1252
    // defines. The counter is an int because a char could not reach 256 to end the loop.
    std::string all, defined;
    for (int b = 32; b < 256; ++b) {
        all += char(b);
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) defined += char(b);
    }
    const TCountedString allText(all), definedText(defined), undefined("\x81");
    Session.Attachment(0).Execute({"DELETE FROM WIDE"});
    // The two UTF-8 columns, VC and BT, get the full set, the two WIN1252 columns only the defined
    // characters. One undefined byte among them would make the engine refuse the whole row.
    InsertRow("WIDE", "VC,W,BT,BW",
              {test::StringParam(&allText), test::StringParam(&definedText),
               test::StringParam(&allText), test::StringParam(&definedText)});
    // The engine's text is read as UTF-8 and turned back, so the comparison is made on the very
    // bytes that were sent.
    EXPECT_EQ(Utf8ToWin1252(Stored("WIDE", "VC").value()), all);
    EXPECT_EQ(Utf8ToWin1252(Stored("WIDE", "BT").value()), all);
    EXPECT_EQ(Utf8ToWin1252(Stored("WIDE", "W").value()), defined);
    EXPECT_EQ(Utf8ToWin1252(Stored("WIDE", "BW").value()), defined);
    EXPECT_THROW(InsertRow("WIDE", "W", {test::StringParam(&undefined)}), EDatabaseError);
}

// The text has 200001 bytes, more than the 65535 that one blob segment can carry, so it has to be
// written in several pieces. The euro sign at its end is one byte here and three in UTF-8; it
// shows that the last piece arrived and was converted as well.
TEST_F(ParamConversionTest, LongTextsGoIntoBlobsWhole) {
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += char('A' + i % 26);
    text += "\x80";
    const TCountedString value(text);
    Session.Attachment(0).Execute({"DELETE FROM WIDE"});
    InsertRow("WIDE", "BT", {test::StringParam(&value)});
    EXPECT_EQ(Stored("WIDE", "BT").value(), Win1252ToUtf8(text));
}

// A record whose blob is too long for the message is written through a blob
// of its own: its other values go with it, and the next record's short blob
// travels in the message again.
TEST_F(ParamConversionTest, ARecordWithALongBlobKeepsItsOtherValues) {
    TFbAttachment& attachment = Session.Attachment(0);
    attachment.Execute({"DELETE FROM WIDE"});
    const std::string longText(300, 'L');
    const TCountedString longValue(longText), shortValue("short"), first("first"), second("second");
    // Zeroed first, so that no field holds a stray value, and then marked as null by its kind.
    TParamVariant null{};
    null.VType = pkNull;
    // All three records go through one prepared query, unlike in InsertRow, which prepares anew
    // for each row. Only so does the query have to change between the two ways of writing a blob.
    const THostHandle transaction = Services.CreateTransaction(0, "");
    const THostHandle query = Services.CreateQuery(0, transaction);
    Services.SetQuerySQL(query, "INSERT INTO WIDE (A, BT, VC) VALUES (:_0, :_1, :_2)");
    Services.StartTransaction(transaction);
    Services.PrepareQuery(query);
    // The order long, short, long makes the query change over in both directions. The null in the
    // third record comes after a text in the same column, so a value left over from the second
    // record would show up as "second".
    const std::vector<std::vector<TParamVariant>> records = {
        {test::IntegerParam(1), test::StringParam(&longValue), test::StringParam(&first)},
        {test::IntegerParam(2), test::StringParam(&shortValue), test::StringParam(&second)},
        {test::IntegerParam(3), test::StringParam(&longValue), null},
    };
    for (const auto& record : records) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            TParamVariant value = record[i];
            Services.SetQueryParam(query, std::int32_t(i), 0, &value);
        }
        Services.ExecuteQuery(query);
    }
    Services.CommitTransaction(transaction);
    Services.FreeQuery(query);
    Services.FreeTransaction(transaction);
    // The order by A makes row r of the result the record at index r, whatever order the engine
    // stored them in.
    const TRowSet rows = attachment.Query("SELECT A, BT, VC FROM WIDE ORDER BY A");
    ASSERT_EQ(rows.Rows.size(), 3u);
    const std::vector<std::vector<std::optional<std::string>>> expected = {
        {"1", longText, "first"}, {"2", "short", "second"}, {"3", longText, std::nullopt}};
    for (std::size_t r = 0; r < expected.size(); ++r)
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_EQ(rows.Rows[r][c], expected[r][c]) << "row " << r << ", column " << c;
}

// The markers stand in another order than their numbers, one is used twice, and one look-alike
// sits inside a literal. A binding by position, or a search that does not skip literals, would
// give other values.
TEST_F(ParamConversionTest, PlaceholdersAreBoundByName) {
    TFbAttachment& attachment = Session.Attachment(0);
    attachment.Execute({"DELETE FROM WIDE"});
    const THostHandle transaction = Services.CreateTransaction(0, "");
    const THostHandle query = Services.CreateQuery(0, transaction);
    Services.SetQuerySQL(query, "INSERT INTO WIDE (A, B, VC) VALUES (:_1, :_0, ':_0' || :_1)");
    Services.StartTransaction(transaction);
    Services.PrepareQuery(query);
    // Index 0 belongs to :_0, although :_1 comes first in the statement. The second call fills
    // both places where :_1 stands.
    TParamVariant zero = test::IntegerParam(10), one = test::IntegerParam(11);
    Services.SetQueryParam(query, 0, 8, &zero);
    Services.SetQueryParam(query, 1, 8, &one);
    Services.ExecuteQuery(query);
    Services.CommitTransaction(transaction);
    Services.FreeQuery(query);
    Services.FreeTransaction(transaction);
    const TRowSet rows = attachment.Query("SELECT A, B, VC FROM WIDE");
    ASSERT_EQ(rows.Rows.size(), 1u);
    // A is given :_1 and so 11, B is given :_0 and so 10. In VC the quoted ':_0' stays text and
    // the 11 is appended to it.
    EXPECT_EQ(rows.Rows[0][0], "11");
    EXPECT_EQ(rows.Rows[0][1], "10");
    EXPECT_EQ(rows.Rows[0][2], ":_011");
}

} // namespace
} // namespace zv
