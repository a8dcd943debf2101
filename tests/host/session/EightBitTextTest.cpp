// Columns of character set NONE hold the run's 8-bit text as a client in its
// code page stores it, one byte a character: the plug-in's bytes go in as
// they are, and what is read from such a column is decoded from the run's
// code page, so that a value read from one and written into another keeps
// its bytes. Columns of every other character set keep taking UTF-8.
#include "HostError.h"
#include "HostServices.h"
#include "HostTestSupport.h"
#include "ZVLines.h"
#include "rtl/CodePage.h"

#include <gtest/gtest.h>

#include <set>

namespace zv {
namespace {

using test::Hex;
using test::TCountedString;

const std::vector<std::string>& Schema() {
    static const std::vector<std::string> schema = {
        "CREATE TABLE N (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(5) CHARACTER SET NONE, "
        "C CHAR(5) CHARACTER SET NONE, B BLOB SUB_TYPE TEXT CHARACTER SET NONE, "
        "U VARCHAR(5) CHARACTER SET UTF8)",
        "CREATE TABLE CHILD (ID INTEGER NOT NULL PRIMARY KEY, P VARCHAR(5) CHARACTER SET NONE)",
    };
    return schema;
}

// The run's code page for the length of a scope; Windows-1252 after it.
class TCodePageScope {
public:
    explicit TCodePageScope(unsigned number) { SetDefaultCodePage(*TCodePage::Find(number)); }
    ~TCodePageScope() { SetDefaultCodePage(TCodePage::Windows1252()); }
};

class EightBitTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Path = new std::string(test::CreateDatabase("eight_bit", Schema())); }
    static void TearDownTestSuite() { delete Path; }

    void SetUp() override {
        Session.AddDatabase(TDatabaseSpec::Parse(*Path));
        Session.Attachment(0).Execute({"DELETE FROM N", "DELETE FROM CHILD"});
    }

    // Inserts one record through the service entries as the plug-in does.
    void Insert(const std::string& table, const std::string& column, std::int32_t id,
                const std::string& text) {
        const TCountedString value(text);
        const THostHandle transaction = Services.CreateTransaction(0, "");
        const THostHandle query = Services.CreateQuery(0, transaction);
        try {
            Services.SetQuerySQL(
                query, ("INSERT INTO " + table + " (ID, " + column + ") VALUES (:_0, :_1)").c_str());
            Services.StartTransaction(transaction);
            Services.PrepareQuery(query);
            TParamVariant key = test::IntegerParam(id), param = test::StringParam(&value);
            Services.SetQueryParam(query, 0, 0, &key);
            Services.SetQueryParam(query, 1, 0, &param);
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

    // The stored bytes of a column, in hexadecimal.
    std::string Octets(const std::string& table, const std::string& column, std::int32_t id) {
        const auto bytes = test::Scalar(Session.Attachment(0),
                                        "SELECT CAST(" + column +
                                            " AS VARCHAR(40) CHARACTER SET OCTETS) FROM " + table +
                                            " WHERE ID = " + std::to_string(id));
        return bytes ? Hex(*bytes) : "(null)";
    }

    static std::string* Path;
    THostSession Session;
    TSessionScope Scope{Session};
    THostServices Services = MakeHostServices(nullptr);
};

std::string* EightBitTextTest::Path = nullptr;

TEST_F(EightBitTextTest, ANoneColumnStoresTheRunsCodePageBytes) {
    struct TCase {
        unsigned CodePage;
        const char* Column;
        std::string Text;    // the plug-in's 8-bit text
        const char* Octets;  // what the column holds, or nothing for a refusal
        const char* Message; // a fragment of the refusal
    };
    const std::string belem = "Bel\xE9m", zhizn = "\xC6\xE8\xE7\xED\xFC"; // Жизнь in Windows-1251
    const TCase cases[] = {
        {1252, "V", belem, "42656CE96D", ""},
        {1252, "C", belem, "42656CE96D", ""},
        {1252, "B", belem, "42656CE96D", ""},
        {1252, "V", "Bel\xE9m  ", "42656CE96D", ""}, // blanks beyond the length are dropped
        {1252, "C", "\xE7", "E720202020", ""},
        {1252, "V", "\x80\x81\xFF", "8081FF", ""},  // € and an undefined byte alike
        {1252, "U", belem, "42656CC3A96D", ""},     // a UTF8 column as before
        {1252, "V", "Bel\xE9ms", nullptr, "expected length 5, actual 6"},
        {1251, "V", zhizn, "C6E8E7EDFC", ""},
        {1251, "U", zhizn, "D096D0B8D0B7D0BDD18C", ""},
    };
    std::int32_t id = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.CodePage) + " " + c.Column + " " + Hex(c.Text));
        const TCodePageScope page(c.CodePage);
        ++id;
        if (!c.Octets) {
            try {
                Insert("N", c.Column, id, c.Text);
                ADD_FAILURE() << "the value was taken";
            } catch (const EDatabaseError& error) {
                EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos)
                    << error.what();
            }
            continue;
        }
        Insert("N", c.Column, id, c.Text);
        EXPECT_EQ(Octets("N", c.Column, id), c.Octets);
        // Read back as every text is read: UTF-8, the column's padding kept.
        const std::optional<std::string> read = test::Scalar(
            Session.Attachment(0), "SELECT " + std::string(c.Column) + " FROM N WHERE ID = " +
                                       std::to_string(id));
        std::string stored = c.Text.substr(0, c.Text.find_last_not_of(' ') + 1);
        if (std::string(c.Column) == "C") stored.resize(5, ' ');
        EXPECT_EQ(read, AnsiToUtf8(stored));
    }
}

// A link reads a NONE parent's values and writes them into a NONE child:
// every byte of Windows-1252 arrives as it was, the undefined ones included.
// The parent's greatest value is the engine's, which compares bytes.
TEST_F(EightBitTextTest, ValuesReadFromANoneColumnRoundTripByteForByte) {
    std::vector<std::string> statements;
    std::set<std::string> parents;
    for (int first = 0x80; first <= 0xFF; first += 5) {
        std::string value;
        for (int b = first; b < first + 5 && b <= 0xFF; ++b)
            value += char(b);
        parents.insert(Hex(value));
        statements.push_back("INSERT INTO N (ID, V) VALUES (" + std::to_string(first) + ", X'" +
                             Hex(value) + "')");
    }
    statements.push_back("INSERT INTO N (ID, V) VALUES (1, 'Belzz')");
    parents.insert(Hex("Belzz"));
    Session.Attachment(0).Execute(statements);

    std::vector<std::string> values;
    ForEachLine(Session.Endpoint().GetDistinctRows(0, "N", "V"),
                [&](std::vector<std::string> fields) { values.push_back(fields.at(0)); });
    ASSERT_EQ(values.size(), parents.size());
    std::int32_t id = 0;
    for (const std::string& value : values)
        Insert("CHILD", "P", ++id, value);
    std::set<std::string> children;
    for (const auto& row :
         Session.Attachment(0)
             .Query("SELECT CAST(P AS VARCHAR(5) CHARACTER SET OCTETS) FROM CHILD")
             .Rows)
        children.insert(Hex(row.at(0).value()));
    EXPECT_EQ(children, parents);

    const char* maximum = Session.Endpoint().GetColumnMaximum(0, "N", "V");
    ASSERT_NE(maximum, nullptr);
    EXPECT_EQ(std::string(maximum), "\xFD\xFE\xFF");
}

} // namespace
} // namespace zv
