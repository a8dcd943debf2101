// zvhost's main window over a real embedded demo database, with the real
// plug-in library run from its menu entry and played through its widgets.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "DatabaseSpec.h"
#include "DemoDatabase.h"
#include "HostSession.h"
#include "MainWindow.h"
#include "PluginLibrary.h"
#include "HostTestSupport.h"
#include "QtUser.h"
#include "rtl/CodePage.h"

namespace zv::test {
namespace {

class QtMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        const std::string Path = Folder.filePath("demo.fdb").toStdString();
        Session.AddDatabase(TDatabaseSpec::Parse(Path), OpenDemoDatabase(Path));
        Window = std::make_unique<TMainWindow>(Session, Plugin);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        TQtUser::Activate(Window.get());
    }

    void TearDown() override {
        if (QWidget* P = TQtUser::Window("fmProgressDlg")) P->close();
        QTest::qWait(10);
        Window.reset();
    }

    QLabel* RowCount() { return TQtUser::Find<QLabel>(Window.get(), "laRowCount"); }
    QTableWidget* Grid() { return TQtUser::Find<QTableWidget>(Window.get(), "grRows"); }
    QWidget* Dialog() { return TQtUser::Window("PluginForm"); }
    template <class T = QWidget> T* In(const char* Name) {
        return TQtUser::Find<T>(Dialog(), Name);
    }

    // One run through the plug-in's dialog, opened from the window's menu
    // entry: Prepare sets the dialog up, "Generate" runs, OnProgress (when
    // given) looks at the progress dialog at the run's end, whose button
    // then leads back to the dialog, which is closed.
    void PlayRun(const std::function<void()>& Prepare,
                 const std::function<void(QWidget* Progress)>& OnProgress = {}) {
        TQtUser::DuringModal({
                                 [&] {
                                     ASSERT_TRUE(Dialog());
                                     TQtUser::Activate(Dialog());
                                     Prepare();
                                 },
                                 [&] {
                                     TQtUser::Click(In("buGenerate"));
                                     QWidget* Progress = TQtUser::Window("fmProgressDlg");
                                     ASSERT_TRUE(Progress);
                                     if (OnProgress) OnProgress(Progress);
                                     TQtUser::Activate(Progress);
                                     TQtUser::Click(TQtUser::Find(Progress, "buCancel"));
                                 },
                                 [&] {
                                     TQtUser::Activate(Dialog());
                                     TQtUser::Click(In("buClose"));
                                 },
                             },
                             [&] { Window->PluginAction()->trigger(); });
    }

    QTemporaryDir Folder;
    THostSession Session;
    TPluginLibrary Plugin{ZV_PLUGIN_PATH};
    std::unique_ptr<TMainWindow> Window;
};

TEST_F(QtMainWindow, ShowsTheTablesAndThePluginEntry) {
    auto* Tree = TQtUser::Find<QTreeWidget>(Window.get(), "tvDatabases");
    ASSERT_EQ(Tree->topLevelItemCount(), 1);
    QStringList Tables;
    for (int I = 0; I < Tree->topLevelItem(0)->childCount(); ++I)
        Tables << Tree->topLevelItem(0)->child(I)->text(0);
    EXPECT_TRUE(Tables.contains("CUSTOMER"));
    EXPECT_TRUE(Tables.contains("ALL_TYPES"));
    EXPECT_FALSE(Tables.contains("CUSTOMER_NAMES")) << "views are no tables";

    ASSERT_TRUE(Window->PluginAction());
    EXPECT_EQ(Window->PluginAction()->text(), "&Data generator");
    EXPECT_FALSE(Window->PluginAction()->icon().isNull()) << "no PLUGIMAGE image";
    EXPECT_EQ(Window->PluginAction()->icon().availableSizes().value(0), QSize(16, 16));

    ASSERT_TRUE(Window->SelectTable(0, "CUSTOMER"));
    EXPECT_EQ(Grid()->horizontalHeaderItem(1)->text(), "NAME");
    EXPECT_EQ(RowCount()->text(), "0 rows");
}

