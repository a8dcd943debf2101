// The generator dialog at the keyboard and the editor kept in step with the
// field list, under a host that hands over its extensions; a host without
// them keeps the defined captions.
#include "PluginFormFixture.h"

#include <algorithm>
#include <map>

namespace zv {
namespace {

using E = THostEntry;

class PluginFKeyboardTest : public PluginFormTest {
protected:
    void OpenWithExtensions() {
        Host.Databases = StandardDatabases();
        Table = Host.Extensions();
        Form = new TPluginForm(&HostApp);
        Form->FServices = Host.Services(&HostApp);
        Form->FExtensions = &Table;
        Form->Show();
    }

    // The accelerator letter of a caption, or 0.
    static char Letter(std::string_view Caption) {
        for (char C = '0'; C <= 'Z'; ++C)
            if (IsAccel(C, Caption)) return C;
        return 0;
    }

    // Every showing control's accelerator, with the controls that carry it.
    static void Collect(const TWinControl& Container, std::map<char, std::vector<std::string>>& Letters) {
        for (int I = 0; I < Container.ControlCount(); ++I) {
            const TControl* C = Container.Controls(I);
            if (!C->Showing()) continue;
            if (const auto* Label = dynamic_cast<const TLabel*>(C); Label && !Label->ShowAccelChar())
                continue;
            if (const auto* Group = dynamic_cast<const TRadioGroup*>(C))
                for (int Item = 0; Item < Group->Items().Count(); ++Item)
                    if (char L = Letter(Group->Items().Strings(Item).View()))
                        Letters[L].push_back(C->Name().ToStdString() + "[" + std::to_string(Item) + "]");
            if (char L = Letter(C->Caption().View())) Letters[L].push_back(C->Name().ToStdString());
            if (const auto* W = dynamic_cast<const TWinControl*>(C)) Collect(*W, Letters);
        }
    }

    // The names of the controls Tab visits from the database box round to
    // it again (Backward: Shift+Tab).
    std::vector<std::string> TabRound(bool Backward) {
        Focus(Form->cbDatabases);
        std::vector<std::string> Names;
        for (int I = 0; I < 100; ++I) {
            EXPECT_TRUE(TUserInput::Tab(*Form, Backward));
            if (Form->ActiveControl() == Form->cbDatabases) break;
            Names.push_back(Form->ActiveControl()->Name().ToStdString());
        }
        return Names;
    }

    THostExtensions Table{};
};

// Whatever field and rule the editor shows, no letter moves two controls;
// every letter of a label moves the focus to its control.
TEST_F(PluginFKeyboardTest, EveryAcceleratorIsUniqueAmongTheControlsShownTogether) {
    OpenWithExtensions();
    ChooseTable("TYPES");
    for (int Index = 0; Index < Form->lv->Items().Count(); ++Index) {
        Select(Index);
        for (int GenType = 0; GenType < Form->rgGenType->Items().Count(); ++GenType) {
            ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, GenType));
            // Every row that can show: a sequence and a script file.
            std::map<char, std::vector<std::string>> Letters;
            Collect(*Form, Letters);
            for (const auto& [L, Names] : Letters) {
                std::string All;
                for (const std::string& Name : Names)
                    All += Name + " ";
                EXPECT_EQ(Names.size(), 1u)
                    << Item(Index).Caption().ToStdString() << " rule " << GenType << ": '" << L
                    << "' on " << All;
            }
        }
    }
    Select(1); // INTEGER, random
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, 0));
    ASSERT_TRUE(TUserInput::PressAccelerator(*Form, 'X'));
    EXPECT_EQ(Form->ActiveControl(), Form->seMaxInt);
    ASSERT_TRUE(TUserInput::PressAccelerator(*Form, 'B'));
    EXPECT_EQ(Form->ActiveControl(), Form->seNumGen);
}

TEST_F(PluginFKeyboardTest, AHostWithoutExtensionsKeepsTheDefinedCaptions) {
    Open();
    EXPECT_EQ(Form->deIncludeTime->Caption(), "In&clude Time");
    EXPECT_EQ(Form->laDigits->Caption(), "Di&gits");
    EXPECT_EQ(Form->laStartChar->Caption(), "&Start Char");
    EXPECT_EQ(Form->laMinInt->FocusControl(), nullptr);
    EXPECT_FALSE(Form->buGenerate->Default());
    EXPECT_FALSE(Form->buClose->Cancel());
}

// Tab goes through every enabled control in reading order and round;
// Shift+Tab goes the same way back.
TEST_F(PluginFKeyboardTest, TabVisitsEveryEnabledControlInReadingOrder) {
    OpenWithExtensions();
    ChooseTable("T");
    Select(0); // INTEGER
    const std::vector<std::string> Forward = TabRound(false);
    const std::vector<std::string> Expected = {
        "cb", "lv", "rgGenType", "cbUnique", "seNullPercent", "seMinInt", "seMaxInt",
        // Start is disabled while the sequence starts from the maximum.
        "cbSequence", "cbSequenceFromMax", "seSequenceStep", "cbPreview", "cbSeed", "cbTestRun", "rgOutput", "cbRetry", "seRetry", "seNumGen",
        "buSuggest", "buGenerate", "buClose", "buSaveProfile", "buLoadProfile", "buResetRules",
        "cbDatabases"};
    std::vector<std::string> Got = Forward;
    Got.push_back("cbDatabases");
    EXPECT_EQ(Got, Expected);
    std::vector<std::string> Back = TabRound(true);
    std::reverse(Back.begin(), Back.end());
    EXPECT_EQ(Back, Forward);

    // A control enabled later joins in its place.
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgOutput, 1));
    Focus(Form->rgOutput);
    ASSERT_TRUE(TUserInput::Tab(*Form));
    EXPECT_EQ(Form->ActiveControl(), Form->cbScriptFile);
}

