/*
 * Chooses how to fill a column by its name: SuggestValues finds a dictionary or mask for a text
 * column, SuggestRange a span of dates or integers for the kind asked for. Both split the name
 * with NameWords, walk a constant array from the top and return the address of the first row that
 * fits, or null when none does. The order of the rows therefore decides between rows that would
 * both fit. The arrays are the only shared data and are read-only, so calls need no order and a
 * returned pointer stays valid while the program runs.
 */
#include "ColumnPatterns.h"

#include <algorithm>
#include <cstring>

namespace zv {

namespace {

using K = TDictionaryKind;

// Person-like and company-like table names, for a column called just NAME.
constexpr const char* People =
    "CUSTOMER CLIENT EMPLOYEE PERSON PEOPLE CONTACT USER MEMBER STUDENT PATIENT AUTHOR STAFF";
// The words of such a list are alternatives, each looked up alone by ContainsAny, whereas the
// words of a row's first column must follow one another. A new entry must therefore be a single
// word.
constexpr const char* Companies =
    "COMPANY SUPPLIER VENDOR MANUFACTURER ORGANIZATION ORGANISATION FIRM PARTNER";

// The two numbers are the least and the greatest column length, 0 for no bound. As the first
// fitting row wins, a narrower row must stand above a wider one: WORK_PHONE_EXT reaches PHONE EXT
// before PHONE, and CUSTOMER_EMAIL reaches EMAIL before CUSTOMER. Each row has either a dictionary
// or a mask, which GivesManyValues relies on.
constexpr TColumnPattern Table[] = {
    // Addresses and numbers first: their words would otherwise match a name.
    {"EMAIL", "", 0, 0, K::Email, nullptr},
    {"E MAIL", "", 0, 0, K::Email, nullptr},
    {"MAIL", "", 0, 0, K::Email, nullptr},
    {"PHONE EXT", "", 0, 0, std::nullopt, "####"},
    {"EXT", "", 0, 0, std::nullopt, "####"},
    {"PHONE", "", 0, 0, K::Phone, nullptr},
    {"TELEPHONE", "", 0, 0, K::Phone, nullptr},
    {"TEL", "", 0, 0, K::Phone, nullptr},
    {"MOBILE", "", 0, 0, K::Phone, nullptr},
    {"CELL", "", 0, 0, K::Phone, nullptr},
    {"FAX", "", 0, 0, K::Phone, nullptr},
    {"URL", "", 0, 0, K::Url, nullptr},
    {"WEBSITE", "", 0, 0, K::Url, nullptr},
    {"WEB SITE", "", 0, 0, K::Url, nullptr},
    {"HOMEPAGE", "", 0, 0, K::Url, nullptr},
    {"HOME PAGE", "", 0, 0, K::Url, nullptr},
    {"ZIP", "", 0, 0, std::nullopt, "#####"},
    {"ZIPCODE", "", 0, 0, std::nullopt, "#####"},
    {"POSTCODE", "", 0, 0, std::nullopt, "#####"},
    {"POSTAL CODE", "", 0, 0, std::nullopt, "#####"},
    {"POST CODE", "", 0, 0, std::nullopt, "#####"},
    // Countries and currencies: codes in short columns, names in longer ones.
    {"COUNTRY", "", 0, 2, K::CountryCode2, nullptr},
    {"COUNTRY", "", 3, 3, K::CountryCode3, nullptr},
    {"COUNTRY CODE", "", 0, 0, K::CountryCode2, nullptr},
    {"COUNTRY", "", 0, 0, K::Country, nullptr},
    {"NATION", "", 0, 0, K::Country, nullptr},
    {"CURRENCY", "", 0, 3, K::CurrencyCode, nullptr},
    {"CURRENCY CODE", "", 0, 0, K::CurrencyCode, nullptr},
    {"CURRENCY", "", 0, 0, K::Currency, nullptr},
    {"CITY", "", 0, 0, K::City, nullptr},
    {"TOWN", "", 0, 0, K::City, nullptr},
    {"ADDRESS", "", 0, 0, K::StreetAddress, nullptr},
    {"ADDR", "", 0, 0, K::StreetAddress, nullptr},
    {"STREET", "", 0, 0, K::StreetAddress, nullptr},
    // Names of people.
    {"FIRST NAME", "", 0, 0, K::FirstName, nullptr},
    {"FIRSTNAME", "", 0, 0, K::FirstName, nullptr},
    {"FNAME", "", 0, 0, K::FirstName, nullptr},
    {"GIVEN NAME", "", 0, 0, K::FirstName, nullptr},
    {"FORENAME", "", 0, 0, K::FirstName, nullptr},
    {"CONTACT FIRST", "", 0, 0, K::FirstName, nullptr},
    {"LAST NAME", "", 0, 0, K::LastName, nullptr},
    {"LASTNAME", "", 0, 0, K::LastName, nullptr},
    {"LNAME", "", 0, 0, K::LastName, nullptr},
    {"SURNAME", "", 0, 0, K::LastName, nullptr},
    {"FAMILY NAME", "", 0, 0, K::LastName, nullptr},
    {"CONTACT LAST", "", 0, 0, K::LastName, nullptr},
    {"FULL NAME", "", 0, 0, K::FullName, nullptr},
    {"FULLNAME", "", 0, 0, K::FullName, nullptr},
    {"CONTACT NAME", "", 0, 0, K::FullName, nullptr},
    // Companies.
    {"COMPANY", "", 0, 0, K::Company, nullptr},
    {"ORGANIZATION", "", 0, 0, K::Company, nullptr},
    {"ORGANISATION", "", 0, 0, K::Company, nullptr},
    {"EMPLOYER", "", 0, 0, K::Company, nullptr},
    {"SUPPLIER", "", 0, 0, K::Company, nullptr},
    {"VENDOR", "", 0, 0, K::Company, nullptr},
    {"CUSTOMER", "", 0, 0, K::Company, nullptr},
    // A bare NAME: by what the table holds.
    {"NAME", People, 0, 0, K::FullName, nullptr},
    {"NAME", Companies, 0, 0, K::Company, nullptr},
    // Text: long columns and BLOBs get paragraphs, shorter ones sentences.
    {"DESCRIPTION", "", 200, 0, K::Paragraph, nullptr},
    {"NOTE", "", 200, 0, K::Paragraph, nullptr},
    {"COMMENT", "", 200, 0, K::Paragraph, nullptr},
    {"REMARK", "", 200, 0, K::Paragraph, nullptr},
    {"MEMO", "", 200, 0, K::Paragraph, nullptr},
    {"TEXT", "", 200, 0, K::Paragraph, nullptr},
    {"BODY", "", 200, 0, K::Paragraph, nullptr},
    {"DESCRIPTION", "", 0, 0, K::Sentence, nullptr},
    {"DESCR", "", 0, 0, K::Sentence, nullptr},
    {"NOTE", "", 0, 0, K::Sentence, nullptr},
    {"COMMENT", "", 0, 0, K::Sentence, nullptr},
    {"REMARK", "", 0, 0, K::Sentence, nullptr},
    {"MEMO", "", 0, 0, K::Sentence, nullptr},
    {"SUMMARY", "", 0, 0, K::Sentence, nullptr},
    {"TITLE", "", 0, 0, K::Sentence, nullptr},
    {"SUBJECT", "", 0, 0, K::Sentence, nullptr},
    {"KEYWORD", "", 0, 0, K::Word, nullptr},
    {"TAG", "", 0, 0, K::Word, nullptr},
};

using R = TRangeKind;

// Dates are written as year * 10000 + month * 100 + day, so 20081231 is 31 December 2008. They use
// the same bound fields as plain integers; the row's kind tells which is meant.
constexpr std::int32_t BirthFrom = 19400101, BirthTo = 20081231;
constexpr std::int32_t PastFrom = 20000101, PastTo = 20261231;
constexpr std::int32_t Counts = 999, Money = 99999;

// Rows of both kinds may match one name, and the kind asked for separates them: PAID_AMOUNT gets
// the dates of PAID as a date, but 0 to 99999 from AMOUNT as an integer. Within a kind the upper
// row wins, so TOTAL_VISITS gets 0 to 999 from VISITS and not the money range of TOTAL.
constexpr TRangePattern Ranges[] = {
    // Birth dates: people born 1940 to 2008, so 18 to 86 years old in 2026.
    {"BORN", R::Date, BirthFrom, BirthTo},
    {"BIRTH", R::Date, BirthFrom, BirthTo}, // BIRTH_DATE, DATE_OF_BIRTH
    {"BIRTHDAY", R::Date, BirthFrom, BirthTo},
    {"BIRTHDATE", R::Date, BirthFrom, BirthTo},
    {"DOB", R::Date, BirthFrom, BirthTo},
    // Events that have happened: up to a fixed day, not today.
    {"JOINED", R::Date, PastFrom, PastTo},
    {"HIRED", R::Date, PastFrom, PastTo},
    {"HIRE", R::Date, PastFrom, PastTo},
    {"CREATED", R::Date, PastFrom, PastTo},
    {"REGISTERED", R::Date, PastFrom, PastTo},
    {"REGISTRATION", R::Date, PastFrom, PastTo},
    {"ENROLLED", R::Date, PastFrom, PastTo},
    {"SIGNED UP", R::Date, PastFrom, PastTo},
    {"SIGNUP", R::Date, PastFrom, PastTo},
    {"SINCE", R::Date, PastFrom, PastTo}, // MEMBER_SINCE
    {"OPENED", R::Date, PastFrom, PastTo},
    {"VISITED", R::Date, PastFrom, PastTo},
    {"LAST VISIT", R::Date, PastFrom, PastTo},
    {"LAST LOGIN", R::Date, PastFrom, PastTo},
    {"MODIFIED", R::Date, PastFrom, PastTo},
    {"UPDATED", R::Date, PastFrom, PastTo},
    {"CHANGED", R::Date, PastFrom, PastTo},
    {"PURCHASED", R::Date, PastFrom, PastTo},
    {"PAID", R::Date, PastFrom, PastTo},
    // Ages of people.
    {"AGE", R::Integer, 0, 100},
    // Counts: nothing negative, a few hundred at most.
    {"VISITS", R::Integer, 0, Counts},
    {"COUNT", R::Integer, 0, Counts},
    {"QTY", R::Integer, 0, Counts},
    {"QUANTITY", R::Integer, 0, Counts},
    {"NUMBER OF", R::Integer, 0, Counts},
    {"NUM OF", R::Integer, 0, Counts},
    {"NO OF", R::Integer, 0, Counts},
    // Money in whole units: not negative.
    {"PRICE", R::Integer, 0, Money},
    {"COST", R::Integer, 0, Money},
    {"AMOUNT", R::Integer, 0, Money},
    {"TOTAL", R::Integer, 0, Money},
    {"SALARY", R::Integer, 0, Money},
    {"WAGE", R::Integer, 0, Money},
    {"FEE", R::Integer, 0, Money},
    {"PAYMENT", R::Integer, 0, Money},
};

// These tests know ASCII only and ignore the locale. A byte of an accented letter is neither
// letter nor digit here, and NameWords keeps it in its word unchanged.
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Upper(char c) {
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

// Word equals Pattern, or Pattern followed by S.
bool WordMatches(std::string_view word, std::string_view pattern) {
    // Only a plain S is allowed for: CUSTOMERS matches CUSTOMER, but COMPANIES does not match
    // COMPANY. Whole words are compared, so PAGE does not match AGE.
    return word == pattern ||
           (word.size() == pattern.size() + 1 && word.starts_with(pattern) && word.back() == 'S');
}

// Slides the run along the words and needs all of it side by side: FIRST NAME is found in
// CUSTOMER_FIRST_NAME at index 1, but not in FIRST_CUSTOMER_NAME.
bool ContainsRun(const std::vector<std::string>& words, const std::vector<std::string>& run) {
    // An empty run would otherwise match at the first position, and a row without words would fit
    // every name.
    if (run.empty() || run.size() > words.size()) return false;
    for (std::size_t i = 0; i + run.size() <= words.size(); ++i) {
        bool all = true;
        for (std::size_t j = 0; j < run.size() && all; ++j)
            all = WordMatches(words[i + j], run[j]);
        if (all) return true;
    }
    return false;
}

// Passes each word as a run of one, so the plural rule of WordMatches holds for table names too:
// SALES_CUSTOMERS passes for CUSTOMER.
bool ContainsAny(const std::vector<std::string>& words, const std::vector<std::string>& any) {
    for (const std::string& w : any)
        if (ContainsRun(words, {w})) return true;
    return false;
}

// Type 261 counts as text only with subtype 1.
bool IsText(std::int32_t fieldType, std::int32_t subType) {
    return fieldType == 14 || fieldType == 37 || (fieldType == 261 && subType == 1);
}

} // namespace

std::span<const TColumnPattern> ColumnPatternTable() noexcept {
    return Table;
}

// Words come out in upper case and in order, without their separators: CustomerName2 gives
// CUSTOMER, NAME, 2. Case splits only where a capital follows a small letter, so HTMLBody stays
// one word, HTMLBODY, and does not match BODY. A name made of separators alone gives an empty
// list.
std::vector<std::string> NameWords(std::string_view name) {
    std::vector<std::string> words;
    std::string word;
    char previous = 0;
    for (const char c : name) {
        const bool separator = c == '_' || c == '$' || c == '-' || c == ' ' || c == '\t';
        const bool boundary = (IsUpper(c) && IsLower(previous)) ||
                              (IsDigit(c) != IsDigit(previous) && previous != 0 && !word.empty());
        // The finished word is stored before c is added, so c begins the next one. The clear is
        // needed because a moved-from string has no guaranteed content. The test for an empty word
        // keeps doubled separators from adding empty entries.
        if ((separator || boundary) && !word.empty())
            words.push_back(std::move(word)), word.clear();
        if (!separator) word += Upper(c);
        previous = separator ? 0 : c;
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

bool GivesManyValues(const TColumnPattern& pattern) noexcept {
    // A row without a dictionary has a mask, so strlen gets a real string here. The ##### of ZIP
    // reaches the limit of five; the #### of EXT does not.
    if (!pattern.Dictionary)
        return std::count(pattern.Mask, pattern.Mask + std::strlen(pattern.Mask), '#') >= 5;
    switch (*pattern.Dictionary) {
    case K::FullName:
    case K::StreetAddress:
    case K::Email:
    case K::Phone:
    case K::Url:
    case K::Word:
    case K::Sentence:
    case K::Paragraph:
        return true;
    // Kinds not listed above, such as City or FirstName, count as giving few values, and so will a
    // new kind until it is added there.
    default:
        return false;
    }
}

const TColumnPattern* SuggestValues(std::string_view table, std::string_view column,
                                    std::int32_t fieldType, std::int32_t subType,
                                    std::int32_t length) {
    if (!IsText(fieldType, subType)) return nullptr;
    // Type 261 ignores the length passed in; for the other text types zero or less counts as no
    // limit.
    const bool unlimited = fieldType == 261 || length <= 0;
    const std::vector<std::string> columnWords = NameWords(column);
    const std::vector<std::string> tableWords = NameWords(table);
    for (const TColumnPattern& row : Table) {
        // A column without limit passes every least length and fails every greatest one.
        // DESCRIPTION of length 100 skips its row from 200 and falls to Sentence. COUNTRY of
        // length 3 skips the row up to 2 and takes CountryCode3; without limit it takes Country.
        if (row.MinLength > 0 && !unlimited && length < row.MinLength) continue;
        if (row.MaxLength > 0 && (unlimited || length > row.MaxLength)) continue;
        if (!ContainsRun(columnWords, NameWords(row.Words))) continue;
        // NAME in COMPANY_CONTACTS gets FullName, since the People row stands above the Companies
        // row; in ORDERS it fits neither, and the result is null.
        if (*row.TableWords && !ContainsAny(tableWords, NameWords(row.TableWords))) continue;
        return &row;
    }
    return nullptr;
}

std::span<const TRangePattern> RangePatternTable() noexcept {
    return Ranges;
}

// Neither the table nor the column's length plays a part here. Comparing the kind first also
// spares splitting the words of rows that cannot fit.
const TRangePattern* SuggestRange(std::string_view column, TRangeKind kind) {
    const std::vector<std::string> columnWords = NameWords(column);
    for (const TRangePattern& row : Ranges)
        if (row.Kind == kind && ContainsRun(columnWords, NameWords(row.Words))) return &row;
    return nullptr;
}

} // namespace zv
