// Every draw loop of a unique field ends: the values of a weighted list that
// can be drawn are counted without its lines of weight 0, and a rule whose
// free values are too rare to come gives up after a bounded number of draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ListSource.h"
#include "RandomSource.h"
#include "TestField.h"
#include "UniqueRule.h"
#include "rtl/Exception.h"

namespace zv {
namespace {

TTestField WeightedField(const std::vector<const char*>& Lines) {
    TTestField Field;
    Field.Name = "V";
    Field.FieldType = ftVarChar;
    Field.MaxLen = 20;
    Field.GenType = gtFromList;
    Field.WeightedList = true;
    Field.Unique = true;
    Field.ValueList = std::make_unique<TStringList>();
    for (const char* Line : Lines)
        Field.ValueList->Add(Line);
    Field.ListSource = TListSource::Prepare({"", "", true}, Field.ValueList.get(), 20);
    return Field;
}

std::string MessageOf(const std::function<void()>& Step) {
    try {
        Step();
    } catch (const Exception& Error) {
        return Error.Message();
    }
    return "";
}

TEST(UniqueBound, TheValuesOfAWeightedListAreTheLinesThatCanBeDrawn) {
    struct TCase {
        std::vector<const char*> Lines;
        std::uint64_t Count;
    };
    const TCase Cases[] = {
        {{"a;1", "b;0"}, 1},
        {{"a;1", "b;2", "a;5"}, 2},
        // "a;b" is all value; "x;3;1" is the value "x;3" of weight 1.
        {{"a;b", "x;3;1", "x;3"}, 3},
    };
    for (const TCase& Case : Cases) {
        const TTestField Field = WeightedField(Case.Lines);
        const TUniqueValues Values(Field, {});
        EXPECT_EQ(Values.ValueCount(), Case.Count) << Case.Lines[0];
    }
    const TTestField Field = WeightedField({"a;1", "b;0"});
    const TUniqueValues Values(Field, {});
    EXPECT_EQ(MessageOf([&] { Values.CheckEnough(2); }),
              "Field V can take only 1 distinct values, and the run asks for 2 records. Nothing "
              "was inserted.");
}

TEST(UniqueBound, AFreeValueTooRareToComeEndsTheRunAfterBoundedDraws) {
    const TTestField Field = WeightedField({"a;999999999", "b;1"});
    TUniqueValues Values(Field, {});
    Values.CheckEnough(2);
    RandomSeed = 3;
    TParamVariant Param{};
    AnsiString Held;
    Values.Produce(Param, Held);
    EXPECT_EQ(Held, "a");
    EXPECT_EQ(MessageOf([&] { Values.Produce(Param, Held); }),
              "Field V has no new value after 1 distinct ones (10000 draws in a row gave values "
              "seen before): its rule gives no more. Nothing was inserted.");
}

} // namespace
} // namespace zv
