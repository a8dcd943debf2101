// zvhost: parses its options, opens the databases (or the demo database),
// loads the plug-in, then plays the plug-in's dialog in batch mode, or shows
// the main window when one is built and a display is there.
#include "AllTablesRun.h"
#include "BatchProfile.h"
#include "BatchRun.h"
#include "CommandLine.h"
#include "Credentials.h"
#include "DemoDatabase.h"
#include "ExitStatus.h"
#include "HostError.h"
#include "HostSession.h"
#include "PluginLibrary.h"
#include "RunChecks.h"
#include "RunCodePage.h"
#include "RunFiles.h"
#include "TableWorker.h"
#include "WorkerReport.h"
#include "FbClient.h"
#include "rtl/CodePage.h"

#ifdef ZV_HOST_MAIN_WINDOW
#include "MainWindow.h"
#endif

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace zv {
namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The batch demo: customers into the demo database, with the rules
// suggested from the table's schema (names, e-mail addresses, phone
// numbers, birthdays, notes), as the dialog's "Suggest rules" gives them.
THostOptions DemoRun(THostOptions options) {
    options.Table = "CUSTOMER";
    return options;
}

// The database files the run may open, for the checks of its outputs.
std::vector<std::string> LocalDatabaseFiles(const THostOptions& options) {
    std::vector<std::string> files;
    for (const std::string& name : options.Databases) {
        const TDatabaseSpec spec = TDatabaseSpec::Parse(name);
        if (!spec.Remote) files.push_back(spec.Connection);
    }
    if (options.Databases.empty()) files.push_back(DemoDatabasePath());
    return files;
}

// Where the dialog remembers each table's rules: the user's data folder.
std::string RulesFolder() {
    return std::filesystem::path(DemoDatabasePath()).parent_path().string();
}

// The logins of the session's databases, by index (none for a database of
// the embedded engine), kept for the worker processes of a run with --jobs.
std::vector<TCredentials> OpenDatabases(THostSession& session, const THostOptions& options) {
    std::vector<TCredentials> logins;
    for (const std::string& name : options.Databases) {
        const TDatabaseSpec spec = TDatabaseSpec::Parse(name);
        logins.push_back(spec.Remote ? ServerCredentials(spec.Connection) : TCredentials{});
        session.AddDatabase(spec, logins.back());
    }
    if (options.Databases.empty()) {
        const std::string path = DemoDatabasePath();
        session.AddDatabase(TDatabaseSpec::Parse(path), OpenDemoDatabase(path));
        logins.emplace_back();
    }
    return logins;
}

// A window or the description lists a database that does not open as not
// available and goes on; a batch run stops before it fills anything, as the
// user asked for that database and would otherwise get records elsewhere.
void ReportUnavailable(THostSession& session, bool batch) {
    for (int db = 0; db < session.DatabaseCount(); ++db) {
        if (session.Available(db)) continue;
        const TDatabaseSpec& spec = session.Database(db);
        if (batch)
            throw EHostError("The database " + spec.Connection +
                             " cannot be opened: " + session.AttachError(db));
        std::fprintf(stderr, "Database %s is not available: %s\n", spec.Title.c_str(),
                     session.AttachError(db).c_str());
    }
}

// Batch mode: an interrupt from the keyboard, a hang-up (the terminal went
// away) and a termination request stop a run at its next record: the record
// fails, so the run rolls back and ends as any failed run does, and the
// engine is shut down in order when the program ends. Left to their default
// or to the client library's own handler, they would kill the process in the
// middle of writing pages or race the engine's shutdown against the run. A
// second signal, for a run that does not come to its next record (a lock
// wait), ends the program at once.
volatile std::sig_atomic_t StopSignal = 0;

// Only write(2) here: the handler may interrupt stdio.
void SayOnSignal(const char* text) {
    const std::size_t length = std::char_traits<char>::length(text);
    if (write(STDERR_FILENO, text, length) < 0) return;
}

extern "C" void StopAtNextRecord(int signal) {
    if (StopSignal != 0) {
        SayOnSignal("\nzvhost: ended at once by a second signal; the database discards the "
                    "records not committed\n");
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    StopSignal = signal;
    // A run waiting for a lock (another transaction holds the rows) comes
    // to its next record only when the wait ends: say what the signal does.
    SayOnSignal("\nzvhost: stopping at the next record; the records not yet committed are "
                "not kept (a second signal ends the program at once)\n");
}

void StopRunsOnSignals() {
    struct sigaction action {};
    action.sa_handler = StopAtNextRecord;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGHUP, SIGTERM})
        sigaction(signal, &action, nullptr);
}

