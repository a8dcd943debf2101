/*
 * Shows the databases of a session in a tree and the first rows of the selected table in a grid,
 * and runs a plug-in from the menu or the tool bar. The tree's items carry the database index and
 * table name, from which both the grid and the plug-in's run take the selection. A termination
 * signal travels through a pipe to the event loop, where the window closes what is open step by
 * step, waits for a running plug-in to return and then ends the application. RunMainWindow fixes
 * the order in which the application, the window and the signal handling are built and destroyed.
 */
#include "MainWindow.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include "HostSession.h"
#include "PlugImage.h"
#include "PluginLibrary.h"
#include "RunCodePage.h"
#include "SqlIdentifier.h"
#include "forms/Application.h"
#include "forms/Backend.h"
#include "forms/qt/QtBackend.h"

namespace zv {

namespace {

// Tree items carry the database index and, for a table, its name.
constexpr int DbRole = Qt::UserRole;
// Set on table items only: an invalid value under this role tells a database's item from a
// table's.
constexpr int TableRole = Qt::UserRole + 1;
// The widest a grid's column is made, in characters.
constexpr qsizetype CellChars = 28;

// The length is passed along, so a NUL inside the text does not end it.
QString Utf8(const std::string& Text) {
    return QString::fromUtf8(Text.data(), qsizetype(Text.size()));
}

// A cell of the grid: the value as text, nulls and binary data marked.
QTableWidgetItem* Cell(const std::optional<std::string>& Value, bool Binary) {
    auto* Item = new QTableWidgetItem;
    Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (!Value) {
        Item->setText(QStringLiteral("<null>"));
        Item->setForeground(QColor(Qt::gray));
    } else if (Binary) {
        // The size and at most the first 16 bytes in hexadecimal: three bytes may read "(3 bytes)
        // 01 02 ff".
        const QByteArray Bytes(Value->data(), qsizetype(Value->size()));
        Item->setText(QStringLiteral("(%1 bytes) %2")
                          .arg(Bytes.size())
                          .arg(QString::fromLatin1(Bytes.left(16).toHex(' '))));
        Item->setForeground(QColor(Qt::darkGray));
    } else {
        // A long text (a paragraph of notes) would widen its column past the
        // window: the cell shows its first line, cut, and the whole text on
        // demand (its tooltip); so does a text its column shows cut
        // (CellChars).
        constexpr qsizetype Longest = 60;
        const QString Text = Utf8(*Value);
        const qsizetype Break = Text.indexOf(QLatin1Char('\n'));
        if (Text.size() > Longest || Break >= 0) {
            // The earlier of the line break and the 60th character cuts the text: a break at 5
            // leaves 5 characters, one at 100 leaves 60. Trimming also drops the CR of a CR LF.
            QString Shown = Text.left(std::min(Break >= 0 ? Break : Text.size(), Longest));
            Item->setText(Shown.trimmed() + QChar(0x2026));
            Item->setToolTip(Text);
        } else {
            Item->setText(Text);
            // From 29 to 60 characters the item holds the whole text, but the column's width limit
            // may hide its end.
            if (Text.size() > CellChars) Item->setToolTip(Text);
        }
    }
    return Item;
}

// The plug-in's 16 x 16 image from its library file; none when it has none
// or the file cannot be read.
QIcon PluginIcon(const std::string& Path) {
    // An exception here would leave the window's constructor through BuildMenus, so a failure
    // costs only the icon.
    try {
        const std::vector<std::uint8_t> Bytes = ReadPlugImage(Path);
        QPixmap Image;
        if (!Bytes.empty() && Image.loadFromData(Bytes.data(), uint(Bytes.size()), "BMP"))
            return QIcon(Image);
    } catch (const std::exception&) {
    }
    return QIcon();
}

} // namespace

TMainWindow::TMainWindow(THostSession& Session, const TPluginLibrary& Plugin)
    : FSession(Session), FPlugin(Plugin) {
    setObjectName("MainWindow");
    setWindowTitle("zvhost");

    auto* Split = new QSplitter(this);
    FTree = new QTreeWidget(Split);
    FTree->setObjectName("tvDatabases");
    FTree->setHeaderLabel("Databases");
    FGrid = new QTableWidget(Split);
    FGrid->setObjectName("grRows");
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 6);
    Split->setStretchFactor(0, 1);
    Split->setStretchFactor(1, 3);
    // Created without a parent; adding it to the layout of Central gives it one. It stays hidden
    // until ShowTablesNotOffered has lines for it.
    FNotOffered = new QLabel;
    FNotOffered->setObjectName("laNotOffered");
    FNotOffered->setWordWrap(true);
    FNotOffered->setTextFormat(Qt::PlainText);
    FNotOffered->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FNotOffered->setFrameShape(QFrame::StyledPanel);
    FNotOffered->setMargin(4);
    FNotOffered->hide();
    auto* Central = new QWidget(this);
    auto* Column = new QVBoxLayout(Central);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->addWidget(FNotOffered);
    Column->addWidget(Split, 1);
    setCentralWidget(Central);

