// Realistic values in the generator dialog: the dictionary, mask and weighted
// lines under the value list, offered to a host that hands over its
// extensions, and what a run makes of them.
#include "DictionaryValues.h"
#include "PluginFormFixture.h"
#include "RandomSource.h"
#include "ValueMask.h"

namespace zv {
namespace {

class PluginFValuesTest : public PluginFormTest {
protected:
    // Opens the dialog on table T and shows field B, VARCHAR(20), from the
    // list; with Extensions as our host hands them over.
    void OpenListOfB(bool Extensions) {
        Open();
        if (Extensions) Form->FExtensions = &Table;
        ChooseTable("T");
        Select(B);
        Tick(B);
        ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, gtFromList));
    }
    // The first parameter of the rows from row First on.
    std::vector<std::string> Values(std::size_t First = 0) const {
        std::vector<std::string> Result;
        for (std::size_t I = First; I < Host.Rows().size(); ++I)
            Result.push_back(Host.Rows()[I][0].Text);
        return Result;
    }

    static constexpr int B = 1;
    THostExtensions Table = [] {
        THostExtensions Full{};
        Full.Size = sizeof Full;
        Full.Version = HostExtensionsVersion;
        return Full;
    }();
};

TEST_F(PluginFValuesTest, AHostWithoutExtensionsSeesTheListPanelAsDefined) {
    OpenListOfB(false);
    EXPECT_EQ(Form->gbList->Height(), 128);
    for (TControl* Control : std::initializer_list<TControl*>{
             Form->cbWeighted, Form->laDictionary, Form->cbDictionary, Form->laMask, Form->cbMask})
        EXPECT_FALSE(Control->Visible()) << Control->Name();
    EXPECT_FALSE(TUserInput::TypeText(*Form->cbDictionary, "city"));
}

TEST_F(PluginFValuesTest, ADictionaryFillsTheFieldWithValuesThatFit) {
    OpenListOfB(true);
    EXPECT_EQ(Form->gbList->Height(), 200);
    EXPECT_TRUE(Form->cbDictionary->Visible());
    Type(Form->cbDictionary, "full-name");
    EXPECT_EQ(Field(B).Dictionary, "full-name");
    RandomSeed = 99;
    Generate(4);
    ASSERT_EQ(Host.Rows().size(), 4u);
    RandomSeed = 99;
    for (const std::string& Value : Values())
        EXPECT_EQ(Value, GenDictionaryValue(TDictionaryKind::FullName, 20).ToStdString());
    // The run's source is gone with the run.
    EXPECT_EQ(Field(B).ListSource, nullptr);
}

TEST_F(PluginFValuesTest, AMaskWinsOverTheDictionaryAndFeedsOtherTypesAsAListLineWould) {
    OpenListOfB(true);
    Type(Form->cbDictionary, "city");
    Type(Form->cbMask, "V###");
    RandomSeed = 1;
    Generate(3);
    EXPECT_EQ(Values(), (std::vector<std::string>{"V082", "V263", "V134"}));

    // Field A, an INTEGER: the mask's digits read as the number.
    Select(0);
    Tick(0);
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, gtFromList));
    Type(Form->cbMask, "1##");
    RandomSeed = 1;
    Generate(1);
    const TValueMask Mask = TValueMask::Compile("1##");
    RandomSeed = 1;
    const int Expected = std::stoi(Mask.Generate(0).ToStdString());
    EXPECT_EQ(Host.Rows().back()[0].Integer(), Expected);
}

TEST_F(PluginFValuesTest, WeightedLinesOnlyWithTheBoxTicked) {
    OpenListOfB(true);
    Type(Form->lvList, "never;0\r\nalways;1\r\n");
    Focus(Form->seNumGen);
    RandomSeed = 5;
    Generate(20);
    // Unticked, a line is a line: both come, with their semicolons.
    for (const std::string& Value : Values())
        EXPECT_TRUE(Value == "never;0" || Value == "always;1") << Value;
    ASSERT_TRUE(TUserInput::Tick(*Form->cbWeighted, true));
    EXPECT_TRUE(Field(B).WeightedList);
    const std::size_t First = Host.Rows().size();
    Generate(20);
    ASSERT_EQ(Host.Rows().size(), First + 20);
    for (const std::string& Value : Values(First))
        EXPECT_EQ(Value, "always");
}

TEST_F(PluginFValuesTest, ABadMaskFailsTheRunBeforeAnyHostCall) {
    OpenListOfB(true);
    Type(Form->cbMask, "[0-9");
    const std::size_t CallsBefore = Host.Calls().size();
    Generate(5);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back().Text, "Field B: Invalid mask at position 1: '[' has no closing ']'");
    EXPECT_EQ(Host.Calls().size(), CallsBefore);
    EXPECT_TRUE(Form->Enabled());
    EXPECT_EQ(Field(B).ListSource, nullptr);
}

} // namespace
} // namespace zv
