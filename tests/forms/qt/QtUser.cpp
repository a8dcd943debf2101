/*
 * Plays a person at the screen by sending QTest mouse and key events to widgets, and scripts what
 * happens while a modal call blocks the test. The mouse helpers end in ClickAt; item views are
 * clicked through their viewport, because item rectangles are in viewport coordinates. An ASSERT
 * returns only from the helper it stands in, so the caller goes on; DuringModal therefore looks
 * for a fatal failure before each step. Until and DuringModal share the flag StepAgain: a waiting
 * step sets it, and the player reads and clears it as soon as that step returns.
 */
#include "QtUser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace zv::test {

// Hidden windows are passed over, so a form that has closed but is not yet deleted does not count
// as found.
QWidget* TQtUser::Window(const char* Name) {
    for (QWidget* W : QApplication::topLevelWidgets())
        if (W->isVisible() && W->objectName() == QLatin1String(Name)) return W;
    return nullptr;
}

// The failure is not fatal: Find still returns null, and the ASSERT in a helper such as Click then
// stops that helper.
void TQtUser::Missing(const void* Widget, const char* Name) {
    if (!Widget) ADD_FAILURE() << "no widget named " << Name;
}

void TQtUser::Activate(QWidget* Window) {
    ASSERT_TRUE(Window);
    Window->activateWindow();
    // Activation arrives as an event, so the wait has to run the event loop.
    ASSERT_TRUE(QTest::qWaitFor([Window] { return QApplication::activeWindow() == Window; }))
        << Window->objectName().toStdString() << " did not become the active window";
}

namespace {

// The pointer comes to the place before it clicks, as a user's does: some
// widgets decide what a press means from where the pointer hovers.
void ClickAt(QWidget* Widget, QPoint At) {
    QTest::mouseMove(Widget, At);
    QTest::mouseClick(Widget, Qt::LeftButton, {}, At);
}

} // namespace

void TQtUser::Click(QWidget* Widget) {
    ASSERT_TRUE(Widget);
    ClickAt(Widget, Widget->rect().center());
}

void TQtUser::Choose(QComboBox* Combo, const QString& Text) {
    ASSERT_TRUE(Combo);
    // Looked up before the list opens, so a missing text leaves no popup behind.
    const int Index = Combo->findText(Text);
    ASSERT_GE(Index, 0) << Text.toStdString() << " is not in " << Combo->objectName().toStdString();
    Click(Combo);
    QAbstractItemView* List = Combo->view();
    ASSERT_TRUE(QTest::qWaitFor([List] { return List->isVisible(); }));
    const QModelIndex Item = List->model()->index(Index, Combo->modelColumn());
    // Scrolling comes first: the rectangle taken next must lie inside the visible part of the
    // viewport to be clicked.
    List->scrollTo(Item);
    const QPoint At = List->visualRect(Item).center();
    ClickAt(List->viewport(), At);
    // A click that follows the opening click too closely is taken for the
    // end of a drag and ignored by Qt; the user confirms with Return then.
    if (!QTest::qWaitFor([List] { return !List->isVisible(); }, 100))
        QTest::keyClick(List, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([List] { return !List->isVisible(); }));
}

void TQtUser::ClickRow(QTableWidget* List, int Row) {
    ASSERT_TRUE(List && List->item(Row, 0));
    // For a cell spanning x 0 to 199 the click lands at x 195.
    const QRect Cell = List->visualItemRect(List->item(Row, 0));
    // The right end of the caption column lies clear of the check box.
    ClickAt(List->viewport(), QPoint(Cell.right() - 4, Cell.center().y()));
}

void TQtUser::ClickCheckBox(QTableWidget* List, int Row) {
    ASSERT_TRUE(List && List->item(Row, 0));
    // The check box is painted, not a widget, so the style is asked where it would draw one, given
    // the cell's rectangle, text and font.
    QStyleOptionViewItem Option;
    Option.initFrom(List->viewport());
    Option.rect = List->visualItemRect(List->item(Row, 0));
    Option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    Option.text = List->item(Row, 0)->text();
    Option.font = List->font();
    Option.fontMetrics = List->fontMetrics();
    Option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QRect Box = List->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Option,
                                                    List);
    ClickAt(List->viewport(), Box.center());
}

