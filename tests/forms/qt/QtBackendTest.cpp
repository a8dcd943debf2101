// The Qt backend with forms built in the test: what the widgets show, and
// how a user's mouse and keyboard reach the toolkit through them.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "QtUser.h"
#include "forms/Forms.h"
#include "forms/qt/QtBackend.h"
#include "forms/qt/QtFonts.h"
#include "forms/qt/QtPeer.h"
#include "rtl/FormatSettings.h"

namespace zv::test {
namespace {

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
public:
    // Read directly by the test once the counter has been installed as an event filter.
    int Paints = 0;

protected:
    // Returning false passes the event on, so the widget still paints itself.
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

// The text and buttons of the message boxes shown, each answered at once
// with the button whose text is Answer (or the default one).
struct TBoxWatcher {
    // Texts and Titles grow together, so the same index in both belongs to the same box.
    std::vector<std::string> Texts;
    std::vector<std::string> Titles;
    // Compared with the raw button text, ampersand included, as in "&No". When empty, it selects
    // the default button.
    QString Answer;
    // Answers one box per call. It must be called before the code that opens the box, since that
    // code blocks until the box is closed. The timer then fires inside the box's own event loop.
    void Arm() {
        QTimer::singleShot(0, [this] {
            auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!Box) {
                Arm(); // not shown yet
                return;
            }
            // The texts are copied before the click, which ends the box.
            Texts.push_back(Box->text().toStdString());
            Titles.push_back(Box->windowTitle().toStdString());
            QAbstractButton* Button = Box->defaultButton();
            for (QAbstractButton* B : Box->buttons())
                if (!Answer.isEmpty() && B->text() == Answer) Button = B;
            // A box without a default button is answered with its first one.
            if (!Button) Button = Box->buttons().value(0);
            Button->click();
        });
    }
};

// Gives each test a fresh, still hidden form on the Qt backend. A test adds its controls first and
// then calls Show, which creates the widgets and returns the window. Log collects handler runs,
// and the weak references let TearDown free just those forms that a test left alive.
class QtBackend : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so the casts to Qt
        // peers below never meet another backend.
        ASSERT_EQ(std::string(Backend().Name()), "qt");
        Form = new TForm(nullptr);
        Form->SetName("Form");
        Form->SetBounds(100, 100, 400, 300);
        Form->SetCaption("A & B");
        TFont Font = Form->Font();
        Font.Name = "Tahoma";
        Form->SetFont(Font);
        // A test may free the form itself, so TearDown asks this reference and not the plain
        // pointer.
        Keep = TWeakRef<TForm>(Form);
    }

    void TearDown() override {
        if (TForm* F = Keep.Get()) F->Free();
        for (auto& F : Others)
            if (TForm* Live = F.Get()) Live->Free();
        // Runs releases that are still pending, and the short wait then lets Qt handle its
        // remaining events before the next test starts.
        Application->ProcessMessages();
        QTest::qWait(5);
    }

    // The control is owned by the parent's form, so the parent must already belong to one. L and
    // T_ are relative to the parent.
    template <class T> T* Add(TWinControl* Parent, const char* Name, int L, int T_, int W, int H) {
        auto* C = new T(Parent->Form());
        C->SetName(Name);
        C->SetParent(Parent);
        C->SetBounds(L, T_, W, H);
        return C;
    }

    // Shows the form and makes its window the active one.
    QWidget* Show() {
        Form->Show();
        QWidget* W = Widget(Form);
        // This is a non-fatal check because the fatal assertions need a function returning void. A
        // test that depends on the window has to check the result itself.
        EXPECT_TRUE(W);
        if (W) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(W));
            // Key events go to the active window, so the keyboard tests depend on this step.
            TQtUser::Activate(W);
        }
        return W;
    }

    // A control has no peer before its form is first shown, and the result is then null.
    static QWidget* Widget(TControl* Control) {
        auto* P = static_cast<TQtPeer*>(Control->Peer());
        return P ? P->Widget() : nullptr;
    }
    // Gives null when the widget exists but is of another class.
    template <class T> static T* Widget(TControl* Control) {
        return dynamic_cast<T*>(Widget(Control));
    }

    TNotifyEvent Logs(std::string What) {
        return [this, What](TObject*) { Log.push_back(What); };
    }

    TForm* Form = nullptr;
    TWeakRef<TForm> Keep;
    // Forms that a test creates besides Form are added here so that TearDown frees them.
    std::vector<TWeakRef<TForm>> Others;
    std::vector<std::string> Log;
};

