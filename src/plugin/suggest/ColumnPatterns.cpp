/*
 * Suggests what generated data suits a column, judging by the words of its name, its type and its
 * length. NameWords cuts a name into upper-case words, and FindRun looks for a pattern's words
 * side by side among the words ReadColumnName gives for a column. MatchColumn walks one constant
 * table for text columns and SuggestRange another for dates and integers; in both the first row
 * that passes every test wins, so the order of the rows is part of the logic. Callers that want
 * STATE read as a place ask TableHasAddress first and hand its answer to MatchColumn. Results
 * point into the constant tables, so nobody frees them.
 */
#include "ColumnPatterns.h"

#include <algorithm>
#include <cstring>

#include "ColumnWords.h"
#include "Cp1252.h"
#include "rtl/CodePage.h"

namespace zv {

namespace {

using K = TDictionaryKind;

// Person-like and company-like table names, for a column called just NAME.
constexpr const char* People =
    "CUSTOMER CLIENT EMPLOYEE PERSON PEOPLE CONTACT USER MEMBER STUDENT PATIENT AUTHOR STAFF";
// The row using People stands before the one using this list, so a table whose words include both
// CUSTOMER and COMPANY gets names of people for its NAME column. Words are parted by spaces and
// tested one at a time, so a two-word table name can't be an entry.
constexpr const char* Companies =
    "COMPANY SUPPLIER VENDOR MANUFACTURER ORGANIZATION ORGANISATION FIRM PARTNER";

// The states' codes of the United States (Brazil's, for Portuguese names:
// SuggestText).
// Opening hours as a sign on the door gives them.
constexpr const char* OpeningHours =
    "Mon-Fri 09:00-17:00|Mon-Fri 08:00-18:00|Mon-Sat 09:00-18:00|Mon-Sat 10:00-20:00|"
    "Daily 10:00-22:00|Daily 07:00-23:00|Tue-Sun 11:00-19:00|Open 24 hours";

// Eighteen codes parted by '|', each two letters long, so they fit the STATE row that is limited
// to length 2. StateCodes hands out this same string, so an edit here changes what its callers get
// too.
constexpr const char* UsStates = "CA|TX|FL|NY|PA|IL|OH|GA|NC|MI|NJ|VA|WA|AZ|MA|CO|OR|MN";

// A row holds the column's words, table words ("" for any table), least and greatest length (0 for
// no limit), then one source: a dictionary, a mask or a '|' list, and last the place condition.
// Each row sets exactly one source, and GivesManyValues relies on it. Put a longer phrase or a
// length-limited row above the general row for the same word: PHONE EXT below PHONE would never be
// reached, nor would LANGUAGE with 4 to 6 below LANGUAGE with 0 and 0.
constexpr TColumnPattern Table[] = {
    // Identifiers and values of software and networks: their words say
    // exactly what the values are, so they come first.
    {"GUID", "", 0, 0, K::Guid, nullptr, nullptr, TPlace::Any},
    {"UUID", "", 0, 0, K::Guid, nullptr, nullptr, TPlace::Any},
    // Brazil's numbers of companies and people: CNPJ first, so that a
    // CPF_CNPJ column, sized for either, gets the longer one.
    {"CNPJ", "", 0, 0, K::Cnpj, nullptr, nullptr, TPlace::Any},
    {"CPF", "", 0, 0, K::Cpf, nullptr, nullptr, TPlace::Any},
    {"PASSWORD", "", 0, 0, K::PasswordHash, nullptr, nullptr, TPlace::Any},
    {"HASH", "", 0, 0, K::Hex, nullptr, nullptr, TPlace::Any},
    {"DIGEST", "", 0, 0, K::Hex, nullptr, nullptr, TPlace::Any},
    {"TOKEN", "", 0, 0, K::Hex, nullptr, nullptr, TPlace::Any},
    {"CHECKSUM", "", 0, 0, K::Hex, nullptr, nullptr, TPlace::Any},
    {"SIGNATURE", "", 0, 0, K::Hex, nullptr, nullptr, TPlace::Any},
    {"SALT", "", 0, 0, K::Hex, nullptr, nullptr, TPlace::Any},
    {"SHA", "", 0, 0, K::Hex, nullptr, nullptr, TPlace::Any},
    {"IP", "", 0, 0, K::IpAddress, nullptr, nullptr, TPlace::Any},
    {"IPADDRESS", "", 0, 0, K::IpAddress, nullptr, nullptr, TPlace::Any},
    {"IPADDR", "", 0, 0, K::IpAddress, nullptr, nullptr, TPlace::Any},
    {"MAC", "", 0, 0, K::MacAddress, nullptr, nullptr, TPlace::Any},
    {"HOST", "", 0, 0, K::HostName, nullptr, nullptr, TPlace::Any},
    {"SERVER", "", 0, 0, K::HostName, nullptr, nullptr, TPlace::Any},
    {"INSTANCE NAME", "", 0, 0, K::HostName, nullptr, nullptr, TPlace::Any},
    {"MIME", "", 0, 0, K::MimeType, nullptr, nullptr, TPlace::Any},
    {"CONTENT TYPE", "", 0, 0, K::MimeType, nullptr, nullptr, TPlace::Any},
    {"MEDIA TYPE", "", 0, 0, K::MimeType, nullptr, nullptr, TPlace::Any},
    {"CLASS", "", 0, 0, K::ClassName, nullptr, nullptr, TPlace::Any},
    {"TIME ZONE", "", 0, 0, K::TimeZone, nullptr, nullptr, TPlace::Any},
    {"CRON", "", 0, 0, K::Cron, nullptr, nullptr, TPlace::Any},
    {"LOCALE", "", 0, 0, K::Locale, nullptr, nullptr, TPlace::Any},
    {"LANGUAGE", "", 0, 3, K::LanguageCode, nullptr, nullptr, TPlace::Any},
    {"LANGUAGE", "", 4, 6, K::Locale, nullptr, nullptr, TPlace::Any},
    {"LANGUAGE", "", 0, 0, K::Language, nullptr, nullptr, TPlace::Any},
    {"LANG", "", 0, 3, K::LanguageCode, nullptr, nullptr, TPlace::Any},
    {"LANG", "", 4, 6, K::Locale, nullptr, nullptr, TPlace::Any},
    {"LANG", "", 0, 0, K::Language, nullptr, nullptr, TPlace::Any},
    {"COLOR", "", 0, 0, K::Colour, nullptr, nullptr, TPlace::Any},
    {"VERSION", "", 0, 0, K::Version, nullptr, nullptr, TPlace::Any},
    {"VER", "", 0, 0, K::Version, nullptr, nullptr, TPlace::Any},
    {"FILE PATH", "", 0, 0, K::FilePath, nullptr, nullptr, TPlace::Any},
    {"PATH", "", 0, 0, K::FilePath, nullptr, nullptr, TPlace::Any},
    {"DIRECTORY", "", 0, 0, K::FilePath, nullptr, nullptr, TPlace::Any},
    {"FOLDER", "", 0, 0, K::FilePath, nullptr, nullptr, TPlace::Any},
    {"FILE NAME", "", 0, 0, K::FileName, nullptr, nullptr, TPlace::Any},
    {"FILE", "", 0, 0, K::FileName, nullptr, nullptr, TPlace::Any},
    {"YEAR", "", 0, 0, K::Year, nullptr, nullptr, TPlace::Any},
    {"USER NAME", "", 0, 0, K::Word, nullptr, nullptr, TPlace::Any},
    {"LOGIN", "", 0, 0, K::Word, nullptr, nullptr, TPlace::Any},
    // Addresses and numbers: their words would otherwise match a name.
    {"EMAIL", "", 0, 0, K::Email, nullptr, nullptr, TPlace::Any},
    {"E MAIL", "", 0, 0, K::Email, nullptr, nullptr, TPlace::Any},
    {"MAIL", "", 0, 0, K::Email, nullptr, nullptr, TPlace::Any},
    {"PHONE EXT", "", 0, 0, std::nullopt, "####", nullptr, TPlace::Any},
    {"EXT", "", 0, 0, std::nullopt, "####", nullptr, TPlace::Any},
    {"PHONE", "", 0, 0, K::Phone, nullptr, nullptr, TPlace::Any},
    {"TELEPHONE", "", 0, 0, K::Phone, nullptr, nullptr, TPlace::Any},
    {"TEL", "", 0, 0, K::Phone, nullptr, nullptr, TPlace::Any},
    {"MOBILE", "", 0, 0, K::Phone, nullptr, nullptr, TPlace::Any},
    {"CELL", "", 0, 0, K::Phone, nullptr, nullptr, TPlace::Any},
    {"FAX", "", 0, 0, K::Phone, nullptr, nullptr, TPlace::Any},
    {"URL", "", 0, 0, K::Url, nullptr, nullptr, TPlace::Any},
    {"WEBSITE", "", 0, 0, K::Url, nullptr, nullptr, TPlace::Any},
    {"WEB SITE", "", 0, 0, K::Url, nullptr, nullptr, TPlace::Any},
    {"HOMEPAGE", "", 0, 0, K::Url, nullptr, nullptr, TPlace::Any},
    {"HOME PAGE", "", 0, 0, K::Url, nullptr, nullptr, TPlace::Any},
    // States, regions and districts: a state is a place beside an address.
    {"STATE CODE", "", 0, 0, std::nullopt, nullptr, UsStates, TPlace::Any},
    {"STATE", "", 0, 2, std::nullopt, nullptr, UsStates, TPlace::WithAddress},
    {"STATE", "", 0, 0, K::Region, nullptr, nullptr, TPlace::WithAddress},
    {"DISTRICT", "", 0, 0, K::Region, nullptr, nullptr, TPlace::Any},
    {"REGION", "", 0, 0, K::Region, nullptr, nullptr, TPlace::Any},
    {"PROVINCE", "", 0, 0, K::Region, nullptr, nullptr, TPlace::Any},
    {"COUNTY", "", 0, 0, K::Region, nullptr, nullptr, TPlace::Any},
    {"NEIGHBORHOOD", "", 0, 0, K::Region, nullptr, nullptr, TPlace::Any},
    {"NEIGHBOURHOOD", "", 0, 0, K::Region, nullptr, nullptr, TPlace::Any},
    {"ZIP", "", 0, 0, std::nullopt, "#####", nullptr, TPlace::Any},
    {"ZIPCODE", "", 0, 0, std::nullopt, "#####", nullptr, TPlace::Any},
    {"POSTCODE", "", 0, 0, std::nullopt, "#####", nullptr, TPlace::Any},
    {"POSTAL CODE", "", 0, 0, std::nullopt, "#####", nullptr, TPlace::Any},
    {"POST CODE", "", 0, 0, std::nullopt, "#####", nullptr, TPlace::Any},
    // Countries and currencies: codes in short columns, names in longer ones.
    {"COUNTRY", "", 0, 2, K::CountryCode2, nullptr, nullptr, TPlace::Any},
    {"COUNTRY", "", 3, 3, K::CountryCode3, nullptr, nullptr, TPlace::Any},
    {"COUNTRY CODE", "", 0, 0, K::CountryCode2, nullptr, nullptr, TPlace::Any},
    {"COUNTRY", "", 0, 0, K::Country, nullptr, nullptr, TPlace::Any},
    {"NATION", "", 0, 0, K::Country, nullptr, nullptr, TPlace::Any},
    {"CURRENCY", "", 0, 3, K::CurrencyCode, nullptr, nullptr, TPlace::Any},
    {"CURRENCY CODE", "", 0, 0, K::CurrencyCode, nullptr, nullptr, TPlace::Any},
    {"CURRENCY", "", 0, 0, K::Currency, nullptr, nullptr, TPlace::Any},
    {"CITY", "", 0, 0, K::City, nullptr, nullptr, TPlace::Any},
    {"TOWN", "", 0, 0, K::City, nullptr, nullptr, TPlace::Any},
    // Where a department or an office is: the sample's DEPARTMENT.LOCATION.
    {"LOCATION", "", 0, 0, K::City, nullptr, nullptr, TPlace::Any},
    {"ADDRESS", "", 0, 0, K::StreetAddress, nullptr, nullptr, TPlace::Any},
    {"ADDR", "", 0, 0, K::StreetAddress, nullptr, nullptr, TPlace::Any},
    {"STREET", "", 0, 0, K::StreetAddress, nullptr, nullptr, TPlace::Any},
    // Names of people.
    {"FIRST NAME", "", 0, 0, K::FirstName, nullptr, nullptr, TPlace::Any},
    {"FIRSTNAME", "", 0, 0, K::FirstName, nullptr, nullptr, TPlace::Any},
    {"FNAME", "", 0, 0, K::FirstName, nullptr, nullptr, TPlace::Any},
    {"GIVEN NAME", "", 0, 0, K::FirstName, nullptr, nullptr, TPlace::Any},
    {"FORENAME", "", 0, 0, K::FirstName, nullptr, nullptr, TPlace::Any},
    {"CONTACT FIRST", "", 0, 0, K::FirstName, nullptr, nullptr, TPlace::Any},
    {"LAST NAME", "", 0, 0, K::LastName, nullptr, nullptr, TPlace::Any},
    {"LASTNAME", "", 0, 0, K::LastName, nullptr, nullptr, TPlace::Any},
    {"LNAME", "", 0, 0, K::LastName, nullptr, nullptr, TPlace::Any},
    {"SURNAME", "", 0, 0, K::LastName, nullptr, nullptr, TPlace::Any},
    {"FAMILY NAME", "", 0, 0, K::LastName, nullptr, nullptr, TPlace::Any},
    {"CONTACT LAST", "", 0, 0, K::LastName, nullptr, nullptr, TPlace::Any},
    {"FULL NAME", "", 0, 0, K::FullName, nullptr, nullptr, TPlace::Any},
    {"FULLNAME", "", 0, 0, K::FullName, nullptr, nullptr, TPlace::Any},
    {"CONTACT NAME", "", 0, 0, K::FullName, nullptr, nullptr, TPlace::Any},
    // A person named for a role: a store's or a department's manager.
    {"MANAGER", "", 0, 0, K::FullName, nullptr, nullptr, TPlace::Any},
    // Companies.
    {"COMPANY", "", 0, 0, K::Company, nullptr, nullptr, TPlace::Any},
    {"ORGANIZATION", "", 0, 0, K::Company, nullptr, nullptr, TPlace::Any},
    {"ORGANISATION", "", 0, 0, K::Company, nullptr, nullptr, TPlace::Any},
    {"EMPLOYER", "", 0, 0, K::Company, nullptr, nullptr, TPlace::Any},
    {"SUPPLIER", "", 0, 0, K::Company, nullptr, nullptr, TPlace::Any},
    {"VENDOR", "", 0, 0, K::Company, nullptr, nullptr, TPlace::Any},
    {"CUSTOMER", "", 0, 0, K::Company, nullptr, nullptr, TPlace::Any},
    // A bare NAME: by what the table holds.
    {"NAME", People, 0, 0, K::FullName, nullptr, nullptr, TPlace::Any},
    {"NAME", Companies, 0, 0, K::Company, nullptr, nullptr, TPlace::Any},
    // The name of anything else: a product, a project, a job.
    {"NAME", "", 0, 0, K::Title, nullptr, nullptr, TPlace::Any},
    // Text: long columns and BLOBs get paragraphs, shorter ones sentences.
    {"DESCRIPTION", "", 200, 0, K::Paragraph, nullptr, nullptr, TPlace::Any},
    {"NOTE", "", 200, 0, K::Paragraph, nullptr, nullptr, TPlace::Any},
    {"COMMENT", "", 200, 0, K::Paragraph, nullptr, nullptr, TPlace::Any},
    {"REMARK", "", 200, 0, K::Paragraph, nullptr, nullptr, TPlace::Any},
    {"MEMO", "", 200, 0, K::Paragraph, nullptr, nullptr, TPlace::Any},
    {"TEXT", "", 200, 0, K::Paragraph, nullptr, nullptr, TPlace::Any},
    {"BODY", "", 200, 0, K::Paragraph, nullptr, nullptr, TPlace::Any},
    {"DESCRIPTION", "", 0, 0, K::Sentence, nullptr, nullptr, TPlace::Any},
    {"DESCR", "", 0, 0, K::Sentence, nullptr, nullptr, TPlace::Any},
    {"NOTE", "", 0, 0, K::Sentence, nullptr, nullptr, TPlace::Any},
    {"COMMENT", "", 0, 0, K::Sentence, nullptr, nullptr, TPlace::Any},
    {"REMARK", "", 0, 0, K::Sentence, nullptr, nullptr, TPlace::Any},
    {"MEMO", "", 0, 0, K::Sentence, nullptr, nullptr, TPlace::Any},
    {"SUMMARY", "", 0, 0, K::Sentence, nullptr, nullptr, TPlace::Any},
    {"TITLE", "", 0, 0, K::Sentence, nullptr, nullptr, TPlace::Any},
    {"SUBJECT", "", 0, 0, K::Sentence, nullptr, nullptr, TPlace::Any},
    {"KEYWORD", "", 0, 0, K::Word, nullptr, nullptr, TPlace::Any},
    {"TAG", "", 0, 0, K::Word, nullptr, nullptr, TPlace::Any},
    // Categories: the same few words all run long, so the column groups.
    {"STATUS", "", 0, 0, std::nullopt, nullptr, "Active|Pending|Closed|Cancelled", TPlace::Any},
    {"STATE", "", 0, 0, std::nullopt, nullptr, "Active|Pending|Closed|Cancelled", TPlace::WithoutAddress},
    {"TYPE", "", 0, 0, std::nullopt, nullptr, "Standard|Premium|Basic|Special", TPlace::Any},
    {"KIND", "", 0, 0, std::nullopt, nullptr, "Standard|Premium|Basic|Special", TPlace::Any},
    {"CATEGORY", "", 0, 0, std::nullopt, nullptr, "Hardware|Software|Services|Training", TPlace::Any},
    {"GROUP", "", 0, 0, std::nullopt, nullptr, "Sales|Support|Finance|Operations", TPlace::Any},
    {"LEVEL", "", 0, 0, std::nullopt, nullptr, "Low|Medium|High", TPlace::Any},
    {"PRIORITY", "", 0, 0, std::nullopt, nullptr, "Low|Normal|High|Urgent", TPlace::Any},
    // When a place is open.
    {"OPENING HOURS", "", 0, 0, std::nullopt, nullptr, OpeningHours, TPlace::Any},
    {"BUSINESS HOURS", "", 0, 0, std::nullopt, nullptr, OpeningHours, TPlace::Any},
    {"OFFICE HOURS", "", 0, 0, std::nullopt, nullptr, OpeningHours, TPlace::Any},
    // Codes and numbers held as text.
    {"ID", "", 32, 38, K::Guid, nullptr, nullptr, TPlace::Any}, // CHAR(36) ids are GUIDs
    {"CODE", "", 0, 0, K::Code, nullptr, nullptr, TPlace::Any},
    {"SKU", "", 0, 0, K::Code, nullptr, nullptr, TPlace::Any},
    {"REF", "", 0, 0, K::Code, nullptr, nullptr, TPlace::Any},
    {"REFERENCE", "", 0, 0, K::Code, nullptr, nullptr, TPlace::Any},
    {"ID", "", 0, 0, K::Code, nullptr, nullptr, TPlace::Any},
    {"NUMBER", "", 0, 0, std::nullopt, "#########", nullptr, TPlace::Any},
    {"NUM", "", 0, 0, std::nullopt, "#########", nullptr, TPlace::Any},
    {"NO", "", 0, 0, std::nullopt, "#########", nullptr, TPlace::Any},
};

using R = TRangeKind;

// Dates are written as year, month, day in one decimal number: 19400101 is 1 January 1940. Such
// numbers compare in date order, but their difference is not a number of days.
constexpr std::int32_t BirthFrom = 19400101, BirthTo = 20081231;
// The end is a constant, so the same name gives the same range whatever day the program runs. It
// has to be moved by hand as years pass, together with the 2026 in the YEAR row.
constexpr std::int32_t PastFrom = 20000101, PastTo = 20261231;
// Upper bounds shared by all the count rows and all the money rows; changing one moves its whole
// group.
constexpr std::int32_t Counts = 999, Money = 99999;

// Order matters only among rows of the same kind, since SuggestRange passes over the others.
// CREATED_COUNT as an integer skips the CREATED row, which is for dates, and stops at COUNT with 0
// to 999.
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
    // Years: recent ones (a SMALLINT YEAR, ANO, JAHR).
    {"YEAR", R::Integer, 1990, 2026},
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

// The letter and digit tests are plain ASCII ranges: they don't depend on the locale and are well
// defined for bytes above 127, which may be negative in a char and which std::isupper must not be
// given.
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Any byte outside a to z comes back as it is, so the bytes of a UTF-8 or 8-bit letter are not
// altered, and such letters are not folded.
char Upper(char c) {
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

// Word equals Pattern, or Pattern followed by S.
bool WordMatches(std::string_view word, std::string_view pattern) {
    // Only a single added S counts as a plural: NOTES fits NOTE, but COUNTRIES does not fit
    // COUNTRY. It works one way only, so the word VISIT does not fit the pattern VISITS.
    return word == pattern ||
           (word.size() == pattern.size() + 1 && word.starts_with(pattern) && word.back() == 'S');
}

// Where Run starts in Words, or npos.
std::size_t FindRun(const std::vector<std::string>& words, const std::vector<std::string>& run) {
    // An empty run is refused rather than found at 0: callers compute at + run.size() - 1, which
    // for an empty run at 0 would wrap round to a huge index.
    if (run.empty() || run.size() > words.size()) return std::string::npos;
    // The bound is written as a sum because the sizes are unsigned. With words DATE, OF, BIRTH and
    // the run BIRTH, i goes 0, 1, 2 and the result is 2.
    for (std::size_t i = 0; i + run.size() <= words.size(); ++i) {
        bool all = true;
        // The words must be neighbours and in order: NUMBER, OF, VISITS holds the run NUMBER OF,
        // while NUMBER, VISITS does not.
        for (std::size_t j = 0; j < run.size() && all; ++j)
            all = WordMatches(words[i + j], run[j]);
        if (all) return i;
    }
    return std::string::npos;
}

bool ContainsRun(const std::vector<std::string>& words, const std::vector<std::string>& run) {
    return FindRun(words, run) != std::string::npos;
}

// Each entry of any is taken as a run of one word, so a single hit anywhere in words is enough,
// plural forms included. An empty list gives false.
bool ContainsAny(const std::vector<std::string>& words, const std::vector<std::string>& any) {
    for (const std::string& w : any)
        if (ContainsRun(words, {w})) return true;
    return false;
}

// The sub type counts only for type 261, where any value but 1 makes the column not text.
// MatchColumn gives such columns no suggestion at all, whatever their name.
bool IsText(std::int32_t fieldType, std::int32_t subType) {
    return fieldType == 14 || fieldType == 37 || (fieldType == 261 && subType == 1);
}

} // namespace

const char* StateCodes() noexcept {
    return UsStates;
}

// The span covers the very array whose rows MatchColumn points to, so a returned Pattern can be
// compared with the addresses of these rows.
std::span<const TColumnPattern> ColumnPatternTable() noexcept {
    return Table;
}

// Splits at separators, at a capital after a small letter, and between digits and other
// characters: "orderDate_2nd" gives ORDER, DATE, 2, ND. A run of capitals is not split, so
// "URLPath" stays one word, URLPATH. The tables' own patterns pass through here as well, so both
// sides of a comparison are cut by the same rules. An empty name, or one of separators only, gives
// an empty list.
std::vector<std::string> NameWords(std::string_view name) {
    // Outside Windows-1252 a name may be written in another script: it is
    // read in its Latin spelling (ГОРОД as GOROD, MIĘSO as MIESO).
    std::string spelt;
    // name is a view, and after this assignment it looks into spelt. spelt therefore has to be
    // declared outside this statement and stay unchanged until the loop ends.
    if (DefaultCodePage().Number() != 1252) name = spelt = LatinSpelling(name);
    std::vector<std::string> words;
    std::string word;
    // 0 means that no character of the current word has been seen, at the start and again after
    // each separator.
    char previous = 0;
    for (const char c : name) {
        const bool separator = c == '_' || c == '$' || c == '-' || c == ' ' || c == '\t';
        // The test looks at the characters as written, before folding; once upper-cased, the
        // change from small to capital letter would be lost. In "ADDR2" the 2 differs in kind from
        // the R before it, so ADDR is closed and 2 starts a new word.
        const bool boundary = (IsUpper(c) && IsLower(previous)) ||
                              (IsDigit(c) != IsDigit(previous) && previous != 0 && !word.empty());
        // A separator right after a digit sets both flags but still closes the word once. The
        // empty test keeps doubled or leading separators from producing empty words. clear() is
        // needed because a moved-from string has no guaranteed content.
        if ((separator || boundary) && !word.empty())
            words.push_back(std::move(word)), word.clear();
        // A boundary character belongs to the new word and is kept; a separator is dropped.
        if (!separator) word += Upper(c);
        previous = separator ? 0 : c;
    }
    // Nothing follows the last word to close it, so it is added here.
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Tells whether a pattern's source is wide enough to give many different values. A '|' list never
// is, a mask is judged by its '#' marks, and a dictionary by the kinds named in the switch.
bool GivesManyValues(const TColumnPattern& pattern) noexcept {
    if (pattern.Values) return false;
    // Without a list or a dictionary the Mask must not be null, as strlen reads it. "####" has
    // four marks and gives false; "#####" has five and gives true.
    if (!pattern.Dictionary)
        return std::count(pattern.Mask, pattern.Mask + std::strlen(pattern.Mask), '#') >= 5;
    switch (*pattern.Dictionary) {
    case K::FullName:
    case K::StreetAddress:
    case K::StreetAddressPt:
    case K::StreetAddressEs:
    case K::Guid:
    case K::GuidBytes:
    case K::Cpf:
    case K::Cnpj:
    case K::PhoneBr:
    case K::MobileBr:
    case K::Hex:
    case K::PasswordHash:
    case K::MacAddress:
    case K::HostName:
    case K::FileName:
    case K::FilePath:
    case K::ClassName:
    case K::Code:
    case K::KeyCode:
    case K::Title:
    case K::Email:
    case K::Phone:
    case K::Url:
    case K::Word:
    case K::Sentence:
    case K::Paragraph:
        return true;
    // A kind added to TDictionaryKind lands here and counts as having few values until it is
    // listed above.
    default:
        return false;
    }
}

// Finds the first row of Table that fits a text column and explains which words of the name led to
// it. length is compared with the rows' limits as given, and 0 or less means unlimited. For a
// column that isn't text, or when no row fits, the result is returned as it was constructed.
TPatternMatch MatchColumn(std::string_view table, std::string_view column, std::int32_t fieldType,
                          std::int32_t subType, std::int32_t length, bool hasAddress) {
    TPatternMatch match;
    if (!IsText(fieldType, subType)) return match;
    // An unlimited column passes every least length and fails every greatest one. A text BLOB
    // called COUNTRY thus skips both code rows and gets country names, and one called NOTE gets
    // paragraphs.
    const bool unlimited = fieldType == 261 || length <= 0;
    // The readings of the column and the table don't depend on the row, so they are made once,
    // before the loop.
    const TNameReading reading = ReadColumnName(table, column);
    const std::vector<std::string> tableWords = TableMeaning(table);
    // row has to be a reference: its address is returned, and a copy would be gone when the
    // function ends.
    for (const TColumnPattern& row : Table) {
        // DESCRIPTION with length 100 fails the 200 of the paragraph row here and goes on to the
        // later row for sentences; with length 200 it stays with paragraphs.
        if (row.MinLength > 0 && !unlimited && length < row.MinLength) continue;
        // LANGUAGE with length 5 is over the 3 of the first row and within the 4 to 6 of the
        // second, so it gets locales; with length 30 it falls through to the row without limits.
        if (row.MaxLength > 0 && (unlimited || length > row.MaxLength)) continue;
        // These two tests split STATE. Beside an address it gives state codes up to length 2 and
        // regions above that; without one it reaches the Active, Pending, Closed, Cancelled list,
        // whatever its length.
        if (row.Place == TPlace::WithAddress && !hasAddress) continue;
        if (row.Place == TPlace::WithoutAddress && hasAddress) continue;
        // The row's words are split anew for each column matched, which is why the cheap number
        // and place tests come first.
        const std::vector<std::string> run = NameWords(row.Words);
        const std::size_t at = FindRun(reading.English, run);
        if (at == std::string::npos) continue;
        // TableWords is tested by its first character, so a row without a table condition must
        // hold "", not a null pointer. The table CUSTOMERS meets the CUSTOMER entry through the
        // plural rule.
        if (*row.TableWords && !ContainsAny(tableWords, NameWords(row.TableWords))) continue;
        match.Pattern = &row;
        // at counts in the English words, and From leads from there back to the positions
        // ExplainWords takes. FindRun guarantees that at + run.size() - 1 is still inside English;
        // From must have an entry for each of those words.
        match.Words = ExplainWords(reading, reading.From[at], reading.From[at + run.size() - 1]);
        match.TablePrefix = reading.TablePrefix;
        match.TableSuffix = reading.TableSuffix;
        return match;
    }
    return match;
}

// True as soon as one column holds one of the runs. It reads the whole list of columns, so a
// caller matching many columns of a table can ask once and pass the answer to each MatchColumn
// call.
bool TableHasAddress(std::string_view table, const std::vector<std::string>& columns) {
    // Built on the first call and kept. The entries are already upper-case single words, as
    // FindRun expects: "POSTAL CODE" as one string would never match.
    static const std::vector<std::vector<std::string>> Address = {
        {"CITY"}, {"ADDRESS"}, {"STREET"}, {"POSTCODE"}, {"ZIP"}, {"POSTAL", "CODE"}};
    for (const std::string& column : columns) {
        const std::vector<std::string> english = ReadColumnName(table, column).English;
        for (const auto& run : Address)
            if (ContainsRun(english, run)) return true;
    }
    return false;
}

// A shorter way in for callers that know nothing of the other columns. It passes hasAddress as
// false, so STATE is read as a status; only STATE CODE still gives state codes.
const TColumnPattern* SuggestValues(std::string_view table, std::string_view column,
                                    std::int32_t fieldType, std::int32_t subType,
                                    std::int32_t length) {
    return MatchColumn(table, column, fieldType, subType, length, false).Pattern;
}

std::span<const TRangePattern> RangePatternTable() noexcept {
    return Ranges;
}

// Works as MatchColumn does, but over Ranges and with the kind in place of type and length. words
// is written only when a row is found; on a null result it keeps what the caller had in it.
const TRangePattern* SuggestRange(std::string_view table, std::string_view column,
                                  TRangeKind kind, std::string& words) {
    const TNameReading reading = ReadColumnName(table, column);
    for (const TRangePattern& row : Ranges) {
        // A name that fits rows of both kinds is settled by the column's kind: BIRTH_YEAR as an
        // integer passes over BIRTH and takes YEAR, 1990 to 2026.
        if (row.Kind != kind) continue;
        const std::vector<std::string> run = NameWords(row.Words);
        const std::size_t at = FindRun(reading.English, run);
        if (at == std::string::npos) continue;
        words = ExplainWords(reading, reading.From[at], reading.From[at + run.size() - 1]);
        return &row;
    }
    return nullptr;
}

// For callers without a table name: the name is read with an empty table, and the explaining words
// are thrown away.
const TRangePattern* SuggestRange(std::string_view column, TRangeKind kind) {
    std::string words;
    return SuggestRange("", column, kind, words);
}

} // namespace zv
