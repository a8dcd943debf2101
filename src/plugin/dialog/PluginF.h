// The generator dialog "Test Data Generator": the schema browser (database,
// table and field list), the constraint editor of the selected field, and the
// generation run behind "&Generate".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DialogNames.h"
#include "TestField.h"
#include "ZVIntf.h"
#include "RunObserver.h"
#include "RunReport.h"
#include "forms/Bevel.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/DateTimePicker.h"
#include "forms/FileDialogs.h"
#include "forms/Form.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/ListView.h"
#include "forms/Memo.h"
#include "forms/Panel.h"
#include "forms/RadioGroup.h"
#include "forms/SpinEdit.h"
#include "intf/FieldSettings.h"
#include "profile/Profile.h"
#include "rtl/AnsiString.h"

#include <string>
#include <vector>

namespace zv {

struct TFillOutcome;

// What the run options ask of a run (PluginFRunOptions.cpp). A host without
// extensions sees no options and gets the defined run.
struct TRunOptions {
    bool Shown = false;                // the options are there
    std::optional<std::uint32_t> Seed; // RandomSeed before the run's first draw; none: as it is
    bool TestRun = false;              // roll the records back instead of committing them
    AnsiString Script; // the SQL script the records are written to instead; empty: insert
};

// Records a constraint rejects, drawn again (PluginFTableRules.cpp): off
// (Tries 0) unless the host has the schema entries and the user or
// "&Suggest rules" ticked it. A record is tried Tries + 1 times at most.
struct TRetry {
    std::int32_t Tries = 0;
    const THostExtensions* Extensions = nullptr; // the entry that tries a record
};

// The dialog is created by plugin_execute with the host's application object
// as its owner, receives the host services in FServices before it is shown,
// and is shown modally and freed by plugin_execute. Its creation handler calls
// no service. Event handlers let failures propagate: the toolkit shows their
// message and the dialog stays open. Controls and handlers are public so that
// a scripted user (tests, the host's batch mode) can reach them by name.
class TPluginForm : public TForm {
public:
    // Keeps HostOwner's address as the dialog's owner and writes nothing into
    // the object; the toolkit itself sees no owner, plugin_execute frees the
    // dialog.
    explicit TPluginForm(THostApplication* HostOwner);

    THostApplication* HostOwner() const noexcept { return FHostOwner; }

    // Positions 2 to 38 of plugin_execute, in that order.
    THostServices FServices{};
    // The host's extension table (src/intf/README.md); null for a host
    // without one.
    const THostExtensions* FExtensions = nullptr;

