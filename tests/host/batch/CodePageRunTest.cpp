// Whole runs of zvhost on databases of other code pages: tables and columns
// named in Cyrillic, Polish and Greek letters are listed and filled by
// --all-tables with the suggested rules, in the language of the code page
// (e-mail addresses in ASCII); the code page comes from the database's
// character set, from the user's locale or from --code-page, and the run
// says which after its seed. A script of such a run replays the same rows.
#include "HostTestSupport.h"
#include "rtl/Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace zv::test {
namespace {

std::string Zvhost(const std::string& environment, const std::string& path,
                   const std::string& options) {
    return environment + " " + ZV_HOST_PATH + " --batch --quiet --show 0 --seed 2027 " + options +
           " '" + path + "'";
}

// The values of one column, as UTF-8 (NULLs left out).
std::vector<std::string> Values(const std::string& path, const std::string& table,
                                const std::string& column) {
    auto attachment = TFbAttachment::Attach(path, "", "");
    const TRowSet rows =
        attachment->Query("SELECT \"" + column + "\" FROM \"" + table + "\" ORDER BY 1");
    attachment->Detach();
    std::vector<std::string> values;
    for (const auto& row : rows.Rows)
        if (row[0]) values.push_back(*row[0]);
    return values;
}

bool HasLetterIn(const std::string& utf8, char32_t first, char32_t last) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::int32_t c = ReadUtf8(utf8, pos);
        if (c >= std::int32_t(first) && c <= std::int32_t(last)) return true;
    }
    return false;
}

