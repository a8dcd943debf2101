// The plug-in library in real windows: zvDataGenerator.zvl loaded into a Qt
// process, served by the recording host, and played through its widgets,
// found by name, with the mouse and the keyboard.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "PluginCall.h"
#include "QtUser.h"
#include "RecordingHost.h"
#include "ZVIntf.h"
#include "forms/qt/QtBackend.h"

namespace zv::test {
namespace {

// Field order matters to the tests, which address fields by row: in T, row 0 is A and row 2 is C,
// and the four rows of TYPES line up with the cases of the constraint test.
std::vector<TFakeDatabase> Databases() {
    TFakeTable T{"T",
                 {{"A", 8, 4, 0, "INTEGER"},
                  {"B", 37, 20, 0, "VARCHAR(20)"},
                  {"C", 7, 2, 0, "SMALLINT"},
                  {"D", 12, 4, 0, "DATE"}}};
    TFakeTable Types{"TYPES",
                     {{"TM", 13, 4, 0, "TIME"},
                      {"DBL", 27, 8, 0, "DOUBLE PRECISION"},
                      {"TS", 35, 8, 0, "TIMESTAMP"},
                      {"NAME", 37, 20, 0, "VARCHAR(20)"}}};
    // The dialog lists a database as its name and path, as in "Main [/data/main.fdb]", and the
    // tests choose by that full text, so a change here must be repeated there. Second has the
    // single table U, which makes a switch of database visible in the table box.
    return {{"Main", "/data/main.fdb", true, {T, Types, {"EMPTY", {}}}},
            {"Second", "server:/data/second.fdb", true, {{"U", {{"X"}}}}}};
}

// The fixture is built anew for each test, so clicks, recorded rows and windows never carry over.
// A failed ASSERT in SetUp keeps the test body from running.
class QtDialog : public ::testing::Test {
protected:
    void SetUp() override {
        Execute = LoadPluginExecute();
        ASSERT_TRUE(Execute);
        Host.Databases = Databases();
        // The host's main window, whose handle the application object holds.
        HostWindow.setObjectName("HostWindow");
        HostWindow.setWindowTitle("Host");
        // The main window takes ownership of the button, so HostButton is only a borrowed pointer.
        HostWindow.setCentralWidget(HostButton = new QPushButton("Host action"));
        QObject::connect(HostButton, &QPushButton::clicked, [this] { ++HostClicks; });
        HostWindow.resize(400, 300);
        HostWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&HostWindow));
        // Read only after the window is exposed, when its native window surely exists.
        App.MainWindowHandle = TQtBackend::WindowHandle(&HostWindow);
    }

    void TearDown() override {
        // A progress dialog the test left open goes with the user's close.
        if (QWidget* P = TQtUser::Window("fmProgressDlg")) {
            P->close();
            // Lets the event loop run so that work posted by the close is done before the
            // fixture's members, the host window among them, are destroyed.
            QTest::qWait(10);
        }
    }

    // Plays the steps while the plug-in call is running. The lists end with a click on buClose,
    // because the checks after Run need that call to have returned. An ASSERT that fails inside a
    // step leaves only that lambda, not the test body.
    void Run(std::vector<std::function<void()>> Steps) {
        TQtUser::DuringModal(std::move(Steps),
                             [this] { ExecutePlugin(Execute, Host.Services(&App)); });
    }

    // Looked up afresh on every call, so no step holds a pointer to a window that an earlier step
    // has closed.
    QWidget* Dialog() { return TQtUser::Window("PluginForm"); }
    template <class T = QWidget> T* In(const char* Name) {
        return TQtUser::Find<T>(Dialog(), Name);
    }
    template <class T = QWidget> T* InProgress(const char* Name) {
        return TQtUser::Find<T>(TQtUser::Window("fmProgressDlg"), Name);
    }

    TPluginExecute Execute = nullptr;
    TRecordingHost Host;
    // Run passes its address to the host services, so it has to outlive the plug-in call.
    THostApplication App{};
    QMainWindow HostWindow;
    QPushButton* HostButton = nullptr;
    int HostClicks = 0;
};

