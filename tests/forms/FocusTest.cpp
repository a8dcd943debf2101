// The focus: OnExit before the new control acts, accelerators, and a
// failing OnExit.
#include "FormsFixture.h"

namespace zv::test {
namespace {

// A dialog shaped like the generator dialog's edit column: two number
// boxes, a list, a time picker tied to its label, a label tied to nothing, a
// panel holding a group with a check box and a radio group, and two buttons.
class FocusTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        Form = NewForm("PluginForm");
        List = Add<TListView>(Form, "lv");
        List->Items().Add()->SetCaption("A");
        List->Items().Add()->SetCaption("B");
        List->OnChange = [this](TObject*, TListItem* Item, TItemChange) {
            Log.push_back("lv.OnChange " + Item->Caption().ToStdString() +
                          (Item->Selected() ? " selected" : " deselected"));
        };
        Column = Add<TPanel>(Form, "Panel2");
        Radio = Add<TRadioGroup>(Column, "rgGenType");
        Radio->Items().Add("Generate &randomly");
        Radio->Items().Add("Get from &list");
        Radio->SetItemIndex(0);
        Radio->OnClick = Logs("rg.OnClick");
        DateGroup = Add<TGroupBox>(Column, "gbDatCon");
        IncludeTime = Add<TCheckBox>(DateGroup, "deIncludeTime");
        IncludeTime->SetCaption("In&clude Time");
        IncludeTime->OnClick = Logs("deIncludeTime.OnClick");
        auto* ValueLabel = Add<TLabel>(Column, "laMinValue");
        ValueLabel->SetCaption("M&in Value");
        MinInt = Add<TSpinEdit>(Column, "seMinInt");
        MinInt->OnExit = Logs("seMinInt.OnExit");
        MaxInt = Add<TSpinEdit>(Column, "seMaxInt");
        MaxInt->OnExit = Logs("seMaxInt.OnExit");
        auto* TimeLabel = Add<TLabel>(Column, "laMinTime");
        TimeLabel->SetCaption("M&in Time");
        MinTime = Add<TDateTimePicker>(Column, "tmMinTime");
        MinTime->SetKind(dtkTime);
        TimeLabel->SetFocusControl(MinTime);
        Generate = Add<TButton>(Form, "buGenerate");
        Generate->SetCaption("&Generate");
        Generate->OnClick = Logs("buGenerate.OnClick");
        Close = Add<TButton>(Form, "buClose");
        Close->SetCaption("&Close");
        Close->OnClick = Logs("buClose.OnClick");
        Form->Show();
        ASSERT_TRUE(TUserInput::Focus(*MinInt));
        Log.clear();
    }

    std::string FocusedName() const {
        TWinControl* A = Form->ActiveControl();
        return A ? A->Name().ToStdString() : "none";
    }

    TForm* Form = nullptr;
    TListView* List = nullptr;
    TPanel* Column = nullptr;
    TRadioGroup* Radio = nullptr;
    TGroupBox* DateGroup = nullptr;
    TCheckBox* IncludeTime = nullptr;
    TSpinEdit* MinInt = nullptr;
    TSpinEdit* MaxInt = nullptr;
    TDateTimePicker* MinTime = nullptr;
    TButton* Generate = nullptr;
    TButton* Close = nullptr;
};

TEST_F(FocusTest, OnExitRunsBeforeTheNewControlActs) {
    TUserInput::Click(*Generate);
    EXPECT_EQ(Log, (std::vector<std::string>{"seMinInt.OnExit", "buGenerate.OnClick"}));
    EXPECT_EQ(FocusedName(), "buGenerate");

    TUserInput::Focus(*MinInt);
    Log.clear();
    TUserInput::SelectItem(*List, 1);
    TUserInput::SelectItem(*List, 0);
    EXPECT_EQ(Log,
              (std::vector<std::string>{"seMinInt.OnExit", "lv.OnChange B selected",
                                        "lv.OnChange B deselected", "lv.OnChange A selected"}));
}

TEST_F(FocusTest, FocusMovedInCodeRunsOnExitToo) {
    MaxInt->SetFocus();
    EXPECT_EQ(Log, (std::vector<std::string>{"seMinInt.OnExit"}));
    EXPECT_TRUE(MaxInt->Focused());
}

struct AccelCase {
    char Letter;
    bool DateGroupVisible;
    std::vector<std::string> Log;
    const char* Focused;
    bool Acted;
};

TEST_F(FocusTest, AcceleratorsActAsTheirControlsDo) {
    const AccelCase Cases[] = {
        // A button clicks without taking the focus: the edit is not left.
        {'g', true, {"buGenerate.OnClick"}, "seMinInt", true},
        // A label moves the focus only when tied to a control.
        {'i', true, {"seMinInt.OnExit"}, "tmMinTime", true},
        // A check box takes the focus and toggles; it comes before the form's
        // own "&Close" because its panel was placed first.
        {'C', true, {"seMinInt.OnExit", "deIncludeTime.OnClick"}, "deIncludeTime", true},
        // With its group hidden the same letter reaches the button.
        {'c', false, {"buClose.OnClick"}, "seMinInt", true},
        // A radio item is chosen (and takes the focus).
        {'l', true, {"seMinInt.OnExit", "rg.OnClick"}, "rgGenType", true},
        // The chosen radio item again: focus only.
        {'r', true, {"seMinInt.OnExit"}, "rgGenType", true},
        // A letter no caption marks.
        {'q', true, {}, "seMinInt", false},
    };
    for (const AccelCase& C : Cases) {
        DateGroup->SetVisible(C.DateGroupVisible);
        TUserInput::Focus(*MinInt);
        Radio->SetItemIndex(0);
        Log.clear();
        EXPECT_EQ(TUserInput::PressAccelerator(*Form, C.Letter), C.Acted) << C.Letter;
        EXPECT_EQ(Log, C.Log) << C.Letter;
        EXPECT_EQ(FocusedName(), C.Focused) << C.Letter;
    }
    EXPECT_EQ(Radio->ItemIndex(), 0);
}