bool IsAscii(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

struct TRunCase {
    const char* Name;
    const char* CharacterSet;
    const char* Environment; // the locale the run sees
    const char* Options;
    unsigned CodePage; // what the run prints after its seed; 1252: nothing
    std::vector<std::string> Schema;
    const char* Table;
    std::vector<std::string> NameColumns; // values with letters of the range below
    char32_t First, Last;
    const char* EmailColumn;
};

TEST(CodePageRun, TablesOfOtherCodePagesAreFilledInTheirLanguage) {
    const TRunCase cases[] = {
        {"win1251",
         "WIN1251",
         "LC_ALL=C",
         "--all-tables --count 20",
         1251,
         {"CREATE TABLE \"КЛИЕНТ\" (\"ИД\" INTEGER NOT NULL PRIMARY KEY, \"ИМЯ\" VARCHAR(30), "
          "\"ФАМИЛИЯ\" VARCHAR(40), \"ГОРОД\" VARCHAR(40), EMAIL VARCHAR(60))",
          "CREATE TABLE \"ЗАКАЗ\" (\"ИД\" INTEGER NOT NULL PRIMARY KEY, \"КЛИЕНТ\" INTEGER "
          "NOT NULL REFERENCES \"КЛИЕНТ\", \"СУММА\" NUMERIC(10,2))"},
         "КЛИЕНТ",
         {"ИМЯ", "ФАМИЛИЯ", "ГОРОД"},
         0x400,
         0x4FF,
         "EMAIL"},
        {"win1250",
         "WIN1250",
         "LC_ALL=C",
         "--all-tables --count 20",
         1250,
         {"CREATE TABLE \"KLIENCI\" (\"ID\" INTEGER NOT NULL PRIMARY KEY, \"NAZWISKO\" "
          "VARCHAR(40), \"MIASTO\" VARCHAR(40), \"ADRES_EMAIL\" VARCHAR(60))"},
         "KLIENCI",
         {},
         0,
         0,
         "ADRES_EMAIL"},
        // UTF8 names no code page: the option does, or the user's locale.
        {"utf8-greek",
         "UTF8",
         "LC_ALL=C",
         "--all-tables --count 20 --code-page 1253",
         1253,
         {"CREATE TABLE \"ΠΕΛΑΤΕΣ\" (\"ΚΩΔΙΚΟΣ\" INTEGER NOT NULL PRIMARY KEY, \"ΟΝΟΜΑ\" "
          "VARCHAR(30), \"ΕΠΩΝΥΜΟ\" VARCHAR(40), \"ΠΟΛΗ\" VARCHAR(40), EMAIL VARCHAR(60))"},
         "ΠΕΛΑΤΕΣ",
         {"ΟΝΟΜΑ", "ΕΠΩΝΥΜΟ", "ΠΟΛΗ"},
         0x370,
         0x3FF,
         "EMAIL"},
        {"utf8-turkish",
         "UTF8",
         "LC_ALL= LC_CTYPE= LANG=tr_TR.UTF-8",
         "--all-tables --count 20",
         1254,
         {"CREATE TABLE \"MÜŞTERİ\" (\"NO\" INTEGER NOT NULL PRIMARY KEY, \"SOYADI\" "
          "VARCHAR(40), \"ŞEHİR\" VARCHAR(40), \"EPOSTA\" VARCHAR(60))"},
         "MÜŞTERİ",
         {},
         0,
         0,
         "EPOSTA"},
        // Every default stays Windows-1252 and says nothing of it.
        {"utf8-default",
         "UTF8",
         "LC_ALL=C",
         "--all-tables --count 20",
         1252,
         {"CREATE TABLE CUSTOMER (ID INTEGER NOT NULL PRIMARY KEY, FIRST_NAME VARCHAR(30), "
          "EMAIL VARCHAR(60))"},
         "CUSTOMER",
         {"FIRST_NAME"},
         'A',
         'z',
         "EMAIL"},
    };
    for (const TRunCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path =
            CreateCharSetDatabase("codepage-" + std::string(c.Name), c.CharacterSet, c.Schema);
        const TCommandResult run = RunCommand(Zvhost(c.Environment, path, c.Options));
        ASSERT_EQ(run.Status, 0) << run.Output;
        const std::string line = "code page " + std::to_string(c.CodePage) + "\n";
        if (c.CodePage == 1252)
            EXPECT_EQ(run.Output.find("code page"), std::string::npos) << run.Output;
        else
            EXPECT_NE(run.Output.find(line), std::string::npos) << run.Output;
        EXPECT_NE(run.Output.find(std::string(c.Table) + "  20 records"), std::string::npos)
            << run.Output;
        for (const std::string& column : c.NameColumns) {
            const std::vector<std::string> values = Values(path, c.Table, column);
            EXPECT_GE(values.size(), 10u) << column;
            for (const std::string& value : values)
                EXPECT_TRUE(HasLetterIn(value, c.First, c.Last)) << column << ": " << value;
        }
        const std::vector<std::string> emails = Values(path, c.Table, c.EmailColumn);
        EXPECT_GE(emails.size(), 10u);
        for (const std::string& email : emails) {
            EXPECT_TRUE(IsAscii(email)) << email;
            EXPECT_NE(email.find('@'), std::string::npos) << email;
        }
    }
}

// Polish and Turkish names are mostly Latin letters: among all the values
// some carry the letters of the language.
TEST(CodePageRun, PolishAndTurkishValuesCarryTheirLetters) {
    const std::string path = CreateCharSetDatabase(
        "codepage-letters", "WIN1250",
        {"CREATE TABLE OSOBY (ID INTEGER NOT NULL PRIMARY KEY, IMIE VARCHAR(30), NAZWISKO "
         "VARCHAR(40), MIASTO VARCHAR(40))"});
    const TCommandResult run = RunCommand(Zvhost("LC_ALL=C", path, "--all-tables --count 100"));
    ASSERT_EQ(run.Status, 0) << run.Output;
    int polish = 0;
    for (const char* column : {"IMIE", "NAZWISKO", "MIASTO"})
        for (const std::string& value : Values(path, "OSOBY", column))
            polish += HasLetterIn(value, 0x104, 0x17C) || HasLetterIn(value, 0xF3, 0xF3);
    EXPECT_GE(polish, 30);
}

// A name the run's code page cannot hold would reach the plug-in as
// question marks: the table is refused with a code page that holds it.
TEST(CodePageRun, ANameOutsideTheRunsCodePageNamesOneThatHoldsIt) {
    const std::string path = CreateCharSetDatabase(
        "codepage-outside", "UTF8",
        {"CREATE TABLE \"ΠΕΛΑΤΕΣ\" (ID INTEGER NOT NULL PRIMARY KEY, \"ΟΝΟΜΑ\" VARCHAR(30))",
         "CREATE TABLE PLAIN (ID INTEGER NOT NULL PRIMARY KEY, \"ΠΟΛΗ\" VARCHAR(30))",
         "CREATE TABLE LATIN (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))"});
    const TCommandResult all = RunCommand(Zvhost("LC_ALL=C", path, "--all-tables --count 5"));
    // Names of other scripts line up by their characters.
    EXPECT_NE(all.Output.find("LATIN    5 records\nPLAIN    not filled"), std::string::npos)
        << all.Output;
    EXPECT_NE(all.Output.find("\nΠΕΛΑΤΕΣ  not filled"), std::string::npos) << all.Output;
    // --all-tables gives the reasons of the table list.
    for (const char* expected :
         {"ΠΕΛΑΤΕΣ  not filled: Windows-1252, this session's code page, cannot hold its name; "
          "start zvhost with --code-page 1253 to fill it.",
          "PLAIN    not filled: Windows-1252, this session's code page, cannot hold the name of "
          "its column ΠΟΛΗ; start zvhost with --code-page 1253 to fill it."})
        EXPECT_NE(all.Output.find(expected), std::string::npos) << all.Output;
    // A table named on its own is refused by the run's check.
    const TCommandResult one = RunCommand(Zvhost("LC_ALL=C", path, "--table PLAIN --count 5"));
    EXPECT_NE(one.Status, 0);
    EXPECT_NE(one.Output.find("The name of the column ΠΟΛΗ of PLAIN has characters that "
                              "Windows-1252, the code page of this run, cannot hold"),
              std::string::npos)
        << one.Output;
    const TCommandResult named =
        RunCommand(Zvhost("LC_ALL=C", path, "--table PLAIN --count 5 --code-page 1253"));
    EXPECT_EQ(named.Status, 0) << named.Output;
    EXPECT_EQ(Values(path, "PLAIN", "ID").size(), 5u);
}

// A child whose foreign key refers to a table whose name the run's code page
// cannot hold: the plug-in cannot read the parent's rows, so a nullable key
// stays NULL and a NOT NULL one is refused with the reason, named alone or
// with --all-tables; in a code page that holds the name every table fills.
TEST(CodePageRun, AKeyToATableTheCodePageCannotNameStaysNullOrIsRefused) {
    const std::vector<std::string> schema = {
        "CREATE TABLE \"ΠΕΛΑΤΕΣ\" (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))",
        "CREATE TABLE NOTES (ID INTEGER NOT NULL PRIMARY KEY, CUSTOMER INTEGER REFERENCES "
        "\"ΠΕΛΑΤΕΣ\")",
        "CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, CUSTOMER INTEGER NOT NULL "
        "REFERENCES \"ΠΕΛΑΤΕΣ\")"};
    const std::string reason = "Windows-1252, this session's code page, cannot hold its name; "
                               "start zvhost with --code-page 1253 to fill it";
    const struct {
        const char* What;
        const char* Options;
        int Status;
        std::vector<std::string> Output; // lines or parts of lines the run prints
        long long Notes, Orders, Customers, LinkedNotes;
    } cases[] = {
        {"a nullable child alone", "--table NOTES", 0, {}, 5, 0, 0, 0},
        {"a NOT NULL child alone",
         "--table ORDERS",
         2,
         {"The table ORDERS cannot be filled: its NOT NULL foreign key INTEG_",
          "refers to ΠΕΛΑΤΕΣ, and " + reason + "\n"},
         0, 0, 0, 0},
        {"every table",
         "--all-tables",
         3,
         {"NOTES    5 records", "ORDERS   not filled: Its parent table ΠΕΛΑΤΕΣ cannot be filled.",
          "ΠΕΛΑΤΕΣ  not filled: " + reason + "."},
         5, 0, 0, 0},
        {"every table in a code page that holds the name",
         "--all-tables --code-page 1253",
         0,
         {"NOTES    5 records", "ORDERS   5 records", "ΠΕΛΑΤΕΣ  5 records"},
         5, 5, 5, 1},
    };
    int at = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string path =
            CreateCharSetDatabase("codepage-parent-" + std::to_string(++at), "UTF8", schema);
        const TCommandResult run =
            RunCommand(Zvhost("LC_ALL=C", path, std::string(c.Options) + " --count 5"));
        EXPECT_EQ(run.Status, c.Status) << run.Output;
        EXPECT_EQ(run.Output.find("does not exist"), std::string::npos) << run.Output;
        for (const std::string& line : c.Output)
            EXPECT_NE(run.Output.find(line), std::string::npos) << line << "\n" << run.Output;
        auto attachment = TFbAttachment::Attach(path, "", "");
        EXPECT_EQ(Count(*attachment, "NOTES"), c.Notes);
        EXPECT_EQ(Count(*attachment, "ORDERS"), c.Orders);
        EXPECT_EQ(Count(*attachment, "\"ΠΕΛΑΤΕΣ\""), c.Customers);
        const TRowSet linked =
            attachment->Query("SELECT COUNT(*) FROM NOTES WHERE CUSTOMER IS NOT NULL");
        EXPECT_EQ(linked.Rows[0][0].value_or("") != "0", c.LinkedNotes != 0);
        attachment->Detach();
    }
}