TEST_F(QtBackend, WidgetsCarryTheControlsNamesGeometryFontsAndSettings) {
    TFormatSettings Settings = FormatSettings();
    // The format settings are shared by the whole process, so the old ones are kept and put back
    // at the end of the test.
    const TFormatSettings Saved = Settings;
    Settings.ShortDateFormat = "dd/mm/yyyy";
    Settings.DateSeparator = '.';
    Settings.LongTimeFormat = "hh:nn:ss";
    // This comes before the pickers are shown, because their display formats are built from these
    // settings.
    SetFormatSettings(Settings);

    auto* Group = Add<TGroupBox>(Form, "gbGroup", 10, 40, 200, 120);
    // The outer spaces are part of the caption and have to reach the group box untrimmed.
    Group->SetCaption(" Group  ");
    auto* Combo = Add<TComboBox>(Group, "cbList", 8, 16, 150, 21);
    Combo->SetStyle(csDropDownList);
    Combo->SetDropDownCount(20);
    Combo->Items().Add("one");
    // Byte 0x80 is the euro sign in the Windows-1252 code page. The widget has to show it as
    // U+20AC, not as a control character.
    Combo->Items().Add("\x80 (128)");
    auto* Date = Add<TDateTimePicker>(Group, "deDate", 8, 40, 120, 21);
    Date->SetDateTime(EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 0, 0));
    auto* Time = Add<TDateTimePicker>(Group, "tmTime", 8, 64, 120, 21);
    Time->SetKind(dtkTime);
    Time->SetDateTime(EncodeTime(7, 8, 9, 0));
    auto* Heading = Add<TLabel>(Form, "laHeading", 220, 10, 150, 19);
    Heading->SetCaption("Head&ing");
    Heading->SetTransparent(false);
    Heading->SetColor(clBtnShadow);
    auto* List = Add<TListView>(Form, "lvList", 220, 40, 170, 120);
    List->SetViewStyle(vsReport);
    List->SetCheckboxes(true);
    List->SetRowSelect(true);
    List->SetGridLines(true);
    List->SetColumnClick(false);
    List->AddColumn("Name", 100);
    List->AddColumn("Type", 50, true);
    auto* Memo = Add<TMemo>(Form, "meText", 10, 170, 200, 60);
    // The toolkit ends lines with CR and LF and the Qt widget with LF alone, so this text is
    // expected back as "a\n\nb\n".
    Memo->SetText("a\r\n\r\nb\r\n");
    auto* Button = Add<TButton>(Form, "buGo", 300, 260, 75, 25);
    Button->SetCaption("&Go");
    QWidget* Window = Show();
    ASSERT_TRUE(Window);

    EXPECT_EQ(Window->objectName(), "Form");
    EXPECT_EQ(Window->windowTitle(), "A & B");
    EXPECT_EQ(Window->size(), QSize(400, 300));
    auto* QCombo = TQtUser::Find<QComboBox>(Window, "cbList");
    EXPECT_EQ(QCombo->parentWidget(), TQtUser::Find(Window, "gbGroup"));
    // These are the bounds given above. They hold only because the combo's widget is a child of
    // the group box and not of the window.
    EXPECT_EQ(QCombo->geometry(), QRect(8, 16, 150, 21));
    EXPECT_FALSE(QCombo->isEditable());
    EXPECT_EQ(QCombo->maxVisibleItems(), 20);
    EXPECT_EQ(QCombo->itemText(1), QString::fromUtf8("\u20AC (128)"));
    // The combo was never given a font. The face comes from the form by way of the group box, and
    // the size of 11 pixels is the one the form's font already had.
    EXPECT_EQ(QCombo->font().family(), "Tahoma");
    EXPECT_EQ(QCombo->font().pixelSize(), 11);
    EXPECT_EQ(TQtUser::Find<QGroupBox>(Window, "gbGroup")->title(), " Group  ");

    auto* QDate = TQtUser::Find<QDateTimeEdit>(Window, "deDate");
    // "dd/mm/yyyy" with '.' as separator becomes this Qt format. The month turns into MM because
    // mm means minutes in Qt, and the separators are quoted so that they are taken literally.
    EXPECT_EQ(QDate->displayFormat(), "dd'.'MM'.'yyyy");
    EXPECT_EQ(QDate->text(), "29.02.2024");
    EXPECT_TRUE(QDate->calendarPopup());
    auto* QTime = TQtUser::Find<QDateTimeEdit>(Window, "tmTime");
    EXPECT_EQ(QTime->text(), "07:08:09");

    QWidget* QHeading = TQtUser::Find(Window, "laHeading");
    // The label keeps the ampersand in its text, which marks the accelerator, while the accessible
    // name is given without it.
    EXPECT_EQ(QHeading->property("text").toString(), "Head&ing");
    EXPECT_EQ(QHeading->accessibleName(), "Heading");
    EXPECT_EQ(QHeading->palette().color(QPalette::Window), QColor(0xA0, 0xA0, 0xA0));

    auto* QList = TQtUser::Find<QTableWidget>(Window, "lvList");
    EXPECT_TRUE(QList->showGrid());
    EXPECT_EQ(QList->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(QList->horizontalHeader()->sectionsClickable());
    EXPECT_EQ(QList->columnWidth(0), 100);
    EXPECT_EQ(QList->horizontalHeaderItem(1)->text(), "Type");

    EXPECT_EQ(TQtUser::Find<QPlainTextEdit>(Window, "meText")->toPlainText(), "a\n\nb\n");
    auto* QButton = TQtUser::Find<QPushButton>(Window, "buGo");
    EXPECT_EQ(QButton->text(), "&Go");
    // Qt derives a shortcut from an ampersand in a button's text. Were it left in place, Qt would
    // react to Alt+G on its own and bypass the toolkit's accelerator handling.
    EXPECT_TRUE(QButton->shortcut().isEmpty()) << "accelerators belong to the toolkit";
    SetFormatSettings(Saved);
}

TEST_F(QtBackend, OnlyAUsersChoiceInAComboRunsOnChange) {
    auto* Combo = Add<TComboBox>(Form, "cbList", 8, 8, 150, 21);
    Combo->SetStyle(csDropDownList);
    for (const char* Item : {"one", "two", "three"})
        Combo->Items().Add(Item);
    Combo->OnChange = Logs("change");
    QWidget* Window = Show();
    // Set in code, so the widget has to follow without running OnChange. The wait gives the change
    // time to reach it.
    Combo->SetItemIndex(1);
    QTest::qWait(30);
    auto* QCombo = TQtUser::Find<QComboBox>(Window, "cbList");
    EXPECT_EQ(QCombo->currentText(), "two");
    EXPECT_TRUE(Log.empty());
    TQtUser::Choose(QCombo, "three");
    TQtUser::Choose(QCombo, "three");
    EXPECT_EQ(Combo->ItemIndex(), 2);
    // Choosing "three" a second time leaves the index at 2 but still counts as a user's choice,
    // hence two entries.
    EXPECT_EQ(Log, (std::vector<std::string>{"change", "change"}));
}

TEST_F(QtBackend, OnExitRunsBeforeTheClickThatMovedTheFocusActs) {
    auto* Edit = Add<TSpinEdit>(Form, "seValue", 8, 8, 100, 22);
    auto* Other = Add<TSpinEdit>(Form, "seOther", 8, 40, 100, 22);
    auto* Button = Add<TButton>(Form, "buGo", 8, 80, 75, 25);
    // The handler logs the text it sees, so "exit 42" proves that the typed number had reached the
    // toolkit before OnExit ran.
    Edit->OnExit = [this, Edit](TObject*) { Log.push_back("exit " + Edit->Text().ToStdString()); };
    Button->OnClick = Logs("click");
    QWidget* Window = Show();
    TQtUser::TypeOver(TQtUser::Find(Window, "seValue"), "42");
    // Typing alone does not leave the box.
    EXPECT_TRUE(Log.empty());
    TQtUser::Click(TQtUser::Find(Window, "buGo"));
    EXPECT_EQ(Log, (std::vector<std::string>{"exit 42", "click"}));
    EXPECT_EQ(Form->ActiveControl(), Button);

    // A failing OnExit: its message is shown, the focus stays, and the click
    // that tried to move it does nothing.
    Log.clear();
    TQtUser::TypeOver(TQtUser::Find(Window, "seValue"), "7");
    Edit->OnExit = [](TObject*) { throw std::runtime_error("Not now"); };
    TBoxWatcher Boxes;
    // The click below does not return until the error box is closed, so the watcher has to be
    // waiting already.
    Boxes.Arm();
    TQtUser::Click(TQtUser::Find(Window, "buGo"));
    EXPECT_EQ(Boxes.Texts, std::vector<std::string>{"Not now"});
    EXPECT_TRUE(Log.empty());
    // The toolkit still names the edit as active although the mouse was pressed on the button.
    EXPECT_EQ(Form->ActiveControl(), Edit);
    // The window manager gives the window back its activation when the box
    // goes; the focus is where the toolkit kept it.
    TQtUser::Activate(Window);
    EXPECT_TRUE(TQtUser::Find<QAbstractSpinBox>(Window, "seValue")->hasFocus());
    // Without this the edit would fail again when it loses the focus later, and open a box that
    // nobody answers.
    Edit->OnExit = nullptr;
    (void)Other;
}