// Enter clicks "Generate" after the edit in the focused box is stored;
// Escape closes the dialog.
TEST_F(PluginFKeyboardTest, EnterGeneratesWithTheTypedValueAndEscapeCloses) {
    OpenWithExtensions();
    Tick(0);
    Select(0);
    Type(Form->seMinInt, "7");
    Type(Form->seMaxInt, "8");
    Type(Form->seNumGen, "3");
    ASSERT_TRUE(TUserInput::PressEnter(*Form));
    EXPECT_EQ(Field(0).MaxInt, 8);
    EXPECT_EQ(Host.Executed(), 3u);
    for (const auto& Row : Host.Rows())
        EXPECT_EQ(Row[0].Integer(), 7);

    // Enter and Escape on the finished progress dialog close it.
    ASSERT_TRUE(fmProgressDlg);
    ASSERT_TRUE(TUserInput::PressEnter(*fmProgressDlg));
    Application->ProcessMessages();
    EXPECT_FALSE(fmProgressDlg);
    Generate(2);
    ASSERT_TRUE(fmProgressDlg);
    ASSERT_TRUE(TUserInput::PressEscape(*fmProgressDlg));
    Application->ProcessMessages();
    EXPECT_FALSE(fmProgressDlg);

    // Enter in the memo is the memo's own.
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, 1));
    Focus(Form->lvList);
    EXPECT_FALSE(TUserInput::PressEnter(*Form));

    ASSERT_TRUE(TUserInput::PressEscape(*Form));
    EXPECT_FALSE(Form->Visible());
}

// Switching the database or resetting the rules leaves no rule of another
// field on show; a click on the list's empty space keeps the field shown.
TEST_F(PluginFKeyboardTest, TheEditorStaysInStepWithTheFieldList) {
    OpenWithExtensions();
    Select(1); // B VARCHAR(20)
    EXPECT_TRUE(Form->gbStrCon->Visible());
    Select(-1);
    EXPECT_EQ(Form->lv->Selected(), &Item(1));
    EXPECT_TRUE(Form->rgGenType->Visible());
    EXPECT_TRUE(Form->gbStrCon->Visible());

    Choose(Form->cbDatabases, 1);
    EXPECT_EQ(Form->Label4->Caption(), "No field");
    for (int I = 0; I < Form->Panel2->ControlCount(); ++I)
        EXPECT_FALSE(Form->Panel2->Controls(I)->Visible()) << Form->Panel2->Controls(I)->Name().ToStdString();

    Choose(Form->cbDatabases, 0);
    Select(0);
    Type(Form->seMinInt, "5");
    Focus(Form->seMaxInt);
    ASSERT_TRUE(TUserInput::Click(*Form->buResetRules));
    EXPECT_EQ(Form->Label4->Caption(), "No field");
    EXPECT_FALSE(Form->gbIntCon->Visible());
    Select(0);
    EXPECT_EQ(Form->seMinInt->Value(), Field(0).MinInt);
    EXPECT_NE(Field(0).MinInt, 5);
}

// A stopped insert run says "Stopping..." at once and, once committed, how
// many records it kept.
TEST_F(PluginFKeyboardTest, AStoppedRunSaysItStopsAndThenWhatItKept) {
    OpenWithExtensions();
    Tick(0);
    std::string StateAtStop;
    Host.OnCall = [&](const TCall& Call, std::size_t) {
        if (Call.Entry == E::ExecuteQuery && Host.Count(E::ExecuteQuery) == 2)
            THeadlessUser::Queue(TUserAction::Click({"fmProgressDlg", "buCancel"}));
        if (Call.Entry == E::CommitTransaction && fmProgressDlg)
            StateAtStop = fmProgressDlg->laStateValue->Caption().ToStdString();
    };
    Generate(10);
    EXPECT_EQ(StateAtStop, StoppingText);
    ASSERT_TRUE(fmProgressDlg);
    EXPECT_EQ(fmProgressDlg->Caption(), StoppedCaption);
    EXPECT_EQ(fmProgressDlg->laStateValue->Caption(), "Interrupted!");
    EXPECT_EQ(fmProgressDlg->laNote->Caption(), "Interrupted: 2 of 10 records committed and kept");
    EXPECT_EQ(fmProgressDlg->Position(), poOwnerFormCenter);
}

// A test run writes no script: ticking one leaves the other unoffered.
TEST_F(PluginFKeyboardTest, TestRunAndScriptDisableEachOther) {
    OpenWithExtensions();
    ASSERT_TRUE(TUserInput::Tick(*Form->cbTestRun, true));
    EXPECT_FALSE(Form->rgOutput->Enabled());
    ASSERT_TRUE(TUserInput::Tick(*Form->cbTestRun, false));
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgOutput, 1));
    EXPECT_FALSE(Form->cbTestRun->Enabled());
    EXPECT_FALSE(TUserInput::Tick(*Form->cbTestRun, true));
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgOutput, 0));
    EXPECT_TRUE(Form->cbTestRun->Enabled());
}

} // namespace
} // namespace zv
