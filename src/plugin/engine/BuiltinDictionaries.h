// The dictionaries shipped with the product: their names, captions and the
// lists they are built from.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zv {

class TDictionary;
class TValueMask;

// A built-in dictionary. Some pick one line of one list; the others build a
// value from several picks (see DictionaryValues.h for each one's draws).
enum class TDictionaryKind : std::uint8_t {
    FirstName,
    LastName,
    FullName,
    City,
    Country,
    CountryCode2,
    CountryCode3,
    Currency,
    CurrencyCode,
    Company,
    StreetAddress,
    Email,
    Phone,
    Url,
    Word,
    Sentence,
    Paragraph,
    // Names and places in Portuguese and in Spanish.
    FirstNamePt,
    LastNamePt,
    FullNamePt,
    CityPt,
    StreetAddressPt,
    RegionPt,
    FirstNameEs,
    LastNameEs,
    FullNameEs,
    CityEs,
    StreetAddressEs,
    RegionEs,
    Region,
    // Values of software and networks (TechnicalValues.h).
    Guid,
    GuidBytes,
    Hex,
    PasswordHash,
    IpAddress,
    MacAddress,
    HostName,
    FileName,
    FilePath,
    MimeType,
    ClassName,
    TimeZone,
    LanguageCode,
    Locale,
    Language,
    Colour,
    Version,
    Cron,
    Year,
    // Readable text for a column whose name says nothing of its values.
    Code,
    KeyCode,
    Title,
    // Brazil's numbers and places (BrazilValues.h).
    Cpf,
    Cnpj,
    PhoneBr,
    MobileBr,
    CityBr,
    StateBr,
    DistrictBr,
    CompanyBr,
};

struct TDictionaryInfo {
    TDictionaryKind Kind;
    const char* Name;    // in batch options and profiles, e.g. "first-name"
    const char* Caption; // in the dialog, e.g. "First names"
};

// Every built-in dictionary, in the order the dialog offers them.
std::span<const TDictionaryInfo> DictionaryTable() noexcept;
const TDictionaryInfo& DictionaryInfo(TDictionaryKind kind) noexcept;
// The dictionary called Name, ignoring case and reading '_' as '-'; null when
// there is none.
const TDictionaryInfo* FindDictionary(std::string_view name) noexcept;

// A list the built-in dictionaries are made of, parsed on first use: the name
// of its source (first-names, last-names, cities, street-names, street-types,
// company-names, company-forms, domains, phone-formats, words, common-words,
// the -pt and -es lists of names, cities, streets and regions, cities-br,
// states-br, districts-br, company-names-br, company-forms-br, regions,
// time-zones, mime-types, colours, languages, language-codes, locales,
// file-extensions, folders, countries, country-codes-2, country-codes-3,
// currencies, currency-codes). Raises
// EDictionaryError for a name the build did not embed. In the default code
// page: in Windows-1250, -1251, -1253 and -1254 (CodePageLanguage) the lists
// of names, cities, company names and forms and streets' names and kinds are
// those of Polish, Russian, Greek and Turkish (first-names-pl, ...-ru,
// ...-el, ...-tr, company-names-ru, street-types-tr, ...), which are looked
// up by those names too; a list the build has not in the language is the
// English one. common-words stays English (ASCII) in every code page.
const TDictionary& BuiltinList(std::string_view name);

// The language whose lists the default code page gets: "pl", "ru", "el",
// "tr" for Windows-1250, -1251, -1253, -1254; empty for the others.
std::string_view CodePageLanguage() noexcept;

// The everyday words of sentences and paragraphs: those of the default
// code page's language (common-words-ru, ...), the English ones where the
// build has none in it.
const TDictionary& LanguageWords();

// The names of every embedded list.
std::span<const std::string_view> BuiltinListNames() noexcept;

// The phone formats compiled as masks, in order of their longest value, and
// how many of them give values of at most MaxLength characters (all when
// MaxLength is 0 or less).
std::span<const TValueMask> PhoneFormats();
int CountPhoneFormatsFitting(std::int32_t maxLength);

} // namespace zv
