// Forms: input to disabled forms, modal loops, closing, release, error boxes
// and the message dialog.
#include "FormsFixture.h"

#include <functional>

namespace zv::test {
namespace {

using FormTest = FormsFixture;

// Drives forms the way a user would and checks the handlers that ran, the state left behind and
// the messages shown. TUserInput performs an input at once and returns whether it was taken, while
// THeadlessUser::Queue holds it until messages are processed or a modal loop runs. Handlers append
// to the fixture's Log, so both their order and their absence can be compared. A form that may be
// freed during a test is watched through a weak reference, because the plain pointer dangles
// afterwards.
TEST_F(FormTest, ADisabledFormTakesNoInput) {
    TForm* F = NewForm("fmTest");
    auto* Button = Add<TButton>(F, "bu");
    Button->SetCaption("&Go");
    auto* Check = Add<TCheckBox>(F, "ch");
    auto* Combo = Add<TComboBox>(F, "cb");
    Combo->Items().Add("x");
    auto* List = Add<TListView>(F, "lv");
    List->Items().Add();
    auto* Spin = Add<TSpinEdit>(F, "se");
    auto* Picker = Add<TDateTimePicker>(F, "de");
    Picker->SetDateTime(1.0);
    auto* Radio = Add<TRadioGroup>(F, "rg");
    Radio->Items().Add("a");
    Button->OnClick = Logs("click");
    Check->OnClick = Logs("check");
    Combo->OnChange = Logs("combo");
    List->OnChange = [this](TObject*, TListItem*, TItemChange) { Log.push_back("list"); };
    Spin->OnChange = Logs("spin");
    Picker->OnChange = Logs("picker");
    Radio->OnClick = Logs("radio");
    F->OnClose = [this](TObject*, TCloseAction&) { Log.push_back("close"); };
    F->Show();
    F->SetEnabled(false);

    // Building the table performs no input: each action sits in a lambda until the loop calls it.
    // The name beside it only labels a failure.
    const std::vector<std::pair<const char*, std::function<bool()>>> Inputs = {
        {"click", [&] { return TUserInput::Click(*Button); }},
        {"tick", [&] { return TUserInput::Tick(*Check, true); }},
        {"choose", [&] { return TUserInput::ChooseItem(*Combo, 0); }},
        {"select", [&] { return TUserInput::SelectItem(*List, 0); }},
        {"tick item", [&] { return TUserInput::TickItem(*List, 0, true); }},
        {"type", [&] { return TUserInput::TypeText(*Spin, "5"); }},
        {"spin", [&] { return TUserInput::Spin(*Spin, 1); }},
        {"pick", [&] { return TUserInput::Pick(*Picker, 9.0); }},
        {"radio", [&] { return TUserInput::ChooseItem(*Radio, 0); }},
        {"focus", [&] { return TUserInput::Focus(*Spin); }},
        {"accelerator", [&] { return TUserInput::PressAccelerator(*F, 'g'); }},
        {"close box", [&] { return TUserInput::CloseForm(*F); }},
    };
    for (const auto& [Name, Input] : Inputs)
        EXPECT_FALSE(Input()) << Name;
    // A false result alone would not prove that nothing happened, so handlers and state are
    // checked too. The setup gave each control something to lose: the picker holds 1.0, for
    // instance, so an accepted pick of 9.0 would show.
    EXPECT_TRUE(Log.empty());
    EXPECT_FALSE(Check->Checked());
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(List->Selected(), nullptr);
    EXPECT_FALSE(List->Items().Item(0)->Checked());
    EXPECT_EQ(Spin->Text(), "0");
    EXPECT_DOUBLE_EQ(Picker->DateTime(), 1.0);
    EXPECT_TRUE(F->Visible());

    // A disabled control on an enabled form takes none either.
    F->SetEnabled(true);
    Button->SetEnabled(false);
    EXPECT_FALSE(TUserInput::Click(*Button));
    // The tick is accepted again, so the disabled button blocks itself and not its neighbours. Its
    // log entry is the first one of the whole test.
    EXPECT_TRUE(TUserInput::Tick(*Check, true));
    EXPECT_EQ(Log, (std::vector<std::string>{"check"}));
}

TEST_F(FormTest, AModalLoopWhoseInputRunsOutClosesItsFormAsAUserWould) {
    TForm* F = NewForm("fmModal");
    F->OnShow = Logs("show");
    // A arrives holding the action the form proposes. The handler leaves it as it is, so the form
    // hides.
    F->OnClose = [this](TObject*, TCloseAction& A) {
        Log.push_back(A == caHide ? "close caHide" : "close other");
    };
    // Nothing is queued, so the loop runs dry at once and ends with mrCancel instead of waiting.
    EXPECT_EQ(F->ShowModal(), mrCancel);
    EXPECT_EQ(Log, (std::vector<std::string>{"show", "close caHide"}));
    EXPECT_FALSE(F->Visible());
    EXPECT_FALSE(F->Modal());
    EXPECT_EQ(Application->ModalForm(), nullptr);
}

TEST_F(FormTest, AModalFormThatRefusesToCloseIsEndedWhenInputRunsOut) {
    TForm* F = NewForm("fmStubborn");
    int Asked = 0;
    // The comma operator counts the question and refuses it in one statement.
    F->OnClose = [&](TObject*, TCloseAction& A) { ++Asked, A = caNone; };
    EXPECT_EQ(F->ShowModal(), mrCancel);
    // One refusal is enough: the loop does not ask again but ends, and leaves an entry naming the
    // form in IgnoredInput.
    EXPECT_EQ(Asked, 1);
    ASSERT_EQ(THeadlessUser::IgnoredInput().size(), 1u);
    EXPECT_NE(THeadlessUser::IgnoredInput()[0].find("fmStubborn"), std::string::npos);
    // A second modal showing of the same form is treated afresh.
    EXPECT_EQ(F->ShowModal(), mrCancel);
    // One question per showing gives 1 + 1 = 2, so the earlier refusal is not remembered.
    EXPECT_EQ(Asked, 2);
}

TEST_F(FormTest, AButtonWithAModalResultEndsTheLoopWithIt) {
    TForm* F = NewForm("fmModal");
    auto* Ok = Add<TButton>(F, "buOk");
    Ok->SetModalResult(mrOk);
    Ok->OnClick = Logs("ok");
    // The click must be queued first, because ShowModal does not return until the loop has ended.
    THeadlessUser::Queue(TUserAction::Click({"fmModal", "buOk"}));
    EXPECT_EQ(F->ShowModal(), mrOk);
    EXPECT_EQ(Log, (std::vector<std::string>{"ok"}));
    // Show runs first, so ShowModal meets a form that is already visible and throws. The extra
    // parentheses keep the macro from taking the comma as an argument separator.
    EXPECT_THROW((F->Show(), F->ShowModal()), EInvalidOperation);
}

TEST_F(FormTest, OnlyTheModalFormAndFormsShownAfterItTakeInput) {
    TForm* Before = NewForm("fmBefore");
    auto* BeforeButton = Add<TButton>(Before, "bu");
    Before->Show();
    TForm* Modal = NewForm("fmModal");
    // Both flags start at the opposite of the expected result, so the test also fails if OnShow
    // never runs.
    bool BeforeTook = true, AfterTook = false;
    // OnShow runs inside ShowModal, which makes it a place to create a later form and try both
    // buttons while the modal form is in force.
    Modal->OnShow = [&](TObject*) {
        TForm* After = NewForm("fmAfter", Application);
        auto* AfterButton = Add<TButton>(After, "bu");
        After->Show();
        BeforeTook = TUserInput::Click(*BeforeButton);
        AfterTook = TUserInput::Click(*AfterButton);
    };
    Modal->ShowModal();
    EXPECT_FALSE(BeforeTook);
    EXPECT_TRUE(AfterTook);
    // The block lasts no longer than the loop: the same button takes the click once ShowModal has
    // returned.
    EXPECT_TRUE(TUserInput::Click(*BeforeButton));
}

TEST_F(FormTest, ReleaseFreesTheFormAtTheNextMessageProcessing) {
    TForm* F = NewForm("fmTest", Application);
    TWeakRef<TForm> Ref(F);
    F->OnClose = [](TObject*, TCloseAction& A) { A = caFree; };
    F->Show();
    ASSERT_TRUE(TUserInput::CloseForm(*F));
    // caFree only schedules the release. The form stays alive and visible until messages are
    // processed, so code still running in its close does not lose the object under it.
    EXPECT_TRUE(Ref);
    EXPECT_TRUE(F->Visible());
    Application->ProcessMessages();
    EXPECT_FALSE(Ref);
}

// Two clicks queued during one record: the first interrupts, the second
// closes, and the release that follows runs in the same processing.
TEST_F(FormTest, ClicksQueuedDuringOneRecordAndTheReleaseRunInOneProcessing) {
    TForm* F = NewForm("fmProgressDlg", Application);
    auto* Cancel = Add<TButton>(F, "buCancel");
    bool Interrupted = false;
    // The first click sets the flag and the second closes the form. The single ProcessMessages
    // call below therefore has to run two clicks and then the release that the second one caused.
    Cancel->OnClick = [&](TObject*) {
        if (Interrupted)
            F->Close();
        else
            Interrupted = true;
    };
    F->OnClose = [](TObject*, TCloseAction& A) { A = caFree; };
    F->Show();
    THeadlessUser::Queue(TUserAction::Click({"fmProgressDlg", "buCancel"}));
    THeadlessUser::Queue(TUserAction::Click({"fmProgressDlg", "buCancel"}));
    Application->ProcessMessages();
    EXPECT_TRUE(Interrupted);
    // The form is looked up by name because F may no longer be used once the release has run.
    EXPECT_EQ(Screen->FindForm("fmProgressDlg"), nullptr);
    EXPECT_FALSE(Application->HasQueuedMessages());
}

TEST_F(FormTest, CloseActionsOfAModelessForm) {
    // The flag is the visibility right after Close. It is true for caFree as well, since that form
    // goes only at the next message processing.
    const std::pair<TCloseAction, bool> Cases[] = {{caHide, false}, {caNone, true}, {caFree, true}};
    for (auto [Action, VisibleAfterClose] : Cases) {
        TForm* F = NewForm("fmTest");
        TWeakRef<TForm> Ref(F);
        // The init-capture copies Action into the lambda, because C++17 does not allow a
        // structured binding to be captured directly.
        F->OnClose = [Action = Action](TObject*, TCloseAction& A) { A = Action; };
        F->Show();
        F->Close();
        EXPECT_EQ(F->Visible(), VisibleAfterClose) << Action;
        Application->ProcessMessages();
        // F dangles here in the caFree case, so the check goes through the weak reference.
        EXPECT_EQ(static_cast<bool>(Ref), Action != caFree) << Action;
    }
}

TEST_F(FormTest, AFailingHandlerShowsItsMessageAndTheFormStaysUsable) {
    TForm* F = NewForm("PluginForm");
    auto* Generate = Add<TButton>(F, "buGenerate");
    auto* Check = Add<TCheckBox>(F, "ch");
    Generate->OnClick = [](TObject*) { throw Exception("Table unknown"); };
    // The tick between the two failing clicks shows that the loop went on after the first error,
    // and the last click that the same handler can fail again. That makes two boxes.
    THeadlessUser::Queue(TUserAction::Click({"PluginForm", "buGenerate"}));
    THeadlessUser::Queue(TUserAction::Tick({"PluginForm", "ch"}, true));
    THeadlessUser::Queue(TUserAction::Click({"PluginForm", "buGenerate"}));
    EXPECT_EQ(F->ShowModal(), mrCancel);
    EXPECT_TRUE(Check->Checked());
    ASSERT_EQ(THeadlessUser::ShownMessages().size(), 2u);
    const TShownMessage& M = THeadlessUser::ShownMessages()[0];
    EXPECT_EQ(M.Kind, TShownMessage::ErrorBox);
    EXPECT_EQ(M.Title, "Error");
    EXPECT_EQ(M.Text, "Table unknown");
    EXPECT_TRUE(M.Buttons.Contains(mbOK));
}

TEST_F(FormTest, FailuresInFormEventsAreShownAndDoNotStopTheForm) {
    TForm* F = NewForm("fmTest");
    F->OnShow = [](TObject*) { throw std::runtime_error("show failed"); };
    F->OnClose = [](TObject*, TCloseAction&) { throw std::runtime_error("close failed"); };
    // An int carries no message, so the box falls back to "Unknown error".
    F->OnDestroy = [](TObject*) { throw 42; };
    // The failure in OnClose does not keep the form open: the loop still ends with mrCancel.
    EXPECT_EQ(F->ShowModal(), mrCancel);
    F->Free();
    // The third text comes from Free, which runs OnDestroy, so the order follows the form's life.
    EXPECT_EQ(ErrorBoxes(),
              (std::vector<std::string>{"show failed", "close failed", "Unknown error"}));
}

TEST_F(FormTest, MessageDialogIsRecordedWithItsTitleIconAndButtons) {
    std::vector<std::string> Echoed;
    THeadlessUser::SetMessageEcho([&](const TShownMessage& M) {
        Echoed.push_back(M.Title.ToStdString() + ": " + M.Text.ToStdString());
    });
    // No answer is scripted. The dialog then returns mrOk for a lone OK button and mrYes when
    // offered Yes and No.
    EXPECT_EQ(MessageDlg("There's no any field selected!", mtError, {mbOK}, 0), mrOk);
    EXPECT_EQ(MessageDlg("Sure?", mtConfirmation, {mbYes, mbNo}, 0), mrYes);
    ASSERT_EQ(THeadlessUser::ShownMessages().size(), 2u);
    const TShownMessage& M = THeadlessUser::ShownMessages()[0];
    EXPECT_EQ(M.Kind, TShownMessage::MessageDialog);
    EXPECT_EQ(M.Type, mtError);
    EXPECT_TRUE(M.Buttons.Contains(mbOK));
    EXPECT_FALSE(M.Buttons.Contains(mbCancel));
    // The titles are derived from the dialog type: mtError gives "Error" and mtConfirmation gives
    // "Confirm".
    EXPECT_EQ(Echoed, (std::vector<std::string>{"Error: There's no any field selected!",
                                                "Confirm: Sure?"}));
}

TEST_F(FormTest, ApplicationHandleAndScreenCursorAreKept) {
    // Application is shared with the other tests, so the handle is saved here and put back below.
    const std::uint32_t Saved = Application->Handle();
    Application->SetHandle(0x00010ABCu);
    EXPECT_EQ(Application->Handle(), 0x00010ABCu);
    Application->SetHandle(Saved);
    EXPECT_EQ(Application->Handle(), Saved);
    Screen->SetCursor(crSQLWait);
    EXPECT_EQ(Screen->Cursor(), -17);
    Screen->SetCursor(crDefault);
    EXPECT_EQ(Screen->Cursor(), 0);
    EXPECT_EQ(crHandPoint, -21);
}

} // namespace
} // namespace zv::test
