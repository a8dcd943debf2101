// The progress dialog against the headless backend: its states and texts, the
// user's clicks as a run receives them (once per record), the percentage of
// very large totals, the elapsed time, and a second run while a dialog is
// still open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressF.h"
#include "forms/Application.h"
#include "forms/Screen.h"
#include "forms/headless/HeadlessUser.h"

namespace zv {
namespace {

const TTarget CancelButton{"fmProgressDlg", "buCancel"};

// What the dialog shows, in one comparable value.
struct TShown {
    std::string Title, State, Count, Time, Percent, Button;
    int Position, Max;
    bool Interrupted, TimerOn;
    bool operator==(const TShown&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TShown& S) {
    return Out << "{" << S.Title << " | " << S.State << " | " << S.Count << " | " << S.Time << " | "
               << S.Percent << " | " << S.Button << " | " << S.Position << "/" << S.Max
               << (S.Interrupted ? " interrupted" : "") << (S.TimerOn ? " timer" : "") << "}";
}

TShown Shown(const TfmProgressDlg& D) {
    return {D.Caption().ToStdString(),
            D.laStateValue->Caption().ToStdString(),
            D.laGeneratedValue->Caption().ToStdString(),
            D.laTimeValue->Caption().ToStdString(),
            D.laPercent->Caption().ToStdString(),
            D.buCancel->Caption().ToStdString(),
            D.prGenerator->Position(),
            D.prGenerator->Max(),
            D.FInterrupted,
            D.Timer->Enabled()};
}

class ProgressDialog : public ::testing::Test {
protected:
    void SetUp() override { THeadlessUser::Reset(); }
    void TearDown() override {
        if (fmProgressDlg) fmProgressDlg->Free();
        Application->ProcessMessages();
        THeadlessUser::Reset();
        EXPECT_EQ(fmProgressDlg, nullptr);
        EXPECT_FALSE(ProgressDlgShown);
    }

