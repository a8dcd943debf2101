// Profiles and remembered rules in the generator dialog: the controls only a
// host with extensions sees, the rules kept per database and table and put
// back (also after the columns changed), "Reset to defaults", and profiles
// saved and loaded through the file dialogs.
#include "PluginFBinding.h"
#include "PluginFormFixture.h"
#include "profile/Profile.h"
#include "rtl/Win1252.h"

#include <filesystem>
#include <fstream>

namespace zv {
namespace {

class PluginFRulesTest : public PluginFormTest {
protected:
    PluginFRulesTest() {
        std::string Pattern = (std::filesystem::temp_directory_path() / "zvrules-XXXXXX").string();
        Folder = mkdtemp(Pattern.data());
        Extensions = Host.Extensions();
    }
    ~PluginFRulesTest() override {
        Close();
        std::filesystem::remove_all(Folder);
    }

    // The dialog as our host shows it, remembering rules in Folder (or
    // nowhere).
    void OpenWithRules(std::vector<TFakeDatabase> Databases = StandardDatabases(),
                       bool Remember = true) {
        Host.RulesFolder = Remember ? Folder : "";
        Host.Databases = std::move(Databases);
        Form = new TPluginForm(&HostApp);
        Form->FServices = Host.Services(&HostApp);
        Form->FExtensions = &Extensions;
        Form->Show();
    }
    // Closing the dialog remembers its rules.
    void Close() {
        if (Form) Form->Free();
        Form = nullptr;
        Application->ProcessMessages();
    }

    // Field A (INTEGER) ticked from 5 to 9, B (VARCHAR(20)) ticked from the
    // list x, y; C (SMALLINT) not ticked, at most 7.
    void SetRulesOfT() {
        ChooseTable("T");
        Select(0);
        Tick(0);
        Type(Form->seMinInt, "5");
        Type(Form->seMaxInt, "9");
        Select(1);
        Tick(1);
        ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, gtFromList));
        Type(Form->lvList, "x\r\ny\r\n");
        Select(2);
        Type(Form->seMaxInt, "7");
        Focus(Form->seNumGen);
    }
    void ExpectRulesOfT() {
        EXPECT_TRUE(Item(0).Checked());
        EXPECT_EQ(Field(0).MinInt, 5);
        EXPECT_EQ(Field(0).MaxInt, 9);
        EXPECT_TRUE(Item(1).Checked());
        EXPECT_EQ(Field(1).GenType, gtFromList);
        ASSERT_TRUE(Field(1).ValueList);
        EXPECT_EQ(Field(1).ValueList->GetText(), "x\r\ny\r\n");
        EXPECT_FALSE(Item(2).Checked());
        EXPECT_EQ(Field(2).MaxInt, 7);
        EXPECT_EQ(Field(2).MinInt, -32768);
    }
    // Every setting of every record as the first view has it.
    void ExpectFirstView() {
        for (int I = 0; I < Form->FFields.Count(); ++I) {
            EXPECT_FALSE(Item(I).Checked()) << I;
            for (const TSettingBinding& Row : SettingBindings())
                EXPECT_TRUE(Row.Read(Field(I)) == Row.Read(Form->FDefaults[I]))
                    << I << " " << Setting(Row.Id).ProfileKey;
        }
    }
    std::size_t StoredFiles() const {
        return std::size_t(std::distance(std::filesystem::directory_iterator(Folder),
                                         std::filesystem::directory_iterator()));
    }
    std::string Note() const { return Form->laRulesNote->Caption().ToStdString(); }

    std::string Folder;
    THostExtensions Extensions{};
};

TEST_F(PluginFRulesTest, AHostWithoutExtensionsSeesTheDefinedDialogAndNothingIsKept) {
    Host.RulesFolder = Folder;
    Open();
    EXPECT_EQ(Form->ClientHeight(), 420);
    for (TControl* Control : std::initializer_list<TControl*>{
             Form->buSaveProfile, Form->buLoadProfile, Form->buResetRules, Form->laRulesNote})
        EXPECT_FALSE(Control->Visible()) << Control->Name();
    SetRulesOfT();
    ChooseTable("TYPES");
    Close();
    EXPECT_EQ(StoredFiles(), 0u);
}

