// The constraint editor: the group shown per type code and generation type,
// and edits that reach the selected record exactly when they should.
#include <cmath>

#include "PluginFormFixture.h"
#include "RandomSource.h"

namespace zv {
namespace {

using E = THostEntry;

// Adds helpers that report which constraint groups are visible. Tests compare the complete result,
// so a group left visible by an earlier selection fails them as surely as a missing one.
class PluginFEditTest : public PluginFormTest {
protected:
    // The groups of the column other than the type group.
    std::vector<TGroupBox*> Groups() const {
        return {Form->gbDatCon, Form->gbLink,    Form->gbList,  Form->gbFltCon,
                Form->gbIntCon, Form->gbTimeCon, Form->gbStrCon};
    }
    // Keeps the order of Groups(), not the order on screen, which matters if a test ever expects
    // more than one group.
    std::vector<TGroupBox*> VisibleGroups() const {
        std::vector<TGroupBox*> Result;
        for (TGroupBox* Group : Groups())
            if (Group->Visible()) Result.push_back(Group);
        return Result;
    }
};

TEST_F(PluginFEditTest, AtStartNoGroupIsShownAndTheHeadingReadsNoField) {
    Open();
    EXPECT_EQ(Form->Label4->Caption(), "No field");
    EXPECT_FALSE(Form->rgGenType->Visible());
    EXPECT_TRUE(VisibleGroups().empty());
}

// The cases stand in the order of the table's fields, so the case index is also the item index. A
// null group means that only the type group shows, as for F261, F15 and F0.
TEST_F(PluginFEditTest, EachTypeCodeShowsItsGroupUnderTheHeading) {
    Open();
    ChooseTable("TYPES");
    const std::vector<std::pair<const char*, TGroupBox*>> Cases = {
        {"F7", Form->gbIntCon},  {"F8", Form->gbIntCon},   {"F8S", Form->gbFltCon},
        {"F9", Form->gbFltCon},  {"F10", Form->gbFltCon},  {"F11", Form->gbFltCon},
        {"F12", Form->gbDatCon}, {"F13", Form->gbTimeCon}, {"F14", Form->gbStrCon},
        {"F16", Form->gbIntCon}, {"F27", Form->gbFltCon},  {"F35", Form->gbDatCon},
        {"F37", Form->gbStrCon}, {"F261", nullptr},        {"F15", nullptr},
        {"F0", nullptr}};
    for (int I = 0; I < static_cast<int>(Cases.size()); ++I) {
        const auto& [Name, Group] = Cases[static_cast<std::size_t>(I)];
        SCOPED_TRACE(Name);
        ASSERT_EQ(Item(I).Caption(), Name);
        Select(I);
        EXPECT_TRUE(Form->rgGenType->Visible());
        EXPECT_EQ(Form->rgGenType->ItemIndex(), 0);
        EXPECT_EQ(Form->Label4->Caption(),
                  AnsiString("TYPES.") + Name + " - " + Item(I).SubItems(0));
        const std::vector<TGroupBox*> Expected =
            Group ? std::vector<TGroupBox*>{Group} : std::vector<TGroupBox*>{};
        EXPECT_EQ(VisibleGroups(), Expected);
        // F12 and F35 share the date group, but only F35 may have its time included.
        if (Group == Form->gbDatCon) {
            EXPECT_EQ(Form->deIncludeTime->Enabled(), std::string(Name) == "F35");
        }
    }
    // The visible group sits right under the type group.
    Select(0);
    EXPECT_EQ(Form->gbIntCon->Top(), Form->rgGenType->Top() + Form->rgGenType->Height());
    EXPECT_EQ(Form->seMinInt->Text(), "-32768");
    EXPECT_EQ(Form->seMaxInt->Text(), "32767");
}

// Switching the generation type must not reset the other type's settings. The minimum of -5 is
// still in the record after a visit to the list, and the box shows it again instead of the type's
// -32768.
TEST_F(PluginFEditTest, GetFromListShowsTheListGroupAndRandomShowsTheEarlierValuesAgain) {
    Open();
    Select(2); // C, SMALLINT
    Type(Form->seMinInt, "-5");
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, 1)); // leaves seMinInt: stored
    EXPECT_EQ(Field(2).GenType, 1);
    EXPECT_EQ(VisibleGroups(), std::vector<TGroupBox*>{Form->gbList});
    // Choosing the list creates it at once, empty, so the record has a list before any text is
    // typed.
    ASSERT_TRUE(Field(2).ValueList);
    EXPECT_EQ(Field(2).ValueList->Count(), 0);
    EXPECT_EQ(Form->lvList->Text(), "");

    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, 0));
    EXPECT_EQ(Field(2).GenType, 0);
    EXPECT_EQ(VisibleGroups(), std::vector<TGroupBox*>{Form->gbIntCon});
    EXPECT_EQ(Form->seMinInt->Text(), "-5");
    EXPECT_EQ(Field(2).MinInt, -5);
}

