/*
 * Holds the table of built-in dictionaries and hands out the word lists they draw from. Lookups go
 * through Lists(), which parses the embedded lists on first use in a code page and keeps the
 * result, so references given out earlier stay valid when the default code page changes.
 * BuiltinList and LanguageWords prefer a list in the code page's language and fall back to the
 * English one. Phone formats are compiled into masks and sorted by length, which lets
 * CountPhoneFormatsFitting answer with a binary search.
 */
#include "BuiltinDictionaries.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Dictionary.h"
#include "DictionaryData.h"
#include "ValueMask.h"
#include "rtl/CodePage.h"

namespace zv {

namespace {

using K = TDictionaryKind;

// The order is the dialog's, not the enum's (Email follows FullName here), so entries are found by
// Kind and never indexed with it. Names must be in lower case with '-', because FindDictionary
// folds only the name it is given. The first entry is also what DictionaryInfo returns for a kind
// that is not listed.
constexpr TDictionaryInfo Table[] = {
    {K::FirstName, "first-name", "First names"},
    {K::LastName, "last-name", "Last names"},
    {K::FullName, "full-name", "Full names"},
    {K::Email, "email", "E-mail addresses"},
    {K::Phone, "phone", "Phone numbers"},
    {K::StreetAddress, "street-address", "Street addresses"},
    {K::City, "city", "Cities"},
    {K::Country, "country", "Countries"},
    {K::CountryCode2, "country-code", "Country codes (2 letters)"},
    {K::CountryCode3, "country-code3", "Country codes (3 letters)"},
    {K::Company, "company", "Company names"},
    {K::Currency, "currency", "Currencies"},
    {K::CurrencyCode, "currency-code", "Currency codes"},
    {K::Url, "url", "Web addresses"},
    {K::Word, "word", "Words"},
    {K::Sentence, "sentence", "Sentences"},
    {K::Paragraph, "paragraph", "Paragraphs"},
    {K::FirstNamePt, "first-name-pt", "First names (Portuguese)"},
    {K::LastNamePt, "last-name-pt", "Last names (Portuguese)"},
    {K::FullNamePt, "full-name-pt", "Full names (Portuguese)"},
    {K::CityPt, "city-pt", "Cities (Portuguese)"},
    {K::StreetAddressPt, "street-address-pt", "Street addresses (Portuguese)"},
    {K::RegionPt, "region-pt", "Districts and states (Portuguese)"},
    {K::FirstNameEs, "first-name-es", "First names (Spanish)"},
    {K::LastNameEs, "last-name-es", "Last names (Spanish)"},
    {K::FullNameEs, "full-name-es", "Full names (Spanish)"},
    {K::CityEs, "city-es", "Cities (Spanish)"},
    {K::StreetAddressEs, "street-address-es", "Street addresses (Spanish)"},
    {K::RegionEs, "region-es", "Districts and provinces (Spanish)"},
    {K::Region, "region", "Regions and districts"},
    {K::Guid, "guid", "GUIDs"},
    {K::GuidBytes, "guid-bytes", "GUIDs as 16 bytes (OCTETS)"},
    {K::Hex, "hex", "Hexadecimal digests"},
    {K::PasswordHash, "password-hash", "Password hashes"},
    {K::IpAddress, "ip-address", "IP addresses"},
    {K::MacAddress, "mac-address", "MAC addresses"},
    {K::HostName, "host-name", "Host names"},
    {K::FileName, "file-name", "File names"},
    {K::FilePath, "file-path", "File paths"},
    {K::MimeType, "mime-type", "MIME types"},
    {K::ClassName, "class-name", "Class names"},
    {K::TimeZone, "time-zone", "Time zones"},
    {K::LanguageCode, "language-code", "Language codes"},
    {K::Locale, "locale", "Locales"},
    {K::Language, "language", "Languages"},
    {K::Colour, "colour", "Colours"},
    {K::Version, "version", "Version numbers"},
    {K::Cron, "cron", "Cron expressions"},
    {K::Year, "year", "Years"},
    {K::Code, "code", "Upper-case codes"},
    {K::KeyCode, "key-code", "Codes numbered for keys"},
    {K::Title, "title", "Capitalised words"},
    {K::Cpf, "cpf", "CPF numbers (Brazil)"},
    {K::Cnpj, "cnpj", "CNPJ numbers (Brazil)"},
    {K::PhoneBr, "phone-br", "Phone numbers (Brazil)"},
    {K::MobileBr, "mobile-br", "Mobile numbers (Brazil)"},
    {K::CityBr, "city-br", "Cities (Brazil)"},
    {K::StateBr, "state-br", "States (Brazil)"},
    {K::DistrictBr, "district-br", "Districts (Brazil)"},
    {K::CompanyBr, "company-br", "Company names (Brazil)"},
};

// Kept by hand: nothing ties these names to the lists that Lists() parses, so a list added to the
// build has to be added here as well to be reported.
constexpr std::string_view ListNames[] = {
    "first-names",     "last-names",      "cities",        "street-names",
    "street-types",    "company-names",   "company-forms", "domains",
    "phone-formats",   "words",           "common-words",  "countries",
    "country-codes-2", "country-codes-3", "currencies",    "currency-codes",
    "first-names-pt",  "last-names-pt",   "cities-pt",     "street-names-pt",
    "street-types-pt", "regions-pt",      "first-names-es", "last-names-es",
    "cities-es",       "street-names-es", "street-types-es", "regions-es",
    "regions",         "time-zones",      "mime-types",    "colours",
    "languages",       "language-codes",  "locales",       "file-extensions",
    "folders",         "cities-br",       "states-br",     "districts-br",
    "company-names-br", "company-forms-br",
};

// ASCII only and independent of the locale: "First_Name" becomes "first-name".
char Fold(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c == '_' ? '-' : c;
}

// The language whose names and cities a run in a code page gets in place of
// the English lists (first-names-ru for first-names in Windows-1251), where
// the build embedded them.
struct TCodePageLanguage {
    unsigned CodePage;
    // Joined to a list's name after a '-', so it must match the suffix of the embedded list's
    // name.
    std::string_view Language;
};
constexpr TCodePageLanguage CodePageLanguages[] = {
    {1250, "pl"},
    {1251, "ru"},
    {1253, "el"},
    {1254, "tr"},
};
// The lists a language's own take the place of. The words of sentences are
// not among them: BuiltinList("common-words") stays English, the ASCII words
// of web addresses, host and file names (LanguageWords has the language's).
constexpr std::string_view LocalisedLists[] = {"first-names",   "last-names",    "cities",
                                               "company-names", "company-forms", "street-names",
                                               "street-types"};

// Every embedded list, parsed once for each code page a run uses. Lists
// from system packages may hold an entry outside the code page; such
// entries are left out (the tests see to it that the team's own lists have
// none in Windows-1252, nor the lists of a language in its code page). A
// list with no entry in the code page at all (Russian names in Windows-1252)
// is not there for it.
struct TLists {
    // std::less<> allows a search by string_view without building a string. Nodes of a map do not
    // move, so a reference to a dictionary outlives later insertions.
    std::map<std::string, TDictionary, std::less<>> ByName;
    // In ascending order of MaxLength, which CountPhoneFormatsFitting relies on.
    std::vector<TValueMask> Phones;

