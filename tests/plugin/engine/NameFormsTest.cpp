// Family names that agree with the given name beside them, and the text of
// each code page's language in sentences, company names and addresses.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "BuiltinDictionaries.h"
#include "CodePageFixture.h"
#include "Cp1252.h"
#include "Dictionary.h"
#include "DictionaryValues.h"
#include "NameForms.h"
#include "RandomSource.h"
#include "rtl/CodePage.h"

namespace zv {
namespace {

class NameFormsTest : public TCodePageFixture {
protected:
    static std::string Utf8(std::string_view text) { return DefaultCodePage().ToUtf8(text); }
    // Text of the default code page as code points, for patterns of
    // letters beyond ASCII.
    static std::wstring Wide(std::string_view text) {
        std::wstring out;
        for (const char c : text)
            out += wchar_t(DefaultCodePage().ToCodePoint(static_cast<unsigned char>(c)));
        return out;
    }
    static std::wstring Value(TDictionaryKind kind, std::int32_t length) {
        return Wide(GenDictionaryValue(kind, length).View());
    }
};

TEST_F(NameFormsTest, AWomansFamilyNameTakesTheFormOfHerLanguage) {
    const struct {
        unsigned CodePage;
        const char* First;
        const char* Last;
        const char* Agreeing;
    } cases[] = {
        {1251, "Виктория", "Алексеев", "Алексеева"},
        {1251, "Любовь", "Воробьёв", "Воробьёва"},
        {1251, "Анна", "Ильин", "Ильина"},
        {1251, "Ирина", "Чайковский", "Чайковская"},
        {1251, "Мария", "Толстой", "Толстая"},
        {1251, "Анна", "Шевченко", "Шевченко"},
        {1251, "Илья", "Алексеев", "Алексеев"},
        {1251, "Никита", "Горький", "Горький"},
        {1251, "Иван", "Петров", "Петров"},
        {1250, "Aleksandra", "Krajewski", "Krajewska"},
        {1250, "Anna", "Nowicki", "Nowicka"},
        {1250, "Zofia", "Wolny", "Wolna"},
        {1250, "Ewa", "Nowak", "Nowak"},
        {1250, "Kuba", "Kowalski", "Kowalski"},
        {1250, "Piotr", "Kowalski", "Kowalski"},
        {1253, "Μαρία", "Παπαδόπουλος", "Παπαδοπούλου"},
        {1253, "Ελένη", "Μιχαηλίδης", "Μιχαηλίδου"},
        {1253, "Σοφία", "Γεωργιάδης", "Γεωργιάδου"},
        {1253, "Άννα", "Καραγιάννης", "Καραγιάννη"},
        {1253, "Νίκη", "Μακρής", "Μακρή"},
        {1253, "Όλγα", "Παππάς", "Παππά"},
        {1253, "Δήμητρα", "Γεωργίου", "Γεωργίου"},
        {1253, "Σπυρίδων", "Παπαδόπουλος", "Παπαδόπουλος"},
        {1253, "Νίκος", "Μακρής", "Μακρής"},
        // Turkish and English names have one form.
        {1254, "Ayşe", "Yılmaz", "Yılmaz"},
        {1252, "Maria", "Kowalski", "Kowalski"},
    };
    for (const auto& c : cases) {
        Use(c.CodePage);
        EXPECT_EQ(Utf8(AgreeingFamilyName(Bytes(c.First), Bytes(c.Last))), c.Agreeing)
            << c.First << " " << c.Last;
    }
}

// Every built-in name of an agreeing language: its woman's form is text of
// the code page, and a full name or an address never gives a woman a man's
// family name.
TEST_F(NameFormsTest, FullNamesAndAddressesAgreeInEveryAgreeingLanguage) {
    const struct {
        unsigned CodePage;
        const char* Woman; // a woman's name of the list
        const wchar_t* ManEnding; // an ending no woman's family name has
        const char* FoldedEnding;
    } cases[] = {
        {1251, "Анна", L"(ов|ев|ёв|ин|ский)$", "(ov|ev|in|skii)$"},
        {1250, "Anna", L"(ski|cki)$", "(ski|cki)$"},
        {1253, "Άννα", L"(ος|ης|ής|ας|άς)$", "(os|is|as)$"},
    };
    for (const auto& c : cases) {
        Use(c.CodePage);
        EXPECT_TRUE(FamilyNamesAgree());
        EXPECT_TRUE(IsWomansName(Bytes(c.Woman)));
        const TDictionary& lasts = BuiltinList("last-names");
        for (int i = 0; i < lasts.Count(); ++i)
            EXPECT_FALSE(AgreeingFamilyName(Bytes(c.Woman), lasts.Entry(i)).empty());
        const std::wregex manEnding(c.ManEnding);
        const std::regex foldedEnding(c.FoldedEnding);
        int women = 0;
        RandomSeed = 2027;
        for (int i = 0; i < 300; ++i) {
            const std::string name(GenDictionaryValue(TDictionaryKind::FullName, 40).View());
            const std::size_t space = name.find(' ');
            ASSERT_NE(space, std::string::npos) << Utf8(name);
            if (!IsWomansName(name.substr(0, space))) continue;
            ++women;
            EXPECT_FALSE(std::regex_search(Wide(name.substr(space + 1)), manEnding)) << Utf8(name);
        }
        EXPECT_GT(women, 50) << c.CodePage;
        // An address's local part spells the agreeing form: a woman's
        // (folded) given name never comes with a man's family name.
        std::set<std::string> womenFolded;
        const TDictionary& firsts = BuiltinList("first-names");
        for (int i = 0; i < firsts.Count(); ++i)
            if (IsWomansName(firsts.Entry(i))) {
                std::string folded;
                AppendAsciiFold(firsts.Entry(i), folded);
                womenFolded.insert(folded);
            }
        int checked = 0;
        for (int i = 0; i < 300; ++i) {
            const std::string email(GenDictionaryValue(TDictionaryKind::Email, 60).View());
            const std::size_t dot = email.find('.'), at = email.find('@');
            ASSERT_LT(dot, at) << email;
            if (!womenFolded.count(email.substr(0, dot))) continue;
            ++checked;
            EXPECT_FALSE(std::regex_search(email.substr(dot + 1, at - dot - 1), foldedEnding))
                << email;
        }
        EXPECT_GT(checked, 50) << c.CodePage;
    }
}

TEST_F(NameFormsTest, UpperCaseLettersOfEachCodePage) {
    const struct {
        unsigned CodePage;
        const char* Lower;
        const char* Upper;
    } cases[] = {
        {1252, "a", "A"}, {1252, "é", "É"}, {1252, "1", "1"},  {1251, "ё", "Ё"}, {1251, "я", "Я"},
        {1251, "a", "A"}, {1253, "ά", "Ά"}, {1253, "ω", "Ω"},  {1253, "ς", "ς"}, {1250, "ż", "Ż"},
        {1250, "ł", "Ł"}, {1250, "ś", "Ś"}, {1250, "ź", "Ź"},  {1254, "i", "İ"}, {1254, "ı", "I"},
        {1254, "ş", "Ş"}, {1254, "ğ", "Ğ"}, {1257, "ą", "Ą"},
    };
    for (const auto& c : cases) {
        Use(c.CodePage);
        const std::string lower = Bytes(c.Lower);
        ASSERT_EQ(lower.size(), 1u);
        EXPECT_EQ(Utf8(std::string(1, UpperCaseLetter(lower[0]))), c.Upper) << c.Lower;
    }
}

// Sentences, company names and addresses in the language of the code page;
// web addresses stay ASCII in every one.
TEST_F(NameFormsTest, TextOfEachCodePagesLanguage) {
    using K = TDictionaryKind;
    const struct {
        unsigned CodePage;
        const char* Language;
        const wchar_t* Sentence; // the pattern of a sentence
        const wchar_t* Company;
        const wchar_t* Street;
        const wchar_t* Title;
    } cases[] = {
        {1251, "ru", L"^[А-ЯЁ][а-яё]*( [а-яё]+)*\\.$", L"^(ООО|АО|ПАО|ЗАО) «[^»]+»$",
         L"^(улица|проспект|переулок|бульвар|площадь|шоссе|набережная) [^,]+, [0-9]+$",
         L"^[А-ЯЁ][а-яё]*( [А-ЯЁ][а-яё]*)+$"},
        {1250, "pl", L"^[A-ZŚŻŁ][a-ząćęłńóśźż]*( [a-ząćęłńóśźż]+)*\\.$",
         L" (sp\\. z o\\.o\\.|S\\.A\\.|sp\\.j\\.|sp\\.k\\.|s\\.c\\.)$", L"^(ul\\.|al\\.) .+ [0-9]+$",
         L"^[A-ZĆŚŻŁ][a-ząćęłńóśźż]*( [A-ZĆŚŻŁ][a-ząćęłńóśźż]*)+$"},
        {1253, "el", L"^[Α-ΩΆΈΉΊΌΎΏ][^ ]*( [^ ]+)*\\.$", L" (Α\\.Ε\\.|Ε\\.Π\\.Ε\\.|Ο\\.Ε\\.|Ι\\.Κ\\.Ε\\.|Ε\\.Ε\\.)$",
         L"^(Οδός|Λεωφόρος|Πλατεία) .+ [0-9]+$", L"^[Α-ΩΆΈΉΊΌΎΏ][^ A-Z]*( [Α-ΩΆΈΉΊΌΎΏ][^ A-Z]*)+$"},
        {1254, "tr", L"^[A-ZÇĞİÖŞÜ][^ ]*( [^ ]+)*\\.$", L" (A\\.Ş\\.|Ltd\\. Şti\\.|Koll\\. Şti\\.)$",
         L"^.+ (Caddesi|Sokak|Bulvarı|Yolu) No: [0-9]+$",
         L"^[A-ZÇĞİÖŞÜ][^ ]*( [A-ZÇĞİÖŞÜ][^ ]*)+$"},
    };
    const std::string englishWord(BuiltinList("common-words").Entry(0));
    for (const auto& c : cases) {
        Use(c.CodePage);
        EXPECT_EQ(CodePageLanguage(), c.Language);
        for (const std::string base :
             {"common-words", "company-names", "company-forms", "street-names", "street-types"}) {
            const TDictionary& list = BuiltinList(base + "-" + c.Language);
            EXPECT_EQ(list.Skipped(), 0) << base << c.Language;
            if (base != "common-words") {
                EXPECT_EQ(&BuiltinList(base), &list) << base;
            }
        }
        EXPECT_EQ(&LanguageWords(), &BuiltinList(std::string("common-words-") + c.Language));
        EXPECT_EQ(BuiltinList("common-words").Entry(0), englishWord);
        RandomSeed = 11;
        for (int i = 0; i < 50; ++i) {
            const std::string sentence(GenDictionaryValue(K::Sentence, 120).View());
            EXPECT_TRUE(std::regex_search(Wide(sentence), std::wregex(c.Sentence)))
                << Utf8(sentence);
            const std::string company(GenDictionaryValue(K::Company, 60).View());
            EXPECT_TRUE(std::regex_search(Wide(company), std::wregex(c.Company))) << Utf8(company);
            const std::string street(GenDictionaryValue(K::StreetAddress, 60).View());
            EXPECT_TRUE(std::regex_search(Wide(street), std::wregex(c.Street))) << Utf8(street);
            const std::string title(GenDictionaryValue(K::Title, 60).View());
            EXPECT_TRUE(std::regex_search(Wide(title), std::wregex(c.Title))) << Utf8(title);
            for (const char ch : std::string(GenDictionaryValue(K::Url, 60).View()))
                EXPECT_LT(static_cast<unsigned char>(ch), 0x80u) << c.CodePage;
        }
        // The draws stay those of the English values: the same seed ends
        // the same values at the same place of the sequence.
        RandomSeed = 5;
        GenDictionaryValue(K::StreetAddress, 60);
        GenDictionaryValue(K::Company, 60);
        GenDictionaryValue(K::Sentence, 200);
        const std::uint32_t after = RandomSeed;
        SetDefaultCodePage(TCodePage::Windows1252());
        RandomSeed = 5;
        GenDictionaryValue(K::StreetAddress, 60);
        GenDictionaryValue(K::Company, 60);
        GenDictionaryValue(K::Sentence, 200);
        EXPECT_EQ(RandomSeed, after) << c.CodePage;
    }
}

} // namespace
} // namespace zv
