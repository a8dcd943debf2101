// The generator dialog's rules that read other tables and rows: "Get from
// &table" (values of a parent table's column), NULL shares, random booleans
// and the run option that draws a rejected record again. All are offered
// only to a host that hands over the schema entries; any other host sees
// the dialog as defined, and a field keeping them off draws as defined.
#include <algorithm>

#include "FieldTypes.h"
#include "PluginF.h"
#include "PluginFBinding.h"
#include "LearnedRules.h"
#include "PluginFFinally.h"
#include "PluginFMake.h"
#include "TableSchema.h"
#include "rtl/Conversions.h"
#include "rtl/Exception.h"
#include "rtl/CodePage.h"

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
    // Labelled, the chosen column's type beside it.
    for (TControl* Control : std::initializer_list<TControl*>{laLinkTable, laLinkField, laLinkType})
        Control->SetVisible(true);
    laLinkTable->SetFocusControl(cbLinkTable);
    laLinkField->SetFocusControl(cbLinkField);
    cbLinkTable->SetBounds(80, 16, 201, 21);
    cbLinkField->SetBounds(80, 40, 122, 21);
    seNumRec->SetLeft(80);
    seNumRec->SetWidth(60);
    cbLinkOnce->SetLeft(148);
    cbLinkOnce->SetWidth(133);
    const TNotifyEvent Stores = cbLinkField->OnChange;
    cbLinkField->OnChange = [this, Stores](TObject* Sender) {
        if (Stores) Stores(Sender);
        ShowLinkType();
    };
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
    ShowLinkType();
}

// The columns of the parent table, as the link field's choices: only for a
// table of the list, so that typing a name asks nothing of the host until it
// names one.
void TPluginForm::FillLinkFields(const AnsiString& Table) {
    cbLinkField->Items().Clear();
    FLinkColumns.clear();
    if (Table.IsEmpty() || !HasSchemaEntries() || cbLinkTable->Items().IndexOf(Table.View()) < 0)
        return;
    FLinkColumns = ReadLinkColumns(Table);
    for (const TLinkColumn& Column : FLinkColumns)
        cbLinkField->Items().Add(Column.Name);
    cbLinkField->SetHint("The column's type shows beside it; its values must convert to the "
                         "field's type");
    cbLinkField->SetShowHint(true);
}

// The columns an insert may read values from (not computed), with the
// types the host's field list gives them.
std::vector<TPluginForm::TLinkColumn> TPluginForm::ReadLinkColumns(const AnsiString& Table) const {
    std::vector<TLinkColumn> Columns;
    const auto Schema = ReadTableSchema(FExtensions, FDatabaseIndex, Table.c_str());
    if (!Schema) return Columns;
    for (const TSchemaColumn& Column : Schema->Columns)
        if (!Column.Computed) Columns.push_back({AnsiString(Column.Name), 0, 0, AnsiString()});
    std::int32_t Count = 0;
    const THostHandle List = FServices.OpenFieldList(FDatabaseIndex, Table.c_str(), &Count);
    TryFinally(
        [&] {
            for (std::int32_t I = 0; I < Count; ++I) {
                TFieldInfo Info;
                FServices.GetFieldInfo(List, I, &Info);
                for (TLinkColumn& Column : Columns)
                    if (Column.Name == Info.FieldName) {
                        Column.FieldType = Info.FieldType;
                        Column.SubType = Info.SubType;
                        Column.TypeName = AnsiString(Info.TypeName);
                    }
            }
        },
        [&] { FServices.CloseFieldList(List); });
    return Columns;
}

void TPluginForm::ShowLinkType() {
    const AnsiString Name = Trim(cbLinkField->Text().View());
    AnsiString Type;
    for (const TLinkColumn& Column : FLinkColumns)
        if (Column.Name == Name) Type = Column.TypeName;
    laLinkType->SetCaption(Type);
}

namespace {

// What a value of a column is, for whether another column takes it: the
// engine converts numbers among themselves, dates and timestamps among
// themselves, and anything into text; text into anything else only when it
// happens to read as one, which a run cannot count on.
enum class TValueClass { Number, Date, Time, Text, Boolean, Binary, Other };

TValueClass ClassOf(std::int32_t FieldType, std::int32_t SubType) {
    switch (FieldType) {
    case ftSmallInt:
    case ftInteger:
    case ftInt64:
    case ftFloat:
    case ftDFloat:
    case ftDouble:
        return TValueClass::Number;
    case ftDate:
    case ftTimestamp:
        return TValueClass::Date;
    case ftTime:
        return TValueClass::Time;
    case ftChar:
    case ftVarChar:
        return TValueClass::Text;
    case ftBlob:
        return SubType == 1 ? TValueClass::Text : TValueClass::Binary;
    case ftBoolean:
        return TValueClass::Boolean;
    default:
        return TValueClass::Other;
    }
}

const char* ClassWords(TValueClass Class) {
    switch (Class) {
    case TValueClass::Number:
        return "numbers";
    case TValueClass::Date:
        return "dates";
    case TValueClass::Time:
        return "times of day";
    case TValueClass::Text:
        return "text";
    case TValueClass::Boolean:
        return "true/false values";
    default:
        return "values";
    }
}

} // namespace

