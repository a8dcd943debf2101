// "Fill ever&y table..." of the generator dialog, for a host whose extension
// table says in which order a database's tables are filled (GetFillOrder):
// the button beside the profile buttons, the form it opens (FillAllF.h), and
// the fill of one table. A table is filled as batch mode fills it: in a
// dialog of its own that is never shown, which chooses the table, starts
// from its remembered rules or else from "&Suggest rules" (learning from the
// rows), sets the run options and runs "&Generate" with the form's observer.
// So one table's records are those of `zvhost --batch --table T --count N
// --seed S` when no rules are remembered for it. Any other host never gets
// the button.
#include <filesystem>
#include <optional>

#include "FillAllF.h"
#include "PluginF.h"
#include "PluginFMake.h"
#include "ZVLines.h"
#include "profile/Profile.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"

namespace zv {

namespace {

// Whether the rules folder remembers rules for the table Form has loaded.
bool RemembersRules(const TPluginForm& Form) {
    std::error_code Error;
    if (Form.FRulesFile.empty() || !std::filesystem::exists(Form.FRulesFile, Error)) return false;
    try {
        return ReadProfileFile(Form.FRulesFile).Find(AnsiToUtf8(Form.FTableName.View())) !=
               nullptr;
    } catch (const std::exception&) {
        // An unreadable store remembers nothing; loading the table said so.
        return false;
    }
}

} // namespace

void TPluginForm::CreateFillAll() {
    if (buFillAll || !ZV_HOST_EXTENSION(FExtensions, GetFillOrder)) return;
    // In the profile row, before the rules' note, which gives it the room.
    constexpr int Width = 120, Gap = 6;
    buFillAll = Make<TButton>(this, this, "buFillAll", laRulesNote->Left(), buSaveProfile->Top(),
                              Width, buSaveProfile->Height());
    buFillAll->SetCaption("Fill ever&y table...");
    buFillAll->SetCursor(crHandPoint);
    buFillAll->SetHint("Fill the tables of this database one after the other, parents first, "
                       "each with its remembered or suggested rules");
    buFillAll->SetShowHint(true);
    buFillAll->SetVisible(buSaveProfile->Visible());
    buFillAll->SetTabOrder(buResetRules->TabOrder() + 1);
    buFillAll->OnClick = [this](TObject* Sender) { buFillAllClick(Sender); };
    // Y is the button's: the dictionary's label, in the list group, takes
    // its I (no other control shown with that group has it).
    laDictionary->SetCaption("D&ictionary");
    laRulesNote->SetBounds(laRulesNote->Left() + Width + Gap, laRulesNote->Top(),
                           laRulesNote->Width() - Width - Gap, laRulesNote->Height());
}

void TPluginForm::buFillAllClick(TObject*) {
    const auto Order = ZV_HOST_EXTENSION(FExtensions, GetFillOrder);
    if (!Order || FDatabaseIndex < 0) return;
    // A seed that is no seed is refused before anything is read.
    const std::optional<std::uint32_t> Seed = ReadSeed();
    // The shown table's rules as they are now are the ones its fill takes.
    RememberRules();
    const AnsiString Title = FServices.GetDatabaseTitle(FDatabaseIndex);
    const char* Text = Order(FDatabaseIndex);
    const std::int32_t Count = seNumGen->Value();
    TFillAllForm* Fill =
        new TFillAllForm(this, Title, ParseFillOrder(Text ? Text : "", Count), Count,
                         [this, Seed](const AnsiString& Table, std::int32_t Records,
                                      TRunObserver& Observer) {
                             return FillTable(Table, Records, Seed, Observer);
                         });
    try {
        Fill->ShowModal();
    } catch (...) {
        Fill->Free();
        throw;
    }
    Fill->Free();
}

TFillOutcome TPluginForm::FillTable(const AnsiString& Table, std::int32_t Count,
                                    std::optional<std::uint32_t> Seed,
                                    TRunObserver& Observer) const {
    TFillOutcome Outcome;
    TPluginForm* Form = new TPluginForm(FHostOwner);
    std::vector<std::string> Notes;
    try {
        Form->FServices = FServices;
        Form->FExtensions = FExtensions;
        Form->FRemembers = false;
        Form->FBatchNotes = &Notes;
        Form->FormShow(Form);
        Form->SelectRunTable(FDatabaseIndex, Table);
        Outcome.Remembered = RemembersRules(*Form);
        if (!Outcome.Remembered) {
            Form->cbLearn->SetChecked(true);
            Form->buSuggestClick(Form);
        }
        Form->SetRunChoices(Count, Seed, false, Outcome.Remembered ? -1 : SuggestedRunRetries,
                            AnsiString());
        Form->Generate(&Observer);
    } catch (const std::exception& Error) {
        Outcome.Reason = Error.what();
    }
    Form->FBatchNotes = nullptr;
    const TRunReport& Report = Form->FLastRun;
    Outcome.Committed = Report.Outcome == TRunOutcome::Committed;
    Outcome.Records = Outcome.Committed ? Report.Done : 0;
    for (const std::string& Note : Notes)
        Outcome.Notes.push_back(AnsiString(Utf8ToAnsi(Note)));
    if (!Outcome.Committed && Outcome.Reason.IsEmpty())
        Outcome.Reason = "the run ended without a commit.";
    Form->Free();
    return Outcome;
}

} // namespace zv