TEST_F(PluginFRulesTest, RulesAreKeptPerTableAndPutBackWhenItIsChosenAgain) {
    OpenWithRules();
    EXPECT_TRUE(Form->buResetRules->Visible());
    EXPECT_LE(Form->buResetRules->Top() + Form->buResetRules->Height(), Form->ClientHeight());
    EXPECT_GT(Form->buResetRules->Top(), Form->buGenerate->Top());
    SetRulesOfT();
    ChooseTable("TYPES");
    ExpectFirstView();
    ChooseTable("T");
    ExpectRulesOfT();
    EXPECT_EQ(Note(), "");
    // Another dialog, as after a restart of the host: the same rules.
    Close();
    EXPECT_EQ(StoredFiles(), 1u);
    OpenWithRules();
    ChooseTable("T");
    ExpectRulesOfT();
    // The same table of another database has rules of its own.
    std::vector<TFakeDatabase> Other = StandardDatabases();
    Other[0].Detail = "/data/other.fdb";
    Close();
    OpenWithRules(Other);
    ChooseTable("T");
    ExpectFirstView();
}

TEST_F(PluginFRulesTest, ResetToDefaultsGoesBackToTheFirstViewAndForgetsTheRules) {
    OpenWithRules();
    SetRulesOfT();
    ASSERT_TRUE(TUserInput::Click(*Form->buResetRules));
    ExpectFirstView();
    ChooseTable("TYPES");
    ChooseTable("T");
    ExpectFirstView();
    Close();
    OpenWithRules();
    ChooseTable("T");
    ExpectFirstView();
}

// A column gone or of another type loses its rules, with a note; the other
// fields keep theirs and a new column starts from its first view.
TEST_F(PluginFRulesTest, ColumnChangesDropTheRulesOfThoseFieldsWithANote) {
    OpenWithRules();
    SetRulesOfT();
    Close();
    std::vector<TFakeDatabase> Changed = StandardDatabases();
    Changed[0].Tables[0].Fields = {
        {"A", 8, 4, 0, "INTEGER"}, {"B", 37, 40, 0, "VARCHAR(40)"}, {"D", 7, 2, 0, "SMALLINT"}};
    OpenWithRules(Changed);
    ChooseTable("T");
    EXPECT_EQ(Note(), "Rules dropped: B (now VARCHAR(40), was VARCHAR(20)); C (no such column)");
    EXPECT_TRUE(Item(0).Checked());
    EXPECT_EQ(Field(0).MinInt, 5);
    EXPECT_FALSE(Item(1).Checked());
    EXPECT_EQ(Field(1).GenType, gtRandom);
    EXPECT_EQ(Field(2).MaxInt, 32767);
    // What is remembered now is what the dialog shows.
    Close();
    OpenWithRules(Changed);
    ChooseTable("T");
    EXPECT_EQ(Note(), "");
    EXPECT_EQ(Field(0).MaxInt, 9);
}

TEST_F(PluginFRulesTest, AProfileSavedAndLoadedGivesTheSameRules) {
    const std::string Path = Folder + "/t.json";
    OpenWithRules(StandardDatabases(), false);
    SetRulesOfT();
    THeadlessUser::AnswerFileDialog(Path);
    ASSERT_TRUE(TUserInput::Click(*Form->buSaveProfile));
    EXPECT_EQ(THeadlessUser::FileDialogs(), std::vector<std::string>{"Save profile"});
    const TProfile Saved = ReadProfileFile(Path);
    ASSERT_EQ(Saved.Tables.size(), 1u);
    const TProfileTable& Entry = Saved.Tables[0];
    EXPECT_EQ(Entry.Name, "T");
    ASSERT_EQ(Entry.Fields.size(), 3u);
    EXPECT_EQ(Entry.Fields[0].Type, "INTEGER");
    EXPECT_TRUE(Entry.Fields[0].Generate);
    // Only what differs from the first view.
    int Set = 0;
    for (const auto& Value : Entry.Fields[0].Settings)
        Set += Value.has_value();
    EXPECT_EQ(Set, 2);
    EXPECT_FALSE(Entry.Fields[2].Generate);

    ASSERT_TRUE(TUserInput::Click(*Form->buResetRules));
    ExpectFirstView();
    THeadlessUser::AnswerFileDialog(Path);
    ASSERT_TRUE(TUserInput::Click(*Form->buLoadProfile));
    ExpectRulesOfT();
    EXPECT_EQ(Note(), "Loaded " + Path);
    // A cancelled dialog changes nothing.
    ASSERT_TRUE(TUserInput::Click(*Form->buLoadProfile));
    ExpectRulesOfT();
    EXPECT_TRUE(Shown().empty());
}