TEST_F(QtDialog, UserGeneratesRecordsThroughTheWidgets) {
    Run({
        [&] {
            ASSERT_TRUE(Dialog()) << "the generator dialog is not shown";
            TQtUser::Activate(Dialog());
            // The Qt backend runs the plug-in's forms, each a child window of
            // the host's main window.
            ASSERT_TRUE(TQtBackend::Instance());
            EXPECT_EQ(Dialog()->parentWidget(), &HostWindow);
            EXPECT_EQ(Dialog()->windowHandle()->transientParent(), HostWindow.windowHandle());
            EXPECT_EQ(Dialog()->windowTitle(), "Test Data Generator");
            EXPECT_EQ(Dialog()->size(), QSize(649, 420));
        },
        [&] {
            // A different database, then the first one again, chosen from the
            // dropped-down list.
            TQtUser::Choose(In<QComboBox>("cbDatabases"), "Second [server:/data/second.fdb]");
            // The table box follows the database: U after Second, T again after Main, with no
            // choice made in the box itself.
            EXPECT_EQ(In<QComboBox>("cb")->currentText(), "U");
            TQtUser::Choose(In<QComboBox>("cbDatabases"), "Main [/data/main.fdb]");
            EXPECT_EQ(In<QComboBox>("cb")->currentText(), "T");
            // T is already current here, so this picks the same entry again, and the list must
            // still hold its four fields.
            TQtUser::Choose(In<QComboBox>("cb"), "T");
            auto* List = In<QTableWidget>("lv");
            ASSERT_EQ(List->rowCount(), 4);
            EXPECT_EQ(List->item(2, 0)->text(), "C");
            EXPECT_EQ(List->item(2, 1)->text(), "SMALLINT");
        },
        [&] {
            auto* List = In<QTableWidget>("lv");
            // Ticks A and C and leaves B between them out, so the later INSERT also shows that an
            // unticked field is skipped.
            TQtUser::ClickCheckBox(List, 0);
            TQtUser::ClickCheckBox(List, 2);
            EXPECT_EQ(List->item(0, 0)->checkState(), Qt::Checked);
            EXPECT_EQ(List->item(1, 0)->checkState(), Qt::Unchecked);
            EXPECT_EQ(List->item(2, 0)->checkState(), Qt::Checked);
            // Ticking selects nothing; clicking the caption selects the field.
            EXPECT_TRUE(List->selectionModel()->selectedRows().isEmpty());
            TQtUser::ClickRow(List, 0);
            EXPECT_EQ(In<QWidget>("Label4")->property("text").toString(), "T.A - INTEGER");
            EXPECT_TRUE(In<QGroupBox>("gbIntCon")->isVisible());
            EXPECT_FALSE(In<QGroupBox>("gbStrCon")->isVisible());
            TQtUser::Screenshot(Dialog(), "generator-integer.png");
        },
        [&] {
            // Bounds typed over, each stored when the focus leaves its box.
            TQtUser::TypeOver(In("seMinInt"), "5");
            TQtUser::TypeOver(In("seMaxInt"), "9");
            TQtUser::TypeOver(In("seNumGen"), "3");
            // Moves the focus out of seNumGen, which stores the 3, and selects C. The bounds 5 and
            // 9 were typed while A was selected, so C keeps its own defaults.
            TQtUser::ClickRow(In<QTableWidget>("lv"), 2);
            TQtUser::Screenshot(Dialog(), "generator-dialog.png");
        },
        [&] {
            // The main window takes no input while the dialog is modal.
            TQtUser::Click(HostButton);
            EXPECT_EQ(HostClicks, 0);
            TQtUser::Activate(Dialog());
            TQtUser::Click(In("buGenerate"));
            // The run has ended inside the click; the progress dialog shows
            // its final state at once.
            QWidget* Progress = TQtUser::Window("fmProgressDlg");
            ASSERT_TRUE(Progress);
            EXPECT_EQ(Progress->parentWidget(), &HostWindow);
            EXPECT_EQ(Progress->windowTitle(), "Generated!");
            EXPECT_EQ(InProgress<QProgressBar>("prGenerator")->value(), 3);
            EXPECT_EQ(InProgress<QProgressBar>("prGenerator")->maximum(), 3);
            EXPECT_EQ(InProgress<QPushButton>("buCancel")->text(), "Close");
            TQtUser::Screenshot(Progress, "progress-dialog.png");
            TQtUser::Activate(Progress);
            TQtUser::Click(InProgress("buCancel"));
        },
        [&] {
            // Checked in a step of its own, after the click that closes the dialog has been fully
            // handled.
            EXPECT_FALSE(TQtUser::Window("fmProgressDlg")) << "Close did not close the dialog";
            TQtUser::Activate(Dialog());
            TQtUser::Click(In("buClose"));
        },
    });

    // Parameters are numbered from zero in field order: A is :_0 and C is :_1, hence Row[0] and
    // Row[1] below.
    EXPECT_EQ(Host.LastSQL(), "INSERT INTO T (A,C) VALUES (:_0,:_1)");
    ASSERT_EQ(Host.Rows().size(), 3u);
    EXPECT_EQ(Host.Committed(), 3u);
    for (const auto& Row : Host.Rows()) {
        ASSERT_EQ(Row.size(), 2u);
        EXPECT_EQ(Row[0].Kind, pkInteger);
        EXPECT_GE(Row[0].Integer(), 5);
        EXPECT_LE(Row[0].Integer(), 9);
        EXPECT_EQ(Row[1].Kind, pkInteger);
        // C had no bounds typed in, so anything in the signed 16-bit range will do.
        EXPECT_GE(Row[1].Integer(), -32768);
        EXPECT_LE(Row[1].Integer(), 32767);
    }
    EXPECT_TRUE(Host.OpenHandles().empty());
    EXPECT_TRUE(Host.Errors().empty());
}

