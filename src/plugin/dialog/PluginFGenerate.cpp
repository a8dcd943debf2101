// The generation run behind "&Generate": the dialog builds a run
// (engine/GenerationRun.h) from the ticked fields and its run options and
// hands it over, with the progress dialog as its observer.
#include <cstdint>

#include "GenerationRun.h"
#include "LearnedRange.h"
#include "PluginF.h"
#include "PluginFFinally.h"
#include "ProgressObserver.h"
#include "RandomSource.h"
#include "RulesHold.h"
#include "forms/Dialogs.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"

namespace zv {

namespace {

const char* const NoFieldMessage = "There's no any field selected!";

} // namespace

std::vector<int> TPluginForm::CollectCheckedFields() {
    FSelectedFields->Clear();
    std::vector<int> Ticked;
    const TListItems& Items = lv->Items();
    for (int I = 0; I < Items.Count(); ++I) {
        const TListItem* Item = Items[I];
        if (!Item->Checked()) continue;
        FSelectedFields->Add(FFields[I]);
        Ticked.push_back(I);
    }
    return Ticked;
}

void TPluginForm::buGenerateClick(TObject*) {
    Generate(nullptr);
}

void TPluginForm::Generate(TRunObserver* Observer) {
    SetEnabled(false);
    FLastSeed.reset();
    // The defined source: successive runs continue one sequence.
    TGlobalRandomSource Random;
    std::unique_ptr<TGenerationRun> Run;
    std::vector<int> Ticked;
    TryFinally(
        [&] {
            const std::int32_t Count = seNumGen->Value();
            Ticked = CollectCheckedFields();
            if (Ticked.empty()) {
                // Batch mode shows no box: the message is its answer.
                if (Observer) throw Exception(NoFieldMessage);
                MessageDlg(NoFieldMessage, mtError, {mbOK}, 0);
                return;
            }
            // Rules that cannot hold are refused before any host call.
            if (FExtensions)
                for (const int I : Ticked)
                    RefuseRulesThatCannotHold(FFields[I], lv->Items()[I]->SubItems(0));
            CheckTableRules(Ticked);
            const TRunOptions Options = ReadRunOptions();
            Run = std::make_unique<TGenerationRun>(FServices, FExtensions, FDatabaseIndex,
                                                   FTableName, Random);
            for (const int I : Ticked)
                Run->AddField(FFields[I]);
            AddLearnedRules(*Run);
            const TRetry Retry = ReadRetry();
            {
                const TWaitNote Waiting(*this, Ticked); // what the reads before it are for
                Run->Prepare({Count, Options.TestRun, Options.Script, Retry.Tries});
            }
            ShowRunNote(Run->Report().Notes);
            Run->BuildStatement();
            // The seed box sets the source just before the run's first host
            // call; nothing draws between here and the first record.
            if (Options.Seed) Random.SetSeed(*Options.Seed);
            FLastSeed = Random.Seed();
            if (Options.Shown) RunStarts(Random.Seed());
            if (Observer) {
                Run->Execute(*Observer);
                return;
            }
            TProgressObserver Progress(Options.Shown);
            Run->Execute(Progress);
        },
        [&] {
            SetEnabled(true);
            FLastRun = Run ? Run->Report() : TRunReport();
            // The run moved the clock's sequence on.
            UpdatePreview();
            if (!Run) return;
            // The rows a run read from a parent table are shown with the
            // field's rules.
            for (std::size_t J = 0; J < Ticked.size(); ++J)
                if (TTestField* Field = FFields.Find(Ticked[J]))
                    Field->LinkCount = Run->Field(int(J)).LinkCount;
            Run.reset();
        });
}

// The run's notes (a foreign key left NULL, its parent having no rows) go
// under the rules before its first record; a note of an earlier run goes
// when this one has none. Only rules that need the host's extensions give
// notes, so a run without them changes nothing here.
void TPluginForm::ShowRunNote(const std::vector<std::string>& Notes) {
    std::string Note;
    for (const std::string& Line : Notes)
        Note += (Note.empty() ? "" : " ") + Line;
    if (Note.empty() && (FRunNote.IsEmpty() || laRulesNote->Caption() != FRunNote)) return;
    ShowRulesNote(AnsiToUtf8(Note));
    FRunNote = laRulesNote->Caption();
}

void TPluginForm::buCloseClick(TObject*) {
    Close();
}

} // namespace zv