// Both fields are edited through the same controls. Filling those controls for one field must not
// be taken for a user's edit and written to a record, so the settings are copied first and
// compared after going back and forth.
TEST_F(PluginFEditTest, FloatFieldsShowTheirOwnSettingsWithoutChangingThem) {
    Open();
    ChooseTable("TYPES");
    const int F10 = 4, F27 = 10;
    Select(F10);
    // Flips F10 away from its loaded setting so that the two fields differ. With equal settings, a
    // value carried over from one to the other would go unnoticed.
    ASSERT_TRUE(TUserInput::Tick(*Form->fltFixed, !Field(F10).FixedFloat));
    const bool Fixed10 = Field(F10).FixedFloat;
    Select(F27);
    const bool Fixed27 = Field(F27).FixedFloat;
    const std::int32_t Digits27 = Field(F27).Digits, Precision27 = Field(F27).Precision;
    EXPECT_NE(Field(F27).FixedFloat, Fixed10);
    EXPECT_EQ(Form->fltFixed->Checked(), Field(F27).FixedFloat);
    EXPECT_EQ(Form->fltDigits->Enabled(), !Field(F27).FixedFloat);
    EXPECT_EQ(Form->fltDigits->Value(), Field(F27).Digits);
    EXPECT_EQ(Form->fltPrecision->Value(), Field(F27).Precision);
    Select(F10);
    EXPECT_EQ(Form->fltFixed->Checked(), Fixed10);
    EXPECT_EQ(Form->fltPrecision->Enabled(), !Fixed10);
    EXPECT_EQ(Field(F10).FixedFloat, Fixed10);
    EXPECT_EQ(Field(F27).FixedFloat, Fixed27);
    EXPECT_EQ(Field(F27).Digits, Digits27);
    EXPECT_EQ(Field(F27).Precision, Precision27);
}

// Nothing is put in order or corrected on leaving: a minimum of 100 above a maximum of 10 is
// stored as typed. An empty box stores 0 but stays empty on screen.
TEST_F(PluginFEditTest, NumberBoxesStoreWhatIsEnteredOnLeaving) {
    Open();
    Select(2);
    Type(Form->seMinInt, "100");
    Type(Form->seMaxInt, "10");
    Focus(Form->lv);
    EXPECT_EQ(Field(2).MinInt, 100);
    EXPECT_EQ(Field(2).MaxInt, 10);
    Type(Form->seMinInt, "");
    Focus(Form->lv);
    EXPECT_EQ(Field(2).MinInt, 0);
    EXPECT_EQ(Form->seMinInt->Text(), "");
}