    // Top row.
    TLabel* laDatabase;
    TComboBox* cbDatabases;
    TLabel* laTable;
    TComboBox* cb;
    TBevel* Bevel1;
    // Left column: the field list.
    TLabel* lFields;
    TListView* lv;
    // Right column: the constraint editor.
    TLabel* Label4;
    TPanel* Panel2;
    TRadioGroup* rgGenType;
    // Rules for real schemas, shown only to a host that hands over its
    // extensions: unique values under the generation type, a sequence in
    // the integer group, and the note of suggested rules under the groups.
    TPanel* pnUnique;
    TCheckBox* cbUnique;
    // Rules for any field, under the generation type; shown only to a host
    // whose extensions read schemas and rows.
    TPanel* pnRules;
    TLabel* laNullPercent;
    TSpinEdit* seNullPercent;
    TCheckBox* cbRandomBoolean;
    TGroupBox* gbDatCon;
    TLabel* laMinDate;
    TDateTimePicker* deMinDate;
    TLabel* laMaxDate;
    TDateTimePicker* deMaxDate;
    TCheckBox* deIncludeTime;
    TGroupBox* gbLink;
    TComboBox* cbLinkTable;
    TComboBox* cbLinkField;
    TLabel* laLinkTable; // the labels and the chosen column's type: with
    TLabel* laLinkField; // the schema entries only
    TLabel* laLinkType;
    TSpinEdit* seNumRec;
    TCheckBox* cbLinkOnce;
    TGroupBox* gbList;
    TMemo* lvList;
    // Realistic values, shown only to a host that hands over its extensions.
    TCheckBox* cbWeighted;
    TLabel* laDictionary;
    TComboBox* cbDictionary;
    TLabel* laMask;
    TComboBox* cbMask;
    TGroupBox* gbFltCon;
    TCheckBox* fltFixed;
    TLabel* laDigits;
    TSpinEdit* fltDigits;
    TLabel* laPrecision;
    TSpinEdit* fltPrecision;
    TGroupBox* gbIntCon;
    TLabel* laMinInt;
    TSpinEdit* seMinInt;
    TLabel* laMaxInt;
    TSpinEdit* seMaxInt;
    TCheckBox* cbSequence;
    TCheckBox* cbSequenceFromMax;
    TLabel* laSequenceStart;
    TSpinEdit* seSequenceStart;
    TLabel* laSequenceStep;
    TSpinEdit* seSequenceStep;
    TGroupBox* gbTimeCon;
    TLabel* laMinTime;
    TDateTimePicker* tmMinTime;
    TLabel* laMaxTime;
    TDateTimePicker* tmMaxTime;
    TGroupBox* gbStrCon;
    TLabel* laMinLen;
    TSpinEdit* seLen1;
    TLabel* laMaxLen;
    TSpinEdit* seLen2;
    TLabel* laStartChar;
    TComboBox* cbStartChar;
    TLabel* laEndChar;
    TComboBox* cbEndChar;
    TLabel* laPrefix; // with the host's extensions only
    TComboBox* cbPrefix;
    TLabel* laSuggestNote;
    // Bottom row.
    TLabel* laNumGen;
    TSpinEdit* seNumGen;
    TButton* buSuggest; // only with the host's extensions
    TButton* buGenerate;
    TButton* buClose;
    // Run options (PluginFRunOptions.cpp): one group over the bottom row,
    // shown only to a host that hands over its extensions.
    TGroupBox* gbRunOptions;
    TLabel* laSeed;
    TComboBox* cbSeed;
    TLabel* laRunSeed;
    TLabel* laRunSeedValue;
    TCheckBox* cbTestRun;
    // Insert the records, or write them into an SQL script (the file in
    // cbScriptFile, chosen with buScriptFile's save dialog or typed).
    TRadioGroup* rgOutput;
    TLabel* laScriptFile;
    TComboBox* cbScriptFile;
    TButton* buScriptFile;
    TSaveDialog* dlgScriptFile;
    // The preview (PluginFPreview.cpp): a column at the dialog's right
    // edge, made only for a host that hands over its extensions (null for
    // any other). Ticked, it lists the next values of the shown field.
    TCheckBox* cbPreview = nullptr;
    TListView* lvPreview = nullptr;
    TLabel* laPreviewNote = nullptr;
    // Profiles and remembered rules: a row under the bottom row, shown only
    // to a host that hands over its extensions (PluginFRules.cpp).
    TButton* buSaveProfile;
    TButton* buLoadProfile;
    TButton* buResetRules;
    TLabel* laRulesNote;
    TSaveDialog* dlgSaveProfile;
    TOpenDialog* dlgLoadProfile;
    // Run option for a host with the schema entries: draw a record a
    // constraint rejects again, up to seRetry times (in gbRunOptions).
    TCheckBox* cbRetry = nullptr;
    TCheckBox* cbLearn; // with the host's GetColumnStats: learn from the rows
    TSpinEdit* seRetry = nullptr;
    TLabel* laRetry = nullptr;

