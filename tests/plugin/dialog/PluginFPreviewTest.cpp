// The preview of the generator dialog: the next values of the shown field
// under its rules as they are now, for a host that hands over its
// extensions, drawn from a copy of the random source so that a run after a
// preview is the run without one. Any other host gets no preview.
#include "PluginFormFixture.h"
#include "RandomSource.h"

#include <string>

namespace zv {
namespace {

constexpr int A = 0, B = 1, C = 2; // table T: INTEGER, VARCHAR(20), SMALLINT

class PluginFPreviewTest : public PluginFormTest {
protected:
    void OpenWithExtensions() {
        Host.Databases = StandardDatabases();
        Table = Host.Extensions();
        Form = new TPluginForm(&HostApp);
        Form->FServices = Host.Services(&HostApp);
        Form->FExtensions = &Table;
        Form->Show();
    }
    void TickPreview(bool On = true) { ASSERT_TRUE(TUserInput::Tick(*Form->cbPreview, On)); }
    std::vector<std::string> Shown() const {
        std::vector<std::string> Values;
        for (int I = 0; I < Form->lvPreview->Items().Count(); ++I)
            Values.push_back(Form->lvPreview->Items()[I]->Caption().ToStdString());
        return Values;
    }
    std::string Note() const { return Form->laPreviewNote->Caption().ToStdString(); }
    // The values the host was handed from row First on, as text.
    std::vector<std::vector<std::string>> RowTexts(std::size_t First) const {
        std::vector<std::vector<std::string>> Rows;
        for (std::size_t R = First; R < Host.Rows().size(); ++R) {
            auto& Line = Rows.emplace_back();
            for (const TParamCopy& Value : Host.Rows()[R])
                Line.push_back(Value.Kind == pkString ? Value.Text
                                                      : std::to_string(Value.Integer()));
        }
        return Rows;
    }
    struct TSession {
        std::vector<std::vector<std::string>> Rows;
        std::vector<THostEntry> Entries;
    };
    // Opens the dialog, ticks A, B and C, gives A bounds and B a list of
    // values, and runs 25 records from Seed (empty: the clock's sequence,
    // from RandomSeed 777), with or without a look at the preview of each
    // field on the way; then closes the dialog.
    TSession RunOfThree(bool Preview, const char* Seed) {
        const std::size_t FirstRow = Host.Rows().size(), FirstCall = Host.CallCount();
        OpenWithExtensions();
        RandomSeed = 777; // in place of the clock's seed of the dialog's creation
        for (int I : {A, B, C})
            Tick(I);
        Select(A);
        if (Preview) TickPreview();
        Type(Form->seMinInt, "5");
        Type(Form->seMaxInt, "500");
        Select(B);
        EXPECT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, gtFromList));
        Type(Form->lvList, "north\r\nsouth\r\neast");
        Select(C);
        Type(Form->cbSeed, Seed);
        Focus(Form->seNumGen);
        if (Preview) {
            EXPECT_EQ(Shown().size(), 10u);
        }
        Generate(25);
        TSession Session{RowTexts(FirstRow), Host.EntriesFrom(FirstCall)};
        Form->Free();
        Form = nullptr;
        Application->ProcessMessages();
        return Session;
    }

    THostExtensions Table{};
};

TEST_F(PluginFPreviewTest, AHostWithoutExtensionsHasNoPreview) {
    Open();
    EXPECT_EQ(Form->cbPreview, nullptr);
    EXPECT_EQ(Form->lvPreview, nullptr);
    EXPECT_EQ(Form->ClientWidth(), 649);
}

// Clear (its default), the box shows nothing and draws nothing; ticked, it
// shows ten values that a run of the field alone then inserts, from the
// seed box's seed or, with the box empty, from the clock's sequence as it
// stands, which the preview leaves where it was.
TEST_F(PluginFPreviewTest, TheValuesAreThoseTheRunOfTheFieldGives) {
    OpenWithExtensions();
    ASSERT_TRUE(Form->cbPreview->Visible());
    EXPECT_FALSE(Form->cbPreview->Checked());
    ChooseTable("T");
    Tick(A);
    Select(A);
    EXPECT_TRUE(Shown().empty());
    for (const char* Seed : {"4711", ""}) {
        SCOPED_TRACE(Seed);
        Type(Form->cbSeed, Seed);
        Focus(Form->seMinInt);
        RandomSeed = 99;
        TickPreview();
        const std::vector<std::string> Preview = Shown();
        ASSERT_EQ(Preview.size(), 10u);
        EXPECT_EQ(RandomSeed, 99u) << "the preview draws from a copy";
        const std::size_t First = Host.Rows().size();
        Generate(10);
        ASSERT_EQ(Host.Rows().size(), First + 10);
        for (std::size_t R = 0; R < 10; ++R)
            EXPECT_EQ(std::to_string(Host.Rows()[First + R][0].Integer()), Preview[R]);
        TickPreview(false);
        EXPECT_TRUE(Shown().empty());
    }
}

