#include "ProgressObserver.h"

#include "ProgressF.h"
#include "forms/Application.h"

namespace zv {

void TProgressObserver::RunStarted(const TRunReport& Report) {
    ShowProgress(Report.Settings.Count);
    if (FRunInfo && fmProgressDlg)
        fmProgressDlg->ShowRunInfo(Report.Seed, Report.Settings.TestRun, Report.Settings.Script);
    if (FRunInfo && fmProgressDlg && Report.ScriptUnchecked)
        fmProgressDlg->ShowScriptCheck(AnsiString(*Report.ScriptUnchecked), false);
}

bool TProgressObserver::Continue() {
    // The only point of a run at which the progress dialog's button, its
    // timer and close requests take effect.
    Application->ProcessMessages();
    return fmProgressDlg && !fmProgressDlg->IsComplete() && !fmProgressDlg->FInterrupted;
}

void TProgressObserver::Progress(std::int64_t Done) {
    if (fmProgressDlg) fmProgressDlg->SetProgress(static_cast<std::int32_t>(Done));
}

void TProgressObserver::RunEnded(const TRunReport& Report) {
    if (!fmProgressDlg) return;
    const TRunSettings& Settings = Report.Settings;
    switch (Report.Outcome) {
    case TRunOutcome::RolledBack:
        fmProgressDlg->TestRunEnded(Report.Done);
        break;
    case TRunOutcome::Committed:
        if (!Settings.Script.IsEmpty()) {
            fmProgressDlg->ScriptEnded(Report.Done, Settings.Count, Settings.Script);
            if (Report.ScriptUnchecked)
                fmProgressDlg->ShowScriptCheck(AnsiString(*Report.ScriptUnchecked), true);
        } else if (FRunInfo)
            fmProgressDlg->InsertEnded(Report.Done, Settings.Count);
        break;
    case TRunOutcome::Failed:
        // The records are not committed: a dialog still saying
        // "Generating..." with its clock running, or "Interrupted!" as after
        // the user's own stop (which commits), would tell the user otherwise.
        fmProgressDlg->Fail();
        if (Settings.TestRun) fmProgressDlg->TestRunFailed();
        if (!Settings.Script.IsEmpty()) fmProgressDlg->ScriptFailed(Settings.Script);
        break;
    case TRunOutcome::None:
        break;
    }
}

} // namespace zv