// The dialog at the keyboard under zvhost: Tab from the field list into
// the editor, Enter in the record count generates with the value just typed,
// Escape closes the finished progress dialog, then the generator dialog.
TEST_F(QtMainWindow, TheDialogRunsFromTheKeyboard) {
    ASSERT_TRUE(Window->SelectTable(0, "CUSTOMER"));
    bool Closed = false;
    QPoint ProgressCentre, DialogCentre;
    TQtUser::DuringModal(
        {
            [&] {
                ASSERT_TRUE(Dialog());
                TQtUser::Activate(Dialog());
                TQtUser::Choose(In<QComboBox>("cb"), "CUSTOMER");
                auto* Fields = In<QTableWidget>("lv");
                ASSERT_EQ(Fields->item(4, 0)->text(), "VISITS");
                TQtUser::ClickCheckBox(Fields, 1); // NAME is NOT NULL
                TQtUser::ClickCheckBox(Fields, 4);
                TQtUser::ClickRow(Fields, 4);
                TQtUser::Screenshot(Dialog(), "generator-keyboard.png");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_TRUE(In("rgGenType")->isAncestorOf(QApplication::focusWidget()) ||
                            In("rgGenType") == QApplication::focusWidget());
                TQtUser::TypeOver(In("seMinInt"), "3");
                TQtUser::TypeOver(In("seMaxInt"), "4");
                TQtUser::TypeOver(In("seNumGen"), "12");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QWidget* Progress = TQtUser::Window("fmProgressDlg");
                ASSERT_TRUE(Progress);
                // A window manager places the window first; it is centred
                // again once mapped.
                (void)QTest::qWaitFor(
                    [&] {
                        return (Progress->frameGeometry().center() -
                                Dialog()->frameGeometry().center())
                                   .manhattanLength() <= 4;
                    },
                    2000);
                ProgressCentre = Progress->frameGeometry().center();
                DialogCentre = Dialog()->frameGeometry().center();
                EXPECT_EQ(TQtUser::Find<QProgressBar>(Progress, "prGenerator")->value(), 12);
                TQtUser::Screenshot(Progress, "progress-keyboard.png");
                TQtUser::Activate(Progress);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            },
            [&] {
                EXPECT_FALSE(TQtUser::Window("fmProgressDlg"));
                TQtUser::Activate(Dialog());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                Closed = true;
            },
        },
        [&] { Window->PluginAction()->trigger(); });
    EXPECT_TRUE(Closed);
    EXPECT_FALSE(Dialog());
    EXPECT_LE((ProgressCentre - DialogCentre).manhattanLength(), 4);
    EXPECT_EQ(RowCount()->text(), "12 rows");
    for (int R = 0; R < Grid()->rowCount(); ++R)
        EXPECT_EQ(Grid()->item(R, 4)->text(), "3");
}

// The dialog resized and maximised by its user (the window system's resize
// reaches the toolkit): the field list grows with the window, Generate keeps
// its distance to the corner, and a suggested rule's note shows whole under
// the groups (pictures at each size).
TEST_F(QtMainWindow, TheDialogGrowsWithItsWindow) {
    // Another table first, so that the dialog's first view is not the
    // database's first table by chance.
    ASSERT_TRUE(Window->SelectTable(0, "ORDER"));
    TQtUser::DuringModal({[&] {
                             EXPECT_EQ(In<QComboBox>("cb")->currentText(), "ORDER");
                             TQtUser::Click(In("buClose"));
                         }},
                         [&] { Window->PluginAction()->trigger(); });
    ASSERT_TRUE(Window->SelectTable(0, "CUSTOMER"));
    TQtUser::DuringModal(
        {
            [&] {
                ASSERT_TRUE(Dialog());
                TQtUser::Activate(Dialog());
                // Opened on the table chosen in the window.
                EXPECT_EQ(In<QComboBox>("cb")->currentText(), "CUSTOMER");
                TQtUser::Click(In("buSuggest"));
                TQtUser::ClickRow(In<QTableWidget>("lv"), 1);
                TQtUser::Screenshot(Dialog(), "generator-sized.png");
                const QSize List = In("lv")->size();
                const QPoint Corner = Dialog()->rect().bottomRight() -
                                      In("buGenerate")->geometry().bottomRight();
                Dialog()->resize(Dialog()->size() + QSize(300, 200));
                QTest::qWait(50);
                // A dialog taller than the screen is drawn scaled to fit it,
                // so a size may round to a pixel either way.
                const QSize Grown = In("lv")->size() - List - QSize(300, 200);
                EXPECT_LE(std::abs(Grown.width()) + std::abs(Grown.height()), 2)
                    << Grown.width() << " " << Grown.height();
                const QPoint Moved = Dialog()->rect().bottomRight() -
                                     In("buGenerate")->geometry().bottomRight() - Corner;
                EXPECT_LE(Moved.manhattanLength(), 2) << Moved.x() << " " << Moved.y();
                QWidget* Note = In("laSuggestNote");
                EXPECT_TRUE(Note->isVisible());
                EXPECT_GE(Note->geometry().top(), In("gbList")->geometry().bottom());
                EXPECT_LE(Note->geometry().bottom(), In("Panel2")->height());
                TQtUser::Screenshot(Dialog(), "generator-grown.png");
                Dialog()->showMaximized();
                QTest::qWait(100);
                TQtUser::Screenshot(Dialog(), "generator-maximised.png");
                TQtUser::Click(In("buClose"));
            },
        },
        [&] { Window->PluginAction()->trigger(); });
    EXPECT_FALSE(Dialog());
}

