/*
 * Turns a field into a host parameter: the plan picks one generator and one kind, and the
 * generated value goes into the matching member of Param's value union. For strings Param only
 * points into Held, so the two must be kept, passed and cleared together.
 */
#include "ParamValue.h"

#include <cstring>

#include "FieldTypes.h"
#include "Generators.h"
#include "TestField.h"

namespace zv {

TParamPlan PlanParam(const TTestField& field) noexcept {
    return {GeneratorFor(field), VariantKindFor(field)};
}

void ProduceParam(const TTestField& field, TParamVariant& param, AnsiString& held) {
    ProduceParam(field, PlanParam(field), param, held);
}

void ProduceParam(const TTestField& field, const TParamPlan& plan, TParamVariant& param,
                  AnsiString& held) {
    // Most values hold no string: no call into the library then.
    if (!held.IsEmpty()) held.Clear();
    // A narrower value such as an integer fills only part of the eight bytes, so the rest would
    // otherwise keep bytes of the previous value.
    std::memset(param.VBytes, 0, sizeof(param.VBytes));
    switch (plan.Generator) {
    case TFieldGenerator::Integer:
        param.VInteger = GenInteger(field);
        break;
    case TFieldGenerator::Float:
        param.VCurrency = GenFloat(field);
        break;
    case TFieldGenerator::FixedFloat:
        param.VDouble = GenFixedFloat(field);
        break;
    case TFieldGenerator::Date:
        param.VDate = GenDate(field);
        break;
    case TFieldGenerator::Time:
        param.VDouble = GenTime(field);
        break;
    case TFieldGenerator::String:
        held = GenString(field);
        // Taken after the assignment, because Held's buffer may have changed with it.
        param.VString = held.Data();
        break;
    case TFieldGenerator::None:
        param.VInteger = 0;
        break;
    }
    // Set last, so when a generator throws, Param still has its previous kind.
    param.VType = plan.Kind;
}

void ClearParam(TParamVariant& param, AnsiString& held) noexcept {
    std::memset(&param, 0, sizeof(param));
    held.Clear();
}

} // namespace zv
