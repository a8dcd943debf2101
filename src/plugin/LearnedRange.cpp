/*
 * Draws a field's value in two steps: one of ten learned intervals is picked with equal chance,
 * then a value is drawn between that interval's bounds. MakeLearnedRangeRule first compares the
 * field's present bounds with those the learned list would give and returns null when they differ.
 * The rule keeps its own copy of the field. Produce overwrites the copy's bounds for each value
 * and hands it to ProduceParam, except in the default branch, which computes the value itself.
 */
#include "LearnedRange.h"

#include <cmath>
#include <cstring>

#include "FieldTypes.h"
#include "Generators.h"
#include "ParamValue.h"
#include "RandomSource.h"
#include "TestField.h"

namespace zv {
namespace {

// Ten intervals need eleven bounds, so I + 1 in Produce stays within the list.
constexpr int Deciles = 10;

class TLearnedRangeRule : public TRecordRule {
public:
    TLearnedRangeRule(const TTestField& Field, std::vector<double> Deciles)
        : FField(Field), FPlan(PlanParam(Field)), FDeciles(std::move(Deciles)) {}

    void Produce(const TRecordContext&, TParamVariant& Param, AnsiString& Held) override {
        const auto I = std::size_t(RandomInt(Deciles));
        const double Lo = FDeciles[I], Hi = FDeciles[I + 1];
        switch (FPlan.Generator) {
        case TFieldGenerator::Integer:
            FField.MinInt = std::int32_t(Lo);
            // The upper bound is exclusive: bounds 3 and 7 become 3 and 8, so 7 can still be
            // drawn.
            FField.MaxInt = std::int32_t(Hi) + 1;
            break;
        case TFieldGenerator::Date:
            FField.MinDate = std::floor(Lo);
            FField.MaxDate = std::floor(Hi) + 1;
            break;
        case TFieldGenerator::Time:
            FField.MinTime = Lo;
            // One second, as a fraction of a day, makes the upper bound reachable.
            FField.MaxTime = Hi + 1.0 / 86400;
            break;
        default: {
            // GenFloat has no lower bound: the value is drawn here, in
            // ten-thousandths as GenFloat gives it.
            if (!Held.IsEmpty()) Held.Clear();
            std::memset(Param.VBytes, 0, sizeof(Param.VBytes));
            const double Scale = std::pow(10.0, FField.Precision);
            // With Precision 2, bounds 1 and 2 and a draw of 0.256, 1.256 rounds to 1.26 and is
            // stored as 12600.
            const double Value = std::round((Lo + RandomFloat() * (Hi - Lo)) * Scale) / Scale;
            Param.VCurrency = std::llround(Value * 10000);
            Param.VType = FPlan.Kind;
            return;
        }
        }
        ProduceParam(FField, FPlan, Param, Held);
    }

private:
    TTestField FField; // the run's rules with the decile's bounds
    TParamPlan FPlan;
    std::vector<double> FDeciles;
};

} // namespace

std::unique_ptr<TRecordRule> MakeLearnedRangeRule(const TTestField& Field) {
    const std::vector<double>& D = Field.LearnedDeciles;
    if (D.size() != Deciles + 1 || Field.GenType != gtRandom || Field.Sequence || Field.Unique)
        return nullptr;
    switch (GeneratorFor(Field)) {
    case TFieldGenerator::Integer:
        // These are the conversions Produce applies, so learned ends 1 and 100 match only MinInt 1
        // and MaxInt 101.
        if (Field.MinInt != std::int32_t(D.front()) || Field.MaxInt != std::int32_t(D.back()) + 1)
            return nullptr;
        break;
    case TFieldGenerator::Date:
        if (Field.MinDate != std::floor(D.front()) || Field.MaxDate != std::floor(D.back()) + 1)
            return nullptr;
        break;
    case TFieldGenerator::Time:
        if (Field.MinTime != D.front() || Field.MaxTime != D.back() + 1.0 / 86400) return nullptr;
        break;
    case TFieldGenerator::Float:
        break;
    default:
        return nullptr;
    }
    TTestField Copy = Field;
    // D refers to the list in Field, not to the copy's, so it is still whole when passed on below.
    Copy.LearnedDeciles.clear();
    Copy.ValueList.reset();
    Copy.ListSource.reset();
    return std::make_unique<TLearnedRangeRule>(Copy, D);
}

} // namespace zv
