// The scripted user: input queued by name before its form exists, idle
// steps, and targets that cannot be resolved.
#include "FormsFixture.h"

namespace zv::test {
namespace {

// A small dialog: a combo of databases, a list of fields, a count and a
// button whose click runs a "run" that processes messages once per record.
class HeadlessUserTest : public FormsFixture {
protected:
    // Builds the dialog under the names that the scripted targets use. It is not shown here, so a
    // test can still adjust it or queue input first. The controls belong to the form, and the
    // members only point at them.
    TForm* BuildDialog() {
        TForm* F = NewForm("PluginForm");
        Databases = Add<TComboBox>(F, "cbDatabases");
        Databases->SetStyle(csDropDownList);
        Databases->Items().Add("demo [demo.fdb]");
        Databases->Items().Add("other [other.fdb]");
        Databases->OnChange = Logs("cbDatabasesChange");
        Fields = Add<TListView>(F, "lv");
        Fields->SetCheckboxes(true);
        for (const char* Name : {"ID", "NAME", "BORN"})
            Fields->Items().Add()->SetCaption(Name);
        Count = Add<TSpinEdit>(F, "seNumGen");
        Count->SetMinValue(1);
        Count->SetMaxValue(2147483647);
        Count->SetValue(100);
        Generate = Add<TButton>(F, "buGenerate");
        Generate->SetCaption("&Generate");
        // F is captured by value because the local variable is gone by the time the button is
        // clicked.
        Generate->OnClick = [this, F](TObject*) {
            // Disabling the form makes it refuse input that arrives while the loop below processes
            // messages. It is enabled again once the last record is logged.
            F->SetEnabled(false);
            for (int I = 1; I <= Count->Value(); ++I) {
                // Messages are processed before the record is logged, so input waiting in the
                // queue is handled during record 1.
                Application->ProcessMessages();
                Log.push_back("record " + std::to_string(I));
            }
            F->SetEnabled(true);
        };
        return F;
    }

