// A value a column cannot hold ends the run with a message that names the
// record, the column with its type and the value sent, record by record and
// in batches alike; a record the engine refuses as a whole keeps its number
// and the engine's text.
#include "HostError.h"
#include "HostServices.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::TCountedString;

// As the database is shared by the suite, a run that left rows behind would disturb the next one;
// Run checks after each run that LIMITS is empty.
class RejectedValueTest : public ::testing::Test {
protected:
    // Each column but ID and Q can refuse a value by its type or length alone. Q takes any 32-bit
    // number as a value, and only its CHECK turns 13 away, which makes the record fail as a whole.
    static void SetUpTestSuite() {
        Path = new std::string(test::CreateDatabase(
            "rejected", {"CREATE TABLE LIMITS (ID INTEGER NOT NULL, N92 NUMERIC(9,2), "
                         "N42 NUMERIC(4,2), S SMALLINT, I INTEGER, V5 VARCHAR(5), DT DATE, "
                         "Q INTEGER CHECK (Q <> 13))"}));
    }
    static void TearDownTestSuite() { delete Path; }

    void SetUp() override {
        // Stays on for all runs of a test, while Run sets BatchRecords anew each time.
        Session.BatchLocal = true;
        Session.AddDatabase(TDatabaseSpec::Parse(*Path));
    }

    // Sends two good records, then one whose column gets value; returns the
    // message the run ends with (empty when none).
    std::string Run(std::size_t batch, const std::string& column, TParamVariant value) {
        // Set before the query is created. With 1 the records go one by one; with 8 the three
        // records of a run do not fill a batch.
        Session.BatchRecords = batch;
        const THostHandle transaction = Services.CreateTransaction(0, "");
        const THostHandle query = Services.CreateQuery(0, transaction);
        Services.SetQuerySQL(query,
                             ("INSERT INTO LIMITS (ID, " + column + ") VALUES (:_0, :_1)").c_str());
        Services.StartTransaction(transaction);
        Services.PrepareQuery(query);
        std::string message;
        // The commit is inside the try as well: three records do not fill a batch of eight, so a
        // refusal may surface only there and not at the ExecuteQuery of the third record.
        try {
            // Only the third record gets the value under test, in the second marker; the 1 in the
            // first two suits every column the tests name except V5 and DT by conversion alone. A
            // message that names another record than 3 has miscounted.
            for (int id = 1; id <= 3; ++id) {
                TParamVariant key = test::IntegerParam(id);
                TParamVariant good = test::IntegerParam(1);
                Services.SetQueryParam(query, 0, 0, &key);
                Services.SetQueryParam(query, 1, 0, id == 3 ? &value : &good);
                Services.ExecuteQuery(query);
            }
            Services.CommitTransaction(transaction);
            Services.FreeQuery(query);
        } catch (const EDatabaseError& error) {
            message = error.what();
            Services.FreeQuery(query);
        }
        // The query is already freed on both ways through the try, so the transaction goes last.
        Services.FreeTransaction(transaction);
        // The two good records must be gone along with the refused one. A run that met no error
        // would have committed three rows and would fail here too.
        EXPECT_EQ(test::Count(Session.Attachment(0), "LIMITS"), 0) << "nothing is committed";
        return message;
    }

    // Static for the suite's set-up and tear-down, which have no fixture object at hand.
    static std::string* Path;
    // Session has to stay ahead of Scope, which is built from it.
    THostSession Session;
    TSessionScope Scope{Session};
    THostServices Services = MakeHostServices(nullptr);
};

std::string* RejectedValueTest::Path = nullptr;

// The engine's message has several parts, each after the first on a new line that begins with a
// hyphen. The numeric cases below all end in this same text.
const std::string OutOfRange =
    "arithmetic exception, numeric overflow, or string truncation\n-numeric value is out of range";

TEST_F(RejectedValueTest, TheMessageNamesRecordColumnAndValue) {
    // Both texts must outlive the cases, which point to them. The second has 54 characters: three
    // for the word, a blank and fifty x.
    const TCountedString tooLong("toolong");
    const TCountedString longer("\xe9t\xe9 " + std::string(50, 'x'));
    struct TCase {
        const char* Column;
        TParamVariant Value;
        std::string Expected;
    };
    // The value is shown in the units of its kind: the currency 3276800 reads 327.68, which as
    // hundredths is 32768, one more than the 16-bit storage of NUMERIC(4,2) takes. A text is
    // quoted and cut after 40 characters, here four and 36 x, followed by three dots, while the
    // engine's "actual 54" still counts all of it. Its accented letters stay single Windows-1252
    // bytes in the message.
    const TCase cases[] = {
        {"N92", test::DoubleParam(123456789.5),
         "record 3, column N92 (NUMERIC(9,2)), value 123456789.5: " + OutOfRange},
        {"N42", test::CurrencyParam(3276800), // 327.68
         "record 3, column N42 (NUMERIC(4,2)), value 327.68: " + OutOfRange},
        {"S", test::IntegerParam(40000),
         "record 3, column S (SMALLINT), value 40000: " + OutOfRange},
        {"I", test::CurrencyParam(30000000000000), // 3e9
         "record 3, column I (INTEGER), value 3000000000: " + OutOfRange},
        {"V5", test::StringParam(&tooLong),
         "record 3, column V5 (VARCHAR(5)), value 'toolong': arithmetic exception, numeric "
         "overflow, or string truncation\n-string right truncation\n-expected length 5, actual 7"},
        {"V5", test::StringParam(&longer),
         "record 3, column V5 (VARCHAR(5)), value '\xe9t\xe9 " + std::string(36, 'x') +
             "...': arithmetic exception, numeric overflow, or string truncation\n-string right "
             "truncation\n-expected length 5, actual 54"},
        {"DT", test::DateParam(-700000), // before the year 1
         "record 3, column DT (DATE), value -700000: value exceeds the range for valid "
         "timestamps"},
    };
    // The expected text is the same for both sizes, so a batch may not change the record number,
    // the value or the engine's part.
    for (const std::size_t batch : {std::size_t(1), std::size_t(8)})
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Column) + ", batch " + std::to_string(batch));
            EXPECT_EQ(Run(batch, c.Column, c.Value), c.Expected);
        }
}

// The engine refuses the record as a whole: no column is named.
TEST_F(RejectedValueTest, ARecordRefusedAsAWholeNamesNoColumn) {
    for (const std::size_t batch : {std::size_t(1), std::size_t(8)}) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        // 13 fits an INTEGER, so the conversion lets it pass and only the table's CHECK refuses
        // it.
        const std::string message = Run(batch, "Q", test::IntegerParam(13));
        // A search backwards from position 0 can only match at the very start. The engine's text
        // has to follow the record number directly, without a column in between.
        EXPECT_EQ(message.rfind("record 3: ", 0), 0u) << message;
        EXPECT_NE(message.find("CHECK"), std::string::npos) << message;
    }
}

} // namespace
} // namespace zv