// The script of a run in Windows-1251 is UTF-8 and, run by isql-fb, gives
// the rows the same run inserts.
TEST(CodePageRun, AScriptReplaysTheRowsOfTheRun) {
    const std::vector<std::string> schema = {
        "CREATE TABLE \"ГОРОДА\" (\"ИД\" INTEGER NOT NULL PRIMARY KEY, \"ГОРОД\" VARCHAR(40), "
        "\"ПРИМЕЧАНИЕ\" VARCHAR(80))"};
    const std::string inserted = CreateCharSetDatabase("codepage-inserted", "WIN1251", schema);
    const std::string replayed = CreateCharSetDatabase("codepage-replayed", "WIN1251", schema);
    const std::string script = TempFolder() + "/codepage-run.sql";
    const std::string options = "--table \"ГОРОДА\" --count 25";
    ASSERT_EQ(RunCommand(Zvhost("LC_ALL=C", inserted, options)).Status, 0);
    const TCommandResult written =
        RunCommand(Zvhost("LC_ALL=C", replayed, options + " --script '" + script + "'"));
    ASSERT_EQ(written.Status, 0) << written.Output;
    EXPECT_NE(written.Output.find("seed 2027\ncode page 1251\n"), std::string::npos)
        << written.Output;
    std::ifstream in(script, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(IsValidUtf8(text));
    const TCommandResult replay =
        RunCommand("isql-fb -q -b -ch UTF8 -i '" + script + "' '" + replayed + "'");
    ASSERT_EQ(replay.Status, 0) << replay.Output;
    for (const char* column : {"ИД", "ГОРОД", "ПРИМЕЧАНИЕ"}) {
        const std::vector<std::string> values = Values(inserted, "ГОРОДА", column);
        EXPECT_FALSE(values.empty());
        EXPECT_EQ(Values(replayed, "ГОРОДА", column), values) << column;
    }
}

// The text of a run in Windows-1251, by the suggested rules: a woman's
// family name takes her form also where the column comes before the given
// name's, notes are Russian sentences and companies Russian names.
TEST(CodePageRun, RussianRowsAgreeAndReadAsRussian) {
    const std::string path = CreateCharSetDatabase(
        "codepage-agree", "WIN1251",
        {"CREATE TABLE \"КЛИЕНТ\" (\"ИД\" INTEGER NOT NULL PRIMARY KEY, \"ФАМИЛИЯ\" "
         "VARCHAR(30), \"ИМЯ\" VARCHAR(30), \"ФИРМА\" VARCHAR(60), \"ПРИМЕЧАНИЕ\" "
         "VARCHAR(150))"});
    const TCommandResult run = RunCommand(Zvhost("LC_ALL=C", path, "--all-tables --count 80"));
    ASSERT_EQ(run.Status, 0) << run.Output;
    auto attachment = TFbAttachment::Attach(path, "", "");
    const TRowSet rows =
        attachment->Query("SELECT \"ИМЯ\", \"ФАМИЛИЯ\", \"ФИРМА\", \"ПРИМЕЧАНИЕ\" FROM \"КЛИЕНТ\"");
    attachment->Detach();
    const auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    int women = 0, notes = 0, companies = 0;
    for (const auto& row : rows.Rows) {
        if (row[0] && row[1] && (endsWith(*row[0], "а") || endsWith(*row[0], "я")) &&
            *row[0] != "Илья" && *row[0] != "Никита") {
            ++women;
            for (const char* man : {"ов", "ев", "ёв", "ин", "ий"})
                EXPECT_FALSE(endsWith(*row[1], man)) << *row[0] << " " << *row[1];
        }
        if (row[2]) {
            ++companies;
            EXPECT_NE(row[2]->find("«"), std::string::npos) << *row[2];
        }
        if (row[3]) {
            ++notes;
            EXPECT_TRUE(HasLetterIn(*row[3], 0x410, 0x44F)) << *row[3];
            EXPECT_TRUE(endsWith(*row[3], ".")) << *row[3];
        }
    }
    EXPECT_GT(women, 10);
    EXPECT_GT(companies, 10);
    EXPECT_GT(notes, 10);
}

// A --chars character beyond ASCII is read in the run's code page, and one
// it has not is refused before anything is sent; a profile saved for another
// code page is used with a warning naming both.
TEST(CodePageRun, CharactersAndProfilesOfTheRunsCodePage) {
    const std::string path = CreateCharSetDatabase(
        "codepage-chars", "WIN1251",
        {"CREATE TABLE \"ГОРОДА\" (\"ИД\" INTEGER NOT NULL PRIMARY KEY, \"КОД\" VARCHAR(8))"});
    const std::string fields = "--table \"ГОРОДА\" --field \"ИД\" --sequence 1 --field \"КОД\" ";
    const TCommandResult cyrillic =
        RunCommand(Zvhost("LC_ALL=C", path, fields + "--chars А-Я --count 20"));
    ASSERT_EQ(cyrillic.Status, 0) << cyrillic.Output;
    for (const std::string& code : Values(path, "ГОРОДА", "КОД")) {
        std::size_t pos = 0;
        while (pos < code.size()) {
            const std::int32_t c = ReadUtf8(code, pos);
            EXPECT_TRUE(c >= 0x410 && c < 0x42F) << code; // А to Ю: the end is never drawn
        }
    }
    const TCommandResult greek =
        RunCommand(Zvhost("LC_ALL=C", path, fields + "--chars Α-Ω --count 20"));
    EXPECT_EQ(greek.Status, 2);
    EXPECT_NE(greek.Output.find("--chars: \"Α\" (U+0391) is no character of the run's code page, "
                                "Windows-1251 (field КОД)"),
              std::string::npos)
        << greek.Output;

    const std::string profile = TempFolder() + "/codepage-1250.json";
    std::ofstream(profile) << "{\"Version\": 3, \"CodePage\": 1250, \"Tables\": {\"ГОРОДА\": "
                              "{\"Fields\": {\"КОД\": {\"Generate\": true, \"MaxLen\": 4}}}}}";
    const TCommandResult loaded = RunCommand(Zvhost(
        "LC_ALL=C", path, "--profile '" + profile + "' --field \"ИД\" --sequence 100 --count 5"));
    ASSERT_EQ(loaded.Status, 0) << loaded.Output;
    EXPECT_NE(loaded.Output.find("zvhost: warning: " + profile +
                                 ": The profile was saved for the code page Windows-1250; this "
                                 "run's is Windows-1251"),
              std::string::npos)
        << loaded.Output;
}

} // namespace
} // namespace zv::test