TEST_F(QtMainWindow, ThePluginFillsTheSelectedTableAndTheGridFollows) {
    ASSERT_TRUE(Window->SelectTable(0, "CUSTOMER"));
    PlayRun(
        [&] {
            EXPECT_EQ(Dialog()->parentWidget(), Window.get());
            TQtUser::Choose(In<QComboBox>("cb"), "CUSTOMER");
            auto* Fields = In<QTableWidget>("lv");
            ASSERT_EQ(Fields->item(1, 0)->text(), "NAME");
            ASSERT_EQ(Fields->item(4, 0)->text(), "VISITS");
            TQtUser::ClickCheckBox(Fields, 1);
            TQtUser::ClickCheckBox(Fields, 4);
            TQtUser::ClickRow(Fields, 4);
            TQtUser::TypeOver(In("seMinInt"), "1");
            TQtUser::TypeOver(In("seMaxInt"), "7");
            TQtUser::TypeOver(In("seNumGen"), "25");
        },
        [&](QWidget* Progress) {
            EXPECT_EQ(Progress->parentWidget(), Window.get());
            EXPECT_EQ(TQtUser::Find<QProgressBar>(Progress, "prGenerator")->value(), 25);
        });

    // The window read the table again when the plug-in returned.
    EXPECT_EQ(RowCount()->text(), "25 rows");
    ASSERT_EQ(Grid()->rowCount(), 25);
    for (int R = 0; R < Grid()->rowCount(); ++R) {
        const int Visits = Grid()->item(R, 4)->text().toInt();
        EXPECT_GE(Visits, 1);
        EXPECT_LE(Visits, 7);
    }
    TQtUser::Screenshot(Window.get(), "main-window.png");
}

// "Suggest rules" on a table with a foreign key and a CHECK: the fields are
// ticked with rules from the schema, the note names where each came from,
// and the run fills the table so that every constraint holds.
TEST_F(QtMainWindow, SuggestedRulesFillATableWithAForeignKey) {
    Session.Attachment(0).Execute(
        {"CREATE TABLE PARENT_T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(10))",
         "CREATE TABLE CHILD_T (ID INTEGER NOT NULL PRIMARY KEY, "
         "PARENT_ID INTEGER NOT NULL CONSTRAINT FK_PARENT REFERENCES PARENT_T, "
         "KIND CHAR(1) CHECK (KIND IN ('a', 'b')))"});
    // The rows go in once the tables are committed.
    Session.Attachment(0).Execute(
        {"INSERT INTO PARENT_T VALUES (5, 'x')", "INSERT INTO PARENT_T VALUES (7, 'y')"});
    PlayRun([&] {
        TQtUser::Choose(In<QComboBox>("cb"), "CHILD_T");
        auto* Fields = In<QTableWidget>("lv");
        ASSERT_EQ(Fields->item(1, 0)->text(), "PARENT_ID");
        EXPECT_EQ(Fields->item(1, 0)->checkState(), Qt::Unchecked);
        TQtUser::Click(In("buSuggest"));
        for (int Row = 0; Row < 3; ++Row)
            EXPECT_EQ(Fields->item(Row, 0)->checkState(), Qt::Checked) << Row;
        TQtUser::ClickRow(Fields, 1);
        EXPECT_TRUE(In("laSuggestNote")->isVisible());
        EXPECT_TRUE(In("laSuggestNote")
                        ->property("text")
                        .toString()
                        .contains("Values of PARENT_T.ID (foreign key FK_PARENT)"))
            << In("laSuggestNote")->property("text").toString().toStdString();
        TQtUser::TypeOver(In("seNumGen"), "30");
    });

    TFbAttachment& Database = Session.Attachment(0);
    auto Value = [&](const char* Sql) { return *Database.Query(Sql).Rows.at(0).at(0); };
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CHILD_T"), "30");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CHILD_T WHERE PARENT_ID NOT IN (5, 7)"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CHILD_T WHERE KIND NOT IN ('a', 'b')"), "0");
    EXPECT_EQ(Value("SELECT MIN(ID) || '-' || MAX(ID) FROM CHILD_T"), "1-30");
}

