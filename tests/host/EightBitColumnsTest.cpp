// zvhost over a database of default character set NONE: its text columns
// hold the run's code-page bytes, one a character, so an accented value that
// fills a column fits it, a unique field compares as the engine compares
// those bytes, and rules suggested and learned from the rows read them as
// the characters they stand for.
#include "ZvhostCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace zv::test {
namespace {

// A database of default character set NONE made by isql-fb, as a client
// makes one, with the statements given.
std::string CreateNoneDatabase(const std::string& folder, const std::string& name,
                               const std::string& statements) {
    const std::string path = folder + "/" + name + ".fdb";
    std::filesystem::remove(path);
    const std::string script = folder + "/" + name + ".sql";
    std::ofstream(script) << "CREATE DATABASE '" << path << "' DEFAULT CHARACTER SET NONE;\n"
                          << statements << "\nCOMMIT;\n";
    const TCommandResult run = RunCommand("isql-fb -q -b -i '" + script + "'");
    EXPECT_EQ(run.Status, 0) << run.Output;
    return path;
}

// The distinct stored bytes of a column, in hexadecimal.
std::set<std::string> StoredBytes(const std::string& database, const std::string& table,
                                  const std::string& column) {
    auto attachment = TFbAttachment::Attach(database, "", "");
    std::set<std::string> bytes;
    for (const auto& row : attachment
                               ->Query("SELECT DISTINCT CAST(" + column +
                                       " AS VARCHAR(40) CHARACTER SET OCTETS) FROM " + table)
                               .Rows)
        bytes.insert(Hex(row.at(0).value_or("")));
    attachment->Detach();
    return bytes;
}

TEST(EightBitColumns, ANoneColumnTakesTheRunsCodePageBytes) {
    const std::string folder = TempFolder() + "/eight_bit_columns";
    std::filesystem::create_directories(folder);
    struct TCase {
        const char* Arguments;
        const char* Schema; // the table and the rows there before the run
        std::set<std::string> Stored;
        const char* Shown; // in the rows shown, as UTF-8
    };
    const char* const Plain = "CREATE TABLE T (C VARCHAR(5) NOT NULL);";
    const TCase cases[] = {
        {"--value 'Bel\xC3\xA9m' --count 3", Plain, {"42656CE96D"}, "Bel\xC3\xA9m"},
        {"--code-page 1251 --value '\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C' --count 3",
         Plain, {"C6E8E7EDFC"}, "\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C"},
        // The row there holds é; e and E are other values to the engine.
        {"--unique --value e --value '\xC3\xA9' --value E --count 2",
         "CREATE TABLE T (C VARCHAR(5) NOT NULL UNIQUE);\nCOMMIT;\n"
         "INSERT INTO T (C) VALUES (X'E9');",
         {"45", "65", "E9"}, "E"},
    };
    int number = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const std::string database = CreateNoneDatabase(
            folder, "case" + std::to_string(++number),
            c.Schema);
        const TCommandResult run =
            RunZvhost(folder, "--table T --field C " + std::string(c.Arguments) + " --show 3 " +
                                  database);
        EXPECT_EQ(run.Status, 0) << run.Output;
        EXPECT_NE(run.Output.find(c.Shown), std::string::npos) << run.Output;
        EXPECT_EQ(StoredBytes(database, "T", "C"), c.Stored);
    }
}

// Portuguese column names get Portuguese values, accented ones filling the
// column among them; a second run learns from the rows the first stored.
TEST(EightBitColumns, SuggestedAndLearnedRulesFillNoneColumns) {
    const std::string folder = TempFolder() + "/eight_bit_suggested";
    std::filesystem::create_directories(folder);
    const std::string database = CreateNoneDatabase(
        folder, "pessoa",
        "CREATE TABLE PESSOA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(6) NOT NULL, "
        "SOBRENOME VARCHAR(7) NOT NULL, CIDADE VARCHAR(6) NOT NULL, EMPRESA VARCHAR(14) NOT "
        "NULL, RUA VARCHAR(12) NOT NULL);");
    for (const char* count : {"300", "50"}) {
        SCOPED_TRACE(count);
        const TCommandResult run =
            RunZvhost(folder, "--table PESSOA --count " + std::string(count) + " " + database);
        EXPECT_EQ(run.Status, 0) << run.Output;
    }
    EXPECT_EQ(RowsIn(database, "PESSOA"), 350);
    // Every value is Windows-1252 text, accents among them: no Ã (C3)
    // followed by a byte UTF-8 would continue it with.
    std::size_t accented = 0;
    for (const char* column : {"NOME", "SOBRENOME", "CIDADE", "EMPRESA", "RUA"})
        for (const std::string& hex : StoredBytes(database, "PESSOA", column))
            for (std::size_t at = 0; at < hex.size(); at += 2) {
                accented += hex[at] >= '8';
                const bool continued = at + 2 < hex.size() && (hex[at + 2] == '8' ||
                                                               hex[at + 2] == '9' ||
                                                               hex[at + 2] == 'A' ||
                                                               hex[at + 2] == 'B');
                EXPECT_FALSE(hex.compare(at, 2, "C3") == 0 && continued) << column << " " << hex;
            }
    EXPECT_GT(accented, 0u);
}

} // namespace
} // namespace zv::test