TEST_F(QtBackend, AcceleratorsActAsTheToolkitSays) {
    auto* Edit = Add<TSpinEdit>(Form, "seValue", 8, 8, 100, 22);
    auto* Time = Add<TDateTimePicker>(Form, "tmTime", 8, 40, 100, 22);
    Time->SetKind(dtkTime);
    auto* Label = Add<TLabel>(Form, "laTime", 120, 40, 60, 13);
    Label->SetCaption("M&in Time");
    // A label cannot take the focus itself, so its accelerator needs a control to pass it to.
    Label->SetFocusControl(Time);
    auto* Button = Add<TButton>(Form, "buGo", 8, 80, 75, 25);
    Button->SetCaption("&Generate");
    Edit->OnExit = Logs("exit");
    Button->OnClick = Logs("click");
    QWidget* Window = Show();
    TQtUser::TypeOver(TQtUser::Find(Window, "seValue"), "5");

    // The button's accelerator clicks it; the focus stays in the edit.
    TQtUser::PressAlt(QApplication::focusWidget(), 'G');
    // There is no "exit" entry, because the accelerator clicked the button without moving the
    // focus. A mouse click would have left the edit first.
    EXPECT_EQ(Log, std::vector<std::string>{"click"});
    EXPECT_EQ(Form->ActiveControl(), Edit);
    EXPECT_TRUE(TQtUser::Find<QAbstractSpinBox>(Window, "seValue")->hasFocus());

    // The label's accelerator moves the focus to its picker.
    TQtUser::PressAlt(QApplication::focusWidget(), 'I');
    EXPECT_EQ(Log, (std::vector<std::string>{"click", "exit"}));
    EXPECT_EQ(Form->ActiveControl(), Time);
    EXPECT_TRUE(TQtUser::Find(Window, "tmTime")->hasFocus());
}

// Tab and Shift+Tab follow the toolkit's tab order through the widgets
// (also out of a spin box's inner edit and a drop-down combo), Enter clicks
// the default button after the edit is left, Escape the cancel button, and a
// memo keeps Enter for its lines.
TEST_F(QtBackend, TabEnterAndEscapeGoThroughTheToolkit) {
    auto* Edit = Add<TSpinEdit>(Form, "seValue", 8, 8, 100, 22);
    auto* Combo = Add<TComboBox>(Form, "cbText", 8, 40, 100, 21);
    Combo->SetStyle(csDropDown);
    auto* Memo = Add<TMemo>(Form, "meLines", 120, 8, 100, 60);
    auto* Go = Add<TButton>(Form, "buGo", 8, 80, 75, 25);
    auto* Stop = Add<TButton>(Form, "buStop", 90, 80, 75, 25);
    // The order becomes Combo, Edit, Memo, Go, Stop.
    Combo->SetTabOrder(0); // first, though created second
    Edit->OnExit = [this, Edit](TObject*) { Log.push_back("exit " + Edit->Text().ToStdString()); };
    Go->OnClick = Logs("go");
    Stop->OnClick = Logs("stop");
    QWidget* Window = Show();
    TQtUser::TypeOver(TQtUser::Find(Window, "seValue"), "42");
    std::vector<TWinControl*> Visited;
    for (int I = 0; I < 5; ++I) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Visited.push_back(Form->ActiveControl());
    }
    // Starting from the edit, five tabs pass Memo, Go and Stop, wrap round to the combo and end at
    // the edit again.
    EXPECT_EQ(Visited, (std::vector<TWinControl*>{Memo, Go, Stop, Combo, Edit}));
    EXPECT_TRUE(TQtUser::Find<QAbstractSpinBox>(Window, "seValue")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Form->ActiveControl(), Combo);
    // Returns to the edit, so that the Enter and Escape keys below start from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    // Nothing is default yet: Enter and Escape do nothing.
    Log.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(Log.empty());
    Go->SetDefault(true);
    Stop->SetCancel(true);
    QTest::qWait(40); // changes reach the widgets in batches
    EXPECT_TRUE(TQtUser::Find<QPushButton>(Window, "buGo")->isDefault());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Enter leaves the edit before it clicks, so "exit 42" comes before "go". Escape adds "stop"
    // and no second exit.
    EXPECT_EQ(Log, (std::vector<std::string>{"exit 42", "go", "stop"}));

    TQtUser::Click(TQtUser::Find(Window, "meLines"));
    // Cleared after the click into the memo, since moving the focus may itself log an exit.
    Log.clear();
    QTest::keyClicks(QApplication::focusWidget(), "a");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "b");
    // The form still has its default button, yet Enter in the memo did not click it but started a
    // new line.
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(TQtUser::Find<QPlainTextEdit>(Window, "meLines")->toPlainText(), "a\nb");
}

// A form centred over its owner lies over the window that was active when
// it was shown, also after it grew.
TEST_F(QtBackend, AFormCentredOverItsOwnerLiesOverIt) {
    Form->SetBounds(0, 0, 500, 400);
    Form->SetPosition(poScreenCenter);
    QWidget* Owner = Show();
    // The window is moved through Qt and not through the form, so the centring has to use the
    // place where the window really is.
    Owner->move(40, 30);
    QTest::qWait(20);
    // This form has no owner component. It is centred over the window that is active when it is
    // shown.
    auto* Over = new TForm(nullptr);
    Others.emplace_back(Over);
    Over->SetName("Over");
    Over->SetBounds(0, 0, 200, 100);
    Over->SetPosition(poOwnerFormCenter);
    Over->Show();
    QWidget* W = Widget(Over);
    ASSERT_TRUE(W);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W));
    QTest::qWait(20);
    // The frame is measured, so the title bar and borders count on both sides.
    auto Centre = [](QWidget* X) { return X->frameGeometry().center(); };
    // The distance is the horizontal and vertical offset added together. Four pixels leave room
    // for rounding and for frames of different size.
    EXPECT_LE((Centre(W) - Centre(Owner)).manhattanLength(), 4);
    // Growing from 100 to 160 with the top edge fixed would push the centre down by 30 pixels, far
    // beyond the tolerance, so the window has to be centred again.
    Over->SetHeight(160);
    Application->ProcessMessages();
    QTest::qWait(40);
    EXPECT_LE((Centre(W) - Centre(Owner)).manhattanLength(), 4);
}