void TPluginForm::CheckTableRules(const std::vector<int>& Ticked) const {
    if (!HasSchemaEntries()) return;
    std::optional<TTableSchema> Schema;
    for (const int I : Ticked) {
        const TTestField& Field = FFields[I];
        const AnsiString Name = lv->Items()[I]->Caption();
        const AnsiString Type = lv->Items()[I]->SubItems(0);
        if (Field.NullPercent < 0 || Field.NullPercent > 100)
            throw Exception("Field " + Name.ToStdString() +
                            ": the NULL share must be from 0 to 100 %, not " +
                            std::to_string(Field.NullPercent));
        if (Field.NullPercent > 0) {
            if (!Schema) Schema = ReadTableSchema(FExtensions, FDatabaseIndex, FTableName.c_str());
            if (Schema)
                for (const TSchemaColumn& Column : Schema->Columns)
                    if (Column.Name == Name.View() && !Column.Nullable)
                        throw Exception("Field " + Name.ToStdString() +
                                        " is NOT NULL: its NULL share must be 0, not " +
                                        std::to_string(Field.NullPercent) + " %");
        }
        if (Field.GenType != gtFromTable || Field.LinkTable.IsEmpty() || Field.LinkField.IsEmpty())
            continue;
        const TValueClass To = ClassOf(Field.FieldType, Field.SubType);
        if (To == TValueClass::Text || To == TValueClass::Binary || To == TValueClass::Other)
            continue;
        for (const TLinkColumn& Column : ReadLinkColumns(Field.LinkTable)) {
            if (Column.Name != Field.LinkField || Column.TypeName.IsEmpty()) continue;
            const TValueClass From = ClassOf(Column.FieldType, Column.SubType);
            if (From != To && From != TValueClass::Other)
                throw Exception("Field " + Name.ToStdString() + " (" + Type.ToStdString() +
                                ") cannot take the values of " + Field.LinkTable.ToStdString() +
                                "." + Column.Name.ToStdString() + " (" +
                                Column.TypeName.ToStdString() + "): " + ClassWords(From) +
                                " cannot convert to " + ClassWords(To) +
                                ". Choose a column of a type that converts");
        }
    }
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
    ShowLinkType();
}

TRetry TPluginForm::ReadRetry() const {
    TRetry Retry;
    if (!HasSchemaEntries() || !cbRetry->Visible() || !cbRetry->Checked()) return Retry;
    Retry.Tries = seRetry->Value();
    Retry.Extensions = FExtensions;
    return Retry;
}

} // namespace zv

namespace zv {

namespace {

// The record count and the retry tries the dialog starts with.
constexpr std::int32_t DefaultRecords = 100;
constexpr std::int32_t DefaultTries = 10;

} // namespace

void TPluginForm::KeepRunChoices(TProfileTable& Entry) const {
    if (!FExtensions || FDefaults.Count() != FFields.Count()) return;
    for (int I = 0; I < FFields.Count(); ++I) {
        const AnsiString& Note = FFields[I].SuggestNote;
        if (Note.IsEmpty()) continue;
        const std::string Name = AnsiToUtf8(lv->Items()[I]->Caption().View());
        auto Found = std::find_if(Entry.Fields.begin(), Entry.Fields.end(),
                                  [&](const TProfileField& F) { return F.Name == Name; });
        if (Found == Entry.Fields.end()) {
            // A note on a field whose rules are the first view's (a computed
            // column left out, say) is kept all the same.
            TProfileField Field;
            Field.Name = Name;
            Field.Type = AnsiToUtf8(lv->Items()[I]->SubItems(0).View());
            Field.Generate = lv->Items()[I]->Checked();
            Found = Entry.Fields.insert(Entry.Fields.end(), std::move(Field));
        }
        Found->Note = AnsiToUtf8(Note.View());
    }
    if (seNumGen->Value() != DefaultRecords) Entry.Records = seNumGen->Value();
    if (cbRetry->Visible() && cbRetry->Checked()) Entry.Retry = seRetry->Value();
}

void TPluginForm::ApplyRunChoices(const TProfileTable& Entry) {
    if (!FExtensions) return;
    for (int I = 0; I < FFields.Count(); ++I) {
        const TProfileField* Field =
            Entry.Find(AnsiToUtf8(lv->Items()[I]->Caption().View()));
        FFields[I].SuggestNote = Field ? AnsiString(Utf8ToAnsi(Field->Note)) : AnsiString();
    }
    seNumGen->SetValue(Entry.Records.value_or(DefaultRecords));
    if (!cbRetry->Visible()) return;
    const std::int32_t Tries = Entry.Retry.value_or(0);
    cbRetry->SetChecked(Tries > 0);
    FRetryRejected = Tries > 0;
    seRetry->SetValue(Tries > 0 ? Tries : DefaultTries);
}

} // namespace zv