    FRowCount = new QLabel(this);
    FRowCount->setObjectName("laRowCount");
    statusBar()->addPermanentWidget(FRowCount);

    BuildMenus();
    LoadDatabases();
    // Connected after the tree is filled, so loading it does not start reading tables.
    QObject::connect(FTree, &QTreeWidget::itemSelectionChanged, this,
                     [this] { SelectionChanged(); });
    resize(900, 560);
}

void TMainWindow::BuildMenus() {
    QMenu* Database = menuBar()->addMenu("&Database");
    QAction* RefreshAction = Database->addAction("&Refresh", this, [this] { Refresh(); });
    RefreshAction->setShortcut(QKeySequence::Refresh);
    Database->addSeparator();
    Database->addAction("E&xit", this, [this] { close(); });

    QMenu* Plugins = menuBar()->addMenu("&Plug-ins");
    TPluginDescription Description;
    try {
        Description = FPlugin.Describe();
    } catch (const std::exception& Error) {
        // A plug-in that cannot describe itself still gets its menu entry, captioned with the
        // library's path, and the status bar says why.
        Description.MenuCaption = FPlugin.Path();
        statusBar()->showMessage(Utf8(Error.what()));
    }
    FPluginAction = Plugins->addAction(PluginIcon(FPlugin.Path()), Utf8(Description.MenuCaption));
    FPluginAction->setObjectName("acPlugin");
    FPluginAction->setToolTip(Utf8(Description.PluginName));
    // The status bar has one line, so line breaks in the description become spaces.
    FPluginAction->setStatusTip(
        Utf8(Description.Description).replace(u'\r', u' ').replace(u'\n', u' '));
    QObject::connect(FPluginAction, &QAction::triggered, this, [this] { ExecutePlugin(); });

    QToolBar* Tools = addToolBar("Plug-ins");
    Tools->setObjectName("tbPlugins");
    Tools->addAction(FPluginAction);
}

void TMainWindow::LoadDatabases() {
    FTree->clear();
    for (int Db = 0; Db < FSession.DatabaseCount(); ++Db) {
        const TDatabaseSpec& Spec = FSession.Database(Db);
        auto* Item = new QTreeWidgetItem(FTree);
        Item->setData(0, DbRole, Db);
        Item->setToolTip(0, Utf8(Spec.Connection));
        // An unavailable database stays visible in grey, with the attach error replacing the
        // connection in its tooltip. It gets no child items, so no table of it can be selected.
        if (!FSession.Available(Db)) {
            Item->setText(0, Utf8(Spec.Title) + " (not available)");
            Item->setToolTip(0, Utf8(FSession.AttachError(Db)));
            Item->setForeground(0, QColor(Qt::gray));
            continue;
        }
        Item->setText(0, Utf8(Spec.Title));
        // Caught for each database separately: one whose tables cannot be listed does not keep the
        // following ones out of the tree.
        try {
            for (const std::string& Table : FSession.Tables(Db)) {
                auto* TableItem = new QTreeWidgetItem(Item, QStringList(Utf8(Table)));
                TableItem->setData(0, DbRole, Db);
                TableItem->setData(0, TableRole, Utf8(Table));
            }
        } catch (const std::exception& Error) {
            ShowFailure("The tables of " + Utf8(Spec.Title) + " cannot be listed.", Error);
        }
        Item->setExpanded(true);
    }
}

