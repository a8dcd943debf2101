// Unique values as a column compares them: the host reads a column's
// collation from the system tables, and the fold a unique field keys its
// texts by takes for one value every pair of the plug-in's characters that
// the engine's UNICODE_CI and UNICODE_CI_AI take for one.
#include "CollationFold.h"
#include "HostTestSupport.h"
#include "SchemaFacts.h"
#include "rtl/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv {
namespace {

// The reference returned points into facts, so facts must outlive it. Names are compared exactly,
// and the engine stores unquoted names in upper case.
const TColumnFacts& Column(const TTableFacts& facts, const std::string& name) {
    for (const TColumnFacts& column : facts.Columns)
        if (column.Name == name) return column;
    throw std::runtime_error("no column " + name);
}

TEST(CollationFold, TheHostReadsWhetherAColumnsCollationIgnoresCaseAndAccents) {
    const std::string database = test::CreateDatabase(
        "collation_facts",
        {"CREATE DOMAIN D_CI AS VARCHAR(10) CHARACTER SET UTF8 COLLATE UNICODE_CI",
         "CREATE TABLE T (B VARCHAR(10) CHARACTER SET UTF8, "
         "U VARCHAR(10) CHARACTER SET UTF8 COLLATE UNICODE, "
         "CI VARCHAR(10) CHARACTER SET UTF8 COLLATE UNICODE_CI, "
         "AI VARCHAR(10) CHARACTER SET UTF8 COLLATE UNICODE_CI_AI, "
         "P VARCHAR(10) CHARACTER SET ISO8859_1 COLLATE PT_BR, DOM D_CI, "
         "DOMB D_CI COLLATE UNICODE, N INTEGER)"});
    auto attachment = TFbAttachment::Attach(database, "", "");
    const TTableFacts facts = ReadTableFacts(*attachment, "T");
    attachment->Detach();
    struct TCase {
        const char* Name;
        bool Case, Accents;
    };
    // DOM takes its collation from the domain D_CI, while DOMB overrides that same domain with
    // UNICODE and so ignores nothing. N is no text at all and must report false for both.
    for (const TCase& c :
         {TCase{"B", false, false}, TCase{"U", false, false}, TCase{"CI", true, false},
          TCase{"AI", true, true}, TCase{"P", true, true}, TCase{"DOM", true, false},
          TCase{"DOMB", false, false}, TCase{"N", false, false}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Column(facts, c.Name).CaseInsensitive, c.Case);
        EXPECT_EQ(Column(facts, c.Name).AccentInsensitive, c.Accents);
    }
}

TEST(CollationFold, EveryPairTheEngineTakesForOneFoldsToOneKey) {
    // Every character of Windows-1252 (the plug-in's text), and texts that
    // folds spell out.
    std::vector<std::string> texts;
    // The counter is an int because a char could not reach 256 to end the loop. Starting at 32
    // leaves out the control characters below the space.
    for (int byte = 32; byte < 256; ++byte)
        texts.push_back(std::string(1, char(byte)));
    for (const char* extra : {"ss", "SS", "ae", "AE", "oe", "th", "tm", "TM", "a ", "ab", "1/4"})
        texts.push_back(extra);
    std::vector<std::string> schema = {
        "CREATE TABLE CH (ID INTEGER, C VARCHAR(4) CHARACTER SET UTF8)"};
    std::string inserts = "EXECUTE BLOCK AS BEGIN ";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string hex;
        // Bytes are read as unsigned, or one from 80 up could be negative and c >> 4 would index
        // before the table. For é, the byte E9 becomes C3 A9 in UTF-8 and the literal X'C3A9'.
        for (unsigned char c : AnsiToUtf8(texts[i])) {
            static const char digits[] = "0123456789ABCDEF";
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        // The ID is the text's index in texts, through which the query's rows are mapped back. A
        // hexadecimal literal needs no escaping, even for the apostrophe.
        inserts += "INSERT INTO CH VALUES (" + std::to_string(i) + ", _UTF8 X'" + hex + "'); ";
    }
    schema.push_back(inserts + "END");
    const std::string database = test::CreateDatabase("collation_pairs", schema);
    auto attachment = TFbAttachment::Attach(database, "", "");
    int pairs = 0;
    for (const char* collation : {"UNICODE_CI", "UNICODE_CI_AI"}) {
        const TCollationFold fold{true, std::string(collation) == "UNICODE_CI_AI"};
        const std::string c = std::string(" COLLATE ") + collation;
        // The engine itself says which texts are equal, so no list of expected pairs is kept here.
        // A.ID < B.ID gives a pair once and never a text with itself.
        const TRowSet equal = attachment->Query("SELECT A.ID, B.ID FROM CH A JOIN CH B ON A.C" + c +
                                                " = B.C" + c + " AND A.ID < B.ID");
        for (const auto& row : equal.Rows) {
            const std::string& a = texts[std::stoul(*row[0])];
            const std::string& b = texts[std::stoul(*row[1])];
            EXPECT_EQ(FoldForCollation(a, fold), FoldForCollation(b, fold))
                << collation << ": " << AnsiToUtf8(a) << " and " << AnsiToUtf8(b);
            ++pairs;
        }
    }
    attachment->Detach();
    // The loop above checks nothing when the join returns no rows, so a minimum over both
    // collations keeps an empty result from passing.
    EXPECT_GT(pairs, 300);
    // What a case-insensitive collation tells apart stays apart; nothing is
    // folded for a binary one.
    EXPECT_NE(FoldForCollation("\xE9", {true, false}), FoldForCollation("e", {true, false}));
    EXPECT_EQ(FoldForCollation("\xC9", {true, false}), FoldForCollation("\xE9", {true, false}));
    // The literal is split because a hexadecimal escape takes in every hex digit after it, the e
    // included. The ß must fold to two letters for these six bytes to match the seven of STRASSE.
    EXPECT_EQ(FoldForCollation("Stra\xDF"
                               "e",
                               {true, true}),
              FoldForCollation("STRASSE", {true, true}));
    EXPECT_EQ(FoldForCollation("Ab \xAD", {}), "Ab \xAD");
}

} // namespace
} // namespace zv
