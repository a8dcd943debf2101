// Brazil's numbers and places, and a GUID's 16 bytes: forms by the column's
// length, check digits, draws.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "BrazilValues.h"
#include "DictionaryValues.h"
#include "RandomSteps.h"

namespace zv {
namespace {

using K = TDictionaryKind;

// Dictionary values are drawn from the global RandomSeed and checked for their form, their check
// digits and the number of steps the seed took. Each test that draws sets the seed first, so its
// values do not depend on the tests before it and a failure repeats. SetCheckDigits is first held
// against known numbers, and then serves to check the generated ones.
std::string Value(K kind, std::int32_t length) {
    return GenDictionaryValue(kind, length).ToStdString();
}

std::string DigitsOf(const std::string& text) {
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

// Numbers the Receita's own examples and public validators accept.
TEST(BrazilValues, CheckDigitsAreTheReceitas) {
    // For 123456789, weights 10 down to 2 sum to 210, which leaves 1 modulo 11, so the first check
    // digit is 0. With that 0 appended, weights 11 down to 2 give 255, remainder 2, and the second
    // is 11 - 2 = 9.
    const struct {
        const char* Number;
        int Count; // digits before the two check digits
    } cases[] = {
        {"11144477735", 9},
        {"52998224725", 9},
        {"12345678909", 9}, // a remainder below 2 gives the check digit 0
        {"00000000191", 9},
        {"11222333000181", 12},
        {"11444777000161", 12},
        {"45997418000153", 12},
    };
    for (const auto& c : cases) {
        std::string digits = c.Number;
        // Blanks both places, so a function that wrote only one digit, or none, would fail.
        digits[std::size_t(c.Count)] = digits[std::size_t(c.Count) + 1] = 'x';
        SetCheckDigits(digits.data(), c.Count);
        EXPECT_EQ(digits, c.Number);
    }
}

// The length chooses the fullest form that fits, and 0 sets no limit. A punctuated CPF takes 14
// characters, so 13 falls back to eleven bare digits. Neighbouring lengths such as 18 and 17 for a
// CNPJ pin the point where the form changes.
TEST(BrazilValues, FormsFollowTheColumnsLength) {
    const struct {
        K Kind;
        std::int32_t Length;
        const char* Form;
    } cases[] = {
        {K::Cpf, 0, R"(\d{3}\.\d{3}\.\d{3}-\d{2})"},
        {K::Cpf, 14, R"(\d{3}\.\d{3}\.\d{3}-\d{2})"},
        {K::Cpf, 13, R"(\d{11})"},
        {K::Cpf, 11, R"(\d{11})"},
        {K::Cpf, 9, R"(\d{9})"},
        {K::Cnpj, 0, R"(\d{2}\.\d{3}\.\d{3}/0001-\d{2})"},
        {K::Cnpj, 18, R"(\d{2}\.\d{3}\.\d{3}/0001-\d{2})"},
        {K::Cnpj, 17, R"(\d{8}0001\d{2})"},
        {K::Cnpj, 14, R"(\d{8}0001\d{2})"},
        {K::PhoneBr, 20, R"(\(\d{2}\) [2-5]\d{3}-\d{4})"},
        {K::PhoneBr, 14, R"(\(\d{2}\) [2-5]\d{3}-\d{4})"},
        {K::PhoneBr, 13, R"(\d{2} [2-5]\d{3}-\d{4})"},
        {K::PhoneBr, 11, R"(\d{2}[2-5]\d{7})"},
        {K::PhoneBr, 9, R"([2-5]\d{3}-\d{4})"},
        {K::PhoneBr, 6, R"([2-5]\d{5})"},
        {K::MobileBr, 0, R"(\(\d{2}\) 9\d{4}-\d{4})"},
        {K::MobileBr, 15, R"(\(\d{2}\) 9\d{4}-\d{4})"},
        {K::MobileBr, 14, R"(\d{2} 9\d{4}-\d{4})"},
        {K::MobileBr, 11, R"(\d{2}9\d{8})"},
        {K::MobileBr, 10, R"(9\d{4}-\d{4})"},
        {K::MobileBr, 9, R"(9\d{8})"},
        {K::CompanyBr, 0, R"([^ ].* (Ltda|Ltda\.|S\.A\.|ME|EPP))"},
        {K::CompanyBr, 60, R"([^ ].* (Ltda|Ltda\.|S\.A\.|ME|EPP))"},
    };
    for (const auto& c : cases) {
        const std::regex form(c.Form);
        // Seeded for each case, so adding or removing a row leaves the values of the others as
        // they were.
        RandomSeed = 41;
        for (int i = 0; i < 200; ++i) {
            const std::string value = Value(c.Kind, c.Length);
            ASSERT_TRUE(std::regex_match(value, form))
                << DictionaryInfo(c.Kind).Name << " in " << c.Length << ": " << value;
        }
    }
}

// What a validator checks: the check digits, and not all digits alike.
TEST(BrazilValues, EveryCpfAndCnpjIsValid) {
    RandomSeed = 2026;
    for (int i = 0; i < 3000; ++i) {
        for (const auto& [kind, count] : {std::pair{K::Cpf, 9}, std::pair{K::Cnpj, 12}}) {
            // Length 0 gives the punctuated form, so the digits are picked out before they are
            // checked.
            const std::string number = DigitsOf(Value(kind, 0));
            ASSERT_EQ(number.size(), std::size_t(count) + 2);
            std::string checked = number;
            // Correct digits are rewritten as themselves; any difference means the generated ones
            // were wrong.
            SetCheckDigits(checked.data(), count);
            ASSERT_EQ(checked, number);
            // 11111111111 passes the check-digit sum, hence the separate test. It can only fail
            // for a CPF, as the 0001 in a CNPJ already mixes digits.
            ASSERT_NE(number, std::string(number.size(), number[0]));
        }
    }
}

TEST(BrazilValues, DrawsAreTheDocumentedOnes) {
    const struct {
        K Kind;
        int Draws;
    } cases[] = {
        {K::Cpf, 1},    {K::Cnpj, 1},       {K::PhoneBr, 3},    {K::MobileBr, 2},
        {K::CityBr, 1}, {K::StateBr, 1},    {K::DistrictBr, 1}, {K::GuidBytes, 2},
        {K::CompanyBr, 2},
    };
    for (const auto& c : cases)
        for (std::int32_t length : {0, 8, 20}) {
            // The count must be the same at every length, or changing a column's length would
            // shift all values drawn after it.
            RandomSeed = 77;
            GenDictionaryValue(c.Kind, length);
            EXPECT_EQ(StepsBetween(77, RandomSeed), c.Draws) << DictionaryInfo(c.Kind).Name;
        }
}

// The bytes are those of the GUID the same draws write as text: version 4,
// the variant 10xx, written in the order of the text.
TEST(BrazilValues, GuidBytesAreTheGuidOfTheSameDraws) {
    for (std::uint32_t seed : {1u, 5u, 99u, 123456u}) {
        RandomSeed = seed;
        const std::string text = Value(K::Guid, 32);
        // The same seed again, so both kinds start from the same draws.
        RandomSeed = seed;
        const std::string bytes = Value(K::GuidBytes, 16);
        ASSERT_EQ(bytes.size(), 16u);
        std::string hex;
        for (const char b : bytes) {
            // High half first, as in the text. Without the cast a negative char would give a
            // negative index.
            hex += "0123456789abcdef"[static_cast<unsigned char>(b) >> 4];
            hex += "0123456789abcdef"[static_cast<unsigned char>(b) & 15];
        }
        EXPECT_EQ(hex, text);
        EXPECT_EQ(static_cast<unsigned char>(bytes[6]) >> 4, 4u);
        // The top two bits are 10, which is 2, so this byte lies between 0x80 and 0xBF.
        EXPECT_EQ(static_cast<unsigned char>(bytes[8]) >> 6, 2u);
    }
    // A zero byte is a byte like the others: the value is counted, not ended
    // by it.
    bool zero = false;
    // Any one random byte is zero about once in 256, so 2000 values of 16 bytes leave ample room
    // to meet one.
    RandomSeed = 3;
    for (int i = 0; i < 2000 && !zero; ++i)
        zero = Value(K::GuidBytes, 0).find('\0') != std::string::npos;
    EXPECT_TRUE(zero);
}

} // namespace
} // namespace zv