TEST_F(QtBackend, ListViewTicksAndSelectsAsTheUserClicks) {
    auto* List = Add<TListView>(Form, "lvList", 8, 8, 300, 200);
    List->SetViewStyle(vsReport);
    List->SetCheckboxes(true);
    List->SetRowSelect(true);
    List->AddColumn("Name", 150);
    List->AddColumn("Type", 50, true);
    for (const char* Name : {"A", "B", "C"}) {
        TListItem* Item = List->Items().Add();
        Item->SetCaption(Name);
        Item->AddSubItem("INTEGER");
    }
    // Each entry holds the caption followed by the item's state at the time of the event, so an
    // item that lost its selection and has no tick appears as the bare caption.
    List->OnChange = [this](TObject*, TListItem* Item, TItemChange) {
        Log.push_back(Item->Caption().ToStdString() + (Item->Selected() ? " selected" : "") +
                      (Item->Checked() ? " ticked" : ""));
    };
    QWidget* Window = Show();
    auto* QList = TQtUser::Find<QTableWidget>(Window, "lvList");
    // Row 1 is B. The click on its check box must not count as a click on the row.
    TQtUser::ClickCheckBox(QList, 1);
    EXPECT_TRUE(List->Items()[1]->Checked());
    EXPECT_EQ(List->Selected(), nullptr) << "a tick selects nothing";
    EXPECT_EQ(QList->item(1, 0)->checkState(), Qt::Checked);
    TQtUser::ClickRow(QList, 2);
    EXPECT_EQ(List->ItemIndex(), 2);
    EXPECT_EQ(QList->selectionModel()->selectedRows().value(0).row(), 2);
    // Moves the selection from C up to B, which reports the loss first and then the gain.
    QTest::keyClick(QList, Qt::Key_Up);
    EXPECT_EQ(List->ItemIndex(), 1);
    // Space toggles the tick of the current row, which was set at the start, so B ends up without
    // one.
    QTest::keyClick(QList, Qt::Key_Space);
    EXPECT_FALSE(List->Items()[1]->Checked());
    // A click below the items clears the selection.
    QTest::mouseClick(QList->viewport(), Qt::LeftButton, {},
                      QPoint(10, QList->viewport()->height() - 5));
    EXPECT_EQ(List->Selected(), nullptr);
    EXPECT_TRUE(QList->selectionModel()->selectedRows().isEmpty());
    // The tick gives one entry, the row click one, the Up key two, Space one and the click below
    // the rows one more. The final "B" is the lost selection.
    EXPECT_EQ(Log, (std::vector<std::string>{"B ticked", "C selected", "C", "B selected ticked",
                                             "B selected", "B"}));
}

TEST_F(QtBackend, NumberBoxTakesDigitsShowsWhatItUsesAndSpinsThroughTheToolkit) {
    auto* Edit = Add<TSpinEdit>(Form, "seValue", 8, 8, 100, 22);
    Edit->SetValue(10);
    Edit->SetMinValue(1);
    Edit->SetMaxValue(2147483647);
    QWidget* Window = Show();
    auto* QEdit = TQtUser::Find<QAbstractSpinBox>(Window, "seValue");
    // Letters do not reach the text; a number beyond the range shows its
    // bound, the value the box gives.
    TQtUser::TypeOver(QEdit, "12abc");
    EXPECT_EQ(Edit->Text().ToStdString(), "12");
    EXPECT_EQ(QEdit->text(), "12");
    TQtUser::TypeOver(QEdit, "3000000000");
    // The limit applies while typing, and both the toolkit and the widget show 2147483647, so the
    // text never differs from what Value returns.
    EXPECT_EQ(Edit->Text().ToStdString(), "2147483647");
    EXPECT_EQ(QEdit->text(), "2147483647");
    EXPECT_EQ(Edit->Value(), 2147483647);
    // The letter is dropped, which leaves 41, and the Up key then makes it 42.
    TQtUser::TypeOver(QEdit, "4x1");
    // A composite widget may hand its keyboard focus to an inner one, so the key is sent there if
    // it exists.
    QTest::keyClick(QEdit->focusProxy() ? QEdit->focusProxy() : QEdit, Qt::Key_Up);
    EXPECT_EQ(Edit->Text().ToStdString(), "42");
    EXPECT_EQ(QEdit->text(), "42");
}

// The longest 32-bit numbers in a box as narrow as the forms' integer
// bounds show whole, sign included, not scrolled so that the clipped sign
// reads as another character.
TEST_F(QtBackend, NumberBoxShowsTheLongestNumbersWhole) {
    const std::pair<const char*, std::int32_t> Boxes[] = {
        {"seMinInt", std::numeric_limits<std::int32_t>::min()},
        {"seMaxInt", std::numeric_limits<std::int32_t>::max()}};
    int Left = 8;
    for (const auto& [Name, Value] : Boxes) {
        // Each box is 80 wide and the next one starts 100 further right, which leaves a gap of 20.
        Add<TSpinEdit>(Form, Name, Left, 8, 80, 22)->SetValue(Value);
        Left += 100;
    }
    QWidget* Window = Show();
    for (const auto& [Name, Value] : Boxes) {
        SCOPED_TRACE(Name);
        auto* Box = TQtUser::Find<QAbstractSpinBox>(Window, Name);
        // The inner line edit is measured and not the whole box, whose width also covers its frame
        // and buttons.
        auto* Edit = Box->findChild<QLineEdit*>();
        ASSERT_TRUE(Edit);
        // The minimum, -2147483648, is the longer of the two with 11 characters including its
        // sign.
        EXPECT_EQ(Edit->text(), QString::number(Value));
        // The line edit keeps two pixels each side and one for the caret.
        EXPECT_LE(QFontMetrics(Edit->font()).horizontalAdvance(Edit->text()), Edit->width() - 5);
    }
    TQtUser::Screenshot(Window, "number-boxes.png");
}