    // A run as the generator dialog drives it: messages once per record,
    // then the checks, then the record and its progress. Before record
    // number QueueAt, Inputs are queued as a user's clicks during that
    // record. Returns the records done.
    static int Run(int Total, int QueueAt = 0, std::vector<TUserAction> Inputs = {}) {
        ShowProgress(Total);
        int Done = 0;
        for (int i = 1; i <= Total; ++i) {
            Application->ProcessMessages();
            if (!fmProgressDlg || fmProgressDlg->IsComplete() || fmProgressDlg->FInterrupted) break;
            if (i == QueueAt)
                for (const TUserAction& A : Inputs)
                    THeadlessUser::Queue(A);
            ++Done;
            if (fmProgressDlg) fmProgressDlg->SetProgress(i);
        }
        return Done;
    }
};

TEST_F(ProgressDialog, BeforeTheFirstRecordItRunsWithEmptyCountAndZeroTime) {
    ShowProgress(3);
    ASSERT_NE(fmProgressDlg, nullptr);
    EXPECT_TRUE(ProgressDlgShown);
    EXPECT_TRUE(fmProgressDlg->Visible());
    EXPECT_EQ(fmProgressDlg->Owner(), Application);
    EXPECT_EQ(fmProgressDlg->Name(), "fmProgressDlg");
    EXPECT_EQ(Shown(*fmProgressDlg), (TShown{"Generating...", "Generating...", "", "0:00:00", "0%",
                                             "Cancel", 0, 3, false, true}));
    EXPECT_EQ(fmProgressDlg->FElapsed, 0.0);
    EXPECT_EQ(fmProgressDlg->prGenerator->Min(), 0);
}

TEST_F(ProgressDialog, ComponentsAreDeclaredInTheFormsOrder) {
    ShowProgress(1);
    const std::vector<std::string> Expected = {
        "buCancel",         "paInfo",      "Bevel1", "prGenerator", "laGenerated",  "Bevel2",
        "laGeneratedValue", "Bevel3",      "Bevel4", "laState",     "laStateValue", "Bevel5",
        "laTime",           "laTimeValue", "Bevel6", "Timer",       "laPercent"};
    std::vector<std::string> Names;
    for (int i = 0; i < fmProgressDlg->ComponentCount(); ++i)
        Names.push_back(fmProgressDlg->Components(i)->Name().ToStdString());
    EXPECT_EQ(Names, Expected);
}

TEST_F(ProgressDialog, EachRecordShowsCountPercentageAndBarUntilComplete) {
    struct TCase {
        int Total;
        std::vector<std::string> Percents; // after records 1, 2, ...
    };
    for (const TCase& C : {TCase{3, {"33 %", "66 %", "100 %"}}, TCase{1, {"100 %"}},
                           TCase{7, {"14 %", "28 %", "42 %", "57 %", "71 %", "85 %", "100 %"}}}) {
        SCOPED_TRACE(C.Total);
        ShowProgress(C.Total);
        for (int n = 1; n <= C.Total; ++n) {
            fmProgressDlg->SetProgress(n);
            const bool Last = n == C.Total;
            EXPECT_EQ(
                Shown(*fmProgressDlg),
                (TShown{Last ? "Generated!" : "Generating...", Last ? "Done" : "Generating...",
                        std::to_string(n), "0:00:00", C.Percents[std::size_t(n) - 1],
                        Last ? "Close" : "Cancel", n, C.Total, false, !Last}));
            EXPECT_EQ(fmProgressDlg->IsComplete(), Last);
        }
        fmProgressDlg->Free();
    }
}

TEST_F(ProgressDialog, PercentageOfTheLargestTotalNeverOverflows) {
    const std::int32_t Total = 2147483647;
    struct TCase {
        std::int32_t Count;
        const char* Percent;
    };
    ShowProgress(Total);
    for (const TCase& C : {TCase{1, "0 %"}, TCase{21474836, "0 %"}, TCase{21474837, "1 %"},
                           TCase{1073741823, "49 %"}, TCase{1073741824, "50 %"},
                           TCase{2126008810, "98 %"}, TCase{2147483646, "99 %"}}) {
        fmProgressDlg->SetProgress(C.Count);
        EXPECT_EQ(fmProgressDlg->laPercent->Caption(), C.Percent) << C.Count;
        EXPECT_EQ(fmProgressDlg->laGeneratedValue->Caption(), std::to_string(C.Count));
        EXPECT_FALSE(fmProgressDlg->IsComplete());
    }
    fmProgressDlg->SetProgress(Total);
    EXPECT_EQ(Shown(*fmProgressDlg), (TShown{"Generated!", "Done", "2147483647", "0:00:00", "100 %",
                                             "Close", Total, Total, false, false}));
}

TEST_F(ProgressDialog, TwoClicksDuringOneRecordInterruptThenCloseAndTheRunStops) {
    TShown BetweenClicks{};
    const int Done =
        Run(10, 4,
            {TUserAction::Click(CancelButton),
             TUserAction::Custom("look", [&] { BetweenClicks = Shown(*fmProgressDlg); }),
             TUserAction::Click(CancelButton)});
    // The record being inserted when the user clicked is finished; no further
    // record is started.
    EXPECT_EQ(Done, 4);
    EXPECT_EQ(BetweenClicks, (TShown{"Generated!", "Interrupted!", "4", "0:00:00", "40 %", "Close",
                                     4, 10, true, false}));
    EXPECT_EQ(fmProgressDlg, nullptr);
    EXPECT_FALSE(ProgressDlgShown);
    EXPECT_EQ(Screen->FindForm("fmProgressDlg"), nullptr);
}

TEST_F(ProgressDialog, OneClickInterruptsAndTheDialogStaysWithItsCount) {
    EXPECT_EQ(Run(10, 2, {TUserAction::Click(CancelButton)}), 2);
    ASSERT_NE(fmProgressDlg, nullptr);
    EXPECT_EQ(Shown(*fmProgressDlg), (TShown{"Generated!", "Interrupted!", "2", "0:00:00", "20 %",
                                             "Close", 2, 10, true, false}));
    THeadlessUser::Queue(TUserAction::Click(CancelButton));
    Application->ProcessMessages();
    EXPECT_EQ(fmProgressDlg, nullptr);
}

TEST_F(ProgressDialog, AClickAfterCompletionClosesAtOnce) {
    EXPECT_EQ(Run(2), 2);
    ASSERT_NE(fmProgressDlg, nullptr);
    EXPECT_TRUE(fmProgressDlg->IsComplete());
    THeadlessUser::Queue(TUserAction::Click(CancelButton));
    Application->ProcessMessages();
    EXPECT_EQ(fmProgressDlg, nullptr);
    EXPECT_FALSE(ProgressDlgShown);
}

TEST_F(ProgressDialog, ACloseRequestDuringARunEndsItLikeAnInterrupt) {
    EXPECT_EQ(Run(10, 3, {TUserAction::CloseForm("fmProgressDlg")}), 3);
    EXPECT_EQ(fmProgressDlg, nullptr);
    EXPECT_FALSE(ProgressDlgShown);
}

TEST_F(ProgressDialog, TimerTicksAdvanceTheElapsedTimeAndWrapAtADay) {
    ShowProgress(5);
    THeadlessUser::FireTimers(1);
    EXPECT_EQ(fmProgressDlg->laTimeValue->Caption(), "0:00:01");
    THeadlessUser::FireTimers(3600 + 59);
    EXPECT_EQ(fmProgressDlg->laTimeValue->Caption(), "1:01:00");
    THeadlessUser::FireTimers(24 * 3600 - 3660);
    EXPECT_EQ(fmProgressDlg->laTimeValue->Caption(), "0:00:00");
    EXPECT_NEAR(fmProgressDlg->FElapsed, 1.0, 1e-9);
    THeadlessUser::FireTimers(61);
    EXPECT_EQ(fmProgressDlg->laTimeValue->Caption(), "0:01:01");
}

// Completion and an interrupt by code (as a run that failed leaves its
// dialog) both stop the clock; the next click closes the dialog.
TEST_F(ProgressDialog, CompletionAndInterruptStopTheTimerAndTheNextClickCloses) {
    for (bool Interrupt : {false, true}) {
        SCOPED_TRACE(Interrupt);
        ShowProgress(2);
        THeadlessUser::FireTimers(2);
        if (Interrupt) {
            fmProgressDlg->SetProgress(1);
            fmProgressDlg->Interrupt();
        } else {
            fmProgressDlg->SetProgress(1);
            fmProgressDlg->SetProgress(2);
        }
        THeadlessUser::FireTimers(5);
        EXPECT_EQ(Shown(*fmProgressDlg),
                  (TShown{"Generated!", Interrupt ? "Interrupted!" : "Done", Interrupt ? "1" : "2",
                          "0:00:02", Interrupt ? "50 %" : "100 %", "Close", Interrupt ? 1 : 2, 2,
                          Interrupt, false}));
        THeadlessUser::Queue(TUserAction::Click(CancelButton));
        Application->ProcessMessages();
        EXPECT_EQ(fmProgressDlg, nullptr);
    }
}

// A run that failed committed nothing: the dialog stops like an interrupt
// but does not use the words of the user's own stop (which commits), and a
// count of nothing reads 0. A failed commit comes after completion.
TEST_F(ProgressDialog, AFailedRunSaysItFailedAndCommittedNothing) {
    struct TCase {
        int Done;
        TShown Expected;
    };
    const TCase Cases[] = {
        {0, {FailedCaption, FailedState, "0", "0:00:02", "0%", "Close", 0, 4, true, false}},
        {3, {FailedCaption, FailedState, "3", "0:00:02", "75 %", "Close", 3, 4, true, false}},
        {4, {FailedCaption, FailedState, "4", "0:00:02", "100 %", "Close", 4, 4, true, false}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Done);
        ShowProgress(4);
        THeadlessUser::FireTimers(2);
        for (int n = 1; n <= C.Done; ++n)
            fmProgressDlg->SetProgress(n);
        fmProgressDlg->Fail();
        THeadlessUser::FireTimers(5);
        EXPECT_EQ(Shown(*fmProgressDlg), C.Expected);
        EXPECT_NE(fmProgressDlg->Caption(), LoadProgressString(sGenerated));
        EXPECT_NE(fmProgressDlg->laStateValue->Caption(), LoadProgressString(sInterrupted));
        THeadlessUser::Queue(TUserAction::Click(CancelButton));
        Application->ProcessMessages();
        EXPECT_EQ(fmProgressDlg, nullptr);
    }
}

TEST_F(ProgressDialog, ReachingTheTotalAfterAnInterruptShowsCompletion) {
    ShowProgress(2);
    fmProgressDlg->SetProgress(1);
    fmProgressDlg->Interrupt();
    fmProgressDlg->SetProgress(2);
    EXPECT_EQ(Shown(*fmProgressDlg),
              (TShown{"Generated!", "Done", "2", "0:00:00", "100 %", "Close", 2, 2, true, false}));
}

// A second run while the dialog of an earlier one is still open restarts
// that dialog for the new run, whatever state the earlier run left it in.
TEST_F(ProgressDialog, ASecondRunRestartsTheOpenDialog) {
    enum TLeft { Complete, Interrupted, RunningAfterFailure };
    for (TLeft Left : {Complete, Interrupted, RunningAfterFailure}) {
        SCOPED_TRACE(Left);
        ShowProgress(4);
        TfmProgressDlg* First = fmProgressDlg;
        THeadlessUser::FireTimers(7);
        if (Left == Complete) {
            for (int n = 1; n <= 4; ++n)
                fmProgressDlg->SetProgress(n);
        } else {
            fmProgressDlg->SetProgress(3);
            if (Left == Interrupted) fmProgressDlg->Interrupt();
        }

        ShowProgress(10);
        EXPECT_EQ(fmProgressDlg, First);
        EXPECT_EQ(Shown(*fmProgressDlg), (TShown{"Generating...", "Generating...", "", "0:00:00",
                                                 "0%", "Cancel", 0, 10, false, true}));
        EXPECT_EQ(fmProgressDlg->FElapsed, 0.0);
        // The new run inserts its own records and counts against its own total.
        int Done = 0;
        for (int i = 1; i <= 10; ++i) {
            Application->ProcessMessages();
            if (!fmProgressDlg || fmProgressDlg->IsComplete() || fmProgressDlg->FInterrupted) break;
            ++Done;
            fmProgressDlg->SetProgress(i);
            if (i == 1) {
                EXPECT_EQ(fmProgressDlg->laPercent->Caption(), "10 %");
            }
        }
        EXPECT_EQ(Done, 10);
        EXPECT_EQ(fmProgressDlg->laStateValue->Caption(), "Done");
        fmProgressDlg->Free();
    }
}

// A dialog left open by an earlier call of the plug-in was shown before the
// current modal loop began; restarted for a new run it takes the user's
// clicks again.
TEST_F(ProgressDialog, ARestartedDialogTakesInputInsideALaterModalLoop) {
    ShowProgress(2);
    fmProgressDlg->SetProgress(2);

    TForm* Host = new TForm(nullptr);
    Host->SetName("HostDialog");
    bool InterruptedInLoop = false;
    THeadlessUser::AtIdle(std::vector<TUserAction>{
        TUserAction::Custom("second run", [] { ShowProgress(5); }),
        TUserAction::Click(CancelButton),
        TUserAction::Custom("look", [&] { InterruptedInLoop = fmProgressDlg->FInterrupted; })});
    Host->ShowModal();
    Host->Free();
    EXPECT_TRUE(InterruptedInLoop);
    EXPECT_TRUE(THeadlessUser::IgnoredInput().empty());
}

TEST_F(ProgressDialog, TheStringTableHoldsTheSixTexts) {
    const std::vector<std::pair<int, const char*>> Table = {
        {65313, "Generated!"}, {65314, "Done"},         {65315, "Close"}, {65316, "Generating..."},
        {65317, "Cancel"},     {65318, "Interrupted!"}, {65312, ""},      {65319, ""}};
    for (const auto& [Id, Text] : Table)
        EXPECT_EQ(LoadProgressString(Id), Text) << Id;
}

} // namespace
} // namespace zv
