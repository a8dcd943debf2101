// The choice of a run's code page: the option, the database's character set,
// the user's locale, Windows-1252, in that order.
#include "CommandLine.h"
#include "HostError.h"
#include "RunCodePage.h"
#include "rtl/CodePage.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// Zero means that the name decides nothing and the next source is to be asked.
TEST(RunCodePage, CharacterSetsAndLocalesNameTheirCodePages) {
    // Case and trailing blanks must not matter, as "win1253 " shows. Sets that are not Windows
    // pages map to the page for the same script: ISO8859_2 gives 1250 and KOI8R gives 1251.
    const std::pair<const char*, unsigned> sets[] = {
        {"WIN1250", 1250},   {"WIN1251", 1251}, {"win1253 ", 1253}, {"WIN1254", 1254},
        {"WIN1257", 1257},   {"ISO8859_1", 1252}, {"ISO8859_2", 1250}, {"KOI8R", 1251},
        {"ISO8859_7", 1253}, {"UTF8", 0},       {"NONE", 0},        {"OCTETS", 0},
        {"SJIS_0208", 0},    {"", 0},
    };
    for (const auto& [name, page] : sets)
        EXPECT_EQ(CodePageOfCharacterSet(name), page) << name;
    // The language decides, with or without an encoding after it. Serbian needs the modifier too:
    // plain sr_RS is Cyrillic and gives 1251, with @latin it gives 1250.
    const std::pair<const char*, unsigned> locales[] = {
        {"ru_RU.UTF-8", 1251}, {"uk_UA", 1251},     {"pl_PL.UTF-8", 1250}, {"cs_CZ", 1250},
        {"el_GR.UTF-8", 1253}, {"tr_TR.UTF-8", 1254}, {"lt_LT", 1257},     {"sr_RS", 1251},
        {"sr_RS@latin", 1250}, {"de_DE.UTF-8", 0},  {"en_US", 0},          {"C", 0},
        {"C.UTF-8", 0},        {"POSIX", 0},        {"", 0},
    };
    for (const auto& [name, page] : locales)
        EXPECT_EQ(CodePageOfLocale(name), page) << name;
}

// In the fifth case the database names 1252, which is also the last resort; it must still beat the
// Russian locale, so a named 1252 may not be treated as no answer.
TEST(RunCodePage, TheOptionWinsThenTheDatabaseThenTheLocale) {
    const struct {
        std::optional<unsigned> Named;
        std::vector<std::string> CharacterSets;
        const char* Locale;
        unsigned Chosen;
    } cases[] = {
        {std::nullopt, {}, "", 1252},
        {std::nullopt, {"UTF8"}, "en_US.UTF-8", 1252},
        {std::nullopt, {"UTF8"}, "ru_RU.UTF-8", 1251},
        {std::nullopt, {"WIN1250"}, "ru_RU.UTF-8", 1250},
        {std::nullopt, {"WIN1252"}, "ru_RU.UTF-8", 1252}, // the database names 1252
        {std::nullopt, {"UTF8", "WIN1253"}, "", 1253},    // the first that names one
        {1254u, {"WIN1251"}, "el_GR", 1254},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseCodePage(c.Named, c.CharacterSets, c.Locale).Number(), c.Chosen)
            << c.Locale;
}

TEST(RunCodePage, TheOptionTakesOnlyAKnownCodePage) {
    const char* arguments[] = {"zvhost", "--code-page", "1251"};
    EXPECT_EQ(ParseCommandLine(3, arguments).CodePage, 1251u);
    // "1251x" begins with a page that is known, so the whole text has to be read as the number.
    for (const char* text : {"1258", "65001", "abc", "", "1251x"}) {
        const char* refused[] = {"zvhost", "--code-page", text};
        try {
            ParseCommandLine(3, refused);
            // Reached only when the call above did not throw.
            ADD_FAILURE() << text;
        } catch (const EHostError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "--code-page needs one of the code pages 1250, 1251, 1252, 1253, 1254, "
                      "1255, 1256, 1257, not \"" + std::string(text) + "\"");
        }
    }
    // The empty optional is what lets the database and the locale have their say.
    const char* none[] = {"zvhost"};
    EXPECT_FALSE(ParseCommandLine(1, none).CodePage);
}

} // namespace
} // namespace zv
