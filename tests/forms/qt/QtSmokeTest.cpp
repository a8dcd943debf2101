// The smoke test on a real X server (run under Xvfb): the plug-in's dialogs
// as X windows, owned by the host's main window, taking a short run.
#include <QGuiApplication>
#include <QMainWindow>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include "PluginCall.h"
#include "QtUser.h"
#include "RecordingHost.h"
#include "forms/qt/QtBackend.h"

namespace zv::test {
namespace {

// The WM_TRANSIENT_FOR property of an X window, or 0.
std::uint32_t TransientFor(std::uint32_t Window) {
    auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!X11) return 0;
    xcb_connection_t* C = X11->connection();
    xcb_get_property_cookie_t Cookie =
        xcb_get_property(C, 0, Window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* Reply = xcb_get_property_reply(C, Cookie, nullptr);
    std::uint32_t Owner = 0;
    if (Reply && xcb_get_property_value_length(Reply) == 4)
        Owner = *static_cast<std::uint32_t*>(xcb_get_property_value(Reply));
    free(Reply);
    return Owner;
}

TEST(QtOnX11, DialogsAreOwnedWindowsAndARunCompletes) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run this test on an X server";
    TPluginExecute Execute = LoadPluginExecute();
    ASSERT_TRUE(Execute);
    TRecordingHost Host;
    Host.Databases = {{"Main", "/data/main.fdb", true,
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
                ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog));
                EXPECT_EQ(TransientFor(std::uint32_t(Dialog->winId())), App.MainWindowHandle);
                TQtUser::Activate(Dialog);
                TQtUser::ClickCheckBox(TQtUser::Find<QTableWidget>(Dialog, "lv"), 1);
                TQtUser::TypeOver(TQtUser::Find(Dialog, "seNumGen"), "2");
                TQtUser::Click(TQtUser::Find(Dialog, "buGenerate"));
                QWidget* Progress = TQtUser::Window("fmProgressDlg");
                ASSERT_TRUE(Progress);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(Progress));
                EXPECT_EQ(TransientFor(std::uint32_t(Progress->winId())), App.MainWindowHandle);
                EXPECT_EQ(TQtUser::Find<QProgressBar>(Progress, "prGenerator")->value(), 2);
                TQtUser::Click(TQtUser::Find(Progress, "buCancel"));
            },
            [&] {
                EXPECT_FALSE(TQtUser::Window("fmProgressDlg"));
                QWidget* Dialog = TQtUser::Window("PluginForm");
                ASSERT_TRUE(Dialog);
                TQtUser::Activate(Dialog);
                TQtUser::Click(TQtUser::Find(Dialog, "buClose"));
            },
        },
        [&] { ExecutePlugin(Execute, Host.Services(&App)); });

    EXPECT_EQ(Host.LastSQL(), "INSERT INTO T (B) VALUES (:_0)");
    EXPECT_EQ(Host.Committed(), 2u);
}

} // namespace
} // namespace zv::test
