// The binding table against the dialog: every setting's row names the
// control the dialog has under that name, and each control stores when its
// kind says (on leaving, or when it changes). Tests address controls by
// these names, so a rename that forgets the binding row fails here.
#include "PluginFBinding.h"
#include "PluginFormFixture.h"

namespace zv {
namespace {

class SettingBindingTest : public PluginFormTest {};

TEST_F(SettingBindingTest, EachRowBindsTheControlOfItsNameAndStoresAsItsKindSays) {
    Open();
    ASSERT_EQ(SettingBindings().size(), SettingCount);
    for (const TSettingBinding& Row : SettingBindings()) {
        const TSettingDescriptor& Descriptor = Setting(Row.Id);
        SCOPED_TRACE(Row.Name);
        TWinControl* Control = Row.Control(*Form);
        ASSERT_NE(Control, nullptr);
        EXPECT_EQ(Control->Name(), Row.Name);
        EXPECT_EQ(Form->FindComponent(Row.Name), Control);
        EXPECT_EQ(bool(Control->OnExit), StoresOnExit(Descriptor.Kind));
        bool ChangeEvent = bool(Control->OnClick);
        if (auto* Combo = dynamic_cast<TComboBox*>(Control)) ChangeEvent = bool(Combo->OnChange);
        EXPECT_EQ(ChangeEvent, StoresOnChange(Descriptor.Kind));
    }
}

TEST_F(SettingBindingTest, TheDialogsNamesThatBatchModePlaysExist) {
    Open();
    EXPECT_EQ(Form->Name(), DialogNames::Form);
    for (const char* Name :
         {DialogNames::DatabaseCombo, DialogNames::TableCombo, DialogNames::FieldList,
          DialogNames::RecordCount, DialogNames::Generate})
        EXPECT_NE(Form->FindComponent(Name), nullptr) << Name;
    ShowProgress(10);
    ASSERT_TRUE(fmProgressDlg);
    EXPECT_EQ(fmProgressDlg->Name(), DialogNames::ProgressForm);
    EXPECT_NE(fmProgressDlg->FindComponent(DialogNames::ProgressCancel), nullptr);
}

// Rows of one group store together on leaving any of their controls, and
// only those: leaving a number box of the integer group stores both bounds
// and nothing else.
TEST_F(SettingBindingTest, LeavingAControlStoresItsGroupOnly) {
    Open();
    ChooseTable("TYPES");
    Select(0); // F7, SMALLINT
    Type(Form->seMaxInt, "5");
    Type(Form->seMinInt, "3");
    EXPECT_EQ(Field(0).MaxInt, 5); // stored on leaving seMaxInt
    EXPECT_EQ(Field(0).MinInt, -32768);
    Focus(Form->lv);
    EXPECT_EQ(Field(0).MinInt, 3);
    EXPECT_EQ(Field(0).MaxLen, 2); // the string group's setting is untouched
}

} // namespace
} // namespace zv