void TQtUser::TypeOver(QWidget* Edit, const QString& Text) {
    ASSERT_TRUE(Edit);
    // A compound widget may pass its focus to an inner one; the click, the focus check and the
    // keys must all go to that one.
    QWidget* Target = Edit->focusProxy() ? Edit->focusProxy() : Edit;
    ClickAt(Target, QPoint(4, Target->height() / 2));
    ASSERT_TRUE(Target->hasFocus())
        << Edit->objectName().toStdString() << " took no focus; active window "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none")
        << ", focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() + "/" + QApplication::focusWidget()->metaObject()->className() : "none")
        << ", visible " << Edit->isVisible() << ", enabled " << Edit->isEnabled();
    QTest::keyClick(Target, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text would send no key and leave the selected old text standing.
    if (Text.isEmpty())
        QTest::keyClick(Target, Qt::Key_Delete);
    else
        QTest::keyClicks(Target, Text);
}

// Letter must be a capital: 'S' - 'A' is 18, and Qt::Key_A + 18 is Qt::Key_S.
void TQtUser::PressAlt(QWidget* Widget, char Letter) {
    QTest::keyClick(Widget, Qt::Key(Qt::Key_A + (Letter - 'A')), Qt::AltModifier);
}

void TQtUser::Screenshot(QWidget* Window, const std::string& File) {
    ASSERT_TRUE(Window);
    QCoreApplication::processEvents();
    const QString Dir = QStringLiteral(ZV_SCREENSHOT_DIR);
    QDir().mkpath(Dir);
    const QString Path = Dir + u'/' + QString::fromStdString(File);
    EXPECT_TRUE(Window->grab().save(Path)) << Path.toStdString();
}

namespace {

// Set by a step of Until that is not done yet: DuringModal plays it again.
bool StepAgain = false;

} // namespace

std::function<void()> TQtUser::Until(std::function<bool()> Done) {
    // Shared, so that copies of the returned function count together.
    auto Turns = std::make_shared<int>(0);
    return [Done = std::move(Done), Turns] {
        if (Done()) return;
        // 6000 turns of 10 ms make the minute. Giving up is not a fatal failure, so the script
        // moves on to its next step.
        if (++*Turns < 6000) {
            StepAgain = true;
            return;
        }
        ADD_FAILURE() << "a step waited for a minute in vain";
    };
}

void TQtUser::DuringModal(std::vector<std::function<void()>> Steps,
                          const std::function<void()>& Modal, const char* DialogName) {
    struct TScript {
        std::vector<std::function<void()>> Steps;
        std::size_t Next = 0;
        bool Over = false; // Modal has returned
    };
    // A timer may still be queued when DuringModal returns; its copy of the function keeps the
    // script alive and finds Over set.
    auto Script = std::make_shared<TScript>();
    Script->Steps = std::move(Steps);
    auto Play = std::make_shared<std::function<void()>>();
    *Play = [Script, DialogName, Weak = std::weak_ptr<std::function<void()>>(Play)] {
        if (Script->Over) return;
        if (Script->Next < Script->Steps.size() && !::testing::Test::HasFatalFailure()) {
            Script->Steps[Script->Next++]();
            // Clearing the flag keeps the wait from sticking to the next step. For a waiting step
            // 2, Next goes from 2 to 3 and back to 2.
            const bool again = std::exchange(StepAgain, false);
            if (again) --Script->Next;
            if (auto P = Weak.lock()) QTimer::singleShot(again ? 10 : 0, *P);
            return;
        }
        // Reached a turn after the last step, which gives the dialog time to close, or after a
        // fatal failure.
        if (QWidget* W = Window(DialogName)) {
            ADD_FAILURE() << "the dialog was left open";
            W->close();
        }
    };
    // Queued before Modal blocks; it fires once Modal's event loop runs.
    QTimer::singleShot(0, *Play);
    Modal();
    Script->Over = true;
    EXPECT_EQ(Script->Next, Script->Steps.size()) << "the dialog closed before the script ended";
}

} // namespace zv::test