TEST_F(FocusTest, AnEditLeftPendingByAButtonAcceleratorIsWrittenOnTheNextMove) {
    int Stored = 0;
    MinInt->OnExit = [&](TObject*) { Stored = MinInt->Value(); };
    TUserInput::TypeText(*MinInt, "77");
    int SeenByGenerate = -1;
    Generate->OnClick = [&](TObject*) { SeenByGenerate = Stored; };
    TUserInput::PressAccelerator(*Form, 'G');
    EXPECT_EQ(SeenByGenerate, 0);
    TUserInput::Focus(*MaxInt);
    EXPECT_EQ(Stored, 77);
}

TEST_F(FocusTest, AFailingOnExitKeepsTheFocusAndStopsTheInput) {
    MinInt->OnExit = [](TObject*) { throw Exception("Bad bound"); };
    EXPECT_FALSE(TUserInput::Click(*Generate));
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(FocusedName(), "seMinInt");
    EXPECT_EQ(ErrorBoxes(), (std::vector<std::string>{"Bad bound"}));
    EXPECT_TRUE(Form->Visible());
}

TEST_F(FocusTest, FocusOnAnotherFormRunsNoOnExit) {
    TForm* Other = NewForm("fmOther");
    auto* Button = Add<TButton>(Other, "buOther");
    Other->Show();
    TUserInput::Click(*Button);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(FocusedName(), "seMinInt");
}

TEST_F(FocusTest, AHiddenFocusedControlRunsOnExitWhenTheFocusMovesOn) {
    MinInt->Hide();
    EXPECT_TRUE(Log.empty());
    EXPECT_FALSE(TUserInput::TypeText(*MinInt, "5"));
    TUserInput::Click(*Close);
    EXPECT_EQ(Log, (std::vector<std::string>{"seMinInt.OnExit", "buClose.OnClick"}));
}

TEST_F(FocusTest, ShowingAFormFocusesItsFirstFocusableControl) {
    TForm* Other = NewForm("fmOther");
    auto* Label = Add<TLabel>(Other, "la");
    (void)Label;
    auto* Hidden = Add<TButton>(Other, "buHidden");
    Hidden->Hide();
    auto* Panel = Add<TPanel>(Other, "pa");
    auto* Inner = Add<TCheckBox>(Panel, "chInner");
    Other->Show();
    EXPECT_EQ(Other->ActiveControl(), Inner);
}

// Tab follows the tab order (creation order unless set) through the
// controls that can take the focus, into containers, round at the end;
// Enter clicks the Default button after the edit is left, a memo keeps
// Enter, Escape clicks the Cancel button.
TEST_F(FocusTest, TabEnterAndEscape) {
    auto Round = [&](bool Backward) {
        std::vector<std::string> Names;
        for (int I = 0; I < 8; ++I) {
            EXPECT_TRUE(TUserInput::Tab(*Form, Backward));
            Names.push_back(FocusedName());
        }
        return Names;
    };
    // The date group is empty of focusable controls but for its check box.
    EXPECT_EQ(Round(false), (std::vector<std::string>{"seMaxInt", "tmMinTime", "buGenerate",
                                                      "buClose", "lv", "rgGenType",
                                                      "deIncludeTime", "seMinInt"}));
    EXPECT_EQ(Round(true), (std::vector<std::string>{"deIncludeTime", "rgGenType", "lv",
                                                     "buClose", "buGenerate", "tmMinTime",
                                                     "seMaxInt", "seMinInt"}));
    // Moved before the list; a disabled control is passed over.
    Close->SetTabOrder(0);
    EXPECT_EQ(Close->TabOrder(), 0);
    EXPECT_EQ(List->TabOrder(), 1);
    MaxInt->SetEnabled(false);
    EXPECT_EQ(Round(false), (std::vector<std::string>{"tmMinTime", "buGenerate", "buClose", "lv",
                                                      "rgGenType", "deIncludeTime", "seMinInt",
                                                      "tmMinTime"}));
    EXPECT_EQ(Log, (std::vector<std::string>{"seMinInt.OnExit", "seMaxInt.OnExit",
                                             "seMinInt.OnExit", "seMaxInt.OnExit",
                                             "seMinInt.OnExit", "seMinInt.OnExit"}));

    // Nothing takes Enter or Escape until buttons are made Default, Cancel.
    Log.clear();
    ASSERT_TRUE(TUserInput::Focus(*MinInt));
    EXPECT_FALSE(TUserInput::PressEnter(*Form));
    EXPECT_FALSE(TUserInput::PressEscape(*Form));
    Generate->SetDefault(true);
    Close->SetCancel(true);
    EXPECT_TRUE(TUserInput::PressEnter(*Form));
    EXPECT_TRUE(TUserInput::PressEscape(*Form));
    EXPECT_EQ(Log, (std::vector<std::string>{"seMinInt.OnExit", "buGenerate.OnClick",
                                             "buClose.OnClick"}));
    auto* Memo = Add<TMemo>(Form, "lvList");
    ASSERT_TRUE(TUserInput::Focus(*Memo));
    EXPECT_FALSE(TUserInput::PressEnter(*Form));
}

} // namespace
} // namespace zv::test