// Selects the item of a table as a click would: the selection's change then fills the grid through
// SelectionChanged. The name must match exactly, case included; without a match the selection
// stays as it was and the result is false.
bool TMainWindow::SelectTable(int Db, const std::string& Table) {
    const QString Name = Utf8(Table);
    for (int I = 0; I < FTree->topLevelItemCount(); ++I) {
        QTreeWidgetItem* DbItem = FTree->topLevelItem(I);
        if (DbItem->data(0, DbRole).toInt() != Db) continue;
        for (int J = 0; J < DbItem->childCount(); ++J) {
            if (DbItem->child(J)->data(0, TableRole).toString() == Name) {
                FTree->setCurrentItem(DbItem->child(J));
                return true;
            }
        }
    }
    return false;
}

void TMainWindow::SelectionChanged() {
    QTreeWidgetItem* Item = FTree->currentItem();
    // With no item, or a database's item, there is no table to show, so the grid and the row count
    // are emptied.
    if (!Item || !Item->data(0, TableRole).isValid()) {
        FGrid->clear();
        FGrid->setRowCount(0);
        FGrid->setColumnCount(0);
        FRowCount->clear();
        return;
    }
    ShowTable(Item->data(0, DbRole).toInt(), Item->data(0, TableRole).toString().toStdString());
}

// Reads the selected table again; the tree and its lists of tables are not reloaded.
void TMainWindow::Refresh() {
    SelectionChanged();
}

void TMainWindow::ShowTable(int Db, const std::string& Table) {
    // Emptied before the read, so a table that cannot be read does not leave the rows of the
    // previous one under its name.
    FGrid->clear();
    FGrid->setRowCount(0);
    FGrid->setColumnCount(0);
    FRowCount->clear();
    try {
        const TRowSet Rows = FSession.FirstRows(Db, Table, FirstRows);
        FGrid->setColumnCount(int(Rows.Columns.size()));
        QStringList Headers;
        for (const std::string& Column : Rows.Columns)
            Headers << Utf8(Column);
        FGrid->setHorizontalHeaderLabels(Headers);
        // Rows and columns must exist before setItem can place a cell in them.
        FGrid->setRowCount(int(Rows.Rows.size()));
        // The bounds guard against a row with fewer values than there are columns; a column
        // without an entry in Binary is shown as text.
        for (std::size_t R = 0; R < Rows.Rows.size(); ++R)
            for (std::size_t C = 0; C < Rows.Columns.size() && C < Rows.Rows[R].size(); ++C)
                FGrid->setItem(int(R), int(C),
                               Cell(Rows.Rows[R][C], C < Rows.Binary.size() && Rows.Binary[C]));
        FGrid->resizeColumnsToContents();
        // No column wider than CellChars characters, so the columns after a
        // long one stay in the picture; the user may widen it.
        const int Widest = FGrid->fontMetrics().horizontalAdvance(QString(CellChars, u'n')) + 12;
        // Only wider columns are changed. If an "n" takes 8 pixels, the limit is 28 * 8 + 12 = 236
        // pixels.
        for (int C = 0; C < FGrid->columnCount(); ++C)
            if (FGrid->columnWidth(C) > Widest) FGrid->setColumnWidth(C, Widest);

        // The grid holds only the first rows, so the total needs its own query. FormatIdentifier
        // quotes a name such as Order, which would not stand as it is. If this query fails, the
        // rows already shown remain.
        const TRowSet Count =
            FSession.Attachment(Db).Query("SELECT COUNT(*) FROM " + FormatIdentifier(Table));
        const QString N =
            Count.Rows.empty() || !Count.Rows[0][0] ? QStringLiteral("0") : Utf8(*Count.Rows[0][0]);
        FRowCount->setText(N == QLatin1String("1") ? QStringLiteral("1 row")
                                                   : N + QStringLiteral(" rows"));
    } catch (const std::exception& Error) {
        ShowFailure("The table " + Utf8(Table) + " cannot be read.", Error);
    }
}