    // Schema browser.
    std::int32_t FDatabaseIndex = -1; // host index of the selected database; -1 = none
    AnsiString FTableName;            // the selected table; empty = none
    // One record per item of lv, in its order.
    TFieldRecords FFields;
    // The ticked fields of the last run, and what the run did (a run that
    // never began: its outcome is none).
    std::unique_ptr<TFieldSelection> FSelectedFields;
    TRunReport FLastRun;
    // With extensions: the connection text of each database by host index
    // (as LoadDatabases read it), the records of FFields as the table's
    // first view has them (what rules are compared with), and the database
    // and table that FFields belong to.
    std::vector<AnsiString> FDatabaseDetails;
    TFieldRecords FDefaults;
    AnsiString FRulesDatabase;
    AnsiString FRulesTable;
    AnsiString FRulesNoteOf; // the database and table laRulesNote is about
    AnsiString FRunNote;     // the note the last run put in laRulesNote

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    // The database and table the dialog opens on: those chosen in the host's
    // window (GetSelectedTable), read as it is shown; -1 and empty: the first.
    // A database with an empty table: the host chose a table its list leaves
    // out, and the dialog opens on that database with no table.
    std::int32_t FOpenDatabase = -1;
    AnsiString FOpenTable;
    void LoadDatabases();
    void cbDatabasesChange(TObject* Sender);
    void SelectDatabase(std::int32_t Index);
    void LoadTables();
    void cbChange(TObject* Sender);
    void SelectTable(const AnsiString& Name);
    void LoadFields();
    void ClearFields();

    // Constraint editor, driven by the setting bindings (PluginFBinding.h).
    // Check boxes, character combos and the generation type write into the
    // selected record when they change; the other controls when the focus
    // leaves them. Showing a record writes nothing into it (apart from
    // creating a missing value list).
    void lvChange(TObject* Sender, TListItem* Item, TItemChange Change);
    void ShowFieldSettings(TTestField& Field);
    // After the field list was loaded or emptied: the editor shows no field
    // (for a host with extensions; any other keeps showing what it showed).
    void ClearEditor();
    // The item whose field the editor shows, or null.
    const TListItem* FShownItem = nullptr;
    // Shows the controls of Panel's group that are for our host alone and
    // sizes the group, from the settings rows (ZV_FIELD_SETTINGS' Shows).
    void ShowHostSettings(TConstraintPanel Panel);
    // The height each group was made with, read when it is first sized.
    std::array<int, 16> FDefinedHeights{};
    // Shows the sequence, unique and note controls of Field to a host with
    // extensions; hides them from any other.
    void ShowSchemaRules(TTestField& Field);
    // The note of Field's suggested rules, under the groups.
    void ShowSuggestNote(const TTestField& Field);
    // Around storing controls into Field: the note's lines about a setting
    // the store changed go (RuleNote.h), and the note is shown anew.
    class THandSet {
    public:
        THandSet(TPluginForm& Form, TTestField& Field);
        ~THandSet();
        THandSet(const THandSet&) = delete;
        THandSet& operator=(const THandSet&) = delete;

