// The smoke test on a real X server (run under Xvfb): the plug-in's dialogs
// as X windows, owned by the host's main window, taking a short run.
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "PluginCall.h"
#include "QtUser.h"
#include "RecordingHost.h"
#include "forms/qt/QtBackend.h"

namespace zv::test {
namespace {

// The WM_TRANSIENT_FOR property of an X window, or 0.
std::uint32_t TransientFor(std::uint32_t Window) {
    // The native interface is null when the application does not run on X11, and the result is
    // then 0, the same as for a window without an owner.
    auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!X11) return 0;
    xcb_connection_t* C = X11->connection();
    // The request reads one 32-bit unit from offset 0, enough for a window id, and the first 0
    // leaves the property in place. It only queues the question; the reply call below waits for
    // the answer.
    xcb_get_property_cookie_t Cookie =
        xcb_get_property(C, 0, Window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* Reply = xcb_get_property_reply(C, Cookie, nullptr);
    std::uint32_t Owner = 0;
    // The length is in bytes, so one window id gives 4. An unset property gives 0 and a failed
    // request gives no reply, and in both cases Owner stays 0.
    if (Reply && xcb_get_property_value_length(Reply) == 4)
        Owner = *static_cast<std::uint32_t*>(xcb_get_property_value(Reply));
    // The reply belongs to the caller and was allocated with malloc. Freeing a null reply does
    // nothing.
    free(Reply);
    return Owner;
}

// The first step ticks a field, runs and dismisses the progress dialog; the second closes the
// generator, which lets ExecutePlugin return. Only then are the recorded SQL and the commits
// compared with what was ticked and typed.
TEST(QtOnX11, DialogsAreOwnedWindowsAndARunCompletes) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run this test on an X server";
    TPluginExecute Execute = LoadPluginExecute();
    ASSERT_TRUE(Execute);
    TRecordingHost Host;
    // B is the second field and so row 1 of the dialog's list. Ticking that row alone is why the
    // INSERT expected at the end names B and leaves out A.
    Host.Databases = {{"Main",
                       "/data/main.fdb",
                       true,
                       {{"T", {{"A", 8, 4, 0, "INTEGER"}, {"B", 37, 20, 0, "VARCHAR(20)"}}}}}};
    QMainWindow HostWindow;
    HostWindow.setObjectName("HostWindow");
    HostWindow.resize(500, 400);
    HostWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&HostWindow));
    THostApplication App{};
    App.MainWindowHandle = TQtBackend::WindowHandle(&HostWindow);
    // On X11 the handle is the whole window id.
    EXPECT_EQ(WId(App.MainWindowHandle), HostWindow.winId());

    TQtUser::DuringModal(
        {
            [&] {
                QWidget* Dialog = TQtUser::Window("PluginForm");
                ASSERT_TRUE(Dialog);
                // Being visible to Qt is not enough here: the owner property is read from the X
                // server, so the window has to be on screen there first.
                ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog));
                EXPECT_EQ(TransientFor(std::uint32_t(Dialog->winId())), App.MainWindowHandle);
                TQtUser::Activate(Dialog);
                TQtUser::ClickCheckBox(TQtUser::Find<QTableWidget>(Dialog, "lv"), 1);
                TQtUser::TypeOver(TQtUser::Find(Dialog, "seNumGen"), "2");
                TQtUser::Click(TQtUser::Find(Dialog, "buGenerate"));
                QWidget* Progress = TQtUser::Window("fmProgressDlg");
                ASSERT_TRUE(Progress);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(Progress));
                // The progress dialog stays in front of the generator that
                // started the run.
                EXPECT_EQ(TransientFor(std::uint32_t(Progress->winId())),
                          std::uint32_t(Dialog->winId()));
                // The click on "buGenerate" comes back with the run finished, so the bar already
                // stands at the 2 records typed above.
                EXPECT_EQ(TQtUser::Find<QProgressBar>(Progress, "prGenerator")->value(), 2);
                TQtUser::Click(TQtUser::Find(Progress, "buCancel"));
            },
            [&] {
                // The lookup finds visible windows only, so this holds whether the progress dialog
                // was destroyed or merely hidden.
                EXPECT_FALSE(TQtUser::Window("fmProgressDlg"));
                QWidget* Dialog = TQtUser::Window("PluginForm");
                ASSERT_TRUE(Dialog);
                TQtUser::Activate(Dialog);
                TQtUser::Click(TQtUser::Find(Dialog, "buClose"));
            },
        },
        [&] { ExecutePlugin(Execute, Host.Services(&App)); });

    EXPECT_EQ(Host.LastSQL(), "INSERT INTO T (B) VALUES (:_0)");
    // One commit count for each of the 2 records asked for.
    EXPECT_EQ(Host.Committed(), 2u);
}

