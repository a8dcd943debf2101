#include "AllTablesRun.h"

#include "BatchRun.h"
#include "FillLevels.h"
#include "SideBySide.h"
#include "HostError.h"
#include "HostSession.h"
#include "PluginLibrary.h"
#include "RunCodePage.h"
#include "RunProgress.h"
#include "SchemaFacts.h"
#include "SchemaOrder.h"
#include "rtl/CodePage.h"
#include "rtl/Utf8.h"

#include <algorithm>

namespace zv {

const char* const StoppedReason = "Not started: the run was stopped.";

TAllTablesRun::TAllTablesRun(THostSession& session, const TPluginLibrary& plugin)
    : FSession(session), FPlugin(plugin) {}

std::vector<TTableOutcome> TAllTablesRun::Run(const THostOptions& options) {
    const int db = FindBatchDatabase(FSession, options.Database);
    // Every table's schema in one pass, kept for the tables' runs.
    const TKeptSchema kept(FSession.Schema);
    std::vector<TTableFacts> facts = FSession.Schema.AllTables(db, FSession.Attachment(db));
    if (!options.Tables.empty()) {
        std::vector<std::string> names;
        for (const TTableFacts& table : facts)
            names.push_back(table.Table);
        for (const std::string& wanted : options.Tables)
            if (std::find(names.begin(), names.end(), wanted) == names.end())
                throw EHostError(
                    NotFoundMessage("The database " + FSession.Database(db).Title + " has no table",
                                    wanted, names));
        std::erase_if(facts, [&](const TTableFacts& table) {
            return std::find(options.Tables.begin(), options.Tables.end(), table.Table) ==
                   options.Tables.end();
        });
    }
    // A table the plug-in's table list leaves out (a name the session's code
    // page cannot hold) is not filled, with the reason the list gives, and
    // neither is a child whose NOT NULL key needs its rows.
    const TFillOrder order = ForeignKeyOrder(
        facts, UnfillableOutsideCodePage(FSession.CodePage, TablesOutsideCodePage(FSession, db)));
    if (options.Jobs > 1) CheckSideBySide(FSession, db, options);
    // One script holds every table's records, each table's after its
    // parents', as the database would; the records a table's run wrote stay
    // visible to the tables after it, until the series ends.
    TScriptSeriesScope series(FSession, !options.Script.empty(), db);

    std::vector<TTableOutcome> outcomes;
    THostOptions one = options;
    one.Database = std::to_string(db + 1);
    one.Fields.clear(); // each table takes the rules suggested from its schema
    if (!one.Retry) one.Retry = SuggestedRunRetries;
    // One line for the whole run; the tables' runs show none of their own.
    TRunProgress progress(options.Quiet ? nullptr : Progress, order.Tables.size(),
                          std::uint64_t(std::max(options.Count, 0)));
    if (options.Jobs > 1) {
        TWorkerSetup setup;
        setup.Options = one;
        setup.Plugin = FPlugin.Path();
        setup.Connection = FSession.Database(db).Connection;
        setup.CodePage = DefaultCodePage().Number();
        if (Login) setup.Login = Login(db);
        setup.Jobs = std::size_t(options.Jobs);
        outcomes.resize(order.Tables.size());
        for (std::size_t at = 0; at < order.Tables.size(); ++at)
            outcomes[at].Table = order.Tables[at];
        for (const std::vector<std::size_t>& level : FillLevels(order.Tables, facts))
            FSession.Rejections += FillSideBySide(setup, level, outcomes, progress, Stopped);
    }
    for (std::size_t at = outcomes.size(); at < order.Tables.size(); ++at) {
        const std::string& table = order.Tables[at];
        TTableOutcome& outcome = outcomes.emplace_back();
        outcome.Table = table;
        if (Stopped && !Stopped().empty()) {
            outcome.Reason = StoppedReason;
            progress.EndTable(0);
            continue;
        }
        progress.StartTable(at, table);
        one.Table = table;
        std::uint64_t executed = 0;
        FillTable(FSession, FPlugin, one, outcome, [&](std::uint64_t rows) {
            executed = rows;
            progress.Record(rows);
            if (OnRecord) OnRecord(rows);
        });
        progress.EndTable(outcome.Committed ? outcome.Records : executed);
    }
    progress.Finish();
    for (const TUnfillableTable& table : order.Unfillable)
        outcomes.push_back({table.Table, false, 0, table.Reason, std::nullopt, {}, true});
    return outcomes;
}

void FillTable(THostSession& session, const TPluginLibrary& plugin, const THostOptions& one,
               TTableOutcome& outcome, const std::function<void(std::uint64_t)>& onRecord) {
    try {
        TBatchRun run(session, plugin);
        run.Progress = nullptr;
        run.OnRecord = onRecord;
        const TBatchResult result = run.Run(one);
        outcome.Committed = result.Committed;
        outcome.Records = result.CommittedRecords;
        outcome.Seed = result.Seed;
        outcome.Notes = result.Notes;
        outcome.Refused = result.Refused;
        if (!result.Committed)
            outcome.Reason =
                result.Messages.empty() ? "Nothing was committed." : result.Messages.front();
    } catch (const std::exception& error) {
        // The run's checks raise before the dialog is played.
        outcome.Reason = error.what();
        outcome.Refused = true;
    }
}

std::string CountOfRecords(std::uint64_t records) {
    return std::to_string(records) + (records == 1 ? " record" : " records");
}

namespace {

// The characters of a UTF-8 name, so that names of other scripts line up.
std::size_t Characters(std::string_view name) {
    std::size_t count = 0, pos = 0;
    while (pos < name.size()) {
        ReadUtf8(name, pos);
        ++count;
    }
    return count;
}

} // namespace

void PrintSeeds(std::FILE* out, const std::vector<TTableOutcome>& outcomes) {
    const bool one = outcomes.size() > 1 &&
                     std::all_of(outcomes.begin(), outcomes.end(), [&](const TTableOutcome& each) {
                         return each.Seed && each.Seed == outcomes.front().Seed;
                     });
    if (one) {
        std::fprintf(out, "seed %lu for every table\n", (unsigned long)*outcomes.front().Seed);
        return;
    }
    for (const TTableOutcome& outcome : outcomes)
        if (outcome.Seed)
            std::fprintf(out, "seed %lu for %s\n", (unsigned long)*outcome.Seed,
                         outcome.Table.c_str());
}

void PrintOutcomes(std::FILE* out, const std::vector<TTableOutcome>& outcomes) {
    std::size_t width = 0;
    for (const TTableOutcome& outcome : outcomes)
        width = std::max(width, Characters(outcome.Table));
    for (const TTableOutcome& outcome : outcomes) {
        std::fprintf(out, "%s%*s  ", outcome.Table.c_str(), int(width - Characters(outcome.Table)),
                     "");
        if (outcome.Committed) {
            std::fprintf(out, "%s", CountOfRecords(outcome.Records).c_str());
            for (const std::string& note : outcome.Notes)
                std::fprintf(out, ". Note: %s", note.c_str());
            std::fprintf(out, "\n");
        } else {
            // A reason of several lines (the engine's) keeps them under the
            // first, indented past the names.
            std::string reason = outcome.Reason;
            for (std::size_t at = reason.find('\n'); at != std::string::npos;
                 at = reason.find('\n', at + 1))
                reason.insert(at + 1, width + 2, ' ');
            std::fprintf(out, "not filled: %s\n", reason.c_str());
        }
    }
}

} // namespace zv
