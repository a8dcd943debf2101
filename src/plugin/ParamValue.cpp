/*
 * Turns a field's settings into one query parameter: GeneratorFor picks the generator, its result
 * goes into the matching member, and VariantKindFor sets the type tag. Text lives in held, not in
 * the parameter.
 */
#include "ParamValue.h"

#include <cstring>

#include "FieldTypes.h"
#include "Generators.h"
#include "TestField.h"

namespace zv {

void ProduceParam(const TTestField& field, TParamVariant& param, AnsiString& held) {
    held.Clear();
    // Zeroed first, so bytes a narrower value does not cover hold nothing of the previous one.
    std::memset(param.VBytes, 0, sizeof(param.VBytes));
    switch (GeneratorFor(field)) {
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
        // Only a pointer is stored, so held must outlive every use of the parameter.
        param.VString = held.Data();
        break;
    case TFieldGenerator::None:
        param.VInteger = 0;
        break;
    }
    param.VType = VariantKindFor(field);
}

void ClearParam(TParamVariant& param, AnsiString& held) noexcept {
    std::memset(&param, 0, sizeof(param));
    held.Clear();
}

} // namespace zv