// A seed typed into the Qt dialog gives the rows that batch mode (the
// headless dialog, played in a zvhost of its own over a database of its own)
// gives with that seed and the same rules.
TEST_F(QtMainWindow, ASetSeedGivesTheRowsOfABatchRunWithThatSeed) {
    ASSERT_TRUE(Window->SelectTable(0, "CUSTOMER"));
    PlayRun(
        [&] {
            EXPECT_TRUE(In("gbRunOptions")->isVisible()) << "our host offers the run options";
            TQtUser::Choose(In<QComboBox>("cb"), "CUSTOMER");
            auto* Fields = In<QTableWidget>("lv");
            TQtUser::ClickCheckBox(Fields, 1); // NAME, VARCHAR(30)
            TQtUser::ClickCheckBox(Fields, 4); // VISITS, SMALLINT
            TQtUser::ClickRow(Fields, 4);
            TQtUser::TypeOver(In("seMinInt"), "1");
            TQtUser::TypeOver(In("seMaxInt"), "7");
            TQtUser::TypeOver(In("seNumGen"), "20");
            TQtUser::TypeOver(In("cbSeed"), "4242");
        },
        [&](QWidget* Progress) {
            EXPECT_EQ(TQtUser::Find(Progress, "laSeedValue")->property("text").toString(), "4242");
            EXPECT_EQ(In("laRunSeedValue")->property("text").toString(), "4242");
        });
    const auto QtRows =
        Session.Attachment(0).Query("SELECT NAME, VISITS FROM CUSTOMER ORDER BY ID").Rows;
    ASSERT_EQ(QtRows.size(), 20u);

    const std::string Other = Folder.filePath("batch.fdb").toStdString();
    OpenDemoDatabase(Other)->Detach();
    QProcess Batch;
    Batch.start(ZV_HOST_PATH, {"--plugin",
                               ZV_PLUGIN_PATH,
                               "--batch",
                               "--quiet",
                               "--table",
                               "CUSTOMER",
                               "--field",
                               "NAME",
                               "--field",
                               "VISITS",
                               "--min",
                               "1",
                               "--max",
                               "7",
                               "--count",
                               "20",
                               "--seed",
                               "4242",
                               "--show",
                               "0",
                               QString::fromStdString(Other)});
    ASSERT_TRUE(Batch.waitForFinished(120000));
    const QString Out = QString::fromUtf8(Batch.readAllStandardOutput());
    ASSERT_EQ(Batch.exitCode(), 0) << Batch.readAllStandardError().toStdString();
    EXPECT_TRUE(Out.contains("\nseed 4242\n")) << Out.toStdString();
    auto Attachment = TFbAttachment::Attach(Other, "", "");
    const auto BatchRows = Attachment->Query("SELECT NAME, VISITS FROM CUSTOMER ORDER BY ID").Rows;
    Attachment->Detach();
    EXPECT_EQ(BatchRows, QtRows);
}

// The preview column under zvhost, played through its widgets: ticked, it
// lists the next ten values of the shown field and follows a new bound;
// the run after it inserts exactly those values (the field is the run's
// only one), so the preview took nothing from the run's random source.
TEST_F(QtMainWindow, ThePreviewListsTheValuesTheRunThenInserts) {
    ASSERT_TRUE(Window->SelectTable(0, "ALL_TYPES"));
    QStringList Shown;
    PlayRun([&] {
        auto* Fields = In<QTableWidget>("lv");
        ASSERT_EQ(Fields->item(2, 0)->text(), "F_INTEGER");
        TQtUser::ClickCheckBox(Fields, 2);
        TQtUser::ClickRow(Fields, 2);
        TQtUser::TypeOver(In("cbSeed"), "321");
        TQtUser::TypeOver(In("seMinInt"), "100");
        TQtUser::TypeOver(In("seMaxInt"), "200");
        TQtUser::TypeOver(In("seNumGen"), "10");
        auto* Preview = In<QTableWidget>("lvPreview");
        EXPECT_EQ(Preview->rowCount(), 0) << "nothing until the box is ticked";
        TQtUser::Click(In("cbPreview"));
        ASSERT_EQ(Preview->rowCount(), 10);
        for (int R = 0; R < 10; ++R) {
            const int Value = Preview->item(R, 0)->text().toInt();
            EXPECT_TRUE(Value >= 100 && Value < 200) << Value;
        }
        // A new bound, stored when the focus leaves its box.
        TQtUser::TypeOver(In("seMaxInt"), "110");
        TQtUser::Click(In("seNumGen"));
        for (int R = 0; R < Preview->rowCount(); ++R) {
            Shown << Preview->item(R, 0)->text();
            EXPECT_LT(Shown.back().toInt(), 110) << Shown.back().toStdString();
        }
        TQtUser::Screenshot(Dialog(), "generator-preview.png");
        // Unique values: what the preview cannot know is said under it.
        TQtUser::Click(In("cbUnique"));
        EXPECT_TRUE(In("laPreviewNote")->property("text").toString().contains("column holds"));
        TQtUser::Screenshot(Dialog(), "generator-preview-note.png");
        TQtUser::Click(In("cbUnique"));
    });
    ASSERT_EQ(Shown.size(), 10);
    const auto Rows = Session.Attachment(0).Query("SELECT F_INTEGER FROM ALL_TYPES").Rows;
    ASSERT_EQ(Rows.size(), 10u);
    for (int R = 0; R < 10; ++R)
        EXPECT_EQ(Rows[std::size_t(R)][0].value_or(""), Shown[R].toStdString()) << R;
}

