#include <gtest/gtest.h>

#include "ColumnPatterns.h"
#include "ValueMask.h"
#include "rtl/DateTime.h"

namespace zv {
namespace {

// Words end at an underscore, space or dollar sign, where a small letter meets a capital, and
// between letters and digits. They come out in capitals and empty ones are dropped, so __X__ gives
// X. FIRSTNAME has no such border and stays one word.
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

TEST(ColumnPatterns, SuggestADictionaryOrAMaskByNameTypeAndLength) {
    using K = TDictionaryKind;
    constexpr std::int32_t Char = 14, Varchar = 37, Blob = 261, Integer = 8;
    const struct {
        const char* Table;
        const char* Column;
        std::int32_t Type;
        std::int32_t SubType;
        std::int32_t Length;
        std::optional<K> Dictionary;
        const char* Mask;
    } cases[] = {
        // The demo database's customers.
        {"CUSTOMER", "NAME", Varchar, 0, 30, K::FullName, nullptr},
        {"CUSTOMER", "CITY", Varchar, 0, 20, K::City, nullptr},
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
        {"EMPLOYEES", "NAME", Varchar, 0, 40, K::FullName, nullptr},
        {"SUPPLIER", "NAME", Varchar, 0, 40, K::Company, nullptr},
        {"PRODUCT", "NAME", Varchar, 0, 40, std::nullopt, nullptr},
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
        ASSERT_NE(row, nullptr) << label;
        EXPECT_EQ(row->Dictionary, c.Dictionary) << label;
        EXPECT_STREQ(row->Mask ? row->Mask : "", c.Mask ? c.Mask : "") << label;
    }
}

TEST(ColumnPatterns, SuggestBoundsForNumbersAndDatesByName) {
    using R = TRangeKind;
    const struct {
        const char* Column;
        R Kind;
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
    };
    for (const auto& c : cases) {
        const TRangePattern* row = SuggestRange(c.Column, c.Kind);
        if (c.Min > c.Max) {
            EXPECT_EQ(row, nullptr) << c.Column;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.Column;
        EXPECT_EQ(row->Min, c.Min) << c.Column;
        EXPECT_EQ(row->Max, c.Max) << c.Column;
    }
}

TEST(ColumnPatterns, EveryRowIsUsable) {
    for (const TColumnPattern& row : ColumnPatternTable()) {
        EXPECT_FALSE(NameWords(row.Words).empty());
        EXPECT_NE(row.Dictionary.has_value(), row.Mask != nullptr) << row.Words;
        if (row.Mask) {
            EXPECT_NO_THROW(TValueMask::Compile(row.Mask)) << row.Mask;
        }
    }
    for (const TRangePattern& row : RangePatternTable()) {
        EXPECT_FALSE(NameWords(row.Words).empty());
        EXPECT_LE(row.Min, row.Max) << row.Words;
        if (row.Kind == TRangeKind::Date) {
            TDateTime day = 0;
            for (const std::int32_t ymd : {row.Min, row.Max})
                EXPECT_TRUE(TryEncodeDate(ymd / 10000, ymd / 100 % 100, ymd % 100, day))
                    << row.Words << " " << ymd;
        }
    }
}

} // namespace
} // namespace zv
