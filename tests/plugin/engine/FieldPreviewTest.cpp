// How the preview writes each kind of value, and that it draws from a
// source of its own.
#include "FieldPreview.h"
#include "RandomSource.h"
#include "TestField.h"
#include "rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace zv {
namespace {

// Everything but the kind is zero, so a case fills in only the member its kind uses. Strings need
// none, as their text is passed separately.
TParamVariant Variant(std::uint16_t Kind) {
    TParamVariant Value{};
    Value.VType = Kind;
    return Value;
}

TEST(FieldPreview, EachKindOfValueReadsAsAUserWritesIt) {
    struct Case {
        std::int32_t FieldType;
        TParamVariant Value;
        std::string Text;
        const char* Shown;
    };
    // Day and At share one kind, as do Int and True, and Dbl and Time: the field type has to
    // decide how such a value is written.
    TParamVariant Null = Variant(pkNull), Int = Variant(pkInteger), Dbl = Variant(pkDouble),
                  Cur = Variant(pkCurrency), Day = Variant(pkDate), At = Variant(pkDate),
                  Time = Variant(pkDouble), True = Variant(pkInteger), Str = Variant(pkString);
    Int.VInteger = -42;
    Dbl.VDouble = 1.5;
    Cur.VCurrency = -1234500; // -123.45
    Day.VDate = EncodeDate(2008, 12, 31);
    // The fraction is the part of the day gone by: 0.75 is 18:00.
    At.VDate = EncodeDate(1999, 1, 2) + 0.75;
    Time.VDouble = 0.5;
    True.VInteger = 1;
    // Day appears under two types, as a bare date for 12 and with midnight for 35. In the string
    // case CR LF turns into a single \xB6 and the tab into a space.
    const Case Cases[] = {
        {8, Null, "", "NULL"},
        {8, Int, "", "-42"},
        {27, Dbl, "", "1.5"},
        {16, Cur, "", "-123.45"},
        {12, Day, "", "2008-12-31"},
        {35, Day, "", "2008-12-31 00:00:00"},
        {35, At, "", "1999-01-02 18:00:00"},
        {13, Time, "", "12:00:00"},
        {23, True, "", "true"},
        {37, Str, "two\r\nlines\tand a tab", "two\xB6lines and a tab"},
        {37, Str, "", "(empty text)"},
    };
    for (const Case& C : Cases) {
        TTestField Field;
        Field.FieldType = C.FieldType;
        EXPECT_EQ(PreviewText(Field, C.Value, C.Text).ToStdString(), C.Shown) << C.Shown;
    }
}

// The values are those RandomSeed = Seed gives the field, and RandomSeed is
// left as it was.
TEST(FieldPreview, ItDrawsFromASourceOfItsOwn) {
    TTestField Field;
    Field.Name = "N";
    Field.FieldType = 8;
    Field.MinInt = 0;
    Field.MaxInt = 1000;
    // Differs from the preview's seed 123, so a draw from the global source, or a seed left
    // behind, would show in the next check.
    RandomSeed = 5;
    const TFieldPreview Preview = PreviewField({}, nullptr, 0, "T", Field, 123, 4);
    EXPECT_EQ(RandomSeed, 5u);
    ASSERT_EQ(Preview.Values.size(), 4u);
    // Set only after the preview has returned; the loop then makes the same four draws directly.
    RandomSeed = 123;
    for (const AnsiString& Value : Preview.Values)
        EXPECT_EQ(Value.ToStdString(), std::to_string(RandomBetween(0, 1000)));
}

} // namespace
} // namespace zv
