// zvhost's main window: the databases and their tables, the first rows of
// the selected table, and the plug-in in the menu.
#pragma once

#include <QMainWindow>

#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ZVIntf.h"

class QAction;
class QLabel;
class QSocketNotifier;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace zv {

class THostSession;
class TPluginLibrary;

// The window shows a tree of the session's databases (title and connection;
// an unavailable one says why) with their user tables, the first FirstRows
// rows of the selected table in a grid and its row count in the status bar.
// The "&Plug-ins" menu (and the tool bar) holds one entry per plug-in with
// its menu caption and its PLUGIMAGE image; choosing it calls plugin_execute
// with an application object whose main-window handle names this window
// (TQtBackend::WindowHandle), so the plug-in's windows belong to it. When
// the plug-in returns, the grid and the count are read again.
//
// When the plug-in is run, a line above the grid names each table its
// table list leaves out because the session's code page cannot hold one of
// its names, and the code page to start zvhost with (NotOfferedText); the
// line is hidden while every name fits. The selected table, if it is one of
// them, is not in the plug-in's list: a message box says so first (the
// dialog covers the window), then the dialog opens on no table.
//
// Failures of the database (a table that cannot be read) are shown in a
// message box; the window stays usable.
class TMainWindow : public QMainWindow {
public:
    static constexpr std::size_t FirstRows = 100;

    TMainWindow(THostSession& Session, const TPluginLibrary& Plugin);

    // Selects the table Table of database Db in the tree (and so fills the
    // grid); false when the tree has no such table.
    bool SelectTable(int Db, const std::string& Table);
    // Reads the selected table again.
    void Refresh();
    // Runs the plug-in as its menu entry does.
    void ExecutePlugin();

    QAction* PluginAction() const noexcept { return FPluginAction; }

    // Ends zvhost's windows as their user would, for a termination signal:
    // message boxes are dismissed and the plug-in's forms get close requests
    // as from their close boxes (a running run's progress dialog closes, so
    // the run stops after its record and commits what it inserted; the
    // generator, disabled for the run, closes once the run has stopped);
    // when the plug-in has returned, this window closes, which ends the
    // event loop.
    void Terminate();

private:
    void BuildMenus();
    void LoadDatabases();
    void SelectionChanged();
    void ShowTable(int Db, const std::string& Table);
    void ShowFailure(const QString& What, const std::exception& Error);
    // Shows which tables the plug-in's list leaves out; what is said of the
    // selected table if it is one of them (empty: it is not).
    QString ShowTablesNotOffered();
    void TerminateStep();

    THostSession& FSession;
    const TPluginLibrary& FPlugin;
    THostApplication FHostApplication{};
    QTreeWidget* FTree = nullptr;
    QTableWidget* FGrid = nullptr;
    QLabel* FRowCount = nullptr;
    QLabel* FNotOffered = nullptr;
    QAction* FPluginAction = nullptr;
    QTimer* FTerminateTimer = nullptr;
    bool FPluginRunning = false;
};

// While it lives, SIGTERM, SIGINT and SIGHUP end Window through
// TMainWindow::Terminate, from its event loop (the handler only writes to a
// pipe); the handlers that were there before come back afterwards. Without
// it the client library's own handler would stop the database engine under
// a window that stays open.
class TTerminationSignals {
public:
    explicit TTerminationSignals(TMainWindow& Window);
    ~TTerminationSignals();
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> FNotifier;
    std::vector<std::pair<int, struct sigaction>> FPrevious;
};

// Runs zvhost with its main window until the user closes it; returns the
// program's exit status. Creates the QApplication, so the forms toolkit runs
// the plug-in's dialogs in real windows.
int RunMainWindow(int argc, char** argv, THostSession& Session, const TPluginLibrary& Plugin);

} // namespace zv