// A form larger than its screen's room (the generator at a scale factor of
// 2 on a 1280 x 800 screen) is drawn smaller as a whole, so its buttons stay
// on the screen; its proportions and texts scale alike.
TEST_F(QtBackend, AFormLargerThanItsScreenIsDrawnSmallerToFit) {
    const QRect Room = QGuiApplication::primaryScreen()->availableGeometry();
    TForm* Big = new TForm(nullptr);
    Big->SetName("BigForm");
    Big->SetBounds(0, 0, Room.width() * 3 / 2, Room.height() * 3 / 2);
    Big->SetPosition(poScreenCenter);
    auto* Button = Add<TButton>(Big, "buFar", Big->Width() - 90, Big->Height() - 35, 75, 25);
    Button->SetCaption("&Close");
    Big->Show();
    QWidget* Window = TQtUser::Window("BigForm");
    ASSERT_TRUE(Window);
    EXPECT_LE(Window->width(), Room.width());
    EXPECT_LE(Window->height(), Room.height());
    EXPECT_GE(Window->width(), Room.width() * 9 / 10);
    QWidget* Far = TQtUser::Find(Window, "buFar");
    EXPECT_TRUE(Window->rect().contains(Far->geometry())) << "the button left the window";
    EXPECT_LT(Far->width(), 75);
    EXPECT_LT(Far->font().pixelSize(), ToQFont(Button->Font()).pixelSize());
    Big->Free();

    // A form whose window was made while it fitted and which grew before it
    // was shown (controls a host's extensions add) fits all the same.
    TForm* Grown = new TForm(nullptr);
    Grown->SetName("GrownForm");
    Grown->SetBounds(0, 0, Room.width() / 2, Room.height() / 2);
    Grown->SetPosition(poScreenCenter);
    auto* Low = Add<TButton>(Grown, "buLow", 8, Room.height() / 2 - 35, 75, 25);
    Grown->SetBounds(0, 0, Room.width() / 2, Room.height() * 3 / 2);
    Low->SetTop(Grown->Height() - 35);
    Grown->Show();
    QWidget* GrownWindow = TQtUser::Window("GrownForm");
    ASSERT_TRUE(GrownWindow);
    EXPECT_LE(GrownWindow->height(), Room.height());
    EXPECT_TRUE(GrownWindow->rect().contains(TQtUser::Find(GrownWindow, "buLow")->geometry()))
        << "the button left the window";
    Grown->Free();
}

// A face drawn from fixed bitmaps cannot follow a scaled screen: its letters
// would be spread apart. On a scaled screen (this test runs once more with
// QT_SCALE_FACTOR=2) the forms' faces are smoothly scalable ones.
TEST_F(QtBackend, FormFontsDrawSmoothlyOnScaledScreens) {
    for (const char* Face : {"MS Sans Serif", "Tahoma"}) {
        SCOPED_TRACE(Face);
        TFont Font;
        Font.Name = Face;
        Font.Height = -11;
        const QFont Q = ToQFont(Font);
        // On an unscaled screen the requested face is kept by name. Otherwise QFontInfo is asked,
        // because it tells which face is really used while QFont only repeats the request.
        if (qApp->devicePixelRatio() != 1.0)
            EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(QFontInfo(Q).family()))
                << QFontInfo(Q).family().toStdString();
        else
            EXPECT_EQ(Q.family().toStdString(), Face);
    }
}

TEST_F(QtBackend, TypingInATextBoxAndPickingADateReachTheToolkit) {
    auto* Memo = Add<TMemo>(Form, "meList", 8, 8, 200, 80);
    Memo->OnChange = Logs("memo");
    auto* Date = Add<TDateTimePicker>(Form, "deDate", 8, 100, 120, 21);
    Date->SetDateTime(EncodeDate(2024, 2, 28) + EncodeTime(13, 5, 0, 0));
    QWidget* Window = Show();
    TQtUser::TypeOver(TQtUser::Find(Window, "meList"), "a");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "b");
    // Enter adds a single LF in the widget, which the toolkit receives as CR and LF.
    EXPECT_EQ(Memo->Text().ToStdString(), "a\r\nb");

    // The date part changes, the time of day stays.
    auto* Picker = TQtUser::Find<QDateTimeEdit>(Window, "deDate");
    TQtUser::Click(Picker);
    // The picker displays no time of day, so a value read back from it carelessly would lose
    // 13:05. Both sides are computed in the same way, which makes an exact comparison of the
    // numbers possible.
    EXPECT_EQ(Date->DateTime(), EncodeDate(2024, 2, 28) + EncodeTime(13, 5, 0, 0))
        << "a click into the picker changed its value";
    // The Up key changes the section that is current, so the day is chosen explicitly. 2024 is a
    // leap year, so the 28th of February becomes the 29th and not the 1st of March.
    Picker->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(Date->DateTime(), EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 0, 0));
    EXPECT_EQ(Form->ActiveControl(), Date);
    // How often the memo reports while text is typed is left open. It just has to report.
    EXPECT_FALSE(Log.empty());
}

// A group's frame is drawn as the classic desktop draws it, its top edge
// through the middle of the caption's line, so the controls placed from the
// group's top-left corner lie inside it: the radio items of a group as low as
// the form's "Records" (36) and of a higher one, and a group nested in a
// group. Also once more on a screen scaled by 2.
TEST_F(QtBackend, GroupFramesRunThroughTheCaptionLineAndHoldTheirItems) {
    auto* Outer = Add<TGroupBox>(Form, "gbOuter", 8, 8, 300, 150);
    Outer->SetCaption(" Run Options  ");
    auto* Low = Add<TRadioGroup>(Outer, "rgLow", 10, 40, 210, 36);
    Low->SetCaption(" Records  ");
    Low->SetColumns(2);
    Low->Items().Add("Insert");
    Low->Items().Add("Write a script");
    auto* High = Add<TRadioGroup>(Form, "rgHigh", 8, 170, 289, 57);
    High->SetCaption(" Data Generation Type  ");
    High->Items().Add("Generate &randomly");
    High->Items().Add("Get from &list");
    QWidget* Window = Show();
    ASSERT_TRUE(Window);
    for (const char* Name : {"gbOuter", "rgLow", "rgHigh"}) {
        SCOPED_TRACE(Name);
        auto* Group = TQtUser::Find<QGroupBox>(Window, Name);
        const int Edge = QFontMetrics(Group->font()).height() / 2 - 1;
        // The dark line of the etched frame, right of the caption.
        const QImage Image = Group->grab().toImage();
        const qreal Ratio = Image.devicePixelRatio();
        const QColor Shadow(0xA0, 0xA0, 0xA0);
        EXPECT_EQ(Image.pixelColor(QPoint(int((Group->width() - 10) * Ratio), int(Edge * Ratio))),
                  Shadow);
        EXPECT_EQ(Image.pixelColor(QPoint(0, int((Group->height() / 2) * Ratio))), Shadow);
        EXPECT_NE(
            Image.pixelColor(QPoint(int(Group->width() / 2 * Ratio), int((Edge + 4) * Ratio))),
            Shadow)
            << "the style's own frame is drawn too";
        for (QRadioButton* Button : Group->findChildren<QRadioButton*>()) {
            EXPECT_GT(Button->y(), Edge + 1) << Button->text().toStdString();
            EXPECT_LE(Button->geometry().bottom(), Group->height() - 2)
                << Button->text().toStdString();
        }
    }
}

