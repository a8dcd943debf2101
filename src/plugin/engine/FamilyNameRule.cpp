/*
 * Pairs a last-name field with the first first-name field of the same run and makes the drawn
 * family name agree with the given name. MakeFamilyNameRule decides once whether a field gets the
 * rule; Produce then works per record, drawing first and changing the form afterwards, so the
 * draws are the same whether or not the form changes.
 */
#include "FamilyNameRule.h"

#include <string>

#include "BuiltinDictionaries.h"
#include "FieldRunRules.h"
#include "FieldTypes.h"
#include "NameForms.h"
#include "ParamValue.h"
#include "TestField.h"

namespace zv {

namespace {

bool TakesDictionary(const TTestField& Field, TDictionaryKind Kind) {
    if (Field.GenType != gtFromList || !Field.Mask.IsEmpty()) return false;
    const TDictionaryInfo* Info = FindDictionary(Field.Dictionary.View());
    return Info && Info->Kind == Kind;
}

class TFamilyNameRule final : public TRecordRule {
public:
    TFamilyNameRule(const TTestField& Field, int First)
        : FField(Field), FFirst(First), FPlan(PlanParam(Field)) {}

    void Produce(const TRecordContext& Record, TParamVariant& Param, AnsiString& Held) override {
        ProduceParam(FField, FPlan, Param, Held);
        if (!Record.Drawn(FFirst) || Record.IsNull(FFirst) || Param.VType != pkString) return;
        const std::string Form = AgreeingFamilyName(Record.Text(FFirst), Held.View());
        // The length is that of the changed form, in bytes; a MaxLen of 0 or less sets no limit.
        if (Form == Held.View() || (FField.MaxLen > 0 && Form.size() > std::size_t(FField.MaxLen)))
            return;
        // Param must point at the new characters, so VString is set again after Held changes.
        Held = AnsiString(std::string_view(Form));
        Param.VString = Held.Data();
    }
    std::vector<int> Reads() const override { return {FFirst}; }

private:
    const TTestField& FField;
    int FFirst;
    TParamPlan FPlan;
};

} // namespace

std::unique_ptr<TRecordRule> MakeFamilyNameRule(const std::vector<TTestField>& Fields, int J) {
    const TTestField& Field = Fields.at(std::size_t(J));
    // Unique fields are left out because the form is changed after the draw, and this rule keeps
    // no record of the values used.
    if (!FamilyNamesAgree() || !TakesDictionary(Field, TDictionaryKind::LastName) ||
        IsUniqueField(Field) || GeneratorFor(Field) != TFieldGenerator::String ||
        Field.FieldType == ftBlob)
        return nullptr;
    for (std::size_t I = 0; I < Fields.size(); ++I)
        if (int(I) != J && TakesDictionary(Fields[I], TDictionaryKind::FirstName))
            return std::make_unique<TFamilyNameRule>(Field, int(I));
    return nullptr;
}

} // namespace zv