TEST_F(PluginFEditTest, AnAcceleratorGenerateUsesTheValueStoredBeforeTheEdit) {
    Open();
    Tick(2);
    Select(2);
    Type(Form->seMinInt, "5");
    Type(Form->seMaxInt, "6");
    // seMinInt was left for seMaxInt: both written, seMaxInt as it stood.
    EXPECT_EQ(Field(2).MinInt, 5);
    EXPECT_EQ(Field(2).MaxInt, 32767);
    Form->seNumGen->SetValue(1);
    RandomSeed = 777;
    // An accelerator starts the run without moving the focus, so seMaxInt is not left and its 6 is
    // not stored. The record is generated from 5 to 32767.
    ASSERT_TRUE(TUserInput::PressAccelerator(*Form, 'g'));
    EXPECT_EQ(Host.Count(E::ExecuteQuery), 1u);
    // Set back to the same seed so that the test's own draw repeats the one the run made. This
    // works only while the value of C is the first number the run draws.
    RandomSeed = 777;
    const std::int32_t Expected = RandomBetween(5, 32767);
    ASSERT_EQ(Host.Rows().size(), 1u);
    EXPECT_EQ(Host.Rows()[0][0].Integer(), Expected);
    EXPECT_EQ(Field(2).MaxInt, 32767);
    // The edit is stored when the focus next moves.
    Focus(Form->seNumGen);
    EXPECT_EQ(Field(2).MaxInt, 6);
}

// Whichever end is moved pulls the other along when they would cross. The default end index of 95
// is code 127, as the index is the code minus 32.
TEST_F(PluginFEditTest, TheCharacterCombosKeepTheStartAtOrBelowTheEnd) {
    Open();
    Select(1); // B, VARCHAR(20)
    EXPECT_EQ(Form->cbStartChar->ItemIndex(), 0);
    EXPECT_EQ(Form->cbEndChar->ItemIndex(), 95);
    struct TCase {
        bool Start;
        int Index;
        int StartIndex, EndIndex;
    };
    // Each case starts from the state the one before left. From 0 and 95, start 100 lifts the end
    // to 100; end 10 lowers the start to 10; start 5 and end 200 cross nothing, so the other side
    // stays.
    for (const TCase& Case : {TCase{true, 100, 100, 100}, TCase{false, 10, 10, 10},
                              TCase{true, 5, 5, 10}, TCase{false, 200, 5, 200}}) {
        SCOPED_TRACE(Case.Index);
        Choose(Case.Start ? Form->cbStartChar : Form->cbEndChar, Case.Index);
        EXPECT_EQ(Form->cbStartChar->ItemIndex(), Case.StartIndex);
        EXPECT_EQ(Form->cbEndChar->ItemIndex(), Case.EndIndex);
        EXPECT_EQ(Field(1).StartChar, Case.StartIndex + 32);
        EXPECT_EQ(Field(1).EndChar, Case.EndIndex + 32);
    }
}

// CR, LF and CR LF each end one line. Blank lines and surrounding spaces are kept, a break at the
// very end adds no further line, and empty text gives no lines at all.
TEST_F(PluginFEditTest, TheListTextBoxSplitsLinesAtCrLfOrCrLf) {
    Open();
    Select(1);
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, 1));
    struct TCase {
        const char* Text;
        std::vector<std::string> Lines;
    };
    const TCase Cases[] = {{"a\r\n\r\nb", {"a", "", "b"}},
                           {"a\r\n\r\nb\r\n", {"a", "", "b"}},
                           {"a\nb\rc\r\n", {"a", "b", "c"}},
                           {" x \r\n\r\n", {" x ", ""}},
                           {"", {}}};
    // All cases write to the same record, so each must replace the earlier lines instead of adding
    // to them.
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        Type(Form->lvList, Case.Text);
        Focus(Form->lv);
        std::vector<std::string> Lines;
        for (int I = 0; I < Field(1).ValueList->Count(); ++I)
            Lines.push_back(Field(1).ValueList->Strings(I).ToStdString());
        EXPECT_EQ(Lines, Case.Lines);
    }
    Type(Form->lvList, "a\n\nb");
    Focus(Form->lv);
    // Selecting another field and coming back refills the box from the record. The text returns
    // with CR LF after every line, the last included, whatever breaks were typed.
    Select(0);
    Select(1);
    EXPECT_EQ(Form->lvList->Text(), "a\r\n\r\nb\r\n");
}

