/*
 * Checks which names FormatIdentifier leaves bare and which it puts in double quotes, first
 * against fixed pairs and then against a real database. The last test creates tables from the
 * formatted names and reads the names back from the engine, so a wrong expectation in the fixed
 * pairs can show up there.
 */
#include "SqlIdentifier.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

struct TIdentifierCase {
    const char* Name;
    const char* Written;
};

TEST(FormatIdentifier, KeepsPlainNamesAndQuotesTheRest) {
    // A bare name here starts with a capital letter, goes on with capitals, digits, _ or $, and is
    // not reserved. A double quote inside a name is doubled, so a name that is one quote becomes
    // four; an apostrophe stays as it is.
    const TIdentifierCase cases[] = {
        {"CUSTOMER", "CUSTOMER"},
        {"F_1$X", "F_1$X"},
        {"A", "A"},
        {"MixedCase", "\"MixedCase\""},
        {"lower", "\"lower\""},
        {"ORDER", "\"ORDER\""},
        {"SELECT", "\"SELECT\""},
        {"VALUE", "\"VALUE\""},
        {"TRUE", "\"TRUE\""},
        {"RDB$DB_KEY", "\"RDB$DB_KEY\""},
        {"ORDERS", "ORDERS"},
        {"_HIDDEN", "\"_HIDDEN\""},
        {"1ST", "\"1ST\""},
        {"$X", "\"$X\""},
        {"WITH SPACE", "\"WITH SPACE\""},
        {"It\"s", "\"It\"\"s\""},
        {"\"", "\"\"\"\""},
        {"Bob's", "\"Bob's\""},
        {"CAF\xC9", "\"CAF\xC9\""},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatIdentifier(c.Name), c.Written) << c.Name;
}

TEST(FormatIdentifier, ReservedWordsAreTheEnginesOwn) {
    EXPECT_TRUE(IsReservedWord("SELECT"));
    EXPECT_TRUE(IsReservedWord("LOCALTIMESTAMP"));
    // The lookup is case-sensitive. FormatIdentifier quotes such a name anyway, for its small
    // letters.
    EXPECT_FALSE(IsReservedWord("select"));
    // Keywords the engine does not reserve stay usable as they are.
    for (const char* word : {"NAME", "TYPE", "KEY", "FIRST", "SKIP", "DATA", "PASSWORD", "SIZE"})
        EXPECT_FALSE(IsReservedWord(word)) << word;
}

// Every formatted name must be accepted by the engine and name exactly the
// object it was made from.
TEST(FormatIdentifier, TheEngineTakesEveryFormattedName) {
    const std::vector<std::string> names = {"ORDER",      "SELECT", "MixedCase", "It\"s",
                                            "WITH SPACE", "lower",  "TRUE",      "PLAIN_NAME"};
    // Table and column share the name, so one statement tries it in both places.
    std::vector<std::string> schema;
    for (const std::string& name : names)
        schema.push_back("CREATE TABLE " + FormatIdentifier(name) + " (" + FormatIdentifier(name) +
                         " INTEGER)");
    const std::string path = test::CreateDatabase("identifiers", schema);
    auto attachment = TFbAttachment::Attach(path, "", "");
    const std::vector<std::string> tables = attachment->UserTables();
    for (const std::string& name : names) {
        // The comparison is exact: left unquoted, MixedCase would be stored as MIXEDCASE and not
        // be found.
        EXPECT_NE(std::find(tables.begin(), tables.end(), name), tables.end()) << name;
        const auto fields = attachment->Fields(name);
        ASSERT_EQ(fields.size(), 1u) << name;
        EXPECT_EQ(fields[0].Name, name);
    }
}

} // namespace
} // namespace zv