// Why the run stops; empty while no signal came.
std::string StopReason() {
    if (StopSignal == 0) return {};
    const char* name = StopSignal == SIGINT   ? "an interrupt (SIGINT)"
                       : StopSignal == SIGHUP ? "a hang-up (SIGHUP)"
                                              : "a termination request (SIGTERM)";
    return std::string("The run was stopped by ") + name;
}

void ThrowIfStopped(std::uint64_t) {
    if (StopSignal != 0) throw EHostError(StopReason());
}

void Describe(const TPluginLibrary& plugin, THostSession& session) {
    TPluginDescription description = plugin.Describe();
    std::replace(description.Description.begin(), description.Description.end(), '\r', '\n');
    std::printf("Plug-in %s: %s (menu %s)\n%s\n", plugin.Path().c_str(),
                description.PluginName.c_str(), description.MenuCaption.c_str(),
                description.Description.c_str());
    for (int db = 0; db < session.DatabaseCount(); ++db)
        std::printf("Database %d: %s [%s]%s\n", db + 1, session.Database(db).Title.c_str(),
                    session.Database(db).Connection.c_str(),
                    session.Available(db) ? "" : " (not available)");
}

// The seed the run started from, on standard output right after the line that
// says what the run kept (before the newest rows), so the run can be repeated
// with --seed.
// A run in another code page than Windows-1252 says which on the next line:
// the same seed gives the same values only in the same code page.
void PrintCodePage() {
    const unsigned number = DefaultCodePage().Number();
    if (number != 1252) std::printf("code page %u\n", number);
}

void PrintSeed(const TBatchResult& result) {
    if (!result.Seed) return;
    std::printf("seed %lu\n", (unsigned long)*result.Seed);
    PrintCodePage();
}

int RunBatch(THostSession& session, const TPluginLibrary& plugin, const THostOptions& options) {
    TBatchRun run(session, plugin);
    run.OnRecord = ThrowIfStopped;
    const TBatchResult result = run.Run(options);
    for (const std::string& note : result.Notes)
        std::fprintf(stderr, "Note: %s\n", note.c_str());
    for (const std::string& message : result.Messages)
        std::fprintf(stderr, "%s\n", message.c_str());
    if (result.Refused && options.Remembered && options.Fields.empty())
        std::fprintf(stderr, "No rules are remembered for %s, so no field was ticked: give "
                             "--field options, or leave --remembered out for the suggested "
                             "rules.\n",
                     options.Table.c_str());
    const int status = ExitStatus(RunEndOf(result, options.DryRun));
    const std::string& title = session.Database(result.Database).Title;
    if (!options.Script.empty()) {
        if (!result.Committed) {
            std::fprintf(stderr, "The script %s was not completed.\n", options.Script.c_str());
            PrintSeed(result);
            return status;
        }
        std::printf("%s for %s of %s written to the script %s%s; nothing was inserted.\n",
                    CountOfRecords(result.CommittedRecords).c_str(), options.Table.c_str(),
                    title.c_str(), options.Script.c_str(),
                    result.ScriptUnchecked == 0 && result.ScriptChecked > 0
                        ? ", each checked against the database first (and rolled back there)"
                        : "");
        PrintSeed(result);
        return status;
    }
    if (result.Preview) {
        if (!result.Committed) {
            std::fprintf(stderr, "No preview of %s of %s; nothing was inserted.\n",
                         options.Table.c_str(), title.c_str());
            PrintSeed(result);
            return status;
        }
        PrintRows(stdout, *result.Preview);
        std::printf("%s of a run into %s of %s previewed; nothing was inserted.\n",
                    CountOfRecords(result.Preview->Rows.size()).c_str(), options.Table.c_str(),
                    title.c_str());
        PrintSeed(result);
        return status;
    }
    if (options.DryRun) {
        if (result.RolledBack)
            std::printf("Test run: %s inserted into %s of %s passed and were rolled "
                        "back; nothing was kept.\n",
                        CountOfRecords(result.RolledBackRecords).c_str(), options.Table.c_str(),
                        title.c_str());
        else
            std::fprintf(stderr, "Test run failed: nothing was kept in %s of %s.\n",
                         options.Table.c_str(), title.c_str());
        PrintSeed(result);
        return status;
    }
    if (!result.Committed) {
        std::fprintf(stderr, "No records were committed into %s of %s.\n", options.Table.c_str(),
                     title.c_str());
        PrintSeed(result);
        return status;
    }
    std::printf("%s committed into %s of %s.\n", CountOfRecords(result.CommittedRecords).c_str(),
                options.Table.c_str(), title.c_str());
    PrintSeed(result);
    if (options.ShowRows > 0) {
        // The records are committed whatever happens here: a failure to show
        // them is a warning, and the exit status still says they are in.
        try {
            const TRowSet rows = session.LastRows(result.Database, options.Table, options.ShowRows);
            std::printf("\nThe newest rows:\n");
            PrintRows(stdout, rows);
        } catch (const std::exception& error) {
            std::fflush(stdout);
            std::fprintf(stderr, "zvhost: warning: the newest rows cannot be shown: %s\n",
                         error.what());
        }
    }
    return status;
}