void TMainWindow::ExecutePlugin() {
    // The plug-in's modal loop still delivers events to this window, so the action could arrive a
    // second time during a run. An existing timer means that termination has begun, after which no
    // run may start.
    if (FPluginRunning || FTerminateTimer) return;
    // The handle of this window goes into the application object at offset
    // 36; the plug-in's windows become its child windows.
    FHostApplication.MainWindowHandle = TQtBackend::WindowHandle(this);
    // Set before the message box and the plug-in run their own event loops: a TerminateStep called
    // from within them sees it and does not quit while this method is still on the stack.
    FPluginRunning = true;
    // The dialog opens on the table chosen in the tree.
    FSession.SelectedDatabase = -1;
    FSession.SelectedTable.clear();
    FSession.SelectedTableLeftOut = false;
    if (QTreeWidgetItem* Item = FTree->currentItem(); Item && Item->data(0, TableRole).isValid()) {
        FSession.SelectedDatabase = Item->data(0, DbRole).toInt();
        FSession.SelectedTable = Item->data(0, TableRole).toString().toStdString();
    }
    // The generator's dialog covers this window: a selected table it does
    // not offer is said before it opens.
    if (const QString Selected = ShowTablesNotOffered(); !Selected.isEmpty()) {
        QMessageBox Box(QMessageBox::Information, windowTitle(), Selected, QMessageBox::Ok, this);
        Box.setObjectName("mbNotOffered");
        Box.setTextFormat(Qt::PlainText);
        Box.exec();
    }
    try {
        FPlugin.Execute(FSession, FHostApplication);
    } catch (const std::exception& Error) {
        ShowFailure("The plug-in could not be run.", Error);
    }
    FPluginRunning = false;
    // Termination was asked for during the run: its next step is taken at once, and the table is
    // not read again for a window about to close.
    if (FTerminateTimer) return TerminateStep();
    // The run may have changed the table on show.
    Refresh();
}

// Fills the panel above the tree with one line for each table left out, over all available
// databases. Returns the line of the selected table, or an empty string if that table is not among
// them, and marks the session's selection as left out when it is.
QString TMainWindow::ShowTablesNotOffered() {
    QStringList Lines;
    QString Selected;
    for (int Db = 0; Db < FSession.DatabaseCount(); ++Db) {
        if (!FSession.Available(Db)) continue;
        try {
            for (const TTableOutsideCodePage& Table : TablesOutsideCodePage(FSession, Db)) {
                Lines << Utf8(NotOfferedText(FSession, Db, Table));
                if (Db == FSession.SelectedDatabase && Table.Table == FSession.SelectedTable) {
                    FSession.SelectedTableLeftOut = true;
                    Selected = Lines.back();
                }
            }
        } catch (const std::exception&) {
            // The plug-in's own table list meets the failure and says it.
        }
    }
    FNotOffered->setText(Lines.join(u'\n'));
    // An empty list hides the panel, so lines from an earlier run do not linger.
    FNotOffered->setVisible(!Lines.isEmpty());
    return Selected;
}

// May be called repeatedly: the timer is created once, and its existence is the sign of
// termination that ExecutePlugin checks. The first step is taken directly instead of waiting 50
// ms.
void TMainWindow::Terminate() {
    if (!FTerminateTimer) {
        // Each step does what can be done now and leaves the rest to the
        // loops it unblocks (a message box's, the plug-in's modal loop).
        FTerminateTimer = new QTimer(this);
        FTerminateTimer->setInterval(50);
        QObject::connect(FTerminateTimer, &QTimer::timeout, this, [this] { TerminateStep(); });
        FTerminateTimer->start();
    }
    TerminateStep();
}

