#include "ParamValue.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "Generators.h"
#include "RandomSource.h"
#include "TestField.h"
#include "rtl/Exception.h"

namespace zv {
namespace {

TTestField Field(std::int32_t type) {
    TTestField field;
    field.FieldType = type;
    // String fields keep integer bounds 0 and 0, so strings are MaxLen long.
    const bool text = type == 14 || type == 37 || type == 261;
    field.MinInt = text ? 0 : -100;
    field.MaxInt = text ? 0 : 100;
    field.MaxLen = 4;
    field.Digits = 5;
    field.MinDate = 45000;
    field.MaxDate = 45060;
    field.MinTime = 0.25;
    field.MaxTime = 0.75;
    return field;
}

TParamVariant Fresh() {
    TParamVariant param;
    std::memset(&param, 0, sizeof(param));
    return param;
}

TEST(ParamValue, EachCodeGivesItsKindAndTheGeneratorsValue) {
    struct Case {
        std::int32_t Type;
        bool FixedFloat;
        std::uint16_t Kind;
    };
    const std::vector<Case> cases = {
        {7, false, 3},  {8, false, 3}, {16, false, 3}, {10, false, 6}, {10, true, 5},
        {27, false, 6}, {27, true, 5}, {12, false, 7}, {35, false, 7}, {13, false, 5},
    };
    for (const Case& c : cases) {
        TTestField field = Field(c.Type);
        field.FixedFloat = c.FixedFloat;
        TParamVariant param = Fresh();
        AnsiString held;
        RandomSeed = 50;
        ProduceParam(field, param, held);
        EXPECT_EQ(param.VType, c.Kind) << c.Type;
        RandomSeed = 50;
        switch (c.Kind) {
        case 3:
            EXPECT_EQ(param.VInteger, GenInteger(field)) << c.Type;
            break;
        case 6:
            EXPECT_EQ(param.VCurrency, GenFloat(field)) << c.Type;
            break;
        case 7:
            EXPECT_EQ(param.VDate, GenDate(field)) << c.Type;
            break;
        case 5:
            EXPECT_EQ(param.VDouble, c.Type == 13 ? GenTime(field) : GenFixedFloat(field))
                << c.Type;
            break;
        }
        EXPECT_TRUE(held.IsEmpty());
    }
}

TEST(ParamValue, CodesWithoutAGeneratorGiveIntegerZeroWithoutADraw) {
    for (std::int32_t type : {9, 15, 0, 36, 1000}) {
        for (std::int32_t genType : {0, 1}) {
            TTestField field = Field(type);
            field.GenType = genType; // no list: still no error
            TParamVariant param = Fresh();
            std::memset(param.VBytes, 0xEE, sizeof(param.VBytes));
            AnsiString held;
            RandomSeed = 50;
            ProduceParam(field, param, held);
            EXPECT_EQ(param.VType, 3) << type;
            EXPECT_EQ(param.VCurrency, 0) << type;
            EXPECT_EQ(RandomSeed, 50u) << type;
        }
    }
}

// A NUMERIC or DECIMAL value is GenFloat's currency value and takes one draw,
// as the integer generator did for such fields before, so the values of the
// run's other fields stay what they were.
TEST(ParamValue, DecimalsTakeGenFloatsValueWithOneDraw) {
    for (std::int32_t type : {7, 8, 16}) {
        TTestField field = Field(type);
        field.SubType = 1;
        field.Digits = 9;
        field.Precision = 2;
        TParamVariant param = Fresh();
        AnsiString held;
        RandomSeed = 50;
        ProduceParam(field, param, held);
        const std::uint32_t after = RandomSeed;
        EXPECT_EQ(param.VType, pkCurrency) << type;
        RandomSeed = 50;
        EXPECT_EQ(param.VCurrency, GenFloat(field)) << type;
        RandomSeed = 50;
        GenInteger(Field(8));
        EXPECT_EQ(after, RandomSeed) << type;
        EXPECT_NE(param.VCurrency, 0) << type;
    }
}

TEST(ParamValue, StringsTravelAsTheAddressOfTheirCharacters) {
    for (std::int32_t type : {14, 37, 261}) {
        TTestField field = Field(type);
        TParamVariant param = Fresh();
        AnsiString held;
        ProduceParam(field, param, held);
        EXPECT_EQ(param.VType, 0x100);
        ASSERT_NE(param.VString, nullptr);
        EXPECT_EQ(param.VString, held.Data());
        EXPECT_EQ(held.Length(), 4);
        std::int32_t length;
        std::memcpy(&length, param.VString - 4, sizeof(length));
        EXPECT_EQ(length, 4);
        EXPECT_EQ(param.VString[4], '\0');
    }
}

TEST(ParamValue, EmptyStringIsAddressZero) {
    TTestField field = Field(37);
    field.MaxLen = 0;
    TParamVariant param = Fresh();
    std::memset(param.VBytes, 0xEE, sizeof(param.VBytes));
    AnsiString held("previous");
    ProduceParam(field, param, held);
    EXPECT_EQ(param.VType, 0x100);
    EXPECT_EQ(param.VCurrency, 0);
    EXPECT_TRUE(held.IsEmpty());
}

TEST(ParamValue, TheNextValueReleasesTheHeldString) {
    TTestField field = Field(37);
    TParamVariant param = Fresh();
    AnsiString held;
    ProduceParam(field, param, held);
    const AnsiString first = held;
    EXPECT_EQ(first.RefCount(), 2);
    ProduceParam(Field(7), param, held);
    EXPECT_EQ(first.RefCount(), 1);
    EXPECT_TRUE(held.IsEmpty());
    EXPECT_EQ(param.VType, 3);
}

TEST(ParamValue, ReservedBytesAreLeftAlone) {
    TParamVariant param = Fresh();
    std::memset(param.Reserved, 0, sizeof(param.Reserved));
    AnsiString held;
    for (std::int32_t type : {7, 10, 12, 13, 37, 9})
        ProduceParam(Field(type), param, held);
    const std::uint8_t zeros[6] = {};
    EXPECT_EQ(std::memcmp(param.Reserved, zeros, sizeof(zeros)), 0);
}

TEST(ParamValue, AFailingGeneratorLeavesNothingHeld) {
    TParamVariant param = Fresh();
    AnsiString held;
    ProduceParam(Field(37), param, held);
    TTestField broken = Field(37);
    broken.GenType = 1;
    broken.ValueList = std::make_unique<TStringList>();
    EXPECT_THROW(ProduceParam(broken, param, held), EListError);
    EXPECT_TRUE(held.IsEmpty());
    EXPECT_EQ(param.VString, nullptr);
}

TEST(ParamValue, ClearParamZeroesEverything) {
    TParamVariant param = Fresh();
    AnsiString held;
    ProduceParam(Field(37), param, held);
    ClearParam(param, held);
    const TParamVariant zero = Fresh();
    EXPECT_EQ(std::memcmp(&param, &zero, sizeof(param)), 0);
    EXPECT_TRUE(held.IsEmpty());
}

} // namespace
} // namespace zv
