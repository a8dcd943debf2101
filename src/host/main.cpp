// zvhost: parses its options, opens the databases (or the demo database),
// loads the plug-in, then plays the plug-in's dialog in batch mode, or shows
// the main window when one is built and a display is there.
#include "AllTablesRun.h"
#include "BatchProfile.h"
#include "BatchRun.h"
#include "CommandLine.h"
#include "Credentials.h"
#include "DemoDatabase.h"
#include "HostError.h"
#include "HostSession.h"
#include "PluginLibrary.h"
#include "firebird/FbClient.h"

#ifdef ZV_HOST_MAIN_WINDOW
#include "MainWindow.h"
#endif

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zv {
namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The batch demo: customers with names, cities from a list, birthdays,
// visits and joining times, into the demo database.
THostOptions DemoRun(THostOptions options) {
    options.Table = "CUSTOMER";
    auto field = [&options](const char* name) -> TFieldRules& {
        options.Fields.push_back({});
        options.Fields.back().Name = name;
        return options.Fields.back();
    };
    TFieldRules& name = field("NAME");
    name.MaxLen = 10;
    name.StartChar = 'a';
    name.EndChar = 'z' + 1;
    field("CITY").Values = {"Lisbon", "Oslo", "Tallinn", "Valletta", "Z\xC3\xBCrich"};
    TFieldRules& born = field("BORN");
    born.MinDate = 18264; // 1950-01-01
    born.MaxDate = 38718; // 2006-01-01
    TFieldRules& visits = field("VISITS");
    visits.MinInt = 0;
    visits.MaxInt = 100;
    TFieldRules& joined = field("JOINED");
    joined.IncludeTime = true;
    joined.MinDate = 43831; // 2020-01-01
    joined.MaxDate = 45658; // 2025-01-01
    return options;
}

void OpenDatabases(THostSession& session, const THostOptions& options) {
    for (const std::string& name : options.Databases) {
        const TDatabaseSpec spec = TDatabaseSpec::Parse(name);
        session.AddDatabase(spec,
                            spec.Remote ? ServerCredentials(spec.Connection) : TCredentials{});
    }
    if (options.Databases.empty()) {
        const std::string path = DemoDatabasePath();
        session.AddDatabase(TDatabaseSpec::Parse(path), OpenDemoDatabase(path));
    }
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

extern "C" void StopAtNextRecord(int signal) {
    if (StopSignal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    StopSignal = signal;
}

void StopRunsOnSignals() {
    struct sigaction action {};
    action.sa_handler = StopAtNextRecord;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGHUP, SIGTERM})
        sigaction(signal, &action, nullptr);
}

void ThrowIfStopped(std::uint64_t) {
    if (StopSignal == 0) return;
    const char* name = StopSignal == SIGINT   ? "an interrupt (SIGINT)"
                       : StopSignal == SIGHUP ? "a hang-up (SIGHUP)"
                                              : "a termination request (SIGTERM)";
    throw EHostError(std::string("The run was stopped by ") + name);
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
void PrintSeed(const TBatchResult& result) {
    if (result.Seed) std::printf("seed %lu\n", (unsigned long)*result.Seed);
}

int RunBatch(THostSession& session, const TPluginLibrary& plugin, const THostOptions& options) {
    TBatchRun run(session, plugin);
    run.OnRecord = ThrowIfStopped;
    const TBatchResult result = run.Run(options);
    for (const std::string& note : result.Notes)
        std::fprintf(stderr, "Note: %s\n", note.c_str());
    for (const std::string& message : result.Messages)
        std::fprintf(stderr, "%s\n", message.c_str());
    const std::string& title = session.Database(result.Database).Title;
    if (!options.Script.empty()) {
        if (!result.Committed) {
            std::fprintf(stderr, "The script %s was not completed.\n", options.Script.c_str());
            PrintSeed(result);
            return 1;
        }
        std::printf("%llu records for %s of %s written to the script %s; nothing was "
                    "inserted.\n",
                    (unsigned long long)result.CommittedRecords, options.Table.c_str(),
                    title.c_str(), options.Script.c_str());
        PrintSeed(result);
        return result.Messages.empty() ? 0 : 1;
    }
    if (options.DryRun) {
        if (result.RolledBack)
            std::printf("Test run: %llu records inserted into %s of %s passed and were rolled "
                        "back; nothing was kept.\n",
                        (unsigned long long)result.RolledBackRecords, options.Table.c_str(),
                        title.c_str());
        else
            std::fprintf(stderr, "Test run failed: nothing was kept in %s of %s.\n",
                         options.Table.c_str(), title.c_str());
        PrintSeed(result);
        return result.RolledBack && result.Messages.empty() ? 0 : 1;
    }
    if (!result.Committed) {
        std::fprintf(stderr, "No records were committed into %s of %s.\n", options.Table.c_str(),
                     title.c_str());
        PrintSeed(result);
        return 1;
    }
    std::printf("%llu records committed into %s of %s.\n",
                (unsigned long long)result.CommittedRecords, options.Table.c_str(), title.c_str());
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
    return result.Messages.empty() ? 0 : 1;
}

int RunAllTables(THostSession& session, const TPluginLibrary& plugin, const THostOptions& options) {
    TAllTablesRun run(session, plugin);
    run.OnRecord = ThrowIfStopped;
    run.Stopped = [] { return StopSignal != 0; };
    const std::vector<TTableOutcome> outcomes = run.Run(options);
    std::printf("\n");
    PrintOutcomes(stdout, outcomes);
    // Each table's run starts from its own seed (the same one with --seed).
    for (const TTableOutcome& outcome : outcomes)
        if (outcome.Seed)
            std::printf("seed %lu for %s\n", (unsigned long)*outcome.Seed, outcome.Table.c_str());
    return std::all_of(outcomes.begin(), outcomes.end(),
                       [](const TTableOutcome& outcome) { return outcome.Committed; })
               ? 0
               : 1;
}

int Run(int argc, char** argv) {
    THostOptions options = ParseCommandLine(argc, argv);
    if (options.Help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (options.Version) {
        std::printf("zvhost (zvDataGenerator) %s\n", ZV_VERSION);
        return 0;
    }
    // A profile that cannot be used stops the program before it opens
    // anything.
    options = WithProfile(std::move(options));
    THostSession session;
    OpenDatabases(session, options);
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
    const auto rulesFolder = [] {
        return std::filesystem::path(DemoDatabasePath()).parent_path().string();
    };
#ifdef ZV_HOST_MAIN_WINDOW
    if (!options.Batch && options.Table.empty() && !options.AllTables && HasDisplay()) {
        session.RulesFolder = rulesFolder();
        ReportUnavailable(session, false);
        return RunMainWindow(argc, argv, session, plugin);
    }
#endif
    if (options.Remembered) session.RulesFolder = rulesFolder();
    ReportUnavailable(session, true);
    StopRunsOnSignals();
    if (options.AllTables) return RunAllTables(session, plugin, options);
    if (options.Table.empty()) {
        if (!options.Databases.empty())
            throw EHostError(HasDisplay() ? "Name the table to fill with --table (this zvhost "
                                            "has no window)"
                                          : "No display: name the table to fill with --table");
        options = DemoRun(options);
    }
    return RunBatch(session, plugin, options);
}

} // namespace
} // namespace zv

int main(int argc, char** argv) {
    int status;
    try {
        status = zv::Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zvhost: %s\n", error.what());
        status = 2;
    }
    zv::FbShutdown();
    return status;
}