void TMainWindow::TerminateStep() {
    // One modal widget at a time: its loop has to return to its caller before the rest can go on,
    // so the step ends here and a later tick looks again.
    if (QWidget* Modal = QApplication::activeModalWidget()) {
        Modal->close();
        // A dialog may ignore the close request; reject ends its loop with the result of a cancel.
        if (auto* Dialog = qobject_cast<QDialog*>(Modal); Dialog && Dialog->isVisible())
            Dialog->reject();
        return;
    }
    bool Open = false;
    for (QWidget* W : QApplication::topLevelWidgets()) {
        // Popups and tooltips are no windows to wait for; counting them would put off the end.
        if (W == this || !W->isVisible() || W->windowType() == Qt::Popup ||
            W->windowType() == Qt::ToolTip)
            continue;
        Open = true;
        W->close();
    }
    // Windows just asked to close are looked at again on the next tick, and a running plug-in must
    // return first because its code is still on the stack.
    if (Open || FPluginRunning) return;
    FTerminateTimer->stop();
    close();
    QCoreApplication::quit();
}

// Runs an event loop until the box is closed, so the caller continues only then. During
// termination TerminateStep finds the box as the active modal widget and closes it.
void TMainWindow::ShowFailure(const QString& What, const std::exception& Error) {
    QMessageBox Box(QMessageBox::Critical, windowTitle(), What, QMessageBox::Ok, this);
    Box.setInformativeText(Utf8(Error.what()));
    Box.setTextFormat(Qt::PlainText);
    Box.exec();
}

namespace {

// The write end of the pipe through which a termination signal reaches the
// event loop: a signal handler may do little more than write.
int SignalPipe[2] = {-1, -1};

extern "C" void WriteSignalToPipe(int) {
    // The signal may interrupt code between a failed call and its look at errno, so write must not
    // leave its own value there.
    const int Saved = errno;
    const char Byte = 1;
    // The result does not matter: the pipe does not block, and when it is full, the bytes waiting
    // in it already wake the event loop.
    [[maybe_unused]] const ssize_t Written = write(SignalPipe[1], &Byte, 1);
    errno = Saved;
}

} // namespace

TTerminationSignals::TTerminationSignals(TMainWindow& Window) {
    // The pipe is made once and kept for the life of the process; a later object uses it again.
    // Without a pipe no handler is installed, and the signals keep the effect they had.
    if (SignalPipe[0] < 0 && pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    FNotifier = std::make_unique<QSocketNotifier>(SignalPipe[0], QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, &Window, [&Window] {
        char Bytes[16];
        // Reads until the non-blocking pipe is empty, as the notifier would fire again for bytes
        // left behind. Several signals in quick succession thus end in one call of Terminate.
        while (read(SignalPipe[0], Bytes, sizeof Bytes) > 0) {
        }
        Window.Terminate();
    });
    struct sigaction Action {};
    Action.sa_handler = WriteSignalToPipe;
    sigemptyset(&Action.sa_mask);
    // System calls that a signal interrupts are resumed where the system allows it, instead of
    // failing with EINTR in code that does not expect it.
    Action.sa_flags = SA_RESTART;
    // Installed last, when the pipe and its notifier are ready for the first byte. Only handlers
    // really replaced are recorded, so the destructor restores no others.
    for (int Signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction Previous {};
        if (sigaction(Signal, &Action, &Previous) == 0) FPrevious.emplace_back(Signal, Previous);
    }
}

// Puts the former handlers back before the notifier, a member, is destroyed.
TTerminationSignals::~TTerminationSignals() {
    for (const auto& [Signal, Previous] : FPrevious)
        sigaction(Signal, &Previous, nullptr);
}

int RunMainWindow(int argc, char** argv, THostSession& Session, const TPluginLibrary& Plugin) {
    QApplication App(argc, argv);
    // The toolkit chooses its backend on first use; should that have
    // happened before the application existed, Qt takes over now.
    if (std::string_view(Backend().Name()) != "qt") UseBackend(std::make_unique<TQtBackend>());
    // Declared outside the block because the block's end destroys first Signals, which refers to
    // the window, and then Window, both while App still exists as Qt's widgets require.
    int Status = 0;
    {
        TMainWindow Window(Session, Plugin);
        const TTerminationSignals Signals(Window);
        Window.show();
        Status = App.exec();
        // Forms the plug-in left open (a progress dialog) go while their
        // windows, their backend and the plug-in's code are still there.
        Application->DestroyComponents();
    }
    return Status;
}

} // namespace zv
