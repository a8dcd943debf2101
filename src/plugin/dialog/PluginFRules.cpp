// Profiles and remembered rules in the generator dialog: "Save profile...",
// "Load profile..." and "Reset to defaults", and the rules kept for each
// table in the host's rules folder. Offered only to a host that hands over
// its extensions; any other host gets the dialog as defined.
#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "PluginF.h"
#include "PluginFBinding.h"
#include "RowRulesProfile.h"
#include "profile/ListLines.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"

namespace zv {

AnsiString SettingValues::TextOf(const std::string& Utf8) {
    const std::string Text = Utf8ToAnsi(Utf8);
    if (AnsiToUtf8(Text) != Utf8)
        throw Exception("The text \"" + Utf8 + "\" has characters that " +
                        DefaultCodePage().Name() + " cannot hold");
    return AnsiString(Text);
}

namespace {

const char* const DroppedHeading = "Rules dropped: ";

// The store of one database: FNV-1a of its connection text, so that any
// text gives a file name of its own.
std::string StoreName(const std::string& Connection) {
    std::uint64_t Hash = 14695981039346656037ull;
    for (const unsigned char C : Connection) {
        Hash ^= C;
        Hash *= 1099511628211ull;
    }
    char Name[40];
    std::snprintf(Name, sizeof Name, "rules-%016llx.json", static_cast<unsigned long long>(Hash));
    return Name;
}

std::string Utf8Of(const AnsiString& Text) {
    return AnsiToUtf8(Text.View());
}

// Messages about profiles are UTF-8 (file names, a profile's texts); the
// dialog shows 8-bit text.
template <class F> void InDialogText(F&& Step) {
    try {
        Step();
    } catch (const std::exception& Error) {
        throw Exception(Utf8ToAnsi(Error.what()));
    }
}

// A value list of numbers, dates or times goes into a profile in the
// locale-free form, so the file reads the same under any regional settings;
// a list the dialog would not read whole keeps the dialog's own form.
void NeutralLines(const TTestField& Record, TProfileField& Field) {
    auto& Value = Field.Settings[std::size_t(TSetting::ValueList)];
    const TListLineKind Kind = ListLineKind(Record.FieldType, Record.SubType);
    if (!Value || Kind == TListLineKind::Text) return;
    std::vector<std::string> Lines;
    for (const std::string& Line : std::get<std::vector<std::string>>(*Value)) {
        const auto Neutral =
            NeutralListLine(Line, Kind, Record.IncludeTime, Record.WeightedList, FormatSettings());
        if (!Neutral) return;
        Lines.push_back(*Neutral);
    }
    *Value = std::move(Lines);
    Field.NeutralValues = true;
}

// The record's list, written from locale-free lines, in the dialog's form
// under the regional settings; a line that does not read stays as it is.
void DialogLines(TTestField& Record) {
    const TListLineKind Kind = ListLineKind(Record.FieldType, Record.SubType);
    if (!Record.ValueList || Kind == TListLineKind::Text) return;
    TStringList& List = *Record.ValueList;
    for (int I = 0; I < List.Count(); ++I) {
        const auto Line = DialogListLine(List.Strings(I).View(), Kind, Record.IncludeTime,
                                         Record.WeightedList, Record.FieldType, FormatSettings());
        if (Line) List.PutString(I, AnsiString(*Line));
    }
}

} // namespace

void TPluginForm::ShowRulesControls() {
    if (!FExtensions || buSaveProfile->Visible()) return;
    for (TControl* Control :
         std::initializer_list<TControl*>{buSaveProfile, buLoadProfile, buResetRules, laRulesNote})
        Control->SetVisible(true);
    // The row's room under the bottom row, wherever other rows moved it.
    SetClientHeight(ClientHeight() + 36);
}

void TPluginForm::ShowRulesNote(const std::string& Utf8Note) {
    if (FBatchNotes && !Utf8Note.empty() &&
        std::find(FBatchNotes->begin(), FBatchNotes->end(), Utf8Note) == FBatchNotes->end())
        FBatchNotes->push_back(Utf8Note);
    const AnsiString Note(Utf8ToAnsi(Utf8Note));
    laRulesNote->SetCaption(Note);
    laRulesNote->SetHint(Note);
    laRulesNote->SetShowHint(!Note.IsEmpty());
}

std::string TPluginForm::FindRulesFile() const {
    const auto Folder = ZV_HOST_EXTENSION(FExtensions, GetRulesFolder);
    const char* Path = Folder ? Folder() : nullptr;
    if (!Path || !*Path || FRulesDatabase.IsEmpty()) return {};
    return std::string(Path) + "/" + StoreName(Utf8Of(FRulesDatabase));
}

TProfileTable TPluginForm::RulesOfTable() const {
    TProfileTable Entry;
    Entry.Name = Utf8Of(FTableName);
    if (FDefaults.Count() != FFields.Count()) return Entry;
    for (int I = 0; I < FFields.Count(); ++I) {
        const TListItem& Item = *lv->Items()[I];
        TProfileField Field;
        Field.Name = Utf8Of(Item.Caption());
        Field.Type = Utf8Of(Item.SubItems(0));
        Field.Generate = Item.Checked();
        for (const TSettingBinding& Row : SettingBindings()) {
            TSettingValue Value = Row.Read(FFields[I]);
            if (Value != Row.Read(FDefaults[I]))
                Field.Settings[std::size_t(Row.Id)] = std::move(Value);
        }
        NeutralLines(FFields[I], Field);
        Field.Row = RowRulesOf(FFields[I]);
        if (Field.Generate || Field.HasRules()) Entry.Fields.push_back(std::move(Field));
    }
    KeepRunChoices(Entry);
    return Entry;
}

std::string TPluginForm::ApplyRules(const TProfileTable& Entry, bool Over) {
    if (FDefaults.Count() != FFields.Count()) return {};
    // Every value is converted before any record changes.
    std::vector<std::pair<int, const TProfileField*>> Applied;
    // The row rules of each applied field, read here (RowRulesProfile.h).
    std::vector<TTestField> RowRules;
    std::string Dropped;
    auto Drop = [&Dropped](const std::string& Text) {
        Dropped += (Dropped.empty() ? "" : "; ") + Text;
    };
    for (const TProfileField& Field : Entry.Fields) {
        int Found = -1;
        for (int I = 0; I < FFields.Count() && Found < 0; ++I)
            if (Utf8Of(lv->Items()[I]->Caption()) == Field.Name) Found = I;
        if (Found < 0) {
            Drop(Field.Name + " (no such column)");
            continue;
        }
        const std::string Type = Utf8Of(lv->Items()[Found]->SubItems(0));
        if (!Field.Type.empty() && Field.Type != Type) {
            Drop(Field.Name + " (now " + Type + ", was " + Field.Type + ")");
            continue;
        }
        const auto& GenType = Field.Settings[std::size_t(TSetting::GenType)];
        if (GenType && (std::get<std::int32_t>(*GenType) < 0 ||
                        std::get<std::int32_t>(*GenType) >= rgGenType->Items().Count()))
            throw Exception("The rules of " + Field.Name + " take their values from a table, " +
                            "which this dialog does not offer");
        TTestField Check;
        for (const TSettingBinding& Row : SettingBindings())
            if (const auto& Value = Field.Settings[std::size_t(Row.Id)]) Row.Write(Check, *Value);
        ApplyRowRules(Field.Row, Field.Name, Check);
        Applied.emplace_back(Found, &Field);
        RowRules.push_back(std::move(Check));
    }
    for (int I = 0; I < FFields.Count() && !Over; ++I) {
        for (const TSettingBinding& Row : SettingBindings())
            Row.Write(FFields[I], Row.Read(FDefaults[I]));
        ApplyRowRules(TJsonValue(), Utf8Of(lv->Items()[I]->Caption()), FFields[I]);
        lv->Items()[I]->SetChecked(false);
    }
    for (std::size_t A = 0; A < Applied.size(); ++A) {
        const auto& [Index, Field] = Applied[A];
        TTestField& Record = FFields[Index];
        for (const TSettingBinding& Row : SettingBindings()) {
            const TSetting Unless = Setting(Row.Id).Unless;
            // A setting written over a box that disables it clears the box,
            // as a user clears it to reach the setting's control.
            if (Over && Field->Settings[std::size_t(Row.Id)] && Unless != TSetting::Count &&
                !Field->Settings[std::size_t(Unless)])
                for (const TSettingBinding& Box : SettingBindings())
                    if (Box.Id == Unless) Box.Write(Record, TSettingValue(false));
        }
        for (const TSettingBinding& Row : SettingBindings())
            if (const auto& Value = Field->Settings[std::size_t(Row.Id)]) Row.Write(Record, *Value);
        if (Field->NeutralValues) DialogLines(Record);
        // Another table's values: the key of the parent chosen before is
        // not the new one's.
        if (Over && Field->Settings[std::size_t(TSetting::LinkTable)]) {
            Record.LinkKey.Clear();
            Record.LinkCount = 0;
        }
        // The profile's row rules take the place of the field's; a field
        // laid over without them keeps its own, as after an edit by hand.
        if (!Over || Field->Row.Kind != TJsonValue::Null) TakeRowRules(RowRules[A], Record);
        // What the constraint editor keeps true of every record.
        if (Record.EndChar < Record.StartChar) Record.EndChar = Record.StartChar;
        if (Record.GenType == gtFromList && !Record.ValueList)
            Record.ValueList = std::make_unique<TStringList>();
        if (!Over || Field->Generate) lv->Items()[Index]->SetChecked(Field->Generate);
    }
    {
        std::vector<TTestField*> Records;
        for (int I = 0; I < FFields.Count(); ++I)
            Records.push_back(&FFields[I]);
        ShareLearnedKeyRows(Records);
    }
    ApplyRunChoices(Entry);
    if (TTestField* Selected = SelectedField()) ShowFieldSettings(*Selected);
    return Dropped.empty() ? Dropped : DroppedHeading + Dropped;
}

void TPluginForm::RememberRules() {
    if (!FExtensions || !FRemembers || FRulesTable.IsEmpty()) return;
    const std::string File = FRulesFile;
    if (File.empty()) return;
    try {
        TProfile Store;
        std::error_code Error;
        if (std::filesystem::exists(File, Error)) {
            try {
                Store = ReadProfileFile(File);
            } catch (const EProfileError&) {
                // Kept aside rather than overwritten, for the user to look at.
                std::filesystem::rename(File, File + ".unreadable", Error);
            }
        }
        Store.Database = Utf8Of(FRulesDatabase);
        TProfileTable Entry = RulesOfTable();
        Entry.Name = Utf8Of(FRulesTable);
        Store.Replace(std::move(Entry));
        std::filesystem::create_directories(std::filesystem::path(File).parent_path(), Error);
        WriteProfileFile(File, Store);
    } catch (const std::exception& Error) {
        ShowRulesNote(std::string("The rules could not be remembered: ") + Error.what());
    }
}

void TPluginForm::RestoreRules() {
    if (!FExtensions || FDefaults.Count() != FFields.Count() || FFields.Count() == 0) return;
    ShowRulesControls();
    FRulesDatabase = FDatabaseIndex >= 0 && std::size_t(FDatabaseIndex) < FDatabaseDetails.size()
                         ? FDatabaseDetails[std::size_t(FDatabaseIndex)]
                         : AnsiString();
    FRulesTable = FTableName;
    // Found once per table load, so that keeping the rules (also while the
    // dialog is destroyed) asks the host nothing.
    FRulesFile = FindRulesFile();
    // A note about this table stays while the table is loaded again (its
    // rules were remembered without what was dropped).
    const AnsiString NoteOf = FRulesDatabase + "\n" + FRulesTable;
    if (NoteOf != FRulesNoteOf) ShowRulesNote("");
    FRulesNoteOf = NoteOf;
    const std::string File = FRulesFile;
    std::error_code Error;
    if (File.empty() || !std::filesystem::exists(File, Error)) return;
    try {
        const TProfile Store = ReadProfileFile(File);
        if (const TProfileTable* Entry = Store.Find(Utf8Of(FTableName))) {
            const std::string Dropped = ApplyRules(*Entry);
            if (!Dropped.empty()) ShowRulesNote(Dropped);
        }
    } catch (const std::exception& Error) {
        ShowRulesNote(std::string("The remembered rules could not be read: ") + Error.what());
    }
}

// The table's entry goes into the chosen profile; the other tables of an
// existing profile stay, so one file can hold a whole database.
void TPluginForm::buSaveProfileClick(TObject*) {
    if (FTableName.IsEmpty() || !dlgSaveProfile->Execute()) return;
    const std::string File = dlgSaveProfile->FileName();
    InDialogText([&] {
        TProfile Profile;
        std::error_code Error;
        if (std::filesystem::exists(File, Error)) Profile = ReadProfileFile(File);
        Profile.Replace(RulesOfTable());
        WriteProfileFile(File, Profile);
    });
    ShowRulesNote("Saved to " + File);
}

// The table's entry replaces the rules of every field; the entries of other
// tables become their remembered rules.
void TPluginForm::buLoadProfileClick(TObject*) {
    if (FTableName.IsEmpty() || !dlgLoadProfile->Execute()) return;
    InDialogText([&] { LoadProfile(dlgLoadProfile->FileName()); });
}

void TPluginForm::LoadProfile(const std::string& File) {
    const TProfile Profile = ReadProfileFile(File);
    const TProfileTable* Entry = Profile.Find(Utf8Of(FTableName));
    if (!Entry) {
        std::string Tables;
        for (const TProfileTable& Table : Profile.Tables)
            Tables += (Tables.empty() ? "" : ", ") + Table.Name;
        throw Exception("The profile " + File + " has no table " + Utf8Of(FTableName) +
                        " (its tables: " + (Tables.empty() ? "none" : Tables) + ")");
    }
    const std::string Dropped = ApplyRules(*Entry);
    const std::string Store = FRulesTable.IsEmpty() ? std::string() : FRulesFile;
    if (!Store.empty() && Profile.Tables.size() > 1) {
        TProfile Remembered;
        std::error_code Error;
        if (std::filesystem::exists(Store, Error)) Remembered = ReadProfileFile(Store);
        Remembered.Database = Utf8Of(FRulesDatabase);
        for (const TProfileTable& Table : Profile.Tables)
            if (Table.Name != Entry->Name) Remembered.Replace(Table);
        WriteProfileFile(Store, Remembered);
    }
    RememberRules();
    // Character codes of another code page stand for other characters here.
    const std::string Warning =
        CodePageWarning(ProfileCodePage(Profile), DefaultCodePage().Number());
    ShowRulesNote("Loaded " + File + (Dropped.empty() ? "" : ". " + Dropped) +
                  (Warning.empty() ? "" : ". " + Warning));
}

// Forgets the table's remembered rules and loads its first view anew.
void TPluginForm::buResetRulesClick(TObject*) {
    if (FTableName.IsEmpty()) return;
    if (!FRulesTable.IsEmpty()) {
        for (int I = 0; I < FFields.Count(); ++I) {
            for (const TSettingBinding& Row : SettingBindings())
                if (I < FDefaults.Count()) Row.Write(FFields[I], Row.Read(FDefaults[I]));
            lv->Items()[I]->SetChecked(false);
        }
        ApplyRunChoices(TProfileTable{});
        RememberRules();
        FRulesTable.Clear();
    }
    SelectTable(FTableName);
    ShowRulesNote("");
}

} // namespace zv
