// Properties set in code, combo box and number box rules, pickers, the
// progress bar, top-aligned layout and inherited fonts and colours.
#include "FormsFixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>

namespace zv::test {
namespace {

class ControlsTest : public FormsFixture {
protected:
    // The base fixture is set up first, because the form is made through it. The form is shown
    // here so that the tests work on a visible one.
    void SetUp() override {
        FormsFixture::SetUp();
        Form = NewForm("fmTest");
        Form->Show();
    }
    TForm* Form = nullptr;
};

// Every control with every user event assigned; code then sets the
// properties a user would change. No handler may run.
TEST_F(ControlsTest, PropertiesSetInCodeRunNoUserEvent) {
    auto* Combo = Add<TComboBox>(Form, "cb");
    auto* Radio = Add<TRadioGroup>(Form, "rg");
    auto* Check = Add<TCheckBox>(Form, "ch");
    auto* List = Add<TListView>(Form, "lv");
    auto* Spin = Add<TSpinEdit>(Form, "se");
    auto* Picker = Add<TDateTimePicker>(Form, "de");
    auto* Memo = Add<TMemo>(Form, "me");
    auto* Button = Add<TButton>(Form, "bu");
    Combo->OnChange = Logs("cb.OnChange");
    Combo->OnExit = Logs("cb.OnExit");
    Radio->OnClick = Logs("rg.OnClick");
    Check->OnClick = Logs("ch.OnClick");
    // This event passes the item and the kind of change as well, so it gets a lambda of its own
    // instead of the shared logging handler.
    List->OnChange = [this](TObject*, TListItem*, TItemChange) { Log.push_back("lv.OnChange"); };
    Spin->OnChange = Logs("se.OnChange");
    Picker->OnChange = Logs("de.OnChange");
    Memo->OnChange = Logs("me.OnChange");
    Button->OnClick = Logs("bu.OnClick");
    Combo->Items().Add("one");
    Combo->Items().Add("two");
    Radio->Items().Add("&a");
    Radio->Items().Add("&b");

    // The cases run in this order and build on each other: the list cases need the item that "list
    // add" creates, and "list delete" removes it last.
    const std::vector<std::pair<const char*, std::function<void()>>> Cases = {
        {"combo index", [&] { Combo->SetItemIndex(1); }},
        {"combo text", [&] { Combo->SetText("one"); }},
        {"combo clear", [&] { Combo->Clear(); }},
        {"radio index", [&] { Radio->SetItemIndex(1); }},
        {"check box", [&] { Check->SetChecked(true); }},
        {"list add", [&] { List->Items().Add()->SetCaption("x"); }},
        {"list check", [&] { List->Items().Item(0)->SetChecked(true); }},
        {"list select", [&] { List->SetItemIndex(0); }},
        {"list caption", [&] { List->Items().Item(0)->SetCaption("y"); }},
        {"list delete", [&] { List->Items().Delete(0); }},
        {"spin value", [&] { Spin->SetValue(42); }},
        {"spin text", [&] { Spin->SetText("abc"); }},
        {"picker", [&] { Picker->SetDateTime(45000.5); }},
        {"memo", [&] { Memo->SetText("a\r\nb\r\n"); }},
    };
    for (const auto& [Name, Change] : Cases) {
        Change();
        EXPECT_TRUE(Log.empty()) << Name << ": " << (Log.empty() ? "" : Log.front());
        // Emptied after each case, so an event that did run is reported for its own case and not
        // for the ones after it.
        Log.clear();
    }
}

TEST_F(ControlsTest, ComboRunsOnChangeOnEveryUserChoiceOnly) {
    auto* Combo = Add<TComboBox>(Form, "cb");
    Combo->SetStyle(csDropDownList);
    // Neither an index nor the -1 of an empty choice, so a handler that never ran cannot be
    // mistaken for one that did.
    int Seen = -2;
    int Runs = 0;
    // Reads the index inside the handler, which shows that the combo has already taken the new
    // choice when OnChange runs.
    Combo->OnChange = [&](TObject*) { Seen = Combo->ItemIndex(), ++Runs; };
    // The object slot carries a plain number instead of a pointer. The second item has number 2 at
    // index 1, so mixing up index and number would show.
    Combo->Items().AddObject("db0", reinterpret_cast<void*>(std::intptr_t{0}));
    Combo->Items().AddObject("db2", reinterpret_cast<void*>(std::intptr_t{2}));
    Combo->SetItemIndex(0);
    EXPECT_EQ(Runs, 0);
    EXPECT_TRUE(TUserInput::ChooseItem(*Combo, 1));
    EXPECT_EQ(Seen, 1);
    EXPECT_EQ(Combo->Text(), "db2");
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(Combo->Items().Objects(1)), 2);
    // Choosing the chosen item again is a choice too.
    EXPECT_TRUE(TUserInput::ChooseItem(*Combo, 1));
    EXPECT_EQ(Runs, 2);
    // An item that does not exist cannot be chosen.
    EXPECT_FALSE(TUserInput::ChooseItem(*Combo, 2));
    EXPECT_EQ(Runs, 2);
    // A list-style combo takes no typing.
    EXPECT_FALSE(TUserInput::TypeText(*Combo, "db0"));
    // The typed text names item 0, yet the choice stays at item 1 because the typing was refused
    // as a whole.
    EXPECT_EQ(Combo->ItemIndex(), 1);
}

TEST_F(ControlsTest, ComboKeepsItsIndexAndTextValidAsItemsChange) {
    auto* Combo = Add<TComboBox>(Form, "cb");
    Combo->SetStyle(csDropDownList);
    for (const char* T : {"a", "b", "c"})
        Combo->Items().Add(T);
    Combo->SetItemIndex(2);
    // Removing an item above the chosen one moves the index from 2 to 1, and the same text "c"
    // stays chosen.
    Combo->Items().Delete(0);
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(Combo->Text(), "c");
    // This removes the chosen item itself: the choice does not pass to a neighbour, and the text
    // goes with it.
    Combo->Items().Delete(1);
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Combo->Text(), "");
    // Selecting item 0 of an empty combo selects nothing.
    Combo->Items().Clear();
    Combo->SetItemIndex(0);
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Combo->Text(), "");
    EXPECT_THROW(Combo->Items().Strings(0), EListError);

    auto* Copy = Add<TComboBox>(Form, "cbCopy");
    // The log's address serves as a recognisable pointer; the test only compares it, to see that
    // Assign copies objects along with texts.
    Combo->Items().AddObject("t1", &Log);
    Copy->Items().Add("old");
    Copy->SetItemIndex(0);
    Copy->Items().Assign(Combo->Items());
    EXPECT_EQ(Copy->Items().Count(), 1);
    EXPECT_EQ(Copy->Items().Objects(0), &Log);
    // Index 0 would still be valid in the new list, but replacing the items drops the choice.
    EXPECT_EQ(Copy->ItemIndex(), -1);
}

