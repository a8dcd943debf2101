// The schema browser of the generator dialog: databases, tables and the field
// list with one settings record per field; creation and destruction of the
// dialog.
#include <algorithm>
#include <cstdint>

#include "PluginF.h"
#include "PluginFFinally.h"
#include "RandomSource.h"
#include "TestField.h"
#include "forms/Screen.h"
#include "rtl/Conversions.h"

namespace zv {

void TPluginForm::FormCreate(TObject*) {
    SeedFromClock();
    FSelectedFields = std::make_unique<TFieldSelection>();
    FDatabaseIndex = -1;
    FTableName.Clear();
    cbStartChar->Items().BeginUpdate();
    cbEndChar->Items().BeginUpdate();
    for (int Code = FirstCharCode; Code <= LastCharCode; ++Code) {
        const char Ch = static_cast<char>(Code);
        const AnsiString Text = AnsiString(&Ch, 1) + " (" + IntToStr(Code) + ")";
        cbStartChar->Items().Add(Text);
        cbEndChar->Items().Add(Text);
    }
    cbStartChar->Items().EndUpdate();
    cbEndChar->Items().EndUpdate();
    // The database combo is still empty: this disables "&Generate".
    cbDatabasesChange(this);
}

void TPluginForm::FormShow(TObject*) {
    ShowTableRuleChoices();
    ShowRunOptions();
    ShowRulesControls();
    ShowKeyboard();
    CreateFillAll();
    ShowSizeable();
    if (const auto Selected = ZV_HOST_EXTENSION(FExtensions, GetSelectedTable)) {
        std::int32_t Db = -1;
        if (const char* Table = Selected(&Db); Table && Db >= 0) {
            FOpenDatabase = Db;
            FOpenTable = AnsiString(Table);
        }
    }
    LoadDatabases();
}

void TPluginForm::FormDestroy(TObject*) {
    RememberRules();
    ClearFields();
    FSelectedFields.reset();
}

void TPluginForm::LoadDatabases() {
    cbDatabases->Clear();
    const std::int32_t Count = FServices.GetDatabaseCount();
    for (std::int32_t I = 0; I < Count; ++I) {
        if (!FServices.IsDatabaseAvailable(I)) continue;
        // The host's texts are copied at once, the detail first.
        const AnsiString Detail = FServices.GetDatabaseDetail(I);
        const AnsiString Title = FServices.GetDatabaseTitle(I);
        if (FDatabaseDetails.size() <= std::size_t(I)) FDatabaseDetails.resize(std::size_t(I) + 1);
        FDatabaseDetails[std::size_t(I)] = Detail;
        cbDatabases->Items().AddObject(Title + " [" + Detail + "]",
                                       reinterpret_cast<void*>(static_cast<std::intptr_t>(I)));
    }
    if (cbDatabases->Items().Count() > 0) {
        int Open = 0;
        for (int I = 0; I < cbDatabases->Items().Count(); ++I)
            if (reinterpret_cast<std::intptr_t>(cbDatabases->Items().Objects(I)) == FOpenDatabase)
                Open = I;
        cbDatabases->SetItemIndex(Open);
        cbDatabasesChange(this);
    }
    // Only the first view opens on the host's choice.
    FOpenDatabase = -1;
    FOpenTable.Clear();
}

void TPluginForm::cbDatabasesChange(TObject*) {
    const int Index = cbDatabases->ItemIndex();
    buGenerate->SetEnabled(Index >= 0);
    if (Index >= 0)
        SelectDatabase(static_cast<std::int32_t>(
            reinterpret_cast<std::intptr_t>(cbDatabases->Items().Objects(Index))));
}

void TPluginForm::SelectDatabase(std::int32_t Index) {
    if (Index == FDatabaseIndex) return;
    RememberRules();
    FDatabaseIndex = Index;
    LoadTables();
}

void TPluginForm::LoadTables() {
    cb->Clear();
    std::int32_t Count = 0;
    const THostHandle List = FServices.OpenTableList(FDatabaseIndex, &Count);
    // The first table's fields are loaded while the table list is open.
    TryFinally(
        [&] {
            for (std::int32_t I = 0; I < Count; ++I) {
                TTableInfo Info;
                FServices.GetTableInfo(List, I, &Info);
                cb->Items().Add(AnsiString(Info.TableName));
            }
            // The host's choice (a name the list lacks: the first table),
            // or no table when it chose one its list leaves out.
            int Open = 0;
            if (FDatabaseIndex == FOpenDatabase)
                Open = FOpenTable.IsEmpty() ? -1
                                            : std::max(cb->Items().IndexOf(FOpenTable.View()), 0);
            cb->SetItemIndex(Open);
            cbChange(this);
            cbLinkTable->Items().Assign(cb->Items());
        },
        [&] { FServices.CloseTableList(List); });
}

void TPluginForm::cbChange(TObject*) {
    SelectTable(cb->Text());
    lFields->SetCaption(FTableName);
}

void TPluginForm::SelectTable(const AnsiString& Name) {
    RememberRules();
    FTableName = Name;
    buSuggest->SetVisible(FExtensions && !Name.IsEmpty());
    cbLearn->SetVisible(false); // until a suggestion finds rows to learn from
    // The same name again reloads too: ticks and settings start afresh.
    if (!Name.IsEmpty())
        LoadFields();
    else
        ClearFields();
}

void TPluginForm::LoadFields() {
    Screen->SetCursor(crSQLWait);
    lv->Items().BeginUpdate();
    TryFinally(
        [&] {
            ClearFields();
            std::int32_t Count = 0;
            const THostHandle List =
                FServices.OpenFieldList(FDatabaseIndex, FTableName.c_str(), &Count);
            TryFinally(
                [&] {
                    for (std::int32_t I = 0; I < Count; ++I) {
                        TFieldInfo Info;
                        FServices.GetFieldInfo(List, I, &Info);
                        TListItem* Item = lv->Items().Add();
                        Item->SetCaption(AnsiString(Info.FieldName));
                        Item->AddSubItem(AnsiString(Info.TypeName));
                        FFields.Add(
                            CreateTestField(Info, tmMinTime->DateTime(), tmMaxTime->DateTime()));
                        if (FExtensions)
                            FDefaults.Add(CreateTestField(Info, tmMinTime->DateTime(),
                                                          tmMaxTime->DateTime()));
                    }
                },
                [&] { FServices.CloseFieldList(List); });
        },
        [&] {
            lv->Items().EndUpdate();
            // Back to the default cursor, not to the one shown before.
            Screen->SetCursor(crDefault);
        });
    RestoreRules();
}

// The records go first: while the items are cleared, the list refers to no
// record.
void TPluginForm::ClearFields() {
    FSelectedFields->Clear();
    FFields.Clear();
    FDefaults.Clear();
    FRulesTable.Clear();
    lv->Items().Clear();
    ClearEditor();
}

TTestField* TPluginForm::SelectedField() const noexcept {
    const TListItem* Item = lv->Selected();
    return Item ? FFields.Find(Item->Index()) : nullptr;
}

} // namespace zv
