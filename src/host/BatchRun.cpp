/*
 * Drives the plugin's dialog as a user would: command-line rules are checked against the table's
 * fields, turned into a list of user actions and played while the plugin executes. Run raises
 * EHostError for a wrong database, table, field or rule before it hands over the first step. It
 * then hooks the session's record and commit events to fill the result and the progress line, and
 * puts the earlier hooks back afterwards. PrintRows stands apart and lays out a row set as aligned
 * text columns.
 */
#include "BatchRun.h"

#include "HostError.h"
#include "HostSession.h"
#include "PluginLibrary.h"
#include "rtl/Win1252.h"
#include "forms/Application.h"
#include "forms/headless/HeadlessUser.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace zv {
namespace {

const std::string FormName = "PluginForm";
const std::string ProgressFormName = "fmProgressDlg";

TTarget On(const char* control) {
    return {FormName, control};
}

// The constraint panel the dialog shows for a field (its type table).
enum class TPanel { Integer, Float, Date, Time, String, None };

// The panel follows from the type code, and for code 8 also from the subtype: subtype 0 takes
// whole-number bounds, another one takes the digits and precision rules instead. For a type that
// ends as None, CheckRules refuses each rule except a value list.
TPanel PanelOf(const TFieldDescription& field) {
    switch (field.FieldType) {
    case 7:
    case 16:
        return TPanel::Integer;
    case 8:
        return field.SubType == 0 ? TPanel::Integer : TPanel::Float;
    case 9:
    case 10:
    case 11:
    case 27:
        return TPanel::Float;
    case 12:
    case 35:
        return TPanel::Date;
    case 13:
        return TPanel::Time;
    case 14:
    case 37:
        return TPanel::String;
    default:
        return TPanel::None;
    }
}

// Raises a clear error when a rule has no control for the field's type.
void CheckRules(const TFieldRules& rules, const TFieldDescription& field) {
    const TPanel panel = PanelOf(field);
    auto require = [&](bool given, TPanel needed, const char* option, const char* kinds) {
        if (given && panel != needed)
            throw EHostError(std::string(option) + " applies to " + kinds + " fields; " +
                             rules.Name + " is " + field.TypeName());
    };
    if (!rules.Values.empty()) return; // the list replaces every other rule
    require(rules.MinInt || rules.MaxInt, TPanel::Integer, "--min/--max",
            "SMALLINT, INTEGER and BIGINT");
    require(rules.MinLen || rules.MaxLen || rules.StartChar, TPanel::String,
            "--length/--min-length/--chars", "CHAR and VARCHAR");
    require(rules.MinDate.has_value() || rules.IncludeTime, TPanel::Date, "--dates/--with-time",
            "DATE and TIMESTAMP");
    // Type 12 shares the date panel, so the panel check above lets --with-time through for it;
    // only type 35 may have it.
    if (rules.IncludeTime && field.FieldType != 35)
        throw EHostError("--with-time applies to TIMESTAMP fields; " + rules.Name + " is " +
                         field.TypeName());
    require(rules.MinTime.has_value(), TPanel::Time, "--times", "TIME");
    require(rules.Digits || rules.Precision || rules.FixedFloat, TPanel::Float,
            "--digits/--precision/--fixed", "FLOAT, DOUBLE PRECISION and NUMERIC");
}

// An empty name picks the first available database. Digits alone are a one-based number, so "2"
// gives index 1; other text must equal a title exactly, and the first match wins. A database that
// is found but not available raises its attach error instead of falling back to another.
int FindDatabase(THostSession& session, const std::string& wanted) {
    if (wanted.empty()) {
        for (int db = 0; db < session.DatabaseCount(); ++db)
            if (session.Available(db)) return db;
        throw EHostError("No database is available");
    }
    int found = -1;
    if (std::all_of(wanted.begin(), wanted.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const long number = std::stol(wanted);
        if (number >= 1 && number <= session.DatabaseCount()) found = int(number - 1);
    } else {
        for (int db = 0; db < session.DatabaseCount() && found < 0; ++db)
            if (session.Database(db).Title == wanted) found = db;
    }
    if (found < 0) throw EHostError("There is no database " + wanted);
    if (!session.Available(found))
        throw EHostError("The database " + session.Database(found).Title +
                         " is not available: " + session.AttachError(found));
    return found;
}

// The steps for one field with rules: select it, enter each rule in its
// control, then leave the control so that its exit handler stores it.
void AddRuleSteps(const TFieldRules& rules, std::vector<TUserAction>& steps) {
    // The selection comes first because the fields share the controls below: what is entered there
    // belongs to the field selected in lv.
    steps.push_back(TUserAction::SelectText(On("lv"), Utf8ToWin1252(rules.Name)));
    if (!rules.Values.empty()) {
        std::string text;
        for (const std::string& line : rules.Values)
            text += Utf8ToWin1252(line) + "\r\n";
        steps.push_back(TUserAction::ChooseItem(On("rgGenType"), 1));
        steps.push_back(TUserAction::TypeText(On("lvList"), text));
    } else {
        auto type = [&steps](const char* control, std::int32_t value) {
            steps.push_back(TUserAction::TypeText(On(control), std::to_string(value)));
        };
        if (rules.MinInt) type("seMinInt", *rules.MinInt);
        if (rules.MaxInt) type("seMaxInt", *rules.MaxInt);
        if (rules.MinLen) type("seLen1", *rules.MinLen);
        if (rules.MaxLen) type("seLen2", *rules.MaxLen);
        if (rules.StartChar) {
            // The item index counts from the blank, code 32, so 'A' (65) is item 33. EndChar must
            // be set whenever StartChar is, as must MaxDate with MinDate and MaxTime with MinTime
            // below.
            steps.push_back(TUserAction::ChooseItem(On("cbStartChar"), *rules.StartChar - 32));
            steps.push_back(TUserAction::ChooseItem(On("cbEndChar"), *rules.EndChar - 32));
        }
        if (rules.IncludeTime) steps.push_back(TUserAction::Tick(On("deIncludeTime"), true));
        if (rules.MinDate) {
            steps.push_back(TUserAction::Pick(On("deMinDate"), *rules.MinDate));
            steps.push_back(TUserAction::Pick(On("deMaxDate"), *rules.MaxDate));
        }
        if (rules.MinTime) {
            steps.push_back(TUserAction::Pick(On("tmMinTime"), *rules.MinTime));
            steps.push_back(TUserAction::Pick(On("tmMaxTime"), *rules.MaxTime));
        }
        if (rules.FixedFloat) steps.push_back(TUserAction::Tick(On("fltFixed"), true));
        if (rules.Digits || rules.Precision) {
            steps.push_back(TUserAction::Tick(On("fltFixed"), false));
            if (rules.Digits) type("fltDigits", *rules.Digits);
            if (rules.Precision) type("fltPrecision", *rules.Precision);
        }
    }
    steps.push_back(TUserAction::Focus(On("seNumGen")));
}

// The progress line: count, percentage, rate and elapsed time, measured
// from the first record to the latest (the commit that follows is not
// counted in the rate).
class TProgressLine {
public:
    TProgressLine(std::FILE* out, std::int32_t total) : FOut(out), FTotal(total) {}

    // The running count must begin at 1, as that call sets the start time. The line is redrawn at
    // most every 100 ms; a count in between is only kept for Finish. With a null FOut, the quiet
    // mode, nothing is printed.
    void Record(std::uint64_t count) {
        if (!FOut) return;
        FLatest = std::chrono::steady_clock::now();
        if (count == 1) FStart = FLatest;
        FCount = count;
        if (FLatest - FShown >= std::chrono::milliseconds(100)) Show();
    }

    // Draws once more, since the last count may have fallen within the 100 ms pause, and ends the
    // line; a run without records prints nothing.
    void Finish() {
        if (!FOut || FCount == 0) return;
        Show();
        std::fputc('\n', FOut);
    }

private:
    void Show() {
        FShown = FLatest;
        // With 500 of 2000 records after 2 seconds the line shows 25.0 %, 250 records/s and
        // 00:00:02. At the first record no time has passed, so the rate is given as 0 instead of
        // dividing by zero.
        const double seconds = std::chrono::duration<double>(FLatest - FStart).count();
        const long whole = long(seconds);
        std::fprintf(FOut, "\r%llu / %d records  %5.1f %%  %9.0f records/s  %02ld:%02ld:%02ld ",
                     (unsigned long long)FCount, FTotal, 100.0 * double(FCount) / FTotal,
                     seconds > 0 ? double(FCount) / seconds : 0.0, whole / 3600, whole / 60 % 60,
                     whole % 60);
        std::fflush(FOut);
    }

    std::FILE* FOut;
    std::int32_t FTotal;
    std::uint64_t FCount = 0;
    std::chrono::steady_clock::time_point FStart{}, FLatest{}, FShown{};
};

// Closes a progress dialog left open by a run (it would otherwise stop the
// next run at its first record, as a completed dialog does for a user).
void CloseProgressDialog() {
    try {
        TUserAction::CloseForm(ProgressFormName).Perform();
    } catch (const EHeadlessInput&) {
        return; // no progress dialog
    }
    Application->ProcessMessages();
}

} // namespace

TBatchRun::TBatchRun(THostSession& session, const TPluginLibrary& plugin)
    : FSession(session), FPlugin(plugin) {}

// Nothing is stopped here: a click on the progress dialog's buCancel is queued, and the run ends
// when the plugin has acted on it.
void TBatchRun::Interrupt() {
    THeadlessUser::Queue(TUserAction::Click({ProgressFormName, "buCancel"}));
}

TBatchResult TBatchRun::Run(const THostOptions& options) {
    TBatchResult result;
    result.Database = FindDatabase(FSession, options.Database);
    const std::vector<std::string> tables = FSession.Tables(result.Database);
    if (std::find(tables.begin(), tables.end(), options.Table) == tables.end())
        throw EHostError("The database " + FSession.Database(result.Database).Title +
                         " has no table " + options.Table);
    const std::vector<TFieldDescription> fields = FSession.Fields(result.Database, options.Table);
    for (const TFieldRules& rules : options.Fields) {
        auto field = std::find_if(fields.begin(), fields.end(),
                                  [&](const TFieldDescription& f) { return f.Name == rules.Name; });
        if (field == fields.end())
            throw EHostError("The table " + options.Table + " has no field " + rules.Name);
        CheckRules(rules, *field);
    }

    const TDatabaseSpec& database = FSession.Database(result.Database);
    std::vector<TUserAction> steps;
    steps.push_back(TUserAction::ChooseText(
        On("cbDatabases"), Utf8ToWin1252(database.Title + " [" + database.Connection + "]")));
    steps.push_back(TUserAction::ChooseText(On("cb"), Utf8ToWin1252(options.Table)));
    for (const TFieldRules& rules : options.Fields)
        steps.push_back(TUserAction::TickText(On("lv"), Utf8ToWin1252(rules.Name), true));
    for (const TFieldRules& rules : options.Fields)
        AddRuleSteps(rules, steps);
    steps.push_back(TUserAction::TypeText(On("seNumGen"), std::to_string(options.Count)));
    steps.push_back(TUserAction::Click(On("buGenerate")));

    // A run that ended in an exception does not close its progress dialog, so that is done here
    // too. The echo and the steps are set after Reset, so they belong to this run.
    CloseProgressDialog();
    THeadlessUser::Reset();
    THeadlessUser::SetMessageEcho([&result](const TShownMessage& message) {
        result.Messages.push_back(Win1252ToUtf8(message.Text.c_str()));
    });
    THeadlessUser::AtIdle(std::move(steps));

    TProgressLine line(options.Quiet ? nullptr : Progress, options.Count);
    // The session outlives this call while the new hooks refer to the locals result and line, so
    // the earlier hooks must be back before Run returns or passes on an exception of the plugin.
    // They are not called during the run.
    auto previousExecute = std::move(FSession.OnExecute);
    auto previousCommit = std::move(FSession.OnCommit);
    FSession.OnExecute = [&](std::uint64_t executed) {
        result.Executed = executed;
        line.Record(executed);
        if (OnRecord) OnRecord(executed);
    };
    // Committed is kept apart from the count, so a commit of 0 records still shows as a commit.
    FSession.OnCommit = [&](std::uint64_t committed) {
        result.Committed = true;
        result.CommittedRecords = committed;
    };
    THostApplication application{};
    try {
        FPlugin.Execute(FSession, application);
    } catch (...) {
        FSession.OnExecute = std::move(previousExecute);
        FSession.OnCommit = std::move(previousCommit);
        THeadlessUser::Reset();
        throw;
    }
    line.Finish();
    FSession.OnExecute = std::move(previousExecute);
    FSession.OnCommit = std::move(previousCommit);
    for (const std::string& ignored : THeadlessUser::IgnoredInput())
        result.Messages.push_back("Ignored input: " + ignored);
    CloseProgressDialog();
    THeadlessUser::Reset();
    return result;
}

namespace {

// Characters (not bytes) of a UTF-8 text.
std::size_t DisplayWidth(const std::string& text) {
    // Counts the bytes that are not of the form 10xxxxxx, which in UTF-8 only continue a
    // character: "é" has two bytes and counts as 1.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string CellText(const std::optional<std::string>& value, bool binary) {
    constexpr std::size_t MaxWidth = 24;
    if (!value) return "<null>";
    std::string text;
    if (binary) {
        static const char digits[] = "0123456789ABCDEF";
        for (unsigned char c : value->substr(0, MaxWidth / 2)) {
            text += digits[c >> 4];
            text += digits[c & 15];
        }
    } else {
        text = *value;
    }
    if (DisplayWidth(text) <= MaxWidth) return text;
    std::size_t cut = 0;
    // Stops at the first byte of the 22nd character, so 21 whole characters and the three dots
    // make 24 and no character is split.
    for (std::size_t chars = 0; cut < text.size(); ++cut)
        if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80 && ++chars > MaxWidth - 3) break;
    return text.substr(0, cut) + "...";
}

} // namespace

void PrintRows(std::FILE* out, const TRowSet& rows) {
    std::vector<std::vector<std::string>> cells;
    cells.push_back(rows.Columns);
    for (const auto& row : rows.Rows) {
        std::vector<std::string>& line = cells.emplace_back();
        for (std::size_t i = 0; i < row.size(); ++i)
            line.push_back(CellText(row[i], rows.Binary[i]));
    }
    std::vector<std::size_t> widths(rows.Columns.size(), 0);
    for (const auto& line : cells)
        for (std::size_t i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], DisplayWidth(line[i]));
    for (const auto& line : cells) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            std::fputs(line[i].c_str(), out);
            // The padding is computed here because printf's own field width counts bytes, not
            // characters. A cell of 3 characters in a column of 5 gets 4 blanks; the last column
            // gets none.
            if (i + 1 < line.size())
                std::fprintf(out, "%*s", int(widths[i] - DisplayWidth(line[i]) + 2), "");
        }
        std::fputc('\n', out);
    }
}

} // namespace zv
