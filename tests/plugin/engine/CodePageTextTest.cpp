// The plug-in's text in the code pages besides Windows-1252: reading lists,
// spelling names in ASCII for e-mail addresses and in Latin letters for the
// column-name patterns, and the built-in lists of each code page's language.
#include <gtest/gtest.h>

#include "BuiltinDictionaries.h"
#include "CodePageFixture.h"
#include "ColumnPatterns.h"
#include "ColumnWords.h"
#include "Cp1252.h"
#include "Dictionary.h"
#include "rtl/CodePage.h"

namespace zv {
namespace {

using CodePageTest = TCodePageFixture;

TEST_F(CodePageTest, NamesAreSpeltInAsciiInEveryCodePage) {
    const struct {
        unsigned CodePage;
        const char* Utf8;
        const char* Folded;
        const char* Latin;
    } cases[] = {
        {1251, "Иван", "ivan", "Ivan"},
        {1251, "Щукина Юлия", "shchukinayuliya", "Shchukina Yuliya"},
        {1251, "Воробьёв", "vorobev", "Vorobev"},
        {1251, "ЩУКИН", "shchukin", "SHCHUKIN"},
        {1251, "ГОРОД_КЛИЕНТА", "gorodklienta", "GOROD_KLIENTA"},
        {1253, "Γιώργος", "giorgos", "Giorgos"},
        {1253, "Παπαδόπουλος", "papadopoulos", "Papadopoulos"},
        {1253, "ΔΙΕΥΘΥΝΣΗ", "dieythynsi", "DIEYTHYNSI"},
        {1250, "Łukasz Wiśniewski", "lukaszwisniewski", "Lukasz Wisniewski"},
        {1250, "IMIĘ", "imie", "IMIE"},
        {1254, "Şükrü Yıldırım", "sukruyildirim", "Sukru Yildirim"},
        {1254, "İSTANBUL", "istanbul", "ISTANBUL"},
        {1252, "José Müller", "josemuller", "Jose Muller"},
    };
    for (const auto& c : cases) {
        Use(c.CodePage);
        const std::string text = Bytes(c.Utf8);
        std::string folded;
        AppendAsciiFold(text, folded);
        EXPECT_EQ(folded, c.Folded) << c.Utf8;
        EXPECT_EQ(LatinSpelling(text), c.Latin) << c.Utf8;
    }
}

TEST_F(CodePageTest, ListsAreReadInTheDefaultCodePage) {
    Use(1251);
    const TDictionary d = TDictionary::Parse("t", "Москва\nCafé\nOmsk\n", false);
    ASSERT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Skipped(), 1); // é has no byte in Windows-1251
    EXPECT_EQ(d.Entry(0), "Omsk");
    EXPECT_EQ(d.Entry(1), Bytes("Москва"));
    try {
        TDictionary::Parse("mine.txt", "Café\n", true);
        FAIL();
    } catch (const EDictionaryError& error) {
        EXPECT_STREQ(error.what(), "The dictionary mine.txt has a character outside the "
                                   "Windows-1251 code page or a control character in line 1");
    }
    // The bytes the code page leaves undefined are refused as controls are.
    std::string out;
    EXPECT_FALSE(AppendInCodePage("\x98", false, DefaultCodePage(), out));
    EXPECT_TRUE(AppendInCodePage("\xC0", false, DefaultCodePage(), out));
}

// Each language's lists are whole in the code page that writes it, and take
// the place of the English lists there; Windows-1252 keeps the English ones.
TEST_F(CodePageTest, EachCodePageHasTheNamesAndCitiesOfItsLanguage) {
    const struct {
        unsigned CodePage;
        const char* Language;
        const char* City; // one of its cities
    } cases[] = {
        {1250, "pl", "Kraków"},
        {1251, "ru", "Москва"},
        {1253, "el", "Θεσσαλονίκη"},
        {1254, "tr", "İstanbul"},
    };
    const std::string englishFirst(BuiltinList("first-names").Entry(0));
    for (const auto& c : cases) {
        Use(c.CodePage);
        for (const std::string base : {"first-names", "last-names", "cities"}) {
            const TDictionary& list = BuiltinList(base + "-" + c.Language);
            EXPECT_GE(list.Count(), 30) << base << c.Language;
            EXPECT_EQ(list.Skipped(), 0) << base << c.Language;
            EXPECT_EQ(&BuiltinList(base), &list) << base << c.Language;
        }
        const TDictionary& cities = BuiltinList("cities");
        bool found = false;
        for (int i = 0; i < cities.Count(); ++i)
            found = found || cities.Entry(i) == Bytes(c.City);
        EXPECT_TRUE(found) << c.City;
        // The lists of another language lose what the code page cannot write.
        EXPECT_GT(BuiltinList("first-names-pt").Count(), 0);
    }
    SetDefaultCodePage(TCodePage::Windows1252());
    EXPECT_EQ(BuiltinList("first-names").Entry(0), englishFirst);
    EXPECT_THROW(BuiltinList("first-names-ru"), EDictionaryError);
}

TEST_F(CodePageTest, ColumnNamesInOtherScriptsAreReadInTheirLatinSpelling) {
    using K = TDictionaryKind;
    constexpr std::int32_t Varchar = 37;
    const struct {
        unsigned CodePage;
        const char* Table;
        const char* Column;
        K Dictionary;
    } cases[] = {
        {1251, "КЛИЕНТ", "ИМЯ", K::FirstName},
        {1251, "КЛИЕНТ", "ФАМИЛИЯ", K::LastName},
        {1251, "КЛИЕНТ", "ГОРОД", K::City},
        {1251, "КЛИЕНТ", "ЭЛ_ПОЧТА", K::Email},
        {1250, "KLIENCI", "IMIĘ", K::FirstName},
        {1250, "KLIENCI", "NAZWISKO", K::LastName},
        {1250, "KLIENCI", "MIASTO", K::City},
        {1253, "ΠΕΛΑΤΕΣ", "ΟΝΟΜΑ", K::FirstName},
        {1253, "ΠΕΛΑΤΕΣ", "ΕΠΩΝΥΜΟ", K::LastName},
        {1253, "ΠΕΛΑΤΕΣ", "ΠΟΛΗ", K::City},
        {1253, "ΠΕΛΑΤΕΣ", "ΤΗΛΕΦΩΝΟ", K::Phone},
        {1254, "MÜŞTERİ", "ADI", K::FirstName},
        {1254, "MÜŞTERİ", "SOYADI", K::LastName},
        {1254, "MÜŞTERİ", "ŞEHİR", K::City},
    };
    for (const auto& c : cases) {
        Use(c.CodePage);
        const TColumnPattern* row =
            SuggestValues(Bytes(c.Table), Bytes(c.Column), Varchar, 0, 40);
        ASSERT_NE(row, nullptr) << c.CodePage << " " << LatinSpelling(Bytes(c.Column));
        EXPECT_EQ(row->Dictionary, c.Dictionary) << c.Column;
    }
    // Windows-1252 reads a name as it always did: its accented letters are
    // not spelt out.
    SetDefaultCodePage(TCodePage::Windows1252());
    EXPECT_EQ(NameWords("CIDAD\xC9"), std::vector<std::string>{"CIDAD\xC9"});
}

} // namespace
} // namespace zv