// "&Suggest rules" alone, then "Generate": the grid shows customers whose
// names, cities, e-mail addresses, phone numbers and dates look real (the
// screenshot is there to be looked at).
TEST_F(QtMainWindow, SuggestedRulesFillCustomerWithValuesThatLookReal) {
    ASSERT_TRUE(Window->SelectTable(0, "CUSTOMER"));
    PlayRun([&] {
        TQtUser::Choose(In<QComboBox>("cb"), "CUSTOMER");
        TQtUser::Click(In("buSuggest"));
        // NAME: the list panel's dictionary, and why.
        TQtUser::ClickRow(In<QTableWidget>("lv"), 1);
        EXPECT_EQ(In<QComboBox>("cbDictionary")->currentText(), "full-name");
        EXPECT_TRUE(
            In("laSuggestNote")->property("text").toString().contains("from the column's name"));
        TQtUser::TypeOver(In("seNumGen"), "30");
        TQtUser::TypeOver(In("cbSeed"), "15");
    });

    EXPECT_EQ(RowCount()->text(), "30 rows");
    ASSERT_EQ(Grid()->rowCount(), 30);
    auto ColumnOf = [&](const char* Name) {
        for (int C = 0; C < Grid()->columnCount(); ++C)
            if (Grid()->horizontalHeaderItem(C)->text() == Name) return C;
        return -1;
    };
    const int Column = ColumnOf("EMAIL");
    ASSERT_GE(Column, 0);
    for (int R = 0; R < Grid()->rowCount(); ++R) {
        // NAME: "First Last"; EMAIL: an address or NULL.
        EXPECT_TRUE(Grid()->item(R, 1)->text().contains(' ')) << R;
        const QString Email = Grid()->item(R, Column)->text();
        EXPECT_TRUE(Email == "<null>" || Email.contains('@')) << Email.toStdString();
        // BORN: a grown-up's birth date; VISITS: a count, never negative.
        const QString Born = Grid()->item(R, ColumnOf("BORN"))->text();
        const int Year = Born.left(4).toInt();
        EXPECT_TRUE(Born == "<null>" || (Year >= 1940 && Year <= 2008)) << Born.toStdString();
        const QString Visits = Grid()->item(R, ColumnOf("VISITS"))->text();
        EXPECT_TRUE(Visits == "<null>" || (Visits.toInt() >= 0 && Visits.toInt() <= 999))
            << Visits.toStdString();
    }
    // Long texts show cut, the whole text on demand.
    for (int R = 0; R < Grid()->rowCount(); ++R) {
        const QTableWidgetItem* Notes = Grid()->item(R, ColumnOf("NOTES"));
        EXPECT_LE(Notes->text().size(), 61) << R;
        if (!Notes->toolTip().isEmpty()) {
            EXPECT_TRUE(Notes->toolTip().startsWith(Notes->text().chopped(1))) << R;
        }
    }
    // NOTES holds paragraphs, its column no wider than the others' widest,
    // so the e-mail addresses and phone numbers behind it are in the picture
    // too; a cell its column cuts shows its whole text on demand.
    Window->resize(1520, 720);
    QTest::qWait(20);
    const int Phone = ColumnOf("PHONE");
    EXPECT_LE(Grid()->columnViewportPosition(Phone) + Grid()->columnWidth(Phone),
              Grid()->viewport()->width());
    const int Cap = Grid()->columnWidth(ColumnOf("NOTES"));
    for (int C = 0; C < Grid()->columnCount(); ++C)
        EXPECT_LE(Grid()->columnWidth(C), Cap) << C;
    for (int R = 0; R < Grid()->rowCount(); ++R) {
        const QTableWidgetItem* Email = Grid()->item(R, Column);
        if (QFontMetrics(Grid()->font()).horizontalAdvance(Email->text()) + 12 > Cap) {
            EXPECT_EQ(Email->toolTip(), Email->text()) << R;
        }
    }
    TQtUser::Screenshot(Window.get(), "main-window-customer.png");
}