    private:
        TPluginForm& FForm;
        TTestField& FField;
        std::array<std::string, NoteTopicCount> FBefore;
        bool FWatching = false;
    };
    // The exit handler of every control that stores on leaving: stores every
    // such setting of the control's group into the selected record.
    void SettingExit(TSetting Id);
    // The change handler of every control that stores when it changes.
    void SettingChange(TSetting Id);
    // What a change does beyond storing its own setting.
    void GenTypeChanged(TTestField& Field);
    void StartCharChanged(TTestField& Field);
    void EndCharChanged(TTestField& Field);
    void IncludeTimeChanged(TTestField& Field);
    // The rules of PluginFTableRules.cpp: values from another table, NULL
    // shares, random booleans and retries, offered only when the host hands
    // over the schema entries (HasSchemaEntries). ShowTableRuleChoices (from
    // FormShow) adds "Get from &table" and the retry row once; ShowTableRules
    // shows Field's NULL share, random boolean and parent columns.
    bool HasSchemaEntries() const noexcept;
    void ShowTableRuleChoices();
    void ShowTableRules(TTestField& Field);
    // A new parent table: its columns become the items of cbLinkField.
    void LinkTableChanged(TTestField& Field);
    void FillLinkFields(const AnsiString& Table);
    // The parent columns of cbLinkField with their types, and the type of
    // the one chosen shown in laLinkType.
    struct TLinkColumn {
        AnsiString Name;
        std::int32_t FieldType = 0;
        std::int32_t SubType = 0;
        AnsiString TypeName;
    };
    std::vector<TLinkColumn> FLinkColumns;
    std::vector<TLinkColumn> ReadLinkColumns(const AnsiString& Table) const;
    void ShowLinkType();
    // Before a run (from "&Generate", with the ticked records): refuses
    // rules the database would refuse only during the run, naming the
    // field and why: a parent column whose type cannot convert to the
    // field's, a NULL share on a NOT NULL column or outside 0 to 100.
    void CheckTableRules(const std::vector<int>& Ticked) const;
    void CreateRetry();
    TRetry ReadRetry() const;
    // What a table's remembered rules (and a profile) keep beside the
    // fields' settings: the notes of suggested rules, the record count and
    // the retry. KeepRunChoices adds them to Entry, ApplyRunChoices puts
    // Entry's back (the dialog's defaults where it has none).
    void KeepRunChoices(TProfileTable& Entry) const;
    void ApplyRunChoices(const TProfileTable& Entry);

    // "&Suggest rules": the selected table's fields ticked and given rules
    // from its schema (SuggestRules.h), applied only when the user asks.
    void buSuggestClick(TObject* Sender);
    // Whether the suggested rules asked for retries; they tick cbRetry.
    bool FRetryRejected = false;
    // Run options. ShowRunOptions (from FormShow) shows the group and makes
    // room for it when the host handed over its extensions. ReadRunOptions
    // reads the seed box (empty: the clock's sequence goes on; a whole number
    // from 0 to 4294967295: the seed) and raises a clear error otherwise.
    // RunStarts shows the seed a run starts from and keeps it in the seed
    // box's list for the user to pick again.
    void CreateRunOptions();
    void ShowRunOptions();
    TRunOptions ReadRunOptions() const;
    // The seed box's seed (none: empty, or no run options); raises its
    // message for a text that is no seed.
    std::optional<std::uint32_t> ReadSeed() const;
    void RunStarts(std::uint32_t Seed);
    void rgOutputClick(TObject* Sender);
    // What a run reads before its first record (a parent table's rows, the
    // values a unique column holds, a column's maximum), said in the rules'
    // note with the wait cursor while it lasts (PluginFRunOptions.cpp);
    // nothing for a host without extensions or a run that reads nothing.
    class TWaitNote {
    public:
        TWaitNote(TPluginForm& Form, const std::vector<int>& Ticked);
        ~TWaitNote();
        TWaitNote(const TWaitNote&) = delete;
        TWaitNote& operator=(const TWaitNote&) = delete;