TEST_F(PluginFEditTest, DatesFollowTheIncludeTimeBox) {
    Open();
    ChooseTable("TYPES");
    const int F35 = 11;
    // Set before the field is selected, because selecting it fills the pickers. The whole part is
    // the day and the fraction the time: .25 is 06:00 and .75 is 18:00.
    Field(F35).MinDate = 40000.25;
    Field(F35).MaxDate = 40010.75;
    Select(F35);
    EXPECT_EQ(Form->deMinDate->Date(), 40000.0);
    ASSERT_TRUE(TUserInput::Tick(*Form->deIncludeTime, true));
    EXPECT_TRUE(Field(F35).IncludeTime);
    EXPECT_EQ(Form->deMinDate->DateTime(), 40000.25);
    EXPECT_EQ(Form->deMaxDate->DateTime(), 40010.75);
    // Picking a day replaces only the whole part. The 18:00 already in the picker stays, so
    // 40020.0 is stored as 40020.75 once the picker is left.
    ASSERT_TRUE(TUserInput::Pick(*Form->deMaxDate, 40020.0));
    EXPECT_EQ(Field(F35).MaxDate, 40010.75); // not yet left
    Focus(Form->lv);
    EXPECT_EQ(Field(F35).MaxDate, 40020.75);
}

// The pickers' times outlive the table they were set for: loading T starts all three of its fields
// with 08:00 and 17:00, although none of them is the field that was edited.
TEST_F(PluginFEditTest, TimesShownInThePickersBecomeTheNextLoadsDefaults) {
    Open();
    ChooseTable("TYPES");
    Select(7);                                             // F13, TIME
    ASSERT_TRUE(TUserInput::PressAccelerator(*Form, 'i')); // "M&in Time" focuses its picker
    EXPECT_TRUE(Form->tmMinTime->Focused());
    ASSERT_TRUE(TUserInput::Pick(*Form->tmMinTime, EncodeTime(8, 0, 0, 0)));
    ASSERT_TRUE(TUserInput::Pick(*Form->tmMaxTime, EncodeTime(17, 0, 0, 0)));
    Focus(Form->lv);
    // Only the time of day is compared, not the date part. Times are fractions of a day, so 1e-9
    // allows for a rounding error of under a tenth of a millisecond.
    EXPECT_NEAR(TimePart(Field(7).MinTime), EncodeTime(8, 0, 0, 0), 1e-9);
    EXPECT_NEAR(TimePart(Field(7).MaxTime), EncodeTime(17, 0, 0, 0), 1e-9);
    ChooseTable("T");
    for (int I = 0; I < 3; ++I) {
        EXPECT_NEAR(TimePart(Field(I).MinTime), EncodeTime(8, 0, 0, 0), 1e-9);
        EXPECT_NEAR(TimePart(Field(I).MaxTime), EncodeTime(17, 0, 0, 0), 1e-9);
    }
}

// Clearing the selection hides the type group but leaves the heading and the integer group showing
// field C. The box still takes typing, so leaving it has to cope with no selected record and must
// not write to the last one.
TEST_F(PluginFEditTest, WithTheSelectionClearedEditsReachNoRecord) {
    Open();
    Select(2);
    Select(-1);
    EXPECT_FALSE(Form->rgGenType->Visible());
    EXPECT_EQ(Form->Label4->Caption(), "T.C - SMALLINT");
    EXPECT_EQ(VisibleGroups(), std::vector<TGroupBox*>{Form->gbIntCon});
    Type(Form->seMinInt, "1");
    Focus(Form->lv);
    EXPECT_EQ(Field(2).MinInt, -32768);
}

} // namespace
} // namespace zv