TEST_F(PluginFPreviewTest, APreviewThenAGenerateGivesTheRowsOfAGenerateAlone) {
    for (const char* Seed : {"12345", ""}) {
        SCOPED_TRACE(Seed);
        const TSession Alone = RunOfThree(false, Seed);
        const TSession AfterPreview = RunOfThree(true, Seed);
        ASSERT_EQ(Alone.Rows.size(), 25u);
        EXPECT_EQ(AfterPreview.Rows, Alone.Rows);
        EXPECT_EQ(AfterPreview.Entries, Alone.Entries) << "the same host calls in the same order";
    }
}

// The column lies right of the constraint column; its list grows with the
// dialog and its note keeps to the bottom edge.
TEST_F(PluginFPreviewTest, TheColumnGrowsWithTheDialog) {
    OpenWithExtensions();
    auto Right = [](const TControl* C) { return C->Left() + C->Width(); };
    auto Bottom = [](const TControl* C) { return C->Top() + C->Height(); };
    EXPECT_GT(Form->lvPreview->Left(), Right(Form->Panel2));
    EXPECT_EQ(Right(Form->cb), Right(Form->lvPreview)) << "the top row spans the column";
    EXPECT_GT(Form->laPreviewNote->Top(), Bottom(Form->lvPreview));
    const int ListHeight = Form->lvPreview->Height();
    const int NoteBottom = Form->ClientHeight() - Bottom(Form->laPreviewNote);
    ASSERT_TRUE(
        TUserInput::ResizeForm(*Form, Form->ClientWidth() + 50, Form->ClientHeight() + 100));
    EXPECT_EQ(Form->lvPreview->Height(), ListHeight + 100);
    EXPECT_EQ(Form->ClientHeight() - Bottom(Form->laPreviewNote), NoteBottom);
    EXPECT_EQ(Form->ClientWidth() - Right(Form->lvPreview), 7);
}

// The list follows each edit as it is stored; a rule it cannot show
// without the database, or a seed that is none, says so.
TEST_F(PluginFPreviewTest, ThePreviewFollowsTheRulesAndSaysWhatItCannotShow) {
    OpenWithExtensions();
    TickPreview();
    EXPECT_EQ(Note(), "Select a field to see its next values.");
    ChooseTable("T");
    Select(A);
    Type(Form->seMinInt, "3");
    Type(Form->seMaxInt, "5");
    Focus(Form->seNumGen);
    ASSERT_EQ(Shown().size(), 10u);
    for (const std::string& Value : Shown())
        EXPECT_TRUE(Value == "3" || Value == "4") << Value;

    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, gtFromList));
    Type(Form->lvList, "70\r\n90");
    Focus(Form->seNumGen);
    for (const std::string& Value : Shown())
        EXPECT_TRUE(Value == "70" || Value == "90") << Value;

    Type(Form->seNullPercent, "100");
    Focus(Form->seNumGen);
    EXPECT_EQ(Shown(), std::vector<std::string>(10, "NULL"));
    Type(Form->seNullPercent, "0");

    Type(Form->cbSeed, "seven");
    Focus(Form->seNumGen);
    EXPECT_TRUE(Shown().empty());
    EXPECT_NE(Note().find("The seed must be a whole number"), std::string::npos) << Note();
    Type(Form->cbSeed, "");
    Focus(Form->seNumGen);

    Field(B).GenType = gtFromTable;
    Field(B).LinkTable = "TYPES";
    Field(B).LinkField = "F37";
    Select(B);
    EXPECT_TRUE(Shown().empty());
    EXPECT_NE(Note().find("TYPES (F37), read when the run starts"), std::string::npos) << Note();

    Field(C).Sequence = true;
    Field(C).SequenceFromMax = true;
    Field(C).SequenceStart = 10;
    Field(C).SequenceStep = 5;
    Select(C);
    ASSERT_EQ(Shown().size(), 10u);
    EXPECT_EQ(Shown()[0], "10");
    EXPECT_EQ(Shown()[1], "15");
    EXPECT_NE(Note().find("column's maximum + 1"), std::string::npos) << Note();
    // Nothing above reached the host beyond the browsing.
    for (const TCall& Call : Host.Calls())
        EXPECT_NE(Call.Entry, THostEntry::GetDistinctRows);
}

} // namespace
} // namespace zv