// Writing a script from the Qt dialog: the choice, the file typed into its
// box, and a run that inserts nothing and says where its records went.
TEST_F(QtMainWindow, TheScriptChoiceWritesTheRecordsAndInsertsNothing) {
    ASSERT_TRUE(Window->SelectTable(0, "CUSTOMER"));
    const long long Before =
        std::stoll(*Session.Attachment(0).Query("SELECT COUNT(*) FROM CUSTOMER").Rows.at(0).at(0));
    const std::string Script = Folder.filePath("customers.sql").toStdString();
    QString Note;
    PlayRun(
        [&] {
            TQtUser::Choose(In<QComboBox>("cb"), "CUSTOMER");
            TQtUser::ClickCheckBox(In<QTableWidget>("lv"), 1); // NAME
            TQtUser::TypeOver(In("seNumGen"), "15");
            const auto Items = In("rgOutput")->findChildren<QRadioButton*>();
            ASSERT_EQ(Items.size(), 2);
            EXPECT_FALSE(In("cbScriptFile")->isEnabled());
            TQtUser::Click(Items[1]);
            EXPECT_TRUE(In("cbScriptFile")->isEnabled());
            TQtUser::TypeOver(In("cbScriptFile"), QString::fromStdString(Script));
            TQtUser::Screenshot(Dialog(), "script-choice.png");
        },
        [&](QWidget* Progress) {
            Note = TQtUser::Find(Progress, "laNote")->property("text").toString();
        });
    EXPECT_EQ(Note.toStdString(), "Nothing inserted: 15 records written to " + Script);
    EXPECT_EQ(
        std::stoll(*Session.Attachment(0).Query("SELECT COUNT(*) FROM CUSTOMER").Rows.at(0).at(0)),
        Before);
    std::ifstream In(Script, std::ios::binary);
    const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(Text.ends_with("-- 15 records.\n-- End of script.\n")) << Text;
}

// A termination signal in the middle of a run: the run stops as after the
// progress dialog's close box (what it inserted is committed), the plug-in's
// forms close, the plug-in returns and the window closes.
TEST_F(QtMainWindow, ATerminationSignalDuringARunClosesEverythingCleanly) {
    const TTerminationSignals Signals(*Window);
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(Dialog());
        TQtUser::Activate(Dialog());
        TQtUser::Choose(In<QComboBox>("cb"), "CUSTOMER");
        TQtUser::ClickCheckBox(In<QTableWidget>("lv"), 1);
        TQtUser::ClickCheckBox(In<QTableWidget>("lv"), 4);
        TQtUser::TypeOver(In("seNumGen"), "2000000000");
        QTimer::singleShot(300, [] { std::raise(SIGTERM); });
        TQtUser::Click(In("buGenerate"));
    });
    // Should the plug-in not return, the test ends it and fails.
    bool Returned = false;
    QTimer::singleShot(60000, [&] {
        if (Returned) return;
        ADD_FAILURE() << "the plug-in did not return";
        if (QWidget* D = Dialog()) D->close();
    });
    Window->PluginAction()->trigger();
    Returned = true;
    // The window closes from its own event loop, which the test plays.
    for (int I = 0; I < 200 && Window->isVisible(); ++I)
        QTest::qWait(10);
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FALSE(TQtUser::Window("PluginForm"));
    EXPECT_FALSE(TQtUser::Window("fmProgressDlg"));
    const long long Rows =
        std::stoll(*Session.Attachment(0).Query("SELECT COUNT(*) FROM CUSTOMER").Rows.at(0).at(0));
    EXPECT_GT(Rows, 0);
    EXPECT_LT(Rows, 2000000000);
}

