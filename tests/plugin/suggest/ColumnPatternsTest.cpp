/*
 * Checks how a column's name, type and length lead to suggested values. NameWords cuts a name into
 * words; SuggestValues and MatchColumn use them to find a row giving a dictionary, a mask or a
 * list, SuggestRange finds bounds for numbers and dates, and ColumnsLanguage judges the language
 * of a set of names. Most tests are tables of names with the expected row, where a null pointer
 * means no suggestion. The last test walks the pattern tables themselves, so a malformed row is
 * caught even if no example reaches it.
 */
#include <gtest/gtest.h>

#include "ColumnPatterns.h"
#include "ColumnWords.h"
#include "ValueMask.h"
#include "rtl/DateTime.h"

namespace zv {
namespace {

// A word ends at an underscore, blank or dollar sign, where a small letter meets a capital, and
// where letters meet digits; empty pieces are dropped, so __X__ gives one word. Words come back in
// upper case. FIRSTNAME has no such boundary and stays whole, which means patterns have to deal
// with the joined spelling themselves.
TEST(ColumnPatterns, SplitsNamesIntoWords) {
    const struct {
        const char* Name;
        std::vector<std::string> Words;
    } cases[] = {
        {"FIRST_NAME", {"FIRST", "NAME"}},
        {"firstName", {"FIRST", "NAME"}},
        {"FIRSTNAME", {"FIRSTNAME"}},
        {"E_MAIL", {"E", "MAIL"}},
        {"ADDRESS_LINE1", {"ADDRESS", "LINE", "1"}},
        {"Address2", {"ADDRESS", "2"}},
        {"home phone", {"HOME", "PHONE"}},
        {"RDB$NAME", {"RDB", "NAME"}},
        {"__X__", {"X"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameWords(c.Name), c.Words) << c.Name;
}

// The rows also guard against matching parts of words: CAPACITY ends in the letters of CITY and
// must get nothing.
TEST(ColumnPatterns, SuggestADictionaryOrAMaskByNameTypeAndLength) {
    using K = TDictionaryKind;
    // Type codes as the calls below expect them, named here to keep the table readable.
    constexpr std::int32_t Char = 14, Varchar = 37, Blob = 261, Integer = 8;
    const struct {
        // The table decides what a bare NAME means: a person in CUSTOMER or EMPLOYEES, a company
        // in SUPPLIER, a title in PRODUCT.
        const char* Table;
        const char* Column;
        // Only text columns get values, so PHONE as an Integer expects no row.
        std::int32_t Type;
        // Matters for blobs: NOTES gets a paragraph with subtype 1 and nothing with 0.
        std::int32_t SubType;
        // The length chooses between rows for one name: COUNTRY with 2 or 3 characters takes a
        // country code and with 15 a country name, while DESCRIPTION takes a sentence at 80 and a
        // paragraph at 500.
        std::int32_t Length;
        // Without a dictionary and without a mask the case expects no row at all.
        std::optional<K> Dictionary;
        const char* Mask;
    } cases[] = {
        // The demo database's customers.
        {"CUSTOMER", "NAME", Varchar, 0, 30, K::FullName, nullptr},
        {"CUSTOMER", "CITY", Varchar, 0, 20, K::City, nullptr},
        {"DEPARTMENT", "LOCATION", Varchar, 0, 15, K::City, nullptr},
        {"CUSTOMER", "NOTES", Blob, 1, 0, K::Paragraph, nullptr},
        // Names of people.
        {"T", "FIRST_NAME", Varchar, 0, 20, K::FirstName, nullptr},
        {"T", "FirstName", Varchar, 0, 20, K::FirstName, nullptr},
        {"T", "FIRSTNAME", Varchar, 0, 20, K::FirstName, nullptr},
        {"T", "FNAME", Char, 0, 20, K::FirstName, nullptr},
        {"T", "CONTACT_FIRST", Varchar, 0, 15, K::FirstName, nullptr},
        {"T", "LAST_NAME", Varchar, 0, 20, K::LastName, nullptr},
        {"T", "SURNAME", Varchar, 0, 20, K::LastName, nullptr},
        {"T", "FULL_NAME", Varchar, 0, 40, K::FullName, nullptr},
        {"STORE", "MANAGER", Varchar, 0, 40, K::FullName, nullptr},
        {"DEPARTMENT", "MANAGER_NAME", Varchar, 0, 40, K::FullName, nullptr},
        {"STORE", "MANAGER_EMAIL", Varchar, 0, 60, K::Email, nullptr},
        {"EMPLOYEES", "NAME", Varchar, 0, 40, K::FullName, nullptr},
        {"SUPPLIER", "NAME", Varchar, 0, 40, K::Company, nullptr},
        {"PRODUCT", "NAME", Varchar, 0, 40, K::Title, nullptr},
        // Addresses, numbers, places.
        {"T", "EMAIL", Varchar, 0, 60, K::Email, nullptr},
        {"T", "E_MAIL", Varchar, 0, 60, K::Email, nullptr},
        {"T", "EMAIL_ADDRESS", Varchar, 0, 60, K::Email, nullptr},
        {"T", "PHONE", Varchar, 0, 20, K::Phone, nullptr},
        {"T", "PHONE_NO", Varchar, 0, 20, K::Phone, nullptr},
        {"T", "PHONE_EXT", Varchar, 0, 4, std::nullopt, "####"},
        {"T", "ADDRESS_LINE1", Varchar, 0, 30, K::StreetAddress, nullptr},
        {"T", "POSTAL_CODE", Varchar, 0, 12, std::nullopt, "#####"},
        {"T", "CAPACITY", Varchar, 0, 20, std::nullopt, nullptr},
        {"T", "COUNTRY", Varchar, 0, 15, K::Country, nullptr},
        {"T", "COUNTRY", Char, 0, 2, K::CountryCode2, nullptr},
        {"T", "COUNTRY", Char, 0, 3, K::CountryCode3, nullptr},
        {"T", "CURRENCY", Char, 0, 3, K::CurrencyCode, nullptr},
        {"T", "CURRENCY", Varchar, 0, 30, K::Currency, nullptr},
        {"T", "WEBSITE", Varchar, 0, 80, K::Url, nullptr},
        {"T", "CUSTOMER", Varchar, 0, 25, K::Company, nullptr},
        // Text by length.
        {"T", "DESCRIPTION", Varchar, 0, 80, K::Sentence, nullptr},
        {"T", "DESCRIPTION", Varchar, 0, 500, K::Paragraph, nullptr},
        // Only text columns.
        {"T", "PHONE", Integer, 0, 4, std::nullopt, nullptr},
        {"T", "NOTES", Blob, 0, 0, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        const TColumnPattern* row = SuggestValues(c.Table, c.Column, c.Type, c.SubType, c.Length);
        const std::string label = std::string(c.Table) + "." + c.Column;
        if (!c.Dictionary && !c.Mask) {
            EXPECT_EQ(row, nullptr) << label;
            continue;
        }
        // Ends the test at the first missing row, because the lines below dereference the pointer.
        ASSERT_NE(row, nullptr) << label;
        EXPECT_EQ(row->Dictionary, c.Dictionary) << label;
        // Null becomes an empty string on both sides, so "no mask" equals "no mask" and a mask on
        // one side only is reported as differing text.
        EXPECT_STREQ(row->Mask ? row->Mask : "", c.Mask ? c.Mask : "") << label;
    }
}

// Names in the languages of our users, their abbreviations and a table's
// abbreviation before them; the note's words are those that matched.
TEST(ColumnPatterns, ReadNamesInEveryLanguage) {
    using K = TDictionaryKind;
    // The same type codes as in the test above, repeated because those are local to it.
    constexpr std::int32_t Char = 14, Varchar = 37, Blob = 261;
    const struct {
        const char* Table;
        const char* Column;
        std::int32_t Type;
        std::int32_t Length;
        // Passed on to MatchColumn to tell the two senses of STATE apart: with true it is a
        // region, with false TRIGGER_STATE gets a row without a dictionary.
        bool HasAddress;
        std::optional<K> Dictionary; // nullopt: a mask or values, or nothing
        // Holds the matched words, followed in parentheses by the language and the English meaning
        // where they differ from plain English. Only the deciding words appear: CPF_CNPJ gives
        // CNPJ and PASSWORD_HASH gives PASSWORD.
        const char* Words;           // "": no row
    } cases[] = {
        {"CLIENTE", "NM_CLIENTE", Varchar, 60, false, K::FullName, "NM (Portuguese for NAME)"},
        {"CLIENTES", "CLI_CIDADE", Varchar, 30, false, K::City, "CIDADE (Portuguese for CITY)"},
        {"T", "ENDERECO", Varchar, 60, false, K::StreetAddress,
         "ENDERECO (Portuguese for ADDRESS)"},
        {"T", "TELEFONE", Varchar, 20, false, K::Phone, "TELEFONE (Portuguese for PHONE)"},
        {"T", "DS_OBS", Blob, 0, false, K::Paragraph, "DS (Portuguese for DESCRIPTION)"},
        {"T", "DIRECCION", Varchar, 60, false, K::StreetAddress,
         "DIRECCION (Spanish for ADDRESS)"},
        {"T", "NOMBRE", Varchar, 40, false, K::Title, "NOMBRE (Spanish for NAME)"},
        {"PROVEEDOR", "NOMBRE", Varchar, 40, false, K::Company, "NOMBRE (Spanish for NAME)"},
        {"KUNDEN", "VORNAME", Varchar, 30, false, K::FirstName,
         "VORNAME (German for FIRST NAME)"},
        {"T", "STADT", Varchar, 30, false, K::City, "STADT (German for CITY)"},
        {"T", "VILLE", Varchar, 30, false, K::City, "VILLE (French for CITY)"},
        {"T", "INDIRIZZO", Varchar, 60, false, K::StreetAddress,
         "INDIRIZZO (Italian for ADDRESS)"},
        {"T", "GOROD", Varchar, 30, false, K::City, "GOROD (Russian for CITY)"},
        {"T", "FAMILIYA", Varchar, 30, false, K::LastName, "FAMILIYA (Russian for LAST NAME)"},
        {"T", "CPF", Varchar, 14, false, K::Cpf, "CPF"},
        {"T", "CPF_CNPJ", Varchar, 18, false, K::Cnpj, "CNPJ"},
        // Values of software and networks.
        {"T", "GUID", Char, 36, false, K::Guid, "GUID"},
        {"T", "PASSWORD_HASH", Varchar, 100, false, K::PasswordHash, "PASSWORD"},
        {"T", "SENHA", Varchar, 100, false, K::PasswordHash, "SENHA (Portuguese for PASSWORD)"},
        {"T", "API_TOKEN", Varchar, 64, false, K::Hex, "TOKEN"},
        {"T", "IP_ADDRESS", Varchar, 15, false, K::IpAddress, "IP"},
        {"T", "MAC_ADDRESS", Varchar, 17, false, K::MacAddress, "MAC"},
        {"T", "HOSTNAME", Varchar, 60, false, K::HostName, "HOSTNAME (HOST NAME)"},
        {"T", "JOB_CLASS_NAME", Varchar, 250, false, K::ClassName, "CLASS"},
        {"T", "CONTENT_TYPE", Varchar, 60, false, K::MimeType, "CONTENT TYPE"},
        {"T", "TIME_ZONE_ID", Varchar, 80, false, K::TimeZone, "TIME ZONE"},
        {"T", "CRON_EXPRESSION", Varchar, 120, false, K::Cron, "CRON"},
        {"T", "LANG", Char, 2, false, K::LanguageCode, "LANG"},
        {"T", "IDIOMA", Varchar, 5, false, K::Locale, "IDIOMA (LANGUAGE)"},
        {"T", "LANGUAGE", Varchar, 30, false, K::Language, "LANGUAGE"},
        {"T", "FARBE", Varchar, 20, false, K::Colour, "FARBE (German for COLOR)"},
        {"T", "APP_VERSION", Varchar, 20, false, K::Version, "VERSION"},
        {"T", "FILE_PATH", Varchar, 200, false, K::FilePath, "FILE PATH"},
        {"T", "ARQUIVO", Varchar, 100, false, K::FileName, "ARQUIVO (Portuguese for FILE)"},
        {"T", "RELEASE_YEAR", Char, 4, false, K::Year, "YEAR"},
        {"T", "SKU", Varchar, 12, false, K::Code, "SKU"},
        {"T", "BAIRRO", Varchar, 40, false, K::Region, "BAIRRO (Portuguese for DISTRICT)"},
        // STATE: a place beside an address, else a status.
        {"T", "STATE", Varchar, 20, true, K::Region, "STATE"},
        {"T", "TRIGGER_STATE", Varchar, 16, false, std::nullopt, "STATE"},
        {"T", "UF", Char, 2, true, std::nullopt, "UF (Portuguese for STATE CODE)"},
        {"T", "PRODUCT_NAME", Varchar, 60, false, K::Title, "NAME"},
    };
    for (const auto& c : cases) {
        // Blobs are passed as subtype 1, the one that gets text suggestions; other types pass 0.
        // The table therefore needs no subtype column.
        const TPatternMatch match =
            MatchColumn(c.Table, c.Column, c.Type, c.Type == Blob ? 1 : 0, c.Length, c.HasAddress);
        const std::string label = std::string(c.Table) + "." + c.Column;
        if (!*c.Words) {
            EXPECT_EQ(match.Pattern, nullptr) << label;
            continue;
        }
        // Must stop here on a null Pattern, since the next check reads through it.
        ASSERT_NE(match.Pattern, nullptr) << label;
        // For TRIGGER_STATE and UF this confirms a row that has no dictionary; which mask or list
        // it holds is not compared.
        EXPECT_EQ(match.Pattern->Dictionary, c.Dictionary) << label;
        EXPECT_EQ(match.Words, c.Words) << label;
    }
    // The table's abbreviation is named; a plain name keeps every word.
    EXPECT_EQ(MatchColumn("CLIENTES", "CLI_CIDADE", Varchar, 0, 30, false).TablePrefix, "CLI");
    // The same table, but the name does not start with its abbreviation, so nothing is reported as
    // a prefix.
    EXPECT_EQ(MatchColumn("CLIENTES", "CIDADE", Varchar, 0, 30, false).TablePrefix, "");
    // Here the table's name closes the column's name. NM alone is the matched word, and CLIENTE is
    // reported as the suffix.
    EXPECT_EQ(MatchColumn("CLIENTE", "NM_CLIENTE", Varchar, 0, 60, false).TableSuffix, "CLIENTE");
}

// Names such as ID do not settle the language, and the others count by their words: NM_CLIENTE,
// CIDADE and DT_CADASTRO point to Portuguese. TIPO, CODIGO and ESTADO belong to more than one
// language, so a table made of them stays Unknown.
TEST(ColumnPatterns, TheTablesLanguageIsTheOneMostColumnNamesAreWrittenIn) {
    const struct {
        std::vector<std::string> Columns;
        TNameLanguage Language;
    } cases[] = {
        {{"ID", "NM_CLIENTE", "CIDADE", "TELEFONE", "DT_CADASTRO"}, TNameLanguage::Portuguese},
        {{"ID", "NOMBRE", "CIUDAD", "TELEFONO", "FECHA_ALTA"}, TNameLanguage::Spanish},
        {{"ID", "VORNAME", "NACHNAME", "STADT", "PLZ"}, TNameLanguage::German},
        {{"ID", "FIRST_NAME", "CITY", "PHONE"}, TNameLanguage::English},
        // Words several languages share tell nothing.
        {{"ID", "TIPO", "CODIGO", "ESTADO"}, TNameLanguage::Unknown},
    };
    // The second name labels the row because the first is ID throughout. A new case needs at least
    // two columns, or this index would run past the end of the vector.
    for (const auto& c : cases)
        EXPECT_EQ(ColumnsLanguage(c.Columns), c.Language) << c.Columns[1];
}

// The bounds are written out here, not read from the pattern table, so changing a range there,
// such as the upper year 2026, means changing these rows too.
TEST(ColumnPatterns, SuggestBoundsForNumbersAndDatesByName) {
    using R = TRangeKind;
    const struct {
        const char* Column;
        // One name can give a row for one kind and none for another: BORN has date bounds but
        // nothing as an integer, and VISITS the reverse.
        R Kind;
        // Dates are written as one number, year then month then day: 19400101 is the first of
        // January 1940. For integer rows the value is the bound itself, so ANO runs from 1990 to
        // 2026 as plain years.
        std::int32_t Min; // Min > Max: no row
        std::int32_t Max;
    } cases[] = {
        // The demo database's customers.
        {"BORN", R::Date, 19400101, 20081231},
        {"JOINED", R::Date, 20000101, 20261231},
        {"VISITS", R::Integer, 0, 999},
        // Birth dates however the name is written.
        {"DATE_OF_BIRTH", R::Date, 19400101, 20081231},
        {"BirthDate", R::Date, 19400101, 20081231},
        {"BIRTHDATE", R::Date, 19400101, 20081231},
        {"BIRTHDAY", R::Date, 19400101, 20081231},
        {"DOB", R::Date, 19400101, 20081231},
        // Past events.
        {"HIRE_DATE", R::Date, 20000101, 20261231},
        {"CREATED_AT", R::Date, 20000101, 20261231},
        {"MEMBER_SINCE", R::Date, 20000101, 20261231},
        {"LAST_LOGIN", R::Date, 20000101, 20261231},
        // Counts, ages, money.
        {"AGE", R::Integer, 0, 100},
        {"QTY_ORDERED", R::Integer, 0, 999},
        {"NUMBER_OF_SEATS", R::Integer, 0, 999},
        {"ItemCount", R::Integer, 0, 999},
        {"UNIT_PRICE", R::Integer, 0, 99999},
        {"SALARY", R::Integer, 0, 99999},
        // A row is for its kind of column only.
        {"BORN", R::Integer, 1, 0},
        {"VISITS", R::Date, 1, 0},
        // Whole words: none of these is a count, an age or a birth.
        {"ACCOUNT", R::Integer, 1, 0},
        {"PAGE", R::Integer, 1, 0},
        {"NUMBER", R::Integer, 1, 0},
        {"REBIRTHS", R::Date, 1, 0},
        {"DUE_DATE", R::Date, 1, 0},
        // Other languages and their abbreviations.
        {"DT_NASCIMENTO", R::Date, 19400101, 20081231},
        {"FECHA_NACIMIENTO", R::Date, 19400101, 20081231},
        {"GEBURTSDATUM", R::Date, 19400101, 20081231},
        {"DT_CADASTRO", R::Date, 20000101, 20261231},
        {"QTD_ITENS", R::Integer, 0, 999},
        {"QTDE", R::Integer, 0, 999},
        {"CANTIDAD", R::Integer, 0, 999},
        {"MENGE", R::Integer, 0, 999},
        {"VL_PRECO", R::Integer, 0, 99999},
        {"PREIS", R::Integer, 0, 99999},
        {"IDADE", R::Integer, 0, 100},
        {"ANO", R::Integer, 1990, 2026},
        {"RELEASE_YEAR", R::Integer, 1990, 2026},
    };
    for (const auto& c : cases) {
        const TRangePattern* row = SuggestRange(c.Column, c.Kind);
        // The pair 1, 0 is the marker for "no row expected". A real range may have equal ends, so
        // only a strictly greater Min counts as the marker.
        if (c.Min > c.Max) {
            EXPECT_EQ(row, nullptr) << c.Column;
            continue;
        }
        // A null here ends the test before Min and Max are read through the pointer.
        ASSERT_NE(row, nullptr) << c.Column;
        EXPECT_EQ(row->Min, c.Min) << c.Column;
        EXPECT_EQ(row->Max, c.Max) << c.Column;
    }
}

// When a store or an office is open: a list of opening hours, whatever the
// case of the name's words.
TEST(ColumnPatterns, OpeningHoursComeFromAList) {
    // Uses the text type code, since opening hours are suggested as text and not as a number.
    constexpr std::int32_t Varchar = 37;
    for (const char* column : {"OPENING_HOURS", "BUSINESS_HOURS", "OFFICE_HOURS", "OpeningHours"}) {
        const TColumnPattern* row = SuggestValues("STORE", column, Varchar, 0, 30);
        ASSERT_NE(row, nullptr) << column;
        // Has to come before the search below: building a std::string from a null pointer is
        // undefined behaviour.
        ASSERT_NE(row->Values, nullptr) << column;
        // Looks for one entry inside the list, so other opening hours can be added or reordered
        // without touching this test.
        EXPECT_NE(std::string(row->Values).find("Mon-Fri 09:00-17:00"), std::string::npos)
            << column;
    }
    // A number of hours is not a time of opening.
    EXPECT_EQ(SuggestValues("T", "HOURS", Varchar, 0, 30), nullptr);
}

// Covers rules that the row type itself does not enforce, so a new pattern is checked as soon as
// it is in the table.
TEST(ColumnPatterns, EveryRowIsUsable) {
    for (const TColumnPattern& row : ColumnPatternTable()) {
        // The words are split the same way as column names; a row that gives no words would have
        // nothing to match by.
        EXPECT_FALSE(NameWords(row.Words).empty());
        // Each flag counts as 0 or 1, so a sum of 1 means exactly one source of values. A row with
        // none would suggest nothing, and one with two would leave the choice open.
        EXPECT_EQ(int(row.Dictionary.has_value()) + int(row.Mask != nullptr) +
                      int(row.Values != nullptr),
                  1)
            << row.Words;
        if (row.Mask) {
            // Compile reports a malformed mask by throwing, so this finds a typing error in the
            // table before a user picks the column.
            EXPECT_NO_THROW(TValueMask::Compile(row.Mask)) << row.Mask;
        }
    }
    for (const TRangePattern& row : RangePatternTable()) {
        EXPECT_FALSE(NameWords(row.Words).empty());
        // Equal ends are allowed and mean a single value.
        EXPECT_LE(row.Min, row.Max) << row.Words;
        // Only date rows pack a calendar day into the number; integer rows would fail the decoding
        // below.
        if (row.Kind == TRangeKind::Date) {
            TDateTime day = 0;
            // Splits each end by division: 20081231 / 10000 is 2008, 20081231 / 100 % 100 is 12,
            // and 20081231 % 100 is 31. TryEncodeDate then has to accept the parts, so an
            // impossible day such as 20080230 fails here. The encoded day itself is not used.
            for (const std::int32_t ymd : {row.Min, row.Max})
                EXPECT_TRUE(TryEncodeDate(ymd / 10000, ymd / 100 % 100, ymd % 100, day))
                    << row.Words << " " << ymd;
        }
    }
}

} // namespace
} // namespace zv