int RunAllTables(THostSession& session, const TPluginLibrary& plugin, const THostOptions& options,
                 const std::vector<TCredentials>& logins) {
    TAllTablesRun run(session, plugin);
    run.OnRecord = ThrowIfStopped;
    run.Stopped = StopReason;
    run.Login = [&logins](int db) { return logins.at(std::size_t(db)); };
    const std::vector<TTableOutcome> outcomes = run.Run(options);
    // A line of its own after the progress line, which ends without one.
    if (!options.Quiet) std::printf("\n");
    PrintOutcomes(stdout, outcomes);
    // Each table's run starts from its own seed (the same one with --seed).
    PrintSeeds(stdout, outcomes);
    PrintCodePage();
    // The rules satisfy most constraints by construction; what the database
    // still refused was drawn again.
    std::printf("%llu %s drawn again after a constraint rejected %s.\n",
                (unsigned long long)session.Rejections,
                session.Rejections == 1 ? "record was" : "records were",
                session.Rejections == 1 ? "it" : "them");
    // A table whose records were not checked says so in its own line.
    if (!options.Script.empty() && session.ScriptRecordsUnchecked == 0 &&
        session.ScriptRecordsChecked > 0)
        std::printf("Each record of the script was checked against the database first (and "
                    "rolled back there); nothing was inserted.\n");
    return ExitStatus(RunEndOf(outcomes));
}