    private:
        TPluginForm& FForm;
        AnsiString FNote;
        bool FShown = false;
    };
    void buScriptFileClick(TObject* Sender);
    // Profiles and remembered rules. RulesOfTable gives the rules of the
    // table's fields (ticked or set apart from the first view); ApplyRules
    // puts the first view back and then an entry's rules, field by field,
    // and returns what it had to drop. RememberRules keeps the rules in the
    // host's rules folder, RestoreRules puts them back when the table is
    // loaded; both do nothing without that folder.
    void ShowRulesControls();
    // Unique accelerators, the tab order of the shown rows, Enter and Escape
    // (PluginFKeyboard.cpp); only for a host with extensions.
    void ShowKeyboard();
    void ShowHints();
    // A dialog the user can resize and maximise, its field list and note
    // growing with it (PluginFLayout.cpp); only for a host with extensions.
    void ShowSizeable();
    // Makes the preview column and room for it (from ShowSizeable, before
    // it anchors the controls); UpdatePreview fills it from the shown
    // field's rules as they are now, drawing from a copy of the random
    // source (FieldPreview.h). Both do nothing without the preview, and
    // UpdatePreview nothing while its box is clear.
    void CreatePreview();
    void UpdatePreview();
    static constexpr int PreviewCount = 10;
    void buSaveProfileClick(TObject* Sender);
    void buLoadProfileClick(TObject* Sender);
    void buResetRulesClick(TObject* Sender);
    void LoadProfile(const std::string& File);
    TProfileTable RulesOfTable() const;
    // Over: the entry is laid over the fields as they are (batch mode)
    // instead of over their first view; the fields it does not name keep
    // their rules and ticks, and a setting a check box disables clears the
    // box unless the entry sets it too.
    std::string ApplyRules(const TProfileTable& Entry, bool Over = false);
    void RememberRules();
    void RestoreRules();
    // The remembered rules' file of FRulesDatabase, from the host's rules
    // folder; empty for none. FRulesFile holds it for the loaded table.
    std::string FindRulesFile() const;
    std::string FRulesFile;
    void ShowRulesNote(const std::string& Utf8Note);
    void ShowRunNote(const std::vector<std::string>& Notes);

    // Generation run (PluginFGenerate.cpp). CollectCheckedFields fills
    // FSelectedFields and gives the ticked records' indexes; "&Generate"
    // builds a run of them and hands it over (engine/GenerationRun.h).
    std::vector<int> CollectCheckedFields();
    void buGenerateClick(TObject* Sender);
    // The run behind "&Generate" with Observer in place of the progress
    // dialog (null: the progress dialog). With an observer nothing modal is
    // shown: a run without a ticked field raises its message.
    void Generate(TRunObserver* Observer);
    // The seed the last run started from; none when it did not get so far.
    std::optional<std::uint32_t> FLastSeed;
    // Batch mode (PluginFBatch.cpp): the host's pending run, done without
    // showing the dialog; the answer goes back through SetBatchResult.
    void RunBatch(const TBatchRequest& Request);
    // While a batch run goes on: every note the dialog shows, once each.
    std::vector<std::string>* FBatchNotes = nullptr;
    // The steps of a batch run that "Fill every table..." takes too: the
    // database and table chosen as a user chooses them (raising for one
    // the dialog does not list), and the run options set (Retries -1: as
    // the rules leave them; an empty Script inserts).
    void SelectRunTable(std::int32_t Database, const AnsiString& Table);
    void SetRunChoices(std::int32_t Count, std::optional<std::uint32_t> Seed, bool TestRun,
                       std::int32_t Retries, const AnsiString& Script);
    // "Fill ever&y table..." (PluginFFillAll.cpp): made only for a host
    // whose extension table has GetFillOrder (null for any other); it
    // opens the form of FillAllF.h on the selected database. FillTable
    // fills one table in a dialog of its own that is never shown, as
    // batch mode does, and says what it kept.
    TButton* buFillAll = nullptr;
    void CreateFillAll();
    void buFillAllClick(TObject* Sender);
    TFillOutcome FillTable(const AnsiString& Table, std::int32_t Count,
                           std::optional<std::uint32_t> Seed, TRunObserver& Observer) const;
    // False: the rules are never remembered (a dialog that fills a table
    // for "Fill every table..." leaves the remembered rules as they are).
    bool FRemembers = true;
    void buCloseClick(TObject* Sender);

    // The record of the selected item of lv, or null.
    TTestField* SelectedField() const noexcept;

protected:
    ~TPluginForm() override;

private:
    void CreateControls();
    void ConnectSettings();
    TWinControl* GroupOf(TConstraintPanel Panel) const noexcept;

    THostApplication* FHostOwner;
};

} // namespace zv
