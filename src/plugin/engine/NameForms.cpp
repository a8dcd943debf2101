/*
 * Puts a family name into the form that fits a woman's given name, by comparing endings. Names
 * arrive in the default code page, are turned into UTF-8 for the comparison, and the result is
 * turned back. The code page's language picks both the test for the given name and the table of
 * endings; no state is kept between calls.
 */
#include "NameForms.h"

#include <algorithm>

#include "BuiltinDictionaries.h"
#include "rtl/CodePage.h"

namespace zv {

namespace {

// The rules work on UTF-8, where the languages' letters are written as
// they are in this file.
bool EndsWith(std::string_view text, std::string_view end) noexcept {
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> names) noexcept {
    return std::find(names.begin(), names.end(), text) != names.end();
}

// An ending of a man's family name and what takes its place.
struct TEnding {
    std::string_view Man;
    std::string_view Woman;
};

constexpr TEnding RussianEndings[] = {
    {"ский", "ская"}, {"цкий", "цкая"}, {"кий", "кая"}, {"гий", "гая"}, {"хий", "хая"},
    {"ой", "ая"},     {"ый", "ая"},     {"ов", "ова"},  {"ев", "ева"},  {"ёв", "ёва"},
    {"ин", "ина"},    {"ын", "ына"},
};
constexpr TEnding PolishEndings[] = {
    {"ski", "ska"}, {"cki", "cka"}, {"dzki", "dzka"}, {"ny", "na"},
};
// Order matters here, as the first match wins: the long endings also move the accent. Παπαδόπουλος
// gives Παπαδοπούλου, whereas the plain ος rule placed first would give Παπαδόπουλου. Accented and
// plain letters differ in their bytes, so each needs its own entry.
constexpr TEnding GreekEndings[] = {
    {"όπουλος", "οπούλου"}, {"ίδης", "ίδου"}, {"άδης", "άδου"}, {"ος", "ου"}, {"ός", "ού"},
    {"ης", "η"},            {"ής", "ή"},      {"ας", "α"},      {"άς", "ά"},
};

// Cuts the matched ending off and appends the other: Алексеев loses ев and gains ева. A name no
// rule matches comes back unchanged.
template <std::size_t N>
std::string WomansForm(std::string_view man, const TEnding (&endings)[N]) {
    for (const TEnding& ending : endings)
        if (EndsWith(man, ending.Man))
            return std::string(man.substr(0, man.size() - ending.Man.size())) +
                   std::string(ending.Woman);
    return std::string(man);
}

bool IsWomansNameUtf8(std::string_view language, std::string_view name) {
    // Needed for Greek, whose test looks for missing endings and would take an empty name for a
    // woman's.
    if (name.empty()) return false;
    if (language == "ru")
        return name == "Любовь" ||
               ((EndsWith(name, "а") || EndsWith(name, "я")) &&
                !IsOneOf(name, {"Илья", "Никита", "Фома", "Кузьма", "Лука", "Савва", "Данила"}));
    if (language == "pl")
        return EndsWith(name, "a") && !IsOneOf(name, {"Kuba", "Barnaba", "Bonawentura"});
    if (language == "el") return !EndsWith(name, "ς") && !EndsWith(name, "ων") && !EndsWith(name, "ών");
    return false;
}

} // namespace

bool FamilyNamesAgree() noexcept {
    const std::string_view language = CodePageLanguage();
    return language == "ru" || language == "pl" || language == "el";
}

bool IsWomansName(std::string_view first) {
    if (!FamilyNamesAgree()) return false;
    return IsWomansNameUtf8(CodePageLanguage(), DefaultCodePage().ToUtf8(first));
}

std::string AgreeingFamilyName(std::string_view first, std::string_view last) {
    // Returns the bytes as given, with no conversion, also for every language without agreement.
    if (!IsWomansName(first)) return std::string(last);
    const TCodePage& page = DefaultCodePage();
    const std::string man = page.ToUtf8(last);
    const std::string_view language = CodePageLanguage();
    // The last case can only be Greek, since IsWomansName is false outside the three languages.
    const std::string woman = language == "ru"   ? WomansForm(man, RussianEndings)
                              : language == "pl" ? WomansForm(man, PolishEndings)
                                                 : WomansForm(man, GreekEndings);
    std::string out;
    // Every letter of the endings is in the language's code page; a name
    // that is not valid text there stays as it is.
    if (!page.FromUtf8Exactly(woman, out)) return std::string(last);
    return out;
}

} // namespace zv