// "Fill every table..." played through its widgets: the form lists the
// demo's tables in foreign-key order with the one that cannot be filled,
// takes one count for all and another for one table, fills, and says what
// each table kept.
TEST_F(QtMainWindow, FillEveryTableThroughTheFormsWidgets) {
    Session.Attachment(0).Execute(
        {"CREATE TABLE FA_PARENT (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))",
         "CREATE TABLE FA_CHILD (ID INTEGER NOT NULL PRIMARY KEY, PARENT_ID INTEGER NOT NULL "
         "REFERENCES FA_PARENT)",
         "CREATE TABLE FA_LOOP (ID INTEGER NOT NULL PRIMARY KEY, UP INTEGER NOT NULL "
         "REFERENCES FA_LOOP)"});
    auto Fill = [] { return TQtUser::Window("fmFillAll"); };
    auto Row = [&](const QString& Table) {
        auto* List = TQtUser::Find<QTableWidget>(Fill(), "lvFillTables");
        for (int R = 0; R < List->rowCount(); ++R)
            if (List->item(R, 0)->text() == Table) return R;
        return -1;
    };
    auto Cell = [&](const QString& Table, int Column) {
        auto* List = TQtUser::Find<QTableWidget>(Fill(), "lvFillTables");
        const int R = Row(Table);
        return R < 0 ? QString() : List->item(R, Column)->text();
    };
    QString Summary;
    // The form is modal over the dialog: the click that opens it comes from
    // a turn of the dialog's loop of its own, and the next steps play from
    // the form's loop.
    TQtUser::DuringModal(
        {
            [&] {
                ASSERT_TRUE(Dialog());
                TQtUser::Activate(Dialog());
                TQtUser::TypeOver(TQtUser::Find(Dialog(), "cbSeed"), "11");
                TQtUser::Screenshot(Dialog(), "fill-all-button.png");
                QTimer::singleShot(0, [&] { TQtUser::Click(TQtUser::Find(Dialog(), "buFillAll")); });
            },
            // The click comes on a turn of its own.
            TQtUser::Until([&] { return Fill() != nullptr; }),
            [&] {
                ASSERT_TRUE(Fill());
                TQtUser::Activate(Fill());
                EXPECT_LT(Row("FA_PARENT"), Row("FA_CHILD")) << "parents first";
                EXPECT_EQ(Cell("FA_LOOP", 2).left(17), "Cannot be filled:");
                TQtUser::TypeOver(TQtUser::Find(Fill(), "seFillAll"), "6");
                auto* List = TQtUser::Find<QTableWidget>(Fill(), "lvFillTables");
                TQtUser::ClickRow(List, Row("FA_CHILD"));
            },
            [&] { TQtUser::TypeOver(TQtUser::Find(Fill(), "seFillTable"), "4"); },
            // The widgets show what a step did once the form's loop turned.
            [&] {
                EXPECT_EQ(Cell("FA_PARENT", 1), "6");
                EXPECT_EQ(Cell("FA_CHILD", 1), "4");
                TQtUser::Screenshot(Fill(), "fill-all-plan.png");
                TQtUser::Click(TQtUser::Find(Fill(), "buFill"));
            },
            // The fill takes turns of the form's loop as it shows progress.
            TQtUser::Until([&] {
                return TQtUser::Find(Fill(), "laFillSummary")
                    ->property("text")
                    .toString()
                    .startsWith("Done. Kept: ");
            }),
            [&] {
                EXPECT_EQ(Cell("FA_PARENT", 2), "6 records committed (suggested rules)");
                EXPECT_EQ(Cell("FA_CHILD", 2), "4 records committed (suggested rules)");
                TQtUser::ClickRow(TQtUser::Find<QTableWidget>(Fill(), "lvFillTables"),
                                  Row("FA_LOOP"));
            },
            TQtUser::Until([&] {
                return TQtUser::Find<QTableWidget>(Fill(), "lvFillTables")->currentRow() ==
                       Row("FA_LOOP");
            }),
            [&] {
                EXPECT_TRUE(TQtUser::Find(Fill(), "laFillDetail")
                                ->property("text")
                                .toString()
                                .endsWith("refers to the table itself through NOT NULL columns."));
                Summary = TQtUser::Find(Fill(), "laFillSummary")->property("text").toString();
                TQtUser::Screenshot(Fill(), "fill-all-done.png");
            },
            [&] { TQtUser::Click(TQtUser::Find(Fill(), "buFillClose")); },
            [&] {
                EXPECT_FALSE(Fill());
                TQtUser::Activate(Dialog());
                TQtUser::Click(TQtUser::Find(Dialog(), "buClose"));
            },
        },
        [&] { Window->PluginAction()->trigger(); });
    EXPECT_TRUE(Summary.startsWith("Done. Kept: ")) << Summary.toStdString();
    TFbAttachment& Database = Session.Attachment(0);
    auto Value = [&](const char* Sql) { return *Database.Query(Sql).Rows.at(0).at(0); };
    EXPECT_EQ(Value("SELECT COUNT(*) FROM FA_PARENT"), "6");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM FA_CHILD"), "4");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM FA_LOOP"), "0");
}