// What the windows do around a run that fails: a close request to the
// generator (disabled for the run) changes nothing, the error box stays in
// front of the generator, and after it the keyboard is the generator's again,
// not the blocked main window's.
TEST(QtOnX11, DialogsAndBoxesBelongToThePluginWindowThatOpenedThem) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run this test on an X server";
    TPluginExecute Execute = LoadPluginExecute();
    ASSERT_TRUE(Execute);
    TRecordingHost Host;
    Host.Databases = {{"Main", "/data/main.fdb", true, {{"T", {{"A", 8, 4, 0, "INTEGER"}}}}}};
    QMainWindow HostWindow;
    // The name is what ActiveWindowName would report if the keyboard went to the main window
    // instead of the generator.
    HostWindow.setObjectName("HostWindow");
    HostWindow.resize(500, 400);
    HostWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&HostWindow));
    THostApplication App{};
    App.MainWindowHandle = TQtBackend::WindowHandle(&HostWindow);

    // What is kept of a message box, copied while it is open, because neither its text nor its X
    // window can be asked for once it is answered.
    struct TBoxSeen {
        QString Text;
        std::uint32_t Owner = 0;
    };
    // Filled in the order the boxes appear: index 0 is the complaint that nothing is ticked, index
    // 1 the failed run.
    std::vector<TBoxSeen> Boxes;
    // Looks at the next message box shown and answers it with the keyboard.
    auto Answer = std::make_shared<std::function<void(int)>>();
    *Answer = [&Boxes, Weak = std::weak_ptr<std::function<void(int)>>(Answer)](int Tries) {
        // The generator is modal too, so the active modal widget may be that dialog or nothing at
        // all. The cast turns both into null, and the look is repeated.
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!Box || !Box->isVisible()) {
            // The function refers to itself through a weak pointer, since a shared one would keep
            // it alive for ever. With 500 tries 20 ms apart it looks for about 10 seconds, then
            // gives up silently, and the count of Boxes shows the gap.
            if (auto Again = Weak.lock(); Again && Tries > 0)
                QTimer::singleShot(20, [Again, Tries] { (*Again)(Tries - 1); });
            return;
        }
        // Recorded before the key press, which closes the box.
        Boxes.push_back({Box->text(), TransientFor(std::uint32_t(Box->winId()))});
        QTest::keyClick(Box, Qt::Key_Return);
    };
    // Has to be called before the action that opens the box: that action does not return until the
    // box is answered, so only a timer running in the box's own event loop can answer it.
    auto AnswerBox = [Answer] { QTimer::singleShot(20, [Answer] { (*Answer)(500); }); };
    // The window with the keyboard focus once the window system has settled.
    auto ActiveWindowName = [] {
        // Focus changes arrive from the X server as events. This waits up to 1 second for some
        // window to be active, then 50 ms more so that a focus still on the move can land.
        for (int I = 0; I < 100 && !QApplication::activeWindow(); ++I)
            QTest::qWait(10);
        QTest::qWait(50);
        return QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                            : QString("none");
    };
    QString AfterFirstBox;
    // Becomes true only if the hook below ran and the dialog was still visible after its close, so
    // a run that never got that far fails the test as well.
    bool RefusedClose = false;
    QString AfterBox;
    std::uint32_t DialogId = 0;
    TQtUser::DuringModal(
        {
            [&] {
                QWidget* Dialog = TQtUser::Window("PluginForm");
                ASSERT_TRUE(Dialog);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog));
                DialogId = std::uint32_t(Dialog->winId());
                TQtUser::Activate(Dialog);
                AnswerBox(); // nothing ticked
                TQtUser::Click(TQtUser::Find(Dialog, "buGenerate"));
                // Read after the click has returned, when the box is already answered, so it tells
                // where the keyboard went afterwards.
                AfterFirstBox = ActiveWindowName();
            },
            [&] {
                QWidget* Dialog = TQtUser::Window("PluginForm");
                TQtUser::ClickCheckBox(TQtUser::Find<QTableWidget>(Dialog, "lv"), 0);
                // Far more records than the run will reach, so that it is still going at the 20th
                // and the 40th query.
                TQtUser::TypeOver(TQtUser::Find(Dialog, "seNumGen"), "1000000");
                // The hook acts from inside the host's calls, in the middle of the run, and must
                // be in place before the click that starts it. Comparing the count for equality
                // makes each of the two actions happen once.
                Host.OnCall = [&](const TCall& Call, std::size_t) {
                    if (Call.Entry != THostEntry::ExecuteQuery) return;
                    if (Host.Count(THostEntry::ExecuteQuery) == 20) {
                        // The user clicks the generator's close box mid-run.
                        Dialog->close();
                        RefusedClose = Dialog->isVisible();
                    }
                    if (Host.Count(THostEntry::ExecuteQuery) == 40) {
                        // The failure and the answer to its box are armed together, because the
                        // box blocks the run as soon as it opens.
                        Host.FailAt(THostEntry::ExecuteQuery, 1, "the disk is full");
                        AnswerBox();
                    }
                };
                // This one click spans the run, the refused close, the failure and the answered
                // box.
                TQtUser::Click(TQtUser::Find(Dialog, "buGenerate"));
                AfterBox = ActiveWindowName();
            },
            [&] {
                // The progress dialog outlives the failed run and has to be dismissed before the
                // generator can be used again.
                QWidget* Progress = TQtUser::Window("fmProgressDlg");
                ASSERT_TRUE(Progress);
                TQtUser::Activate(Progress);
                TQtUser::Click(TQtUser::Find(Progress, "buCancel"));
            },
            [&] {
                QWidget* Dialog = TQtUser::Window("PluginForm");
                TQtUser::Activate(Dialog);
                TQtUser::Click(TQtUser::Find(Dialog, "buClose"));
            },
        },
        [&] { ExecutePlugin(Execute, Host.Services(&App)); });

    EXPECT_TRUE(RefusedClose) << "the disabled generator closed";
    // Fatal, because the lines below index both boxes.
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Text, "There's no any field selected!");
    EXPECT_EQ(Boxes[1].Text, "the disk is full");
    // Both boxes were the generator's; the keyboard went back to it.
    for (const TBoxSeen& Box : Boxes)
        EXPECT_EQ(Box.Owner, DialogId) << Box.Text.toStdString();
    EXPECT_EQ(AfterFirstBox.toStdString(), "PluginForm");
    EXPECT_EQ(AfterBox.toStdString(), "PluginForm");
    // Queries had been executed before the failure, yet none of their records may count as
    // committed.
    EXPECT_EQ(Host.Committed(), 0u);
}

} // namespace
} // namespace zv::test
