/*
 * Checks the field record that CreateTestField builds from the host's column description, and the
 * integer bounds that DefaultMinInt and DefaultMaxInt give for a type and subtype. Info makes a
 * description, a test changes what it needs in it, and the created field is then compared member
 * by member. The expected values cover what is taken from the description, the defaults that do
 * not depend on it, and the decimal settings read from the type name.
 */
#include "TestField.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace zv {
namespace {

// The 0xCD fill goes in before the assignments, so a member set here keeps its value and a
// creation step that starts reading some other member gets garbage instead of a convenient zero.
// The type name "TYPE" carries no "(p,s)", so a test about decimal columns has to replace it.
TFieldInfo Info(const char* name, std::uint16_t type, std::int32_t subType, std::uint16_t length) {
    TFieldInfo info;
    std::memset(&info, 0xCD, sizeof(info)); // unread bytes hold anything
    info.FieldName = name;
    info.FieldType = type;
    info.SubType = subType;
    info.FieldLength = length;
    info.TypeName = "TYPE";
    return info;
}

TEST(TestField, DefaultIntegerBounds) {
    struct Case {
        std::int32_t Type, SubType, Min, Max;
    };
    // Type 7 keeps its 16-bit bounds whatever the subtype, as the row with subtype 3 shows. Type 8
    // has the full 32-bit range only with subtype 0; subtypes 1 and -1 both give 0 and 0, as do
    // the other types listed.
    const std::vector<Case> cases = {
        {7, 0, -32768, 32767},
        {7, 3, -32768, 32767},
        {8, 0, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
        {8, 1, 0, 0},
        {8, -1, 0, 0},
        {16, 0, 0, 0},
        {14, 0, 0, 0},
        {0, 0, 0, 0},
        {261, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultMinInt(c.Type, c.SubType), c.Min) << c.Type << "/" << c.SubType;
        EXPECT_EQ(DefaultMaxInt(c.Type, c.SubType), c.Max) << c.Type << "/" << c.SubType;
    }
}

TEST(TestField, CreationTakesTheHostDescriptionAndTheDefaults) {
    // Times are fractions of a day, so 8.0 / 24 is 08:00 and 17.0 / 24 is 17:00.
    const TDateTime minTime = 8.0 / 24, maxTime = 17.0 / 24;
    TDateTime today;
    std::unique_ptr<TTestField> field;
    // MinDate and MaxDate depend on the day on which the field is created. The loop repeats until
    // the date is the same before and after creation, so today is the day CreateTestField saw;
    // without it the two date checks could fail around midnight.
    do {
        today = Today();
        field = CreateTestField(Info("NAME", 37, 0, 20), minTime, maxTime);
    } while (Today() != today); // a midnight passed in between
    EXPECT_EQ(field->Name, "NAME");
    EXPECT_EQ(field->FieldType, 37);
    EXPECT_EQ(field->SubType, 0);
    EXPECT_EQ(field->Digits, 20);
    EXPECT_EQ(field->MaxLen, 20);
    EXPECT_EQ(field->MinLen, 0);
    EXPECT_EQ(field->MinInt, 0);
    EXPECT_EQ(field->MaxInt, 0);
    EXPECT_EQ(field->MinDate, today - 30);
    EXPECT_EQ(field->MaxDate, today + 30);
    // The times are compared exactly, without a tolerance, so creation has to store them as passed
    // and not recompute them.
    EXPECT_EQ(field->MinTime, minTime);
    EXPECT_EQ(field->MaxTime, maxTime);
    EXPECT_FALSE(field->IncludeTime);
    EXPECT_EQ(field->StartChar, 32);
    EXPECT_EQ(field->EndChar, 127);
    EXPECT_EQ(field->GenType, 0);
    EXPECT_FALSE(field->FixedFloat);
    EXPECT_EQ(field->Precision, 2);
    EXPECT_TRUE(field->LinkTable.IsEmpty());
    EXPECT_TRUE(field->LinkField.IsEmpty());
    EXPECT_EQ(field->LinkCount, 0);
    EXPECT_TRUE(field->LinkValues.empty());
    EXPECT_EQ(field->ValueList, nullptr);
}

TEST(TestField, CreationWidensTheSixteenBitCodesAndBounds) {
    const auto smallint = CreateTestField(Info("S", 7, 0, 2), 0, 0);
    EXPECT_EQ(smallint->MinInt, -32768);
    EXPECT_EQ(smallint->MaxInt, 32767);
    const auto integer = CreateTestField(Info("I", 8, 0, 4), 0, 0);
    EXPECT_EQ(integer->MinInt, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(integer->MaxInt, std::numeric_limits<std::int32_t>::max());
    // The same type and length as the integer above, but subtype 1: the bounds drop to 0 because
    // they describe plain integers only.
    const auto numeric = CreateTestField(Info("N", 8, 1, 4), 0, 0);
    EXPECT_EQ(numeric->MinInt, 0);
    EXPECT_EQ(numeric->MaxInt, 0);
    EXPECT_EQ(numeric->SubType, 1);
    // 65535 has all sixteen bits set. Widened as a signed value it would turn into -1, so this row
    // holds the type and the length to an unsigned widening, while the subtype, signed from the
    // start, must stay -5.
    const auto wide = CreateTestField(Info("W", 65535, -5, 65535), 0, 0);
    EXPECT_EQ(wide->FieldType, 65535);
    EXPECT_EQ(wide->Digits, 65535);
    EXPECT_EQ(wide->MaxLen, 65535);
    EXPECT_EQ(wide->SubType, -5);
}

TEST(TestField, AbsentNameGivesAnEmptyName) {
    // A null name must not reach string code that expects characters; the field gets an empty name
    // instead.
    const auto field = CreateTestField(Info(nullptr, 7, 0, 2), 0, 0);
    EXPECT_TRUE(field->Name.IsEmpty());
}

// NUMERIC and DECIMAL columns start with GenFloat settings whose values fit
// the column: Precision the scale, Digits the precision (at most the scale +
// 14, so the currency variant holds every value, and at most 18), read from
// the type name the host reports. Other fields keep Digits the length and
// Precision 2.
TEST(TestField, DecimalColumnsStartWithSettingsThatFit) {
    struct Case {
        std::uint16_t Type;
        std::int32_t SubType;
        std::uint16_t Length;
        const char* TypeName;
        std::int32_t Digits, Precision;
    };
    // Digits is the smallest of the precision, the scale + 14 and 18. NUMERIC(18,0) gives min(18,
    // 14, 18) = 14, NUMERIC(18,4) gives min(18, 18, 18) = 18, and NUMERIC(38,30) gives min(38, 44,
    // 18) = 18 while Precision stays 30. NUMERIC(2,3) counts as unreadable because its scale
    // exceeds its precision, so it falls back to the length 4 and Precision 2.
    const std::vector<Case> cases = {
        {8, 1, 4, "NUMERIC(9,2)", 9, 2},
        {7, 1, 2, "NUMERIC(4,1)", 4, 1},
        {16, 1, 8, "NUMERIC(18,4)", 18, 4},
        {8, 1, 4, "NUMERIC(9,0)", 9, 0},
        {8, 2, 4, "DECIMAL(9,3)", 9, 3},
        {16, 1, 8, "NUMERIC(18,0)", 14, 0},
        {16, 2, 8, "DECIMAL(18,18)", 18, 18},
        {16, 1, 8, "NUMERIC(38,30)", 18, 30},
        // Names without "(p,s)", or with one that does not read, say nothing.
        {8, 1, 4, "NUMERIC", 4, 2},
        {8, 1, 4, "NUMERIC(9,x)", 4, 2},
        {8, 1, 4, "NUMERIC(2,3)", 4, 2},
        {8, 1, 4, "NUMERIC(9,-1)", 4, 2},
        // Not decimal: the name's numbers are not read.
        {8, 0, 4, "NUMERIC(9,2)", 4, 2},
        {27, 0, 8, "DOUBLE PRECISION", 8, 2},
        {37, 0, 20, "VARCHAR(20)", 20, 2},
    };
    for (const Case& c : cases) {
        TFieldInfo info = Info("N", c.Type, c.SubType, c.Length);
        info.TypeName = c.TypeName;
        const auto field = CreateTestField(info, 0, 0);
        EXPECT_EQ(field->Digits, c.Digits) << c.TypeName;
        EXPECT_EQ(field->Precision, c.Precision) << c.TypeName;
        // MaxLen stays the column's length even where Digits was replaced by the precision from
        // the type name.
        EXPECT_EQ(field->MaxLen, c.Length) << c.TypeName;
        EXPECT_FALSE(field->FixedFloat);
    }
}

} // namespace
} // namespace zv