    TLists() {
        for (const TEmbeddedList& list : EmbeddedLists()) {
            try {
                // A second list of the same name would be ignored: emplace keeps the first.
                ByName.emplace(list.Name, TDictionary::Parse(list.Origin, list.Text, false));
            } catch (const EDictionaryError&) {
                // One list that cannot be parsed must not cost the run the others. It is simply
                // absent from ByName, and BuiltinList raises the error only if somebody asks for
                // it.
                continue;
            }
        }
        const auto found = ByName.find("phone-formats");
        // Without the list Phones stays empty, and the count of fitting formats is 0.
        if (found == ByName.end()) return;
        for (int i = 0; i < found->second.Count(); ++i)
            Phones.push_back(TValueMask::Compile(found->second.Entry(i)));
        // Stable, so formats of equal length keep the list's order and an index into Phones stands
        // for the same mask in every run.
        std::stable_sort(
            Phones.begin(), Phones.end(),
            [](const TValueMask& a, const TValueMask& b) { return a.MaxLength() < b.MaxLength(); });
    }
};

// The lists of the default code page. Generators run on the dialog's thread
// only, so the map needs no lock.
const TLists& Lists() {
    // Entries are never removed: callers may hold references and spans into the lists of a code
    // page used before.
    static std::map<unsigned, std::unique_ptr<const TLists>> byCodePage;
    // operator[] adds a null pointer for a new code page. If building the lists throws, the
    // pointer stays null and the next call tries again.
    std::unique_ptr<const TLists>& lists = byCodePage[DefaultCodePage().Number()];
    if (!lists) lists = std::make_unique<const TLists>();
    return *lists;
}

} // namespace

std::span<const TDictionaryInfo> DictionaryTable() noexcept {
    return Table;
}

const TDictionaryInfo& DictionaryInfo(TDictionaryKind kind) noexcept {
    for (const TDictionaryInfo& info : Table)
        if (info.Kind == kind) return info;
    // A reference cannot say "not found", so an unlisted kind gets the first entry.
    return Table[0];
}

const TDictionaryInfo* FindDictionary(std::string_view name) noexcept {
    for (const TDictionaryInfo& info : Table) {
        const std::string_view candidate = info.Name;
        // The sizes are compared first because std::equal takes its length from name alone and
        // would otherwise read past a shorter candidate.
        if (candidate.size() == name.size() &&
            std::equal(name.begin(), name.end(), candidate.begin(),
                       [](char a, char b) { return Fold(a) == b; }))
            return &info;
    }
    return nullptr;
}

std::string_view CodePageLanguage() noexcept {
    const unsigned codePage = DefaultCodePage().Number();
    for (const TCodePageLanguage& entry : CodePageLanguages)
        if (entry.CodePage == codePage) return entry.Language;
    // Empty means that the English lists apply; callers test for it before they build a localised
    // name.
    return {};
}

// In Windows-1251 this looks for "common-words-ru". The lookup is made here and not in
// BuiltinList, so that asking for "common-words" itself still gives the English words.
const TDictionary& LanguageWords() {
    const std::string_view language = CodePageLanguage();
    if (!language.empty()) {
        const auto& byName = Lists().ByName;
        const auto own = byName.find("common-words-" + std::string(language));
        if (own != byName.end()) return own->second;
    }
    return BuiltinList("common-words");
}

// With Windows-1254 as the default, "cities" is first looked up as "cities-tr" and then as
// "cities". A name outside LocalisedLists, "cities-tr" itself included, goes straight to the plain
// lookup. The reference stays valid for the rest of the run.
const TDictionary& BuiltinList(std::string_view name) {
    const auto& byName = Lists().ByName;
    const std::string_view language = CodePageLanguage();
    if (!language.empty() && std::find(std::begin(LocalisedLists), std::end(LocalisedLists),
                                       name) != std::end(LocalisedLists)) {
        const auto localised = byName.find(std::string(name) + "-" + std::string(language));
        if (localised != byName.end()) return localised->second;
    }
    const auto found = byName.find(name);
    // Reached for an unknown name and also for a list that was skipped in parsing, for instance
    // one with no entry in this code page.
    if (found == byName.end())
        throw EDictionaryError("The built-in list " + std::string(name) + " is missing");
    return found->second;
}

std::span<const std::string_view> BuiltinListNames() noexcept {
    return ListNames;
}

// The span shows the masks of the code page that is the default at the time of the call; ask again
// after a change.
std::span<const TValueMask> PhoneFormats() {
    return Lists().Phones;
}

// The formats that fit are the first ones of PhoneFormats(), so an index below the result picks
// one of them. With longest values of 8, 12, 12 and 14 characters, a limit of 12 gives 3 and a
// limit of 7 gives 0, which leaves nothing to pick.
int CountPhoneFormatsFitting(std::int32_t maxLength) {
    const auto& phones = Lists().Phones;
    if (maxLength <= 0) return static_cast<int>(phones.size());
    // Finds the first mask longer than maxLength; masks of exactly that length lie before it and
    // are counted.
    const auto end = std::upper_bound(
        phones.begin(), phones.end(), maxLength,
        [](std::int32_t length, const TValueMask& mask) { return length < mask.MaxLength(); });
    return static_cast<int>(end - phones.begin());
}

} // namespace zv