// A table the session's code page cannot hold the name of is not offered to
// the generator, and the window says so: selected, the dialog opens on no
// table.
TEST(QtMainWindowCodePage, ATableTheCodePageCannotHoldIsNamedAndNotOffered) {
    const std::string Path = test::CreateCharSetDatabase(
        "window-greek", "UTF8",
        {"CREATE TABLE \"ΠΕΛΑΤΕΣ\" (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))",
         "CREATE TABLE LATIN (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))"});
    THostSession Session;
    Session.AddDatabase(TDatabaseSpec::Parse(Path));
    Session.CodePage = 1250;
    SetDefaultCodePage(*TCodePage::Find(1250));
    TPluginLibrary Plugin{ZV_PLUGIN_PATH};
    {
        TMainWindow Window(Session, Plugin);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        TQtUser::Activate(&Window);
        auto* Line = TQtUser::Find<QLabel>(&Window, "laNotOffered");
        EXPECT_FALSE(Line->isVisible()) << "said before the generator is opened";
        ASSERT_TRUE(Window.SelectTable(0, "ΠΕΛΑΤΕΣ"));
        const std::string Said =
            "Not offered to the generator: ΠΕΛΑΤΕΣ of window-greek.fdb — Windows-1250, this "
            "session's code page, cannot hold its name; start zvhost with --code-page 1253 to "
            "fill it";
        TQtUser::DuringModal(
            {[&] {
                 auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                 ASSERT_TRUE(Box) << "the selected table is left out without a word";
                 EXPECT_EQ(Box->text().toStdString(), Said);
                 TQtUser::Click(Box->button(QMessageBox::Ok));
             },
             [&] {
                QWidget* Dialog = TQtUser::Window("PluginForm");
                ASSERT_TRUE(Dialog);
                EXPECT_TRUE(Line->isVisible());
                EXPECT_EQ(Line->text().toStdString(), Said);
                auto* Tables = TQtUser::Find<QComboBox>(Dialog, "cb");
                QStringList Items;
                for (int I = 0; I < Tables->count(); ++I)
                    Items << Tables->itemText(I);
                EXPECT_EQ(Items, QStringList{"LATIN"});
                EXPECT_EQ(Tables->currentText(), "");
                TQtUser::Click(TQtUser::Find(Dialog, "buClose"));
            }},
            [&] { Window.PluginAction()->trigger(); });
    }
    SetDefaultCodePage(TCodePage::Windows1252());
}

// "Fill every table..." in a session whose code page cannot hold a table's
// name: the form lists that table, as the code page shows its name, and its
// child among those it cannot fill, with the reason the window gives.
TEST(QtMainWindowCodePage, FillEveryTableShowsATableTheCodePageCannotHoldAsUnfillable) {
    const std::string Path = test::CreateCharSetDatabase(
        "window-greek-fill", "UTF8",
        {"CREATE TABLE \"ΠΕΛΑΤΕΣ\" (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))",
         "CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, "
         "CUSTOMER INTEGER NOT NULL REFERENCES \"ΠΕΛΑΤΕΣ\")",
         "CREATE TABLE LATIN (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))"});
    THostSession Session;
    Session.AddDatabase(TDatabaseSpec::Parse(Path));
    TPluginLibrary Plugin{ZV_PLUGIN_PATH};
    TMainWindow Window(Session, Plugin);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    TQtUser::Activate(&Window);
    ASSERT_TRUE(Window.SelectTable(0, "LATIN"));
    auto Dialog = [] { return TQtUser::Window("PluginForm"); };
    auto Fill = [] { return TQtUser::Window("fmFillAll"); };
    QStringList Rows;
    TQtUser::DuringModal(
        {
            [&] {
                ASSERT_TRUE(Dialog());
                TQtUser::Activate(Dialog());
                QTimer::singleShot(0, [&] { TQtUser::Click(TQtUser::Find(Dialog(), "buFillAll")); });
            },
            TQtUser::Until([&] { return Fill() != nullptr; }),
            [&] {
                auto* List = TQtUser::Find<QTableWidget>(Fill(), "lvFillTables");
                for (int R = 0; R < List->rowCount(); ++R)
                    Rows << List->item(R, 0)->text() + " | " + List->item(R, 2)->text();
                TQtUser::Screenshot(Fill(), "fill-all-code-page.png");
                TQtUser::Click(TQtUser::Find(Fill(), "buFillClose"));
            },
            [&] {
                EXPECT_FALSE(Fill());
                TQtUser::Activate(Dialog());
                TQtUser::Click(TQtUser::Find(Dialog(), "buClose"));
            },
        },
        [&] { Window.PluginAction()->trigger(); });
    EXPECT_EQ(Rows, (QStringList{
                        "LATIN | ",
                        "ORDERS | Cannot be filled: Its parent table ??????? cannot be filled.",
                        "??????? | Cannot be filled: Windows-1252, this session's code page, "
                        "cannot hold its name; start zvhost with --code-page 1253 to fill it.",
                    }));
}

} // namespace
} // namespace zv::test