TEST_F(QtDialog, CancelInterruptsTheRunningRunAndThenCloses) {
    bool Clicked = false;
    Run({
        [&] {
            ASSERT_TRUE(Dialog());
            TQtUser::Activate(Dialog());
            TQtUser::ClickCheckBox(In<QTableWidget>("lv"), 0);
            // Still fits a signed 32-bit integer, yet is far too many records to finish before the
            // click on Cancel.
            TQtUser::TypeOver(In("seNumGen"), "2000000000");
            // The user clicks Cancel once the run is under way (its dialog
            // shown, a record inserted), however long that takes on a busy
            // machine; the run takes the click at its next message processing.
            QTimer Watch;
            // The click on buGenerate returns only when the run is over, so Cancel has to be
            // clicked from a timer that fires while the run processes messages.
            Watch.setInterval(1);
            QObject::connect(&Watch, &QTimer::timeout, [&] {
                QWidget* P = TQtUser::Window("fmProgressDlg");
                if (!P || Host.Executed() == 0 || Clicked) return;
                // Set before the click, since handling it may process events and enter this
                // handler again; a second click would hit the same button once it reads Close.
                Clicked = true;
                Watch.stop();
                TQtUser::Click(TQtUser::Find(P, "buCancel"));
            });
            Watch.start();
            TQtUser::Click(In("buGenerate"));
            Watch.stop();
            // Without this, a run that ended by itself would be judged as an interrupted one.
            ASSERT_TRUE(Clicked);
            QWidget* Progress = TQtUser::Window("fmProgressDlg");
            ASSERT_TRUE(Progress);
            EXPECT_EQ(Progress->windowTitle(), "Generated!");
            EXPECT_EQ(InProgress("laStateValue")->property("text").toString(), "Interrupted!");
            EXPECT_EQ(InProgress<QPushButton>("buCancel")->text(), "Close");
            const int Shown = InProgress<QProgressBar>("prGenerator")->value();
            // The bar must stand at the number of records really inserted, not at the number asked
            // for.
            EXPECT_EQ(std::size_t(Shown), Host.Executed());
            EXPECT_EQ(InProgress("laGeneratedValue")->property("text").toString(),
                      QString::number(Shown));
            TQtUser::Click(InProgress("buCancel"));
        },
        [&] {
            EXPECT_FALSE(TQtUser::Window("fmProgressDlg"));
            TQtUser::Activate(Dialog());
            TQtUser::Click(In("buClose"));
        },
    });
    EXPECT_GT(Host.Executed(), 0u);
    EXPECT_LT(Host.Executed(), 2000000000u);
    // Interrupting keeps the work done so far: each record inserted before the click is committed.
    EXPECT_EQ(Host.Committed(), Host.Executed());
    EXPECT_TRUE(Host.OpenHandles().empty());
}

TEST_F(QtDialog, EachConstraintGroupShowsForItsField) {
    struct TCase {
        int Row;
        const char* Group;
        const char* File;
    };
    const TCase Cases[] = {{0, "gbTimeCon", "generator-time.png"},
                           {1, "gbFltCon", "generator-float.png"},
                           {2, "gbDatCon", "generator-date.png"},
                           {3, "gbStrCon", "generator-string.png"}};
    Run({
        [&] {
            ASSERT_TRUE(Dialog());
            TQtUser::Activate(Dialog());
            TQtUser::Choose(In<QComboBox>("cb"), "TYPES");
            for (const TCase& Case : Cases) {
                TQtUser::ClickRow(In<QTableWidget>("lv"), Case.Row);
                EXPECT_TRUE(In(Case.Group)->isVisible()) << Case.Group;
                // The group lies right under the type group.
                EXPECT_EQ(In(Case.Group)->y(), In("rgGenType")->height()) << Case.Group;
                TQtUser::Screenshot(Dialog(), Case.File);
            }
            // "Get from list" shows the list group instead.
            auto Items = In("rgGenType")->findChildren<QWidget*>();
            // The search takes in all descendants, so the count guards the index below against a
            // change in the group's make-up.
            ASSERT_EQ(Items.size(), 2);
            // Row 3 is still selected from the loop, so gbStrCon is the group that has to give way
            // to gbList.
            TQtUser::Click(Items[1]);
            EXPECT_TRUE(In("gbList")->isVisible());
            EXPECT_FALSE(In("gbStrCon")->isVisible());
            TQtUser::Screenshot(Dialog(), "generator-list.png");
        },
        [&] { TQtUser::Click(In("buClose")); },
    });
}

} // namespace
} // namespace zv::test
