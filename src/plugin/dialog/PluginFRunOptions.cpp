// The run options of the generator dialog: the seed a run starts from, the
// test run, which inserts the records and rolls them back, and the choice
// between inserting the records and writing them into an SQL script (which
// the host writes: its extension entry WriteScript). They are shown only
// to a host that hands over its extensions; any other host sees the dialog as
// defined, and its runs draw and call exactly as defined.
#include <charconv>

#include "PluginF.h"
#include "PluginFMake.h"
#include "forms/Backend.h"
#include "forms/Screen.h"
#include "rtl/Conversions.h"
#include "rtl/Exception.h"
#include "rtl/CodePage.h"

namespace zv {

namespace {

// The seeds of earlier runs the seed box offers, newest last.
constexpr int RememberedSeeds = 10;

} // namespace

void TPluginForm::CreateRunOptions() {
    // Over the bottom row, under the field list and the constraint column;
    // ShowRunOptions moves the bottom row down by the group's height. Further
    // run options go into this group (made higher as they need).
    gbRunOptions = Make<TGroupBox>(this, this, "gbRunOptions", 8, 389, 634, 84);
    gbRunOptions->SetCaption(" Run Options  ");
    laSeed = Make<TLabel>(this, gbRunOptions, "laSeed", 10, 20, 104, 13);
    laSeed->SetCaption("See&d (empty: clock)");
    cbSeed = Make<TComboBox>(this, gbRunOptions, DialogNames::SeedBox, 116, 16, 100, 21);
    cbSeed->SetStyle(csDropDown);
    laSeed->SetFocusControl(cbSeed);
    laRunSeed = Make<TLabel>(this, gbRunOptions, "laRunSeed", 228, 20, 82, 13);
    laRunSeed->SetCaption("Last run's seed:");
    laRunSeedValue = Make<TLabel>(this, gbRunOptions, DialogNames::RunSeed, 312, 20, 70, 13);
    cbTestRun = Make<TCheckBox>(this, gbRunOptions, DialogNames::TestRun, 392, 18, 234, 17);
    cbTestRun->SetCaption("&Test run: roll back, keep nothing");
    cbTestRun->OnClick = [this](TObject* Sender) { rgOutputClick(Sender); };
    rgOutput = Make<TRadioGroup>(this, gbRunOptions, DialogNames::Output, 10, 40, 210, 36);
    rgOutput->SetCaption(" Records  ");
    rgOutput->SetColumns(2);
    rgOutput->Items().Add("I&nsert");
    rgOutput->Items().Add("Write a script");
    rgOutput->SetItemIndex(0);
    rgOutput->OnClick = [this](TObject* Sender) { rgOutputClick(Sender); };
    laScriptFile = Make<TLabel>(this, gbRunOptions, "laScriptFile", 228, 56, 70, 13);
    laScriptFile->SetCaption("Script file:");
    cbScriptFile = Make<TComboBox>(this, gbRunOptions, DialogNames::ScriptFile, 300, 52, 290, 21);
    cbScriptFile->SetStyle(csDropDown);
    laScriptFile->SetFocusControl(cbScriptFile);
    buScriptFile = Make<TButton>(this, gbRunOptions, DialogNames::ScriptBrowse, 596, 51, 28, 23);
    buScriptFile->SetCaption("...");
    buScriptFile->OnClick = [this](TObject* Sender) { buScriptFileClick(Sender); };
    dlgScriptFile = new TSaveDialog(this);
    dlgScriptFile->SetName("dlgScriptFile");
    dlgScriptFile->SetTitle("Write the records to an SQL script");
    dlgScriptFile->SetFilter("SQL scripts (*.sql)|*.sql|All files (*)|*");
    dlgScriptFile->SetDefaultExt("sql");
    rgOutputClick(rgOutput);
    gbRunOptions->SetVisible(false);
}

void TPluginForm::ShowRunOptions() {
    if (!FExtensions || gbRunOptions->Visible()) return;
    const int Room = gbRunOptions->Height() + 4;
    // Everything of the bottom row moves down, whoever added it.
    for (int I = 0; I < ControlCount(); ++I) {
        TControl* Control = Controls(I);
        if (Control != gbRunOptions && Control->Top() >= gbRunOptions->Top())
            Control->SetTop(Control->Top() + Room);
    }
    gbRunOptions->SetVisible(true);
    SetClientHeight(ClientHeight() + Room);
}

std::optional<std::uint32_t> TPluginForm::ReadSeed() const {
    if (!FExtensions || !gbRunOptions->Visible()) return std::nullopt;
    const AnsiString Text = Trim(cbSeed->Text().View());
    if (Text.IsEmpty()) return std::nullopt;
    const std::string_view Digits = Text.View();
    std::uint64_t Value = 0;
    const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
    if (Error != std::errc() || End != Digits.data() + Digits.size() || Value > 0xFFFFFFFFu)
        throw Exception("The seed must be a whole number from 0 to 4294967295 (empty: a "
                        "seed from the clock), not \"" +
                        Text.ToStdString() + "\"");
    return static_cast<std::uint32_t>(Value);
}

TRunOptions TPluginForm::ReadRunOptions() const {
    TRunOptions Options;
    if (!FExtensions || !gbRunOptions->Visible()) return Options;
    Options.Shown = true;
    Options.TestRun = cbTestRun->Checked();
    Options.Seed = ReadSeed();
    if (rgOutput->ItemIndex() == 1) {
        // The name is taken as typed; only a name of blanks counts as none.
        const AnsiString File = cbScriptFile->Text();
        if (Trim(File.View()).IsEmpty())
            throw Exception("Name the file to write the SQL script to, or choose to insert the "
                            "records");
        // What else a script asks of the run and the host, the run checks.
        Options.Script = File;
    }
    return Options;
}

void TPluginForm::rgOutputClick(TObject*) {
    const bool Script = rgOutput->ItemIndex() == 1;
    cbScriptFile->SetEnabled(Script);
    buScriptFile->SetEnabled(Script);
    laScriptFile->SetEnabled(Script);
    // A test run writes no script: what cannot combine is not offered.
    cbTestRun->SetEnabled(!Script);
    rgOutput->SetEnabled(!cbTestRun->Checked());
    // A script meets no constraint unless the host tries its records in the
    // database: only then does drawing a rejected record again do anything.
    const bool Retries = !Script || ZV_HOST_EXTENSION(FExtensions, CheckScriptRecords);
    for (TControl* Control : std::initializer_list<TControl*>{cbRetry, seRetry, laRetry})
        if (Control) Control->SetEnabled(Retries);
}

void TPluginForm::buScriptFileClick(TObject*) {
    // The dialog speaks the system's encoding (UTF-8), the box the plug-in's
    // 8-bit text, which is what the host is handed.
    dlgScriptFile->SetFileName(AnsiToUtf8(cbScriptFile->Text().View()));
    if (!dlgScriptFile->Execute()) return;
    const std::string Chosen = dlgScriptFile->FileName();
    const std::string Text = Utf8ToAnsi(Chosen);
    if (AnsiToUtf8(Text) != Chosen)
        throw Exception("The file name " + Chosen +
                        " has characters the generator cannot pass on (it speaks " +
                        DefaultCodePage().Name() + "): choose another name");
    cbScriptFile->SetText(AnsiString(Text));
}

TPluginForm::TWaitNote::TWaitNote(TPluginForm& Form, const std::vector<int>& Ticked)
    : FForm(Form) {
    if (!Form.FExtensions || !Form.laRulesNote->Visible()) return;
    std::string Reads;
    auto Add = [&Reads](const std::string& What) {
        if (Reads.find(What) == std::string::npos) Reads += (Reads.empty() ? "" : ", ") + What;
    };
    for (const int I : Ticked) {
        const TTestField& Field = Form.FFields[I];
        const std::string Name = Form.lv->Items()[I]->Caption().ToStdString();
        if (Field.GenType == gtFromTable && !Field.LinkTable.IsEmpty())
            Add("the rows of " + Field.LinkTable.ToStdString());
        else if (Field.Sequence && Field.SequenceFromMax)
            Add("the greatest " + Name);
        else if (Field.Unique)
            Add("the values of " + Name + " the table holds");
    }
    if (Reads.empty()) return;
    FNote = Form.laRulesNote->Caption();
    FShown = true;
    Form.laRulesNote->SetCaption(AnsiString("Reading " + Reads + " before the first record..."));
    Screen->SetCursor(crSQLWait);
    // Painted now, before the reads keep the dialog from painting; only the
    // window system's events, so no input queued for the run is taken early.
    Backend().ProcessEvents();
}

TPluginForm::TWaitNote::~TWaitNote() {
    if (!FShown) return;
    FForm.laRulesNote->SetCaption(FNote);
    Screen->SetCursor(crDefault);
}

void TPluginForm::RunStarts(std::uint32_t Seed) {
    const AnsiString Text = IntToStr(std::int64_t(Seed));
    laRunSeedValue->SetCaption(Text);
    // The box keeps what the user typed; its list offers the seed again.
    const AnsiString Typed = cbSeed->Text();
    TItemStrings& Items = cbSeed->Items();
    const int Known = Items.IndexOf(Text.View());
    if (Known >= 0) Items.Delete(Known);
    if (Items.Count() >= RememberedSeeds) Items.Delete(0);
    Items.Add(Text);
    cbSeed->SetText(Typed);
}

} // namespace zv
