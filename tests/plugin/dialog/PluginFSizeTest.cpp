// The generator dialog resized by its user under a host that hands over its
// extensions: the field list and the constraint column grow, the rows under
// them and the buttons keep their distance to the edges, the note of
// suggested rules takes the room under the groups and lasts with the rules.
// Any other host keeps the defined fixed dialog.
#include "PluginFormFixture.h"

#include <filesystem>

namespace zv {
namespace {

class PluginFSizeTest : public PluginFormTest {
protected:
    PluginFSizeTest() {
        std::string Pattern = (std::filesystem::temp_directory_path() / "zvsize-XXXXXX").string();
        Folder = mkdtemp(Pattern.data());
        Extensions = Host.Extensions();
    }
    ~PluginFSizeTest() override {
        if (Form) Form->Free();
        Form = nullptr;
        Application->ProcessMessages();
        std::filesystem::remove_all(Folder);
    }
    void OpenWithExtensions() {
        Host.RulesFolder = Folder;
        Host.Databases = StandardDatabases();
        Form = new TPluginForm(&HostApp);
        Form->FServices = Host.Services(&HostApp);
        Form->FExtensions = &Extensions;
        Form->Show();
    }
    void Reopen() {
        Form->Free();
        Form = nullptr;
        Application->ProcessMessages();
        OpenWithExtensions();
    }
    static int Right(const TControl* C) { return C->Left() + C->Width(); }
    static int Bottom(const TControl* C) { return C->Top() + C->Height(); }

    std::string Folder;
    THostExtensions Extensions{};
};

TEST_F(PluginFSizeTest, AHostWithoutExtensionsKeepsTheFixedDialog) {
    Open();
    EXPECT_EQ(Form->BorderStyle(), bsToolWindow);
    EXPECT_EQ(Form->BorderIcons(), biSystemMenu);
    EXPECT_EQ(Form->ClientWidth(), 649);
    EXPECT_EQ(Form->ClientHeight(), 420);
    EXPECT_FALSE(TUserInput::ResizeForm(*Form, 900, 700));
    EXPECT_EQ(Form->ClientWidth(), 649);
    EXPECT_EQ(Form->laSuggestNote->Align(), alTop);
}

TEST_F(PluginFSizeTest, TheFieldListAndTheColumnGrowWithTheDialog) {
    OpenWithExtensions();
    EXPECT_EQ(Form->BorderStyle(), bsSizeable);
    EXPECT_TRUE(Form->BorderIcons() & biMaximize);
    const int Width = Form->ClientWidth(), Height = Form->ClientHeight();
    EXPECT_EQ(Form->Constraints().MinWidth, Width);
    EXPECT_EQ(Form->Constraints().MinHeight, Height);
    const int ListHeight = Form->lv->Height(), ListWidth = Form->lv->Width();
    const int ColumnHeight = Form->Panel2->Height();
    const int GenerateRight = Width - Right(Form->buGenerate);
    const int GenerateBottom = Height - Bottom(Form->buGenerate);
    const int OptionsBottom = Height - Bottom(Form->gbRunOptions);
    const int ProfileBottom = Height - Bottom(Form->buSaveProfile);
    const int ColumnRight = Width - Right(Form->Panel2);

    ASSERT_TRUE(TUserInput::ResizeForm(*Form, Width + 300, Height + 200));
    EXPECT_EQ(Form->lv->Width(), ListWidth + 300);
    EXPECT_EQ(Form->lv->Height(), ListHeight + 200);
    EXPECT_EQ(Form->Panel2->Height(), ColumnHeight + 200);
    EXPECT_EQ(Form->Panel2->Width(), 289) << "the constraint column keeps its width";
    EXPECT_EQ(Form->ClientWidth() - Right(Form->Panel2), ColumnRight);
    EXPECT_EQ(Form->ClientWidth() - Right(Form->buGenerate), GenerateRight);
    EXPECT_EQ(Form->ClientHeight() - Bottom(Form->buGenerate), GenerateBottom);
    EXPECT_EQ(Form->ClientHeight() - Bottom(Form->gbRunOptions), OptionsBottom);
    EXPECT_EQ(Form->ClientHeight() - Bottom(Form->buSaveProfile), ProfileBottom);
    EXPECT_EQ(Right(Form->cb), Right(Form->Bevel1)) << "the table box stays at the right edge";
    EXPECT_GE(Form->gbRunOptions->Top(), Bottom(Form->lv));
    // Back to its first size, and not below it.
    ASSERT_TRUE(TUserInput::ResizeForm(*Form, 10, 10));
    EXPECT_EQ(Form->ClientWidth(), Width);
    EXPECT_EQ(Form->lv->Height(), ListHeight);
}

// The note of a text field's suggested rules under a value list (the
// tallest stack of groups): under the groups, inside the column, wrapped,
// a few lines high, and higher when the dialog is.
TEST_F(PluginFSizeTest, TheNoteTakesTheRoomUnderTheGroupsAndWraps) {
    OpenWithExtensions();
    ChooseTable("T");
    Select(1); // B, VARCHAR(20)
    Field(1).SuggestNote = "Values from the list (the column's CHECK)\nLength 1 to 20";
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, gtFromList));
    const TLabel* Note = Form->laSuggestNote;
    ASSERT_TRUE(Note->Showing());
    EXPECT_TRUE(Note->WordWrap());
    EXPECT_GE(Note->Top(), Bottom(Form->gbList));
    EXPECT_EQ(Bottom(Note), Form->Panel2->Height());
    EXPECT_GE(Note->Height(), 5 * 13);
    const int NoteHeight = Note->Height();
    ASSERT_TRUE(TUserInput::ResizeForm(*Form, Form->ClientWidth(), Form->ClientHeight() + 100));
    EXPECT_EQ(Note->Height(), NoteHeight + 100);
}

// Closing and opening the dialog again puts back the notes of the
// suggested rules, the record count and the retry with the table's rules.
TEST_F(PluginFSizeTest, NotesCountAndRetryLastWithTheRules) {
    OpenWithExtensions();
    ChooseTable("T");
    ASSERT_TRUE(Form->cbRetry->Visible());
    Select(0);
    Tick(0);
    Field(0).SuggestNote = "Sequence from the column's maximum + 1 (primary key PK_T)";
    Type(Form->seNumGen, "250");
    ASSERT_TRUE(TUserInput::Tick(*Form->cbRetry, true));
    Type(Form->seRetry, "30");
    Focus(Form->seNumGen);
    Reopen();
    ChooseTable("T");
    EXPECT_EQ(Field(0).SuggestNote.ToStdString(),
              "Sequence from the column's maximum + 1 (primary key PK_T)");
    EXPECT_EQ(Form->seNumGen->Value(), 250);
    EXPECT_TRUE(Form->cbRetry->Checked());
    EXPECT_EQ(Form->seRetry->Value(), 30);
    Select(0);
    EXPECT_TRUE(Form->laSuggestNote->Showing());
    // "Reset to defaults" forgets them with the rules.
    ASSERT_TRUE(TUserInput::Click(*Form->buResetRules));
    EXPECT_TRUE(Field(0).SuggestNote.IsEmpty());
    EXPECT_EQ(Form->seNumGen->Value(), 100);
    EXPECT_FALSE(Form->cbRetry->Checked());
    Reopen();
    ChooseTable("T");
    EXPECT_TRUE(Field(0).SuggestNote.IsEmpty());
    EXPECT_EQ(Form->seNumGen->Value(), 100);
}

} // namespace
} // namespace zv