TEST_F(ControlsTest, DropDownComboTakesTypedText) {
    auto* Combo = Add<TComboBox>(Form, "cb");
    Combo->Items().Add("x");
    Combo->OnChange = Logs("change");
    EXPECT_TRUE(TUserInput::TypeText(*Combo, "x"));
    // Typed text that equals an item selects it; the next text matches none, so the index falls
    // back to -1 while the text is kept. Both entries run OnChange once.
    EXPECT_EQ(Combo->ItemIndex(), 0);
    EXPECT_TRUE(TUserInput::TypeText(*Combo, "free"));
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Combo->Text(), "free");
    EXPECT_EQ(Log.size(), 2u);
}

struct SpinCase {
    const char* Text;
    std::int32_t Value;
};

// Typing takes digits and a leading minus only, as the classic number box
// lets them through; a number too long for 32 bits shows the 32-bit bound it
// is read as. Text set in code is still read as a list line is.
TEST_F(ControlsTest, NumberBoxWithoutRangeTakesTypedNumbersAndShowsWhatItUses) {
    auto* Spin = Add<TSpinEdit>(Form, "se");
    struct TTyped {
        const char* Typed;
        const char* Shown; // null: refused, the text stays
        std::int32_t Value;
    };
    // A lone minus is let through because a number may follow it, and it reads as 0 meanwhile.
    // Leading zeros stay as typed. Shown and Value part from the typed text only beyond the 32-bit
    // bounds.
    const TTyped Cases[] = {
        {"", "", 0},
        {"12", "12", 12},
        {"-7", "-7", -7},
        {"-", "-", 0},
        {"007", "007", 7},
        {"2147483647", "2147483647", 2147483647},
        {"-2147483648", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", "2147483647", 2147483647},
        {"3000000000", "2147483647", 2147483647},
        {"-99999999999999999999", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"abc", nullptr, 0},
        {"12abc", nullptr, 0},
        {"  -7", nullptr, 0},
        {"+5", nullptr, 0},
        {"$FF", nullptr, 0},
        {"0x10", nullptr, 0},
        {"12 ", nullptr, 0},
        {"1.5", nullptr, 0},
        {"1-2", nullptr, 0},
        {"--1", nullptr, 0},
    };
    for (const TTyped& C : Cases) {
        SCOPED_TRACE(C.Typed);
        // No case uses 55, so a refused entry is recognised by this number still standing in the
        // box, together with an empty log.
        Spin->SetValue(55);
        Spin->OnChange = Logs("change");
        Log.clear();
        EXPECT_EQ(TUserInput::TypeText(*Spin, C.Typed), C.Shown != nullptr);
        EXPECT_EQ(Spin->Text(), C.Shown ? C.Shown : "55");
        EXPECT_EQ(Spin->Value(), C.Shown ? C.Value : 55);
        EXPECT_EQ(Log.size(), C.Shown ? 1u : 0u);
    }
    // Read by wider rules than typing: leading blanks, a plus sign and the two hexadecimal
    // prefixes count, while a trailing blank or a decimal point makes the whole text read as 0.
    const SpinCase InCode[] = {
        {"abc", 0},
        {"  -7", -7},
        {"+5", 5},
        {"$FF", 255},
        {"0x10", 16},
        {"12 ", 0},
        {"1.5", 0},
        {"3000000000", 2147483647},
        {"-3000000000", std::numeric_limits<std::int32_t>::min()},
    };
    for (const SpinCase& C : InCode) {
        Spin->SetText(C.Text);
        EXPECT_EQ(Spin->Value(), C.Value) << '"' << C.Text << '"';
        // Setting a text in code never rewrites it: "3000000000" stays on show although the value
        // is already 2147483647.
        EXPECT_EQ(Spin->Text(), C.Text);
    }
    // Leaving the box keeps a text that does not read, and shows the bound
    // of a number beyond 32 bits.
    auto* Other = Add<TSpinEdit>(Form, "se2");
    Spin->SetText("abc");
    // The box must have the focus before it can lose it; moving on to the second box is what
    // triggers the rewrite.
    TUserInput::Focus(*Spin);
    TUserInput::Focus(*Other);
    EXPECT_EQ(Spin->Text(), "abc");
    Spin->SetText("3000000000");
    TUserInput::Focus(*Spin);
    TUserInput::Focus(*Other);
    EXPECT_EQ(Spin->Text(), "2147483647");
}

TEST_F(ControlsTest, NumberBoxWithRangeKeepsItsValueWithinAndShowsWhatItUses) {
    auto* Count = Add<TSpinEdit>(Form, "seNumGen");
    auto* Other = Add<TSpinEdit>(Form, "seOther");
    Count->SetMinValue(1);
    Count->SetMaxValue(2147483647);
    Count->SetValue(100);
    EXPECT_EQ(Count->Text(), "100");
    std::int32_t SeenOnExit = 0;
    // Records the value as the exit handler sees it, to show that a handler storing it gets a
    // number within the range.
    Count->OnExit = [&](TObject*) { SeenOnExit = Count->Value(); };
    // A number more digits can bring into the range stays until the box is
    // left.
    TUserInput::TypeText(*Count, "0");
    EXPECT_EQ(Count->Value(), 1);
    EXPECT_EQ(Count->Text(), "0");
    TUserInput::Focus(*Other);
    EXPECT_EQ(Count->Text(), "1");
    EXPECT_EQ(SeenOnExit, 1);
    // One no digit can bring back shows its bound at once.
    const std::pair<const char*, const char*> Beyond[] = {
        {"3000000000", "2147483647"}, {"-5", "1"}, {"-", "-"}};
    for (const auto& [Typed, Shown] : Beyond) {
        EXPECT_TRUE(TUserInput::TypeText(*Count, Typed));
        EXPECT_EQ(Count->Text(), Shown) << Typed;
        // For the lone minus atoi returns 0, which max raises to 1, the minimum that the box
        // reports for a text without a number.
        EXPECT_EQ(Count->Value(), std::max(1, std::atoi(Shown))) << Typed;
    }
    // Not a number: refused.
    Count->SetValue(12);
    EXPECT_FALSE(TUserInput::TypeText(*Count, "12abc"));
    EXPECT_FALSE(TUserInput::TypeText(*Count, "many"));
    EXPECT_EQ(Count->Text(), "12");
    // A text set in code that does not read gives the minimum and stays.
    Count->SetText("many");
    EXPECT_EQ(Count->Value(), 1);
    TUserInput::Focus(*Count);
    // Unlike the out-of-range 0 above, a text that is no number is not replaced by the bound when
    // the box is left.
    TUserInput::Focus(*Other);
    EXPECT_EQ(Count->Text(), "many");
    // The buttons stay within the range.
    Count->SetValue(2147483647);
    TUserInput::Spin(*Count, 1);
    EXPECT_EQ(Count->Value(), 2147483647);
}

// A box whose range lies above zero: a number short of the minimum can
// still grow into the range, one above the maximum cannot.
TEST_F(ControlsTest, NumberBoxTypingStopsAtTheBoundNoDigitCanComeBackFrom) {
    auto* Box = Add<TSpinEdit>(Form, "seLen");
    Box->SetMinValue(10);
    Box->SetMaxValue(100);
    // With the range 10 to 100, 5 can still become 50 and 0 can be followed by 50, so both stay.
    // 500 turns into 100 at once, and -3 into 10.
    const std::pair<const char*, const char*> Cases[] = {
        {"5", "5"}, {"50", "50"}, {"500", "100"}, {"-3", "10"}, {"0", "0"}};
    for (const auto& [Typed, Shown] : Cases) {
        EXPECT_TRUE(TUserInput::TypeText(*Box, Typed));
        EXPECT_EQ(Box->Text(), Shown) << Typed;
    }
}

TEST_F(ControlsTest, NumberBoxButtonsStepAndSaturateWithoutRange) {
    auto* Spin = Add<TSpinEdit>(Form, "se");
    Spin->OnChange = Logs("change");
    // The box starts at 0, so three steps up show 3, and five down from there give -2: without a
    // range the value may go below zero.
    TUserInput::Spin(*Spin, 3);
    EXPECT_EQ(Spin->Text(), "3");
    TUserInput::Spin(*Spin, -5);
    EXPECT_EQ(Spin->Value(), -2);
    // Not counted in the log, as it is set in code; the two entries expected at the end come from
    // the first two presses.
    Spin->SetValue(std::numeric_limits<std::int32_t>::max());
    TUserInput::Spin(*Spin, 1);
    EXPECT_EQ(Spin->Value(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Log.size(), 2u); // the saturated press changed nothing
}

TEST_F(ControlsTest, PickersChangeOnlyThePartTheyEdit) {
    auto* Date = Add<TDateTimePicker>(Form, "deMinDate");
    auto* Time = Add<TDateTimePicker>(Form, "tmMinTime");
    Time->SetKind(dtkTime);
    Date->OnChange = Logs("date");
    Date->SetDateTime(45000.25);
    Time->SetDateTime(45000.25);
    // Only the day is taken from the picked value: 45010 joins the .25 already there. The time
    // picker below does the reverse and keeps 45000 while taking .75.
    TUserInput::Pick(*Date, 45010.75);
    EXPECT_DOUBLE_EQ(Date->DateTime(), 45010.25);
    TUserInput::Pick(*Time, 45010.75);
    EXPECT_DOUBLE_EQ(Time->DateTime(), 45000.75);
    // The time picker has no handler assigned, so one entry means that the date picker ran its
    // event once for the pick and not for SetDateTime.
    EXPECT_EQ(Log, (std::vector<std::string>{"date"}));
    // Before 30 December 1899 the time of day counts away from zero.
    Date->SetDateTime(-1.25);
    EXPECT_DOUBLE_EQ(Date->Date(), -1.0);
    EXPECT_DOUBLE_EQ(Date->Time(), 0.25);
    Date->SetTime(0.5);
    EXPECT_DOUBLE_EQ(Date->DateTime(), -1.5);
    Date->SetDate(3.0);
    EXPECT_DOUBLE_EQ(Date->DateTime(), 3.5);
}

TEST_F(ControlsTest, ProgressBarHoldsA32BitRangeAndClampsItsPosition) {
    auto* Bar = Add<TProgressBar>(Form, "pr");
    EXPECT_EQ(Bar->Max(), 100);
    Bar->SetMax(2147483647);
    Bar->SetPosition(2147483647);
    EXPECT_EQ(Bar->Position(), 2147483647);
    Bar->SetPosition(-5);
    EXPECT_EQ(Bar->Position(), 0);
    Bar->SetPosition(50);
    // Lowering the maximum below the current position pulls the position down with it, from 50 to
    // 10.
    Bar->SetMax(10);
    EXPECT_EQ(Bar->Position(), 10);
    // The minimum comes first and the maximum lies below it, so the maximum is raised to -3. That
    // leaves -3 as the only possible position.
    Bar->SetRange(-3, -7);
    EXPECT_EQ(Bar->Max(), -3);
    EXPECT_EQ(Bar->Position(), -3);
}

TEST_F(ControlsTest, TopAlignedGroupsStackInOrderAndHiddenOnesTakeNoRoom) {
    auto* Column = Add<TPanel>(Form, "Panel2");
    Column->SetBounds(353, 59, 289, 326);
    std::vector<TGroupBox*> Groups;
    // The first entry spells out std::pair so that the element type can be deduced; the bare
    // braces after it convert to that type.
    for (auto [Name, Height] :
         {std::pair{"rgGenType", 57}, {"gbDatCon", 92}, {"gbList", 128}, {"gbIntCon", 57}}) {
        auto* G = Add<TGroupBox>(Column, Name);
        G->SetHeight(Height);
        // Hidden before it is aligned, so the column starts with no visible group and the test
        // decides which ones appear.
        G->SetVisible(false);
        G->SetAlign(alTop);
        Groups.push_back(G);
    }
    Groups[0]->Show();
    Groups[3]->Show();
    EXPECT_EQ(Groups[0]->Top(), 0);
    // Directly below the first group, which is 57 high; the two hidden groups created in between
    // add nothing.
    EXPECT_EQ(Groups[3]->Top(), 57);
    EXPECT_EQ(Groups[3]->Left(), 0);
    EXPECT_EQ(Groups[3]->Width(), 289);
    Groups[3]->Hide();
    Groups[2]->Show();
    // This group takes the place the last one has just given up, since hiding and showing both lay
    // the column out again.
    EXPECT_EQ(Groups[2]->Top(), 57);
    // A new height moves the groups below it, and a new column width stretches them, without any
    // call to lay out the column.
    Groups[0]->SetHeight(60);
    EXPECT_EQ(Groups[2]->Top(), 60);
    Column->SetWidth(200);
    EXPECT_EQ(Groups[2]->Width(), 200);
}

// A client-aligned control takes the room the stacked groups leave, also
// when they grow past the container (no room, never a negative height).
TEST_F(ControlsTest, AClientAlignedControlTakesTheRoomUnderTheStackedOnes) {
    auto* Column = Add<TPanel>(Form, "Panel2");
    Column->SetBounds(0, 0, 289, 326);
    auto* Group = Add<TGroupBox>(Column, "gb");
    Group->SetHeight(100);
    Group->SetAlign(alTop);
    auto* Note = Add<TLabel>(Column, "laNote");
    Note->SetAlign(alClient);
    EXPECT_EQ(Note->Top(), 100);
    EXPECT_EQ(Note->Height(), 226);
    Note->SetHeight(13); // the alignment wins over a height set in code
    EXPECT_EQ(Note->Height(), 226);
    Column->SetHeight(400);
    EXPECT_EQ(Note->Height(), 300);
    Group->SetHeight(500);
    EXPECT_EQ(Note->Top(), 500);
    EXPECT_EQ(Note->Height(), 0);
    Group->Hide();
    EXPECT_EQ(Note->Top(), 0);
    EXPECT_EQ(Note->Height(), 400);
}

// Anchors: each edge kept at its distance when the parent grows or shrinks;
// the nested container's own anchored children follow it in turn.
TEST_F(ControlsTest, AnchoredControlsFollowTheEdgesOfTheirResizedParent) {
    struct TCase {
        TAnchors Anchors;
        int Left, Top, Width, Height; // after the parent grew by 100 x 50
    };
    const TCase Cases[] = {
        {akLeft | akTop, 10, 20, 30, 40},
        {akLeft | akTop | akRight, 10, 20, 130, 40},
        {akTop | akRight, 110, 20, 30, 40},
        {akLeft | akBottom, 10, 70, 30, 40},
        {akRight | akBottom, 110, 70, 30, 40},
        {akLeft | akTop | akRight | akBottom, 10, 20, 130, 90},
    };
    auto* Parent = Add<TPanel>(Form, "pa");
    Parent->SetBounds(0, 0, 200, 100);
    std::vector<TControl*> Children;
    for (const TCase& Case : Cases) {
        auto* Child = Add<TPanel>(Parent, ("ch" + std::to_string(Children.size())).c_str());
        Child->SetBounds(10, 20, 30, 40);
        Child->SetAnchors(Case.Anchors);
        Children.push_back(Child);
    }
    auto* Inner = Add<TButton>(static_cast<TWinControl*>(Children[5]), "bu");
    Inner->SetBounds(5, 5, 10, 10);
    Inner->SetAnchors(akRight | akBottom);
    Parent->SetBounds(0, 0, 300, 150);
    for (std::size_t I = 0; I < Children.size(); ++I) {
        const TCase& Case = Cases[I];
        EXPECT_EQ(Children[I]->Left(), Case.Left) << I;
        EXPECT_EQ(Children[I]->Top(), Case.Top) << I;
        EXPECT_EQ(Children[I]->Width(), Case.Width) << I;
        EXPECT_EQ(Children[I]->Height(), Case.Height) << I;
    }
    EXPECT_EQ(Inner->Left(), 105);
    EXPECT_EQ(Inner->Top(), 55);
    Parent->SetBounds(0, 0, 200, 100);
    EXPECT_EQ(Children[5]->Width(), 30);
    EXPECT_EQ(Inner->Left(), 5);
}

// A user's resize of a sizeable form stops at its constraints; a form of a
// fixed size keeps it.
TEST_F(ControlsTest, AUserResizesOnlyASizeableFormAndNotBelowItsConstraints) {
    Form->SetBounds(0, 0, 300, 200);
    Form->SetBorderStyle(bsToolWindow);
    EXPECT_FALSE(TUserInput::ResizeForm(*Form, 400, 300));
    EXPECT_EQ(Form->Width(), 300);
    Form->SetBorderStyle(bsSizeable);
    Form->SetConstraints({250, 180});
    EXPECT_TRUE(TUserInput::ResizeForm(*Form, 400, 300));
    EXPECT_EQ(Form->Width(), 400);
    EXPECT_EQ(Form->Height(), 300);
    EXPECT_TRUE(TUserInput::ResizeForm(*Form, 100, 100));
    EXPECT_EQ(Form->Width(), 250);
    EXPECT_EQ(Form->Height(), 180);
}

TEST_F(ControlsTest, FontsAndColoursComeFromTheParentUntilSet) {
    TFont Tahoma;
    Tahoma.Name = "Tahoma";
    Form->SetFont(Tahoma);
    auto* Panel = Add<TPanel>(Form, "pa");
    auto* Label = Add<TLabel>(Panel, "la");
    // The font set on the form reaches the label through the panel between them, which has none of
    // its own.
    EXPECT_EQ(Label->Font().Name, "Tahoma");
    EXPECT_EQ(Label->Font().Size(), 8);
    EXPECT_EQ(Label->Color(), clBtnFace);
    // A copy of the inherited font, so the label takes over its name and its height of -11 and
    // changes only the colour.
    TFont White = Label->Font();
    White.Color = clWindow;
    Label->SetFont(White);
    Label->SetColor(clBtnShadow);
    // Changed after the label got its own font: the panel still follows the form to -13, while the
    // label keeps the -11 it copied.
    Tahoma.Height = -13;
    Form->SetFont(Tahoma);
    EXPECT_EQ(Label->Font().Height, -11);
    EXPECT_EQ(Panel->Font().Height, -13);
    EXPECT_EQ(Label->Color(), clBtnShadow);
    // A list view does not take the parent's colour even when none was set: it starts with the
    // window colour, where the label started with clBtnFace.
    EXPECT_EQ(Add<TListView>(Form, "lv")->Color(), clWindow);
}

} // namespace
} // namespace zv::test