// A worker of a run with --jobs (TableWorker.h): fills the one table its
// arguments name and reports over its standard output, which it keeps to
// itself (whatever else is written goes to standard error). Every failure
// is part of its report.
int RunWorker(int argc, char** argv) {
    const int report = dup(STDOUT_FILENO);
    if (report < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        throw EHostError(std::string("no report pipe: ") + std::strerror(errno));
    std::vector<const char*> arguments = {argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    try {
        const THostOptions options = ParseCommandLine(int(arguments.size()), arguments.data());
        if (options.Databases.size() != 1 || options.Table.empty())
            throw EHostError(std::string(TableWorkerArgument) + " fills one table of one database");
        const TCredentials login = ReadWorkerLogin(STDIN_FILENO);
        THostSession session;
        const TDatabaseSpec spec = TDatabaseSpec::Parse(options.Databases.front());
        session.AddDatabase(spec, spec.Remote ? login : TCredentials{});
        UseRunCodePage(session, options.CodePage);
        const TPluginLibrary plugin(options.Plugin);
        if (options.Remembered) session.RulesFolder = RulesFolder();
        ReportUnavailable(session, true);
        // The terminal's signals reach the whole run: the run stops its
        // workers (TableWorker.h), which say nothing of them themselves.
        // A termination request sent to a worker alone stops it.
        StopRunsOnSignals();
        std::signal(SIGINT, SIG_IGN);
        std::signal(SIGHUP, SIG_IGN);
        RunTableWorker(session, plugin, options, report, STDIN_FILENO, ThrowIfStopped);
    } catch (const std::exception& error) {
        TTableOutcome outcome;
        outcome.Reason = error.what();
        WriteAll(report, OutcomeLines(outcome, 0));
    }
    return 0;
}

int Run(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], TableWorkerArgument) == 0)
        return RunWorker(argc, argv);
    THostOptions options = ParseCommandLine(argc, argv);
    if (options.Help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (options.Version) {
        std::printf("zvhost (zvDataGenerator) %s\n", ZV_VERSION);
        return 0;
    }
    // A profile that cannot be used, or an output that would overwrite an
    // input, stops the program before it opens anything.
    CheckRunFiles(options, LocalDatabaseFiles(options));
    options = WithProfileDictionaries(WithProfile(std::move(options)));
    CheckRunFiles(options, {});
    THostSession session;
    const std::vector<TCredentials> logins = OpenDatabases(session, options);
    const TCodePage& codePage = UseRunCodePage(session, options.CodePage);
    options = WithCharactersIn(std::move(options), codePage);
    if (options.ProfileCodePage != 0) {
        const std::string warning = CodePageWarning(options.ProfileCodePage, codePage.Number());
        if (!warning.empty())
            std::fprintf(stderr, "zvhost: warning: %s: %s\n", options.Profile.c_str(),
                         warning.c_str());
    }
    const TPluginLibrary plugin(options.Plugin.empty() ? TPluginLibrary::DefaultPath()
                                                       : options.Plugin);
    if (options.Info) {
        ReportUnavailable(session, false);
        Describe(plugin, session);
        return 0;
    }
    // The dialog remembers each table's rules in the user's data folder;
    // a batch run only when asked to, so that it is determined by its
    // command line alone.
#ifdef ZV_HOST_MAIN_WINDOW
    if (!options.Batch && options.Table.empty() && !options.AllTables && options.Preview == 0 &&
        HasDisplay()) {
        session.RulesFolder = RulesFolder();
        ReportUnavailable(session, false);
        return RunMainWindow(argc, argv, session, plugin);
    }
#endif
    if (options.Remembered) session.RulesFolder = RulesFolder();
    ReportUnavailable(session, true);
    StopRunsOnSignals();
    if (options.AllTables) return RunAllTables(session, plugin, options, logins);
    if (options.Table.empty()) {
        if (!options.Databases.empty())
            throw EHostError(HasDisplay() ? "Name the table to fill with --table (this zvhost "
                                            "has no window)"
                                          : "No display: name the table to fill with --table");
        options = DemoRun(options);
    }
    RefuseTemporaryTable(session, options);
    CheckLinkedTables(session, options);
    return RunBatch(session, plugin, options);
}

// What the program wrote on standard output is part of its result, but a
// reader that went away (zvhost ... | head) does not undo a commit: a write
// that fails is a warning on standard error, and the status stays.
void WarnOfLostOutput() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return;
    std::fprintf(stderr, "zvhost: warning: the standard output could not be written (%s); the "
                         "exit status still says what the run did\n",
                 std::strerror(errno));
}

} // namespace
} // namespace zv

int main(int argc, char** argv) {
    // A closed pipe on standard output gives EPIPE instead of killing the
    // program, whatever the run has committed.
    std::signal(SIGPIPE, SIG_IGN);
    int status;
    bool engineFailed = false;
    try {
        status = zv::Run(argc, argv);
    } catch (const zv::EEngineError& error) {
        std::fprintf(stderr, "zvhost: %s\n", error.what());
        status = zv::ExitStatus(zv::TRunEnd::Failed);
        engineFailed = true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zvhost: %s\n", error.what());
        status = zv::ExitStatus(zv::TRunEnd::Refused);
    }
    zv::WarnOfLostOutput();
    try {
        zv::FbShutdown();
    } catch (const std::exception& error) {
        // An engine that never started has nothing to shut down in order.
        if (!engineFailed)
            std::fprintf(stderr, "zvhost: the database engine did not shut down in order: %s\n",
                         error.what());
    }
    return status;
}