// The rules "Suggest rules" sets beyond the fields' settings (here set on the
// records as it sets them) go into the profile under "Row" and come back with
// it, also after an edit by hand; a profile without them loads none.
TEST_F(PluginFRulesTest, RowRulesGoIntoTheProfileAndComeBackWithIt) {
    const std::string Path = Folder + "/rows.json";
    const std::string Plain = Folder + "/plain.json";
    OpenWithRules(StandardDatabases(), false);
    SetRulesOfT();
    THeadlessUser::AnswerFileDialog(Plain);
    ASSERT_TRUE(TUserInput::Click(*Form->buSaveProfile));
    Field(0).RowBounds = {TRowBound("C", TComparison::Greater, 0.5)};
    Field(1).TextCase = TTextCase::Upper;
    Select(0);
    Type(Form->seMaxInt, "8");
    Focus(Form->seNumGen);
    THeadlessUser::AnswerFileDialog(Path);
    ASSERT_TRUE(TUserInput::Click(*Form->buSaveProfile));
    const TProfile Saved = ReadProfileFile(Path);
    EXPECT_EQ(Saved.Version, RowRulesVersion);
    ASSERT_EQ(Saved.Tables.at(0).Fields.size(), 3u);
    EXPECT_EQ(Saved.Tables[0].Fields[0].Row.Kind, TJsonValue::Object);
    EXPECT_EQ(Saved.Tables[0].Fields[2].Row.Kind, TJsonValue::Null);

    ASSERT_TRUE(TUserInput::Click(*Form->buResetRules));
    EXPECT_TRUE(Field(0).RowBounds.empty());
    THeadlessUser::AnswerFileDialog(Path);
    ASSERT_TRUE(TUserInput::Click(*Form->buLoadProfile));
    EXPECT_EQ(Field(0).MaxInt, 8);
    EXPECT_EQ(Field(0).RowBounds, std::vector<TRowBound>{TRowBound("C", TComparison::Greater, 0.5)});
    EXPECT_EQ(Field(1).TextCase, TTextCase::Upper);
    EXPECT_EQ(Field(2).TextCase, TTextCase::Any);
    // The profile saved before: its fields have no row rules, nor do they now.
    THeadlessUser::AnswerFileDialog(Plain);
    ASSERT_TRUE(TUserInput::Click(*Form->buLoadProfile));
    ExpectRulesOfT();
    EXPECT_TRUE(Field(0).RowBounds.empty());
    EXPECT_EQ(Field(1).TextCase, TTextCase::Any);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PluginFRulesTest, AProfileThatCannotBeUsedIsShownAndChangesNothing) {
    const std::string Path = Folder + "/bad.json";
    OpenWithRules(StandardDatabases(), false);
    SetRulesOfT();
    const struct {
        const char* Text;
        std::string Message;
    } Cases[] = {
        {"{\"Version\": 1, \"Tables\": {\"T\": {\"Fields\": {\"A\": {\n\"MinInteger\": 1}}}}}",
         Path + ":2: key \"MinInteger\" (table T, field A): unknown key"},
        {"{\"Version\": 1, \"Tables\": {\"U\": {\"Fields\": {}}}}",
         "The profile " + Path + " has no table T (its tables: U)"},
        {"{\"Version\": 1, \"Tables\": {\"T\": {\"Fields\": {\"B\": {\"Mask\": \"\\u4e00\"}}}}}",
         "The text \"\xE4\xB8\x80\" has characters that Windows-1252 cannot hold"},
        {"{\"Version\": 4, \"Tables\": {\"T\": {\"Fields\": {\"A\": {\"Row\": {\"Case\": 1}}}}}}",
         "key \"Row\" \"Case\" (field A): needs a text"},
    };
    for (const auto& Case : Cases) {
        std::ofstream(Path) << Case.Text;
        THeadlessUser::ClearShownMessages();
        THeadlessUser::AnswerFileDialog(Path);
        ASSERT_TRUE(TUserInput::Click(*Form->buLoadProfile));
        ASSERT_EQ(Shown().size(), 1u) << Case.Text;
        EXPECT_EQ(Shown()[0].Text.ToStdString(), Utf8ToWin1252(Case.Message));
        ExpectRulesOfT();
    }
}

// A profile of another code page loads, and the note says that its codes
// were written for that code page, naming both.
TEST_F(PluginFRulesTest, AProfileOfAnotherCodePageLoadsWithAWarning) {
    const std::string Path = Folder + "/cyrillic.json";
    OpenWithRules(StandardDatabases(), false);
    std::ofstream(Path) << "{\"Version\": 3, \"CodePage\": 1251, \"Tables\": {\"T\": "
                           "{\"Fields\": {\"A\": {\"MinInt\": 5}}}}}";
    THeadlessUser::AnswerFileDialog(Path);
    ASSERT_TRUE(TUserInput::Click(*Form->buLoadProfile));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Field(0).MinInt, 5);
    EXPECT_EQ(Note(), "Loaded " + Path + ". " + CodePageWarning(1251, 1252));
    EXPECT_NE(Note().find("Windows-1251"), std::string::npos);
    EXPECT_NE(Note().find("Windows-1252"), std::string::npos);
}

} // namespace
} // namespace zv