    // These are null until BuildDialog runs and valid only while its form lives.
    TComboBox* Databases = nullptr;
    TListView* Fields = nullptr;
    TSpinEdit* Count = nullptr;
    TButton* Generate = nullptr;
};

TEST_F(HeadlessUserTest, InputQueuedBeforeTheFormExistsReachesItByName) {
    THeadlessUser::Queue(
        TUserAction::ChooseText({"PluginForm", "cbDatabases"}, "other [other.fdb]"));
    THeadlessUser::Queue(TUserAction::TickText({"PluginForm", "lv"}, "NAME", true));
    THeadlessUser::Queue(TUserAction::TickItem({"PluginForm", "lv"}, 2, true));
    THeadlessUser::Queue(TUserAction::SelectText({"PluginForm", "lv"}, "BORN"));
    THeadlessUser::Queue(TUserAction::TypeText({"PluginForm", "seNumGen"}, "2"));
    // 'G' matches the ampersand in "&Generate". It comes last, so the run starts with the count
    // already typed.
    THeadlessUser::Queue(TUserAction::PressAccelerator("PluginForm", 'G'));
    TForm* F = BuildDialog();
    EXPECT_EQ(F->ShowModal(), mrCancel);
    EXPECT_EQ(Databases->ItemIndex(), 1);
    EXPECT_FALSE(Fields->Items().Item(0)->Checked());
    EXPECT_TRUE(Fields->Items().Item(1)->Checked());
    EXPECT_TRUE(Fields->Items().Item(2)->Checked());
    EXPECT_EQ(Fields->ItemIndex(), 2);
    // The typed 2 replaced the initial 100, which gives two records. Ticking and selecting fields
    // adds nothing, as the list has no handler here.
    EXPECT_EQ(Log, (std::vector<std::string>{"cbDatabasesChange", "record 1", "record 2"}));
    EXPECT_TRUE(THeadlessUser::ShownMessages().empty());
}

TEST_F(HeadlessUserTest, TypedAheadInputReachesTheRunsMessageProcessingAndADisabledFormIgnoresIt) {
    TForm* F = BuildDialog();
    Count->SetValue(3);
    THeadlessUser::Queue(TUserAction::Click({"PluginForm", "buGenerate"}));
    // The click starts the run at once, so this choice is still queued when the run first
    // processes messages.
    THeadlessUser::Queue(TUserAction::ChooseItem({"PluginForm", "cbDatabases"}, 1));
    F->ShowModal();
    // The choice arrived during the run's first record, while the dialog was
    // disabled.
    EXPECT_EQ(Databases->ItemIndex(), -1);
    ASSERT_FALSE(THeadlessUser::IgnoredInput().empty());
    // The entry is made of the action, the target as form.control and the argument.
    EXPECT_EQ(THeadlessUser::IgnoredInput()[0], "ChooseItem PluginForm.cbDatabases 1");
}

TEST_F(HeadlessUserTest, IdleStepsRunOneAfterAnotherWhenTheLoopHasNothingToDo) {
    TForm* F = BuildDialog();
    Count->SetValue(1);
    // An idle step waits until the loop has nothing else to do. The whole run therefore ends
    // before the choice is made, and the choice finds the form enabled, unlike input added with
    // Queue.
    THeadlessUser::AtIdle(TUserAction::Click({"PluginForm", "buGenerate"}));
    THeadlessUser::AtIdle({TUserAction::ChooseItem({"PluginForm", "cbDatabases"}, 0),
                           TUserAction::Custom("note", [this] { Log.push_back("custom"); })});
    F->ShowModal();
    EXPECT_EQ(Log, (std::vector<std::string>{"record 1", "cbDatabasesChange", "custom"}));
    EXPECT_EQ(Databases->ItemIndex(), 0);
}

TEST_F(HeadlessUserTest, TargetsThatCannotBeResolvedAreReported) {
    TForm* F = BuildDialog();
    F->Show();
    struct Case {
        TUserAction Action;
        const char* Message;
    };
    // The cases fail at successive stages of resolving a target: the form, the component, its type
    // and finally the item text.
    const Case Cases[] = {
        {TUserAction::Click({"NoSuchForm", "bu"}), "No form named NoSuchForm"},
        {TUserAction::Click({"PluginForm", "buNone"}), "No component named buNone on PluginForm"},
        {TUserAction::Spin({"PluginForm", "lv"}, 1), "PluginForm.lv is not a spin edit"},
        {TUserAction::SelectText({"PluginForm", "lv"}, "NOPE"), "No item NOPE in PluginForm.lv"},
        {TUserAction::ChooseText({"PluginForm", "cbDatabases"}, "x"),
         "No item x in PluginForm.cbDatabases"},
    };
    for (const Case& C : Cases) {
        // Perform bypasses the queue, so the exception reaches the caller. It is caught by hand
        // because its text is compared as well as its type.
        try {
            C.Action.Perform();
            ADD_FAILURE() << C.Message;
        } catch (const EHeadlessInput& E) {
            EXPECT_STREQ(E.what(), C.Message);
        }
    }
    // Queued, the same failure becomes an error box.
    THeadlessUser::Queue(TUserAction::Click({"NoSuchForm", "bu"}));
    Application->ProcessMessages();
    EXPECT_EQ(ErrorBoxes(), (std::vector<std::string>{"No form named NoSuchForm"}));
}

TEST_F(HeadlessUserTest, FormsAreFoundByNamePreferringTheShownOne) {
    TForm* Hidden = NewForm("fmTwin");
    TForm* Shown = NewForm("fmTwin2");
    // The new name differs from the first form's only in case, so both forms now answer to the
    // same name.
    Shown->SetName("FMTWIN");
    // Neither form has been shown yet, and the one created later is found. Showing the first one
    // turns the result round.
    EXPECT_EQ(Screen->FindForm("fmtwin"), Shown);
    Hidden->Show();
    EXPECT_EQ(Screen->FindForm("fmTwin"), Hidden);
    EXPECT_EQ(&ResolveForm("fmTwin"), Hidden);
}

} // namespace
} // namespace zv::test