// A combo's dropped-down list and an editable combo's text take the box's
// font; the list is wide enough for its longest item, and a box that shows
// its text cut shows the whole text as its tooltip, unless it has a hint of
// its own.
TEST_F(QtBackend, CombosShowTheirTextsInTheirFontAndWhole) {
    const std::string Long = "demo.fdb [/home/someone/.local/share/zvDataGenerator/demo.fdb]";
    auto* Fixed = Add<TComboBox>(Form, "cbDatabases", 8, 8, 150, 21);
    Fixed->SetStyle(csDropDownList);
    Fixed->Items().Add(AnsiString(Long));
    Fixed->Items().Add("short");
    Fixed->SetItemIndex(0);
    auto* Typed = Add<TComboBox>(Form, "cbSeed", 8, 40, 100, 21);
    Typed->SetStyle(csDropDown);
    Typed->SetText("12345");
    auto* Hinted = Add<TComboBox>(Form, "cbHinted", 8, 72, 60, 21);
    Hinted->SetStyle(csDropDownList);
    Hinted->Items().Add(AnsiString(Long));
    Hinted->SetItemIndex(0);
    Hinted->SetHint("A hint of its own");
    Hinted->SetShowHint(true);
    QWidget* Window = Show();
    ASSERT_TRUE(Window);

    auto* QFixed = TQtUser::Find<QComboBox>(Window, "cbDatabases");
    EXPECT_EQ(QFixed->view()->font(), QFixed->font());
    EXPECT_GE(QFixed->view()->minimumWidth(),
              QFontMetrics(QFixed->font()).horizontalAdvance(QString::fromStdString(Long)));
    EXPECT_EQ(QFixed->toolTip().toStdString(), Long);
    Fixed->SetItemIndex(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFixed->toolTip().isEmpty(); }))
        << QFixed->toolTip().toStdString();

    auto* QTyped = TQtUser::Find<QComboBox>(Window, "cbSeed");
    ASSERT_TRUE(QTyped->lineEdit());
    EXPECT_EQ(QTyped->lineEdit()->font(), QTyped->font());
    EXPECT_EQ(QTyped->font().pixelSize(),
              TQtUser::Find<QComboBox>(Window, "cbDatabases")->font().pixelSize());

    EXPECT_EQ(TQtUser::Find<QComboBox>(Window, "cbHinted")->toolTip(), "A hint of its own");
}

// A word-wrapped label whose text does not fit shows the lines that fit, a
// line wider than its label ends in an ellipsis, and each says it is cut;
// one with room enough shows all.
TEST_F(QtBackend, ALabelTooSmallForItsTextShowsItCut) {
    const char* Text = "Values from the dictionary paragraph (from the column's name): NOTES\n"
                       "Learned: NULL in 14 % of records (7 of 50 sampled rows); one draw\n"
                       "Learned: lengths 1 to 30 as in the sampled rows";
    auto* Small = Add<TLabel>(Form, "laSmall", 8, 8, 150, 30);
    auto* Roomy = Add<TLabel>(Form, "laRoomy", 8, 50, 380, 200);
    for (TLabel* Label : {Small, Roomy}) {
        Label->SetWordWrap(true);
        Label->SetCaption(Text);
    }
    // And a line, centred, wider than its label.
    auto* Line = Add<TLabel>(Form, "laLine", 8, 260, 120, 13);
    Line->SetAlignment(taCenter);
    Line->SetCaption("Nothing inserted: 100 records written to /tmp/out.sql");
    auto* Fits = Add<TLabel>(Form, "laFits", 200, 260, 120, 13);
    Fits->SetCaption("&Status");
    QWidget* Window = Show();
    ASSERT_TRUE(Window);
    for (const char* Name : {"laSmall", "laRoomy", "laLine", "laFits"}) {
        QWidget* Label = TQtUser::Find(Window, Name);
        Label->repaint();
        const bool Cut = std::string(Name) == "laSmall" || std::string(Name) == "laLine";
        EXPECT_EQ(Label->property("cut").toBool(), Cut) << Name;
    }
}

// A check box whose caption its box cuts shows the whole caption as its
// tooltip, unless it has a hint of its own.
TEST_F(QtBackend, ACheckBoxShowsACutCaptionWhole) {
    const char* Caption = "&Unique values (none twice, none the column holds)";
    auto* Narrow = Add<TCheckBox>(Form, "cbNarrow", 8, 8, 120, 17);
    auto* Wide = Add<TCheckBox>(Form, "cbWide", 8, 30, 380, 17);
    auto* Hinted = Add<TCheckBox>(Form, "cbHinted", 8, 52, 120, 17);
    for (TCheckBox* Box : {Narrow, Wide, Hinted})
        Box->SetCaption(Caption);
    Hinted->SetHint("A hint of its own");
    Hinted->SetShowHint(true);
    QWidget* Window = Show();
    ASSERT_TRUE(Window);
    EXPECT_EQ(TQtUser::Find(Window, "cbNarrow")->toolTip(),
              "Unique values (none twice, none the column holds)");
    EXPECT_TRUE(TQtUser::Find(Window, "cbWide")->toolTip().isEmpty());
    EXPECT_EQ(TQtUser::Find(Window, "cbHinted")->toolTip(), "A hint of its own");
}

// A picker given a format of its own shows it instead of the regional one.
TEST_F(QtBackend, APickerShowsAFormatOfItsOwn) {
    auto* Date = Add<TDateTimePicker>(Form, "deIso", 8, 8, 120, 21);
    Date->SetDateTime(EncodeDate(1940, 1, 1));
    Date->SetFormat("yyyy-mm-dd");
    auto* Regional = Add<TDateTimePicker>(Form, "deRegional", 8, 40, 120, 21);
    Regional->SetDateTime(EncodeDate(1940, 1, 1));
    QWidget* Window = Show();
    ASSERT_TRUE(Window);
    EXPECT_EQ(TQtUser::Find<QDateTimeEdit>(Window, "deIso")->text(), "1940-01-01");
    EXPECT_EQ(TQtUser::Find<QDateTimeEdit>(Window, "deRegional")->text(), "01/01/1940");
}

