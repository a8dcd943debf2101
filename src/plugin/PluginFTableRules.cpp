// The generator dialog's rules that read other tables and rows: "Get from
// &table" (values of a parent table's column), NULL shares, random booleans
// and the run option that draws a rejected record again. All are offered
// only to a host that hands over the schema entries; any other host sees
// the dialog as defined, and a field keeping them off draws as defined.
#include "FieldTypes.h"
#include "PluginF.h"
#include "PluginFBinding.h"
#include "LearnedRules.h"
#include "PluginFMake.h"
#include "TableSchema.h"

namespace zv {

bool TPluginForm::HasSchemaEntries() const noexcept {
    return ZV_HOST_EXTENSION(FExtensions, GetTableSchema) != nullptr &&
           ZV_HOST_EXTENSION(FExtensions, GetDistinctRows) != nullptr && CanTryExecute(FExtensions);
}

void TPluginForm::CreateRetry() {
    // A row of its own at the bottom of the run options, which grow by it.
    const int Top = gbRunOptions->Height() - 2;
    cbRetry = Make<TCheckBox>(this, gbRunOptions, DialogNames::Retry, 10, Top, 262, 17);
    cbRetry->SetCaption("Draw a record a constraint rejects &again, up to");
    seRetry = Make<TSpinEdit>(this, gbRunOptions, DialogNames::RetryTries, 276, Top - 3, 60, 22);
    seRetry->SetMinValue(1);
    seRetry->SetMaxValue(1000000);
    seRetry->SetValue(10);
    laRetry = Make<TLabel>(this, gbRunOptions, "laRetry", 342, Top + 1, 40, 13);
    laRetry->SetCaption("times");
    for (TControl* Control : std::initializer_list<TControl*>{cbRetry, seRetry, laRetry})
        Control->SetVisible(false);
    // "Suggest rules" learns from the table's rows (LearnedRules.h), on by
    // default; the box shows once a suggestion found rows to learn from, so
    // it can be cleared and the rules suggested again from the schema alone.
    cbLearn = Make<TCheckBox>(this, gbRunOptions, DialogNames::Learn, 392, Top, 200, 17);
    cbLearn->SetCaption("Learn from existing rows");
    cbLearn->SetHint("Suggest rules like the table's rows: categories, ranges, NULL shares");
    cbLearn->SetShowHint(true);
    cbLearn->SetChecked(true);
    cbLearn->SetVisible(false);
}

void TPluginForm::ShowTableRuleChoices() {
    if (!HasSchemaEntries() || rgGenType->Items().Count() != 2) return;
    rgGenType->Items().Add("Get from &table");
    rgGenType->SetHeight(76);
    // A parent table or column may also be typed by name.
    cbLinkTable->SetStyle(csDropDown);
    cbLinkField->SetStyle(csDropDown);
    seNumRec->SetEnabled(false);
    seNumRec->SetHint("Rows the last run read from the table");
    seNumRec->SetShowHint(true);
    // Before the run options are shown, which make room for their height.
    if (!gbRunOptions->Visible()) {
        gbRunOptions->SetHeight(gbRunOptions->Height() + 24);
        for (TControl* Control : std::initializer_list<TControl*>{cbRetry, seRetry, laRetry})
            Control->SetVisible(true);
    }
}

void TPluginForm::ShowTableRules(TTestField& Field) {
    const bool Shown = HasSchemaEntries();
    pnRules->SetVisible(Shown);
    if (!Shown) return;
    Binding(TSetting::NullPercent).Show(*this, Field);
    Binding(TSetting::RandomBoolean).Show(*this, Field);
    cbRandomBoolean->SetEnabled(Field.FieldType == ftBoolean && Field.GenType == gtRandom);
    if (Field.GenType != gtFromTable) return;
    FillLinkFields(Field.LinkTable);
    seNumRec->SetValue(Field.LinkCount);
}

// The columns of the parent table, as the link field's choices: only for a
// table of the list, so that typing a name asks nothing of the host until it
// names one.
void TPluginForm::FillLinkFields(const AnsiString& Table) {
    cbLinkField->Items().Clear();
    if (Table.IsEmpty() || !HasSchemaEntries() || cbLinkTable->Items().IndexOf(Table.View()) < 0)
        return;
    const auto Schema = ReadTableSchema(FExtensions, FDatabaseIndex, Table.c_str());
    if (!Schema) return;
    for (const TSchemaColumn& Column : Schema->Columns)
        if (!Column.Computed) cbLinkField->Items().Add(AnsiString(Column.Name));
}

void TPluginForm::LinkTableChanged(TTestField& Field) {
    // Another table's columns: the column chosen before is not one of them,
    // nor is the key it belonged to.
    Field.LinkField.Clear();
    Field.LinkKey.Clear();
    Field.LinkCount = 0;
    cbLinkField->SetText(AnsiString());
    seNumRec->SetValue(0);
    FillLinkFields(Field.LinkTable);
}

TRetry TPluginForm::ReadRetry() const {
    TRetry Retry;
    if (!HasSchemaEntries() || !cbRetry->Visible() || !cbRetry->Checked()) return Retry;
    Retry.Tries = seRetry->Value();
    Retry.Extensions = FExtensions;
    return Retry;
}

} // namespace zv
