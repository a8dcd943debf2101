// The generator dialog's rules for real schemas: "&Suggest rules", which
// ticks the table's fields and gives them rules from its schema, and the
// controls of sequences, unique values and the suggestions' note, all shown
// only to a host that hands over its extensions.
#include <algorithm>
#include <vector>

#include "FieldTypes.h"
#include "LearnedRules.h"
#include "PluginF.h"
#include "PluginFBinding.h"
#include "SuggestRules.h"
#include "TableSchema.h"
#include "forms/Dialogs.h"
#include "rtl/CodePage.h"

namespace zv {

void TPluginForm::buSuggestClick(TObject*) {
    if (!FExtensions || FTableName.IsEmpty()) return;
    const std::optional<TTableSchema> Schema =
        ReadTableSchema(FExtensions, FDatabaseIndex, FTableName.c_str());
    if (!Schema) {
        MessageDlg("The host cannot read the schema of table " + FTableName + ".", mtError, {mbOK},
                   0);
        return;
    }
    // Learning reads a sample of the rows; the box shows when there were
    // rows enough to learn from.
    std::optional<TTableSample> Sample;
    if (CanLearnFromRows(FExtensions) && cbLearn->Checked()) {
        Sample = ReadTableSample(FExtensions, FDatabaseIndex, FTableName.c_str());
        if (!HasRowsToLearn(*Sample)) Sample.reset();
        cbLearn->SetVisible(Sample.has_value());
    }
    std::vector<TTestField*> Fields;
    for (int I = 0; I < FFields.Count(); ++I) {
        Fields.push_back(&FFields[I]);
        ForgetLearnedRules(FFields[I]);
    }
    // The parents' schemas, for dates that follow a parent row's.
    std::vector<TTableSchema> Parents;
    for (const TSchemaForeignKey& Key : Schema->ForeignKeys)
        if (Key.ParentTable != Schema->Table && Key.Unreadable.empty() &&
            std::none_of(Parents.begin(), Parents.end(),
                         [&](const TTableSchema& P) { return P.Table == Key.ParentTable; }))
            if (auto Parent = ReadTableSchema(FExtensions, FDatabaseIndex, Key.ParentTable.c_str()))
                Parents.push_back(std::move(*Parent));
    const TSuggestedRules Rules =
        SuggestRules(*Schema, Fields, Sample ? &*Sample : nullptr, Parents);
    TListItems& Items = lv->Items();
    for (int I = 0; I < Items.Count() && I < static_cast<int>(Rules.Ticked.size()); ++I)
        Items[I]->SetChecked(Rules.Ticked[static_cast<std::size_t>(I)]);
    FRetryRejected = Rules.RetryRejected;
    // Suggested rules cannot know every rule of the database (a CHECK that
    // reads no simple form, a trigger): a record it rejects is drawn again.
    // Up to as many times as batch mode tries suggested rules, so that the
    // dialog's first try passes where batch mode's does.
    if (cbRetry->Visible()) {
        cbRetry->SetChecked(FRetryRejected);
        if (FRetryRejected) seRetry->SetValue(SuggestedRetries);
    }
    if (TTestField* Field = SelectedField()) ShowFieldSettings(*Field);
    std::string Warning;
    for (const std::string& Line : Rules.Warnings)
        Warning += (Warning.empty() ? "" : " ") + Line + ".";
    if (!Warning.empty()) ShowRulesNote(AnsiToUtf8(Warning));
}

void TPluginForm::ShowSchemaRules(TTestField& Field) {
    // The sequence's controls show from their settings rows (ShowHostSettings).
    const bool Shown = FExtensions != nullptr;

    // Unique values for every rule that draws: random values of a type with
    // a generator, and the value list.
    const bool Unique =
        Shown && (Field.GenType == gtFromList ||
                  (Field.GenType == gtRandom && GeneratorFor(Field) != TFieldGenerator::None));
    pnUnique->SetVisible(Unique);
    if (Unique) Binding(TSetting::Unique).Show(*this, Field);

    ShowSuggestNote(Field);
}

void TPluginForm::ShowSuggestNote(const TTestField& Field) {
    const AnsiString& Note = Field.SuggestNote;
    const int Lines =
        Note.IsEmpty()
            ? 0
            : 1 + static_cast<int>(std::count(Note.View().begin(), Note.View().end(), '\n'));
    laSuggestNote->SetCaption(Note);
    laSuggestNote->SetHint(Note);
    laSuggestNote->SetShowHint(Lines > 0);
    // Wrapped in the room under the groups (ShowSizeable), else a line each.
    if (laSuggestNote->Align() != alClient) laSuggestNote->SetHeight(13 * Lines + 6);
    laSuggestNote->SetVisible(FExtensions && Lines > 0);
}

} // namespace zv