TEST_F(QtBackend, CheckBoxesAndRadioItemsReportTheUsersClicks) {
    auto* Box = Add<TCheckBox>(Form, "cbFixed", 8, 8, 150, 17);
    Box->SetCaption("Fi&xed");
    // Reads the state inside the handler, so "on" after the first click shows that Checked had
    // already changed when OnClick ran.
    Box->OnClick = [this, Box](TObject*) { Log.push_back(Box->Checked() ? "on" : "off"); };
    auto* Radio = Add<TRadioGroup>(Form, "rgKind", 8, 40, 200, 57);
    Radio->SetCaption(" Kind ");
    Radio->Items().Add("&One");
    Radio->Items().Add("&Two");
    // Set before the handler is attached, and it makes the second item a real change for the click
    // below.
    Radio->SetItemIndex(0);
    Radio->OnClick = Logs("radio");
    QWidget* Window = Show();
    TQtUser::Click(TQtUser::Find(Window, "cbFixed"));
    TQtUser::Click(TQtUser::Find(Window, "cbFixed"));
    auto Buttons = TQtUser::Find(Window, "rgKind")->findChildren<QRadioButton*>();
    // A fatal check, because the second button is used by index right after it.
    ASSERT_EQ(Buttons.size(), 2);
    TQtUser::Click(Buttons[1]);
    EXPECT_EQ(Radio->ItemIndex(), 1);
    EXPECT_TRUE(Buttons[1]->isChecked());
    // Set in code: shown, no event. The widgets take the values at the next
    // flush, which a busy machine may run late.
    Radio->SetItemIndex(0);
    Box->SetChecked(true);
    auto* Check = TQtUser::Find<QCheckBox>(Window, "cbFixed");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Buttons[0]->isChecked() && Check->isChecked(); }))
        << "radio item shown " << Buttons[0]->isChecked() << ", check box shown "
        << Check->isChecked();
    // There is no entry for the two values set in code, though the widgets show them by now.
    EXPECT_EQ(Log, (std::vector<std::string>{"on", "off", "radio"}));
}

TEST_F(QtBackend, ARunRepaintsInBatchesAndEndsExact) {
    auto* Bar = Add<TProgressBar>(Form, "prBar", 8, 8, 290, 16);
    auto* Count = Add<TLabel>(Form, "laCount", 8, 30, 100, 13);
    auto* Button = Add<TButton>(Form, "buRun", 8, 60, 75, 25);
    constexpr int Records = 20000;
    Bar->SetRange(0, Records);
    Button->OnClick = [&](TObject*) {
        for (int I = 1; I <= Records; ++I) {
            // Processing messages for each record gives Qt a chance to repaint every time, so the
            // toolkit itself has to hold the changes back.
            Application->ProcessMessages();
            Bar->SetPosition(I);
            Count->SetCaption(AnsiString(std::to_string(I)));
        }
    };
    QWidget* Window = Show();
    auto* QBar = TQtUser::Find<QProgressBar>(Window, "prBar");
    TPaintCounter Counter;
    // Installed once the window is up, so painting during the first showing is not counted.
    QBar->installEventFilter(&Counter);
    TQtUser::Click(TQtUser::Find(Window, "buRun"));
    QBar->removeEventFilter(&Counter);
    // Exact when the run has ended, without any further event processing.
    EXPECT_EQ(QBar->value(), Records);
    EXPECT_EQ(TQtUser::Find(Window, "laCount")->property("text").toString(), "20000");
    // The limit is 2000 paints for 20000 records, wide enough for a slow machine but far below one
    // paint per record.
    EXPECT_LT(Counter.Paints, Records / 10) << "the bar was repainted per record";
}

TEST_F(QtBackend, AModalFormRunsItsOwnLoopAndBlocksTheOtherWindows) {
    // A plain Qt window that the toolkit knows nothing about, so the block has to work for Qt as a
    // whole and not just among the toolkit's own forms.
    QWidget Other;
    Other.setObjectName("Other");
    // Owned by the window as its child, so it goes when Other leaves the scope.
    auto* OtherButton = new QPushButton("x", &Other);
    int OtherClicks = 0;
    QObject::connect(OtherButton, &QPushButton::clicked, [&] { ++OtherClicks; });
    Other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Other));

    auto* Ok = Add<TButton>(Form, "buOk", 8, 8, 75, 25);
    Ok->SetModalResult(mrOk);
    auto* Open = Add<TButton>(Form, "buOpen", 8, 40, 75, 25);
    // A modeless form shown while the modal loop runs takes input.
    auto* Later = new TForm(nullptr);
    Later->SetName("Later");
    Later->SetBounds(0, 0, 200, 100);
    Others.emplace_back(Later);
    auto* LaterButton = Add<TButton>(Later, "buLater", 8, 8, 75, 25);
    LaterButton->OnClick = Logs("later");
    // Later is shown by a click during the modal loop, not before it, since a form that was
    // already open would be blocked.
    Open->OnClick = [Later](TObject*) { Later->Show(); };

    TModalResult Result = mrNone;
    // The steps are handed over before the call that blocks, because ShowModal returns only after
    // the last step has clicked buOk.
    TQtUser::DuringModal(
        {
            [&] {
                QWidget* Window = Widget(Form);
                // A fatal check inside a lambda leaves that lambda alone, so the remaining step
                // would still run.
                ASSERT_TRUE(Window && Window->isVisible());
                TQtUser::Click(OtherButton);
                EXPECT_EQ(OtherClicks, 0) << "the other window took input";
                TQtUser::Activate(Window);
                TQtUser::Click(TQtUser::Find(Window, "buOpen"));
            },
            [&] {
                QWidget* LaterWindow = Widget(Later);
                ASSERT_TRUE(LaterWindow);
                TQtUser::Activate(LaterWindow);
                TQtUser::Click(TQtUser::Find(LaterWindow, "buLater"));
                TQtUser::Activate(Widget(Form));
                TQtUser::Click(TQtUser::Find(Widget(Form), "buOk"));
            },
        },
        [&] { Result = Form->ShowModal(); }, "Form");
    // The result comes from the button's modal result. The button has no OnClick of its own.
    EXPECT_EQ(Result, mrOk);
    EXPECT_EQ(Log, std::vector<std::string>{"later"});
    EXPECT_FALSE(Widget(Form)->isVisible());
    // After the loop the other window takes input again.
    TQtUser::Activate(&Other);
    TQtUser::Click(OtherButton);
    EXPECT_EQ(OtherClicks, 1);
}

// What an input did shows as soon as it is handled, also in a modal form
// that a button's click opened (its loop runs inside that click's input):
// read before any further turn of a loop, the list shows the selection and
// the label the handler's text, in the form itself and in the one it opened.
TEST_F(QtBackend, AnInputsEffectShowsAtOnceAlsoInAFormOpenedByAClick) {
    auto AddList = [this](TForm* Owner) {
        auto* List = Add<TListView>(Owner, "lvList", 8, 8, 200, 120);
        List->SetViewStyle(vsReport);
        List->SetRowSelect(true);
        List->AddColumn("Name", 150);
        for (const char* Name : {"A", "B", "C"})
            List->Items().Add()->SetCaption(Name);
        auto* Shown = Add<TLabel>(Owner, "laShown", 8, 140, 100, 13);
        List->OnChange = [Shown](TObject*, TListItem* Item, TItemChange) {
            if (Item->Selected()) Shown->SetCaption(Item->Caption());
        };
        auto* Ok = Add<TButton>(Owner, "buOk", 8, 160, 75, 25);
        Ok->SetModalResult(mrOk);
    };
    AddList(Form);
    auto* Inner = new TForm(Form);
    Inner->SetName("Inner");
    Inner->SetBounds(0, 0, 300, 200);
    AddList(Inner);
    auto* Open = Add<TButton>(Form, "buOpen", 100, 160, 75, 25);
    Open->OnClick = [Inner](TObject*) { Inner->ShowModal(); };

    // Clicks row Row and reads the widgets at once.
    auto ClickAndLook = [](QWidget* Window, int Row, const char* Caption) {
        ASSERT_TRUE(Window);
        TQtUser::Activate(Window);
        auto* List = TQtUser::Find<QTableWidget>(Window, "lvList");
        TQtUser::ClickRow(List, Row);
        EXPECT_EQ(List->currentRow(), Row) << Window->objectName().toStdString();
        EXPECT_EQ(TQtUser::Find(Window, "laShown")->property("text").toString(), Caption)
            << Window->objectName().toStdString();
    };
    TQtUser::DuringModal(
        {
            [&] {
                ClickAndLook(Widget(Form), 1, "B");
                // The inner form's loop runs inside this click.
                QTimer::singleShot(0, [&] { TQtUser::Click(TQtUser::Find(Widget(Form), "buOpen")); });
            },
            TQtUser::Until([&] { return Widget(Inner) && Widget(Inner)->isVisible(); }),
            [&] { ClickAndLook(Widget(Inner), 2, "C"); },
            [&] { ClickAndLook(Widget(Inner), 0, "A"); },
            [&] { TQtUser::Click(TQtUser::Find(Widget(Inner), "buOk")); },
            [&] {
                EXPECT_FALSE(Widget(Inner)->isVisible());
                ClickAndLook(Widget(Form), 2, "C");
                TQtUser::Click(TQtUser::Find(Widget(Form), "buOk"));
            },
        },
        [&] { Form->ShowModal(); }, "Form");
}

TEST_F(QtBackend, TheCloseBoxAsksTheForm) {
    // The handler captures this variable by reference, so changing it between the two attempts
    // turns the same handler from refusing to hiding.
    TCloseAction Action = caNone;
    Form->OnClose = [&](TObject*, TCloseAction& A) {
        Log.push_back("close");
        A = Action;
    };
    QWidget* Window = Show();
    // Closing the widget sends the same close event as a click on the window's close box.
    Window->close();
    EXPECT_EQ(Log, std::vector<std::string>{"close"});
    // With caNone the window and the form have to agree that they are still open. A widget that
    // closed on its own would leave them in different states.
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Form->Visible());
    Action = caHide;
    Window->close();
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FALSE(Form->Visible());
}

TEST_F(QtBackend, TimersTickThroughQtAndTheCursorIsQtsOverrideCursor) {
    Show();
    auto* Timer = new TTimer(Form);
    Timer->SetInterval(5);
    int Ticks = 0;
    Timer->SetOnTimer([&](TObject*) { ++Ticks; });
    // Waits for a number of ticks instead of a fixed time, so a slow machine only takes longer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ticks >= 3; }));
    Timer->SetEnabled(false);
    const int Stopped = Ticks;
    // At an interval of 5 ms, a timer still running would tick about six times in this wait.
    QTest::qWait(30);
    EXPECT_EQ(Ticks, Stopped);

    Screen->SetCursor(crSQLWait);
    ASSERT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen->SetCursor(crDefault);
    // The default cursor removes the override altogether, so the widgets show their own cursors
    // again.
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

TEST_F(QtBackend, MessageDialogsShowTheirTextsAsWritten) {
    Show();
    TBoxWatcher Boxes;
    Boxes.Answer = "&No";
    Boxes.Arm();
    // The tag has to appear as plain characters, not as bold text. The answer is matched by button
    // text, and mrNo shows that the clicked button decides the result.
    EXPECT_EQ(MessageDlg("There's no any field selected! <b>", mtConfirmation, {mbYes, mbNo}, 0),
              mrNo);
    // With no answer set, the next box is closed through its default button.
    Boxes.Answer.clear();
    Boxes.Arm();
    Application->ShowException(std::runtime_error("Failed & stopped"));
    // The ampersand in the second text is kept as well and is not taken for an accelerator mark.
    EXPECT_EQ(Boxes.Texts,
              (std::vector<std::string>{"There's no any field selected! <b>", "Failed & stopped"}));
    EXPECT_EQ(Boxes.Titles[0], "Confirm");
}

TEST_F(QtBackend, ADisabledFormTakesNoInput) {
    auto* Button = Add<TButton>(Form, "buGo", 8, 8, 75, 25);
    Button->OnClick = Logs("click");
    QWidget* Window = Show();
    // The click that follows still goes to the real widget, so this covers the whole way from the
    // mouse to the handler.
    Form->SetEnabled(false);
    TQtUser::Click(TQtUser::Find(Window, "buGo"));
    EXPECT_TRUE(Log.empty());
    Form->SetEnabled(true);
    TQtUser::Click(TQtUser::Find(Window, "buGo"));
    // One entry for two clicks: the one made while the form was disabled is dropped, not kept for
    // later.
    EXPECT_EQ(Log, std::vector<std::string>{"click"});
}

} // namespace
} // namespace zv::test
