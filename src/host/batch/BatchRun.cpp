#include "BatchRun.h"

#include "SequenceValues.h"

#include "BatchProfile.h"
#include "BatchRunValues.h"
#include "FbAttachment.h"
#include "HostError.h"
#include "HostSession.h"
#include "PluginLibrary.h"
#include "RunChecks.h"
#include "RunCodePage.h"
#include "forms/headless/HeadlessUser.h"
#include "rtl/CodePage.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zv {
namespace {

// The generation type of the field: a profile's, else the list's when a
// value list, a dictionary or a mask is given, another table's with
// --from-table.
std::int32_t GenTypeOf(const TFieldRules& rules) {
    if (rules.GenType) return *rules.GenType;
    if (rules.LinkTable) return gtFromTable;
    return !rules.Values.empty() || rules.Dictionary || rules.Mask ? gtFromList : gtRandom;
}

// The group of the settings a generation type other than gtRandom plays
// instead of the type's own panel; None for gtRandom.
TConstraintPanel GroupOf(std::int32_t genType) {
    return genType == gtFromList    ? TConstraintPanel::List
           : genType == gtFromTable ? TConstraintPanel::Link
                                    : TConstraintPanel::None;
}

// Whether the field gets its values from the list panel.
bool FromList(const TFieldRules& rules) {
    return GenTypeOf(rules) == gtFromList;
}

// Raises a clear error when a rule has no control for the field's type: the
// options given for a group of controls the dialog does not show for it, or
// an option for one type code only. The list's rules of a field that a
// profile generates randomly stay in the list, unused, as in the dialog.
void CheckRules(const TFieldRules& rules, const TFieldDescription& field) {
    // The list, or the other table, replaces every other rule.
    if (GroupOf(GenTypeOf(rules)) != TConstraintPanel::None) return;
    const TConstraintPanel panel = PanelFor(field.FieldType, field.SubType);
    TConstraintPanel wrong = TConstraintPanel::None;
    std::string options, last;
    ForEachRule(rules, [&](const TSettingDescriptor& setting, const auto& rule) {
        // The generation type's group is there for every field.
        if (!Given(rule) || setting.Panel == panel || setting.Kind == TSettingKind::Choice ||
            setting.Panel == TConstraintPanel::List || setting.Panel == TConstraintPanel::Link ||
            setting.Panel == TConstraintPanel::GenType)
            return;
        if (wrong == TConstraintPanel::None) wrong = setting.Panel;
        // The two rows of a range share their option; the rows --sequence
        // sets besides its own have none.
        if (setting.Panel != wrong || last == setting.Option || !*setting.Option) return;
        last = setting.Option;
        options += (options.empty() ? "" : "/") + last;
    });
    if (options.empty()) options = "--sequence";
    if (wrong != TConstraintPanel::None)
        throw EHostError(options + " applies to " + PanelKinds(wrong) + " fields; " + rules.Name +
                         " is " + field.TypeName());
    ForEachRule(rules, [&](const TSettingDescriptor& setting, const auto& rule) {
        if (Given(rule) && setting.OnlyType != 0 && field.FieldType != setting.OnlyType)
            throw EHostError(std::string(setting.Option) + " applies to " +
                             FieldTypeInfo(setting.OnlyType).TypeName + " fields; " + rules.Name +
                             " is " + field.TypeName());
    });
}

// Whether a mask can only give numbers: digits, '#', '\d', classes of digits,
// counts, signs and decimal points.
bool NumericMask(const std::string& mask) {
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == '\\' && i + 1 < mask.size() && mask[i + 1] == 'd') {
            ++i;
            continue;
        }
        if (std::string_view("0123456789#{},-.[]").find(mask[i]) == std::string_view::npos)
            return false;
    }
    return true;
}

// What gives a field its values when it is not generated at random, as its
// options name it.
std::string SourceOf(const TFieldRules& rules) {
    if (rules.LinkTable) return "--from-table";
    if (rules.Mask) return "--mask";
    if (rules.Dictionary) return "--dictionary";
    return "--value";
}

// Raises a clear error for options of the command line that would have no
// effect, or a wrong one, on the field's generation: options of random
// generation beside a value list, a dictionary, a mask or another table's
// values; options of those beside the rules they belong to; text values for
// fields that take none; unique values where a field cannot have them.
void CheckApplies(const TFieldRules& rules, const TFieldDescription& field) {
    const std::int32_t genType = GenTypeOf(rules);
    const TConstraintPanel group = GroupOf(genType);
    const std::string source = SourceOf(rules);
    const std::string name = "the field " + rules.Name + " (" + field.TypeName() + ")";
    ForEachRule(rules, [&](const TSettingDescriptor& setting, const auto& rule) {
        if (!Given(rule) || setting.Kind == TSettingKind::Choice ||
            setting.Panel == TConstraintPanel::GenType || *setting.Option == '\0')
            return;
        // A TIMESTAMP's list lines are read with their time of day.
        if (setting.Id == TSetting::IncludeTime && genType == gtFromList) return;
        const std::string option = setting.Option;
        if (group != TConstraintPanel::None && setting.Panel != group) {
            if (setting.Panel == TConstraintPanel::List || setting.Panel == TConstraintPanel::Link)
                throw EHostError(option + " does not go with " + source + " for " + name +
                                 ": a field takes its values from one source; give one of them");
            throw EHostError(option + " does not apply to " + name + ": its values come from " +
                             source + ", so " + option +
                             " would change nothing; leave it out, or leave out " + source +
                             " to generate the values at random within " + option);
        }
        if (group == TConstraintPanel::None && setting.Panel == TConstraintPanel::List)
            throw EHostError(option + " applies to a value list: give --value lines for " + name +
                             " too");
        if (group == TConstraintPanel::None && setting.Panel == TConstraintPanel::Link)
            throw EHostError(option + " applies to values of another table: give --from-table " +
                             "TABLE.FIELD for " + name + " too");
    });
    if (rules.RandomBoolean.value_or(false) && genType != gtRandom)
        throw EHostError("--random-boolean does not go with " + source + " for " + name +
                         ": a field takes its values from one source; give one of them");
    if (genType == gtFromList) {
        const int sources = int(!rules.Values.empty()) + int(rules.Dictionary.has_value()) +
                            int(rules.Mask.has_value());
        if (sources > 1)
            throw EHostError("--value, --dictionary and --mask each give the values of " + name +
                             " (a mask would win over a dictionary, a dictionary over the "
                             "lines): give one of them");
        if (rules.Weighted.value_or(false) && rules.Values.empty())
            throw EHostError("--weighted applies to --value lines; " + name + " takes its " +
                             "values from " + source);
    }
    const TFieldGenerator generator = FieldTypeInfo(field.FieldType, field.SubType).Generator;
    if (genType == gtFromList) {
        if (generator == TFieldGenerator::None)
            throw EHostError(source + " does not apply to " + name + ", which takes no values " +
                             "from a list" +
                             (field.FieldType == ftBoolean
                                  ? ": it is false in every record unless --random-boolean "
                                    "draws true or false"
                                  : ""));
        const bool text = generator == TFieldGenerator::String;
        const bool temporal =
            generator == TFieldGenerator::Date || generator == TFieldGenerator::Time;
        if (rules.Dictionary && !text) {
            std::error_code error;
            if (temporal || !std::filesystem::is_regular_file(*rules.Dictionary, error))
                throw EHostError("--dictionary " + *rules.Dictionary + " gives text; " + name +
                                 (temporal ? " takes dates or times: use --dates, --times or "
                                             "--value lines"
                                           : " takes numbers: use --min and --max, --value "
                                             "lines or a --mask of digits such as ###"));
        }
        if (rules.Mask && !text && (temporal || !NumericMask(*rules.Mask)))
            throw EHostError("--mask " + *rules.Mask + " does not give " +
                             (temporal ? "dates or times" : "numbers") + " for " + name +
                             (temporal ? ": use --dates, --times or --value lines"
                                       : ": a mask for a number field holds only digits, #, "
                                         "\\d, classes of digits and counts (such as 1##)"));
    }
    if (rules.Unique.value_or(false)) {
        if (genType == gtFromTable)
            throw EHostError("--unique does not apply to values of another table (--from-table) "
                             "for " +
                             name + ": use --once to take each row at most once");
        if (genType == gtRandom && generator == TFieldGenerator::None)
            throw EHostError("--unique does not apply to " + name +
                             (rules.RandomBoolean.value_or(false)
                                  ? " with --random-boolean: it has only the values true and "
                                    "false"
                                  : ": it takes no generated values"));
    }
}

// Names a user may have meant: the same name in other case, names within a
// small edit distance, names that contain it. At most five, in list order.
std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::vector<std::string> CloseMatches(const std::vector<std::string>& names,
                                      const std::string& wanted) {
    const std::string key = UpperAscii(wanted);
    std::vector<std::string> matches;
    for (const std::string& name : names) {
        const std::string upper = UpperAscii(name);
        if (upper == key || EditDistance(upper, key) <= std::max<std::size_t>(1, key.size() / 4) ||
            (key.size() >= 3 && upper.find(key) != std::string::npos))
            matches.push_back(name);
        if (matches.size() == 5) break;
    }
    return matches;
}

// "The database X has no table y." with the reason a user most likely
// meets and the names meant.
std::string NotFound(const std::string& what, const std::string& wanted,
                     const std::vector<std::string>& names) {
    std::string message = what + " " + wanted + ".";
    if (UpperAscii(wanted) != wanted)
        message += " Firebird stores names written without quotes in upper case (" +
                   UpperAscii(wanted) + "); give the name as the database lists it.";
    const std::vector<std::string> matches = CloseMatches(names, wanted);
    if (!matches.empty()) {
        message += " Close matches:";
        for (std::size_t i = 0; i < matches.size(); ++i)
            message += (i ? ", " : " ") + matches[i];
        message += ".";
    }
    return message;
}

int FindDatabase(THostSession& session, const std::string& wanted) {
    if (wanted.empty()) {
        for (int db = 0; db < session.DatabaseCount(); ++db)
            if (session.Available(db)) return db;
        throw EHostError("No database is available");
    }
    int found = -1;
    if (std::all_of(wanted.begin(), wanted.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // A number of any length: one beyond the list names no database.
        unsigned long long number = 0;
        const auto [end, error] =
            std::from_chars(wanted.data(), wanted.data() + wanted.size(), number);
        if (error == std::errc() && number >= 1 &&
            number <= static_cast<unsigned long long>(session.DatabaseCount()))
            found = int(number - 1);
    } else {
        for (int db = 0; db < session.DatabaseCount() && found < 0; ++db)
            if (session.Database(db).Title == wanted) found = db;
    }
    if (found < 0) {
        std::string choices;
        for (int db = 0; db < session.DatabaseCount(); ++db)
            choices += (db ? ", " : "") + std::to_string(db + 1) + " " + session.Database(db).Title;
        throw EHostError("There is no database " + wanted +
                         ": --database takes a title or a number from 1 to " +
                         std::to_string(session.DatabaseCount()) + " (" + choices + ")");
    }
    if (!session.Available(found))
        throw EHostError("The database " + session.Database(found).Title +
                         " is not available: " + session.AttachError(found));
    return found;
}
// The progress line: count, percentage, rate and elapsed time, measured
// from the first record to the latest (the commit that follows is not
// counted in the rate).
class TProgressLine {
public:
    TProgressLine(std::FILE* out, std::int32_t total) : FOut(out), FTotal(total) {}

    // What the count counts: "records" (written, inserted), or "records
    // checked" for a script whose records are tried in the database.
    const char* Unit = "records";

    void Record(std::uint64_t count) {
        if (!FOut) return;
        FLatest = std::chrono::steady_clock::now();
        if (count == 1) FStart = FLatest;
        FCount = count;
        if (FLatest - FShown >= std::chrono::milliseconds(100)) Show();
    }

    void Finish() {
        if (!FOut || FCount == 0) return;
        Show();
        std::fputc('\n', FOut);
    }

private:
    void Show() {
        FShown = FLatest;
        const double seconds = std::chrono::duration<double>(FLatest - FStart).count();
        const long whole = long(seconds);
        std::fprintf(FOut, "\r%llu / %d %s  %5.1f %%  %9.0f records/s  %02ld:%02ld:%02ld ",
                     (unsigned long long)FCount, FTotal, Unit, 100.0 * double(FCount) / FTotal,
                     seconds > 0 ? double(FCount) / seconds : 0.0, whole / 3600, whole / 60 % 60,
                     whole % 60);
        std::fflush(FOut);
    }

    std::FILE* FOut;
    std::int32_t FTotal;
    std::uint64_t FCount = 0;
    std::chrono::steady_clock::time_point FStart{}, FLatest{}, FShown{};
};

// Sets a value for the scope of a run and puts the one before back however
// the run ends.
template <class T> class TRestored {
public:
    TRestored(T& place, T value) : FPlace(place), FBefore(std::exchange(place, std::move(value))) {}
    ~TRestored() { FPlace = std::move(FBefore); }
    TRestored(const TRestored&) = delete;
    TRestored& operator=(const TRestored&) = delete;

private:
    T& FPlace;
    T FBefore;
};

// The request under way, for Interrupt.
TBatchRequest* CurrentRequest = nullptr;

// The rules of one field as the profile the plug-in is handed: the
// generation type the options imply, and a TIMESTAMP list whose lines carry
// a time of day read with it (withTime). The type was checked here.
TProfileField HandedField(const TFieldRules& rules, const TFieldDescription& column,
                          bool withTime) {
    TProfileField field = ProfileFieldOfRules(rules, column);
    field.Type.clear();
    const std::int32_t genType = GenTypeOf(rules);
    auto& type = field.Settings[std::size_t(TSetting::GenType)];
    if (!type && genType != gtRandom) type = TSettingValue(genType);
    auto& time = field.Settings[std::size_t(TSetting::IncludeTime)];
    if (withTime && !time) time = TSettingValue(true);
    return field;
}

std::vector<std::string> Lines(const char* text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c != '\n') {
            line += *c;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace

TBatchRun::TBatchRun(THostSession& session, const TPluginLibrary& plugin)
    : FSession(session), FPlugin(plugin) {}

void TBatchRun::Interrupt() {
    if (CurrentRequest) CurrentRequest->Stop = 1;
}

TBatchResult TBatchRun::Run(const THostOptions& options) {
    // The plug-in asks for the table's schema more than once: read it once.
    const TKeptSchema keptSchema(FSession.Schema);
    TBatchResult result;
    result.Database = FindDatabase(FSession, options.Database);
    const std::vector<std::string> tables = FSession.Tables(result.Database);
    if (std::find(tables.begin(), tables.end(), options.Table) == tables.end())
        throw EHostError(
            NotFound("The database " + FSession.Database(result.Database).Title + " has no table",
                     options.Table, tables));
    const std::vector<TFieldDescription> fields = FSession.Fields(result.Database, options.Table);
    {
        std::vector<std::string> columns;
        for (const TFieldDescription& field : fields)
            columns.push_back(field.Name);
        CheckNamesInCodePage(FSession, options.Table, columns);
        CheckParentsInCodePage(FSession, result.Database, options.Table);
    }
    // The rules handed over: one entry of a profile, for the table.
    TProfile handed;
    TProfileTable& entry = handed.Table(options.Table);
    for (TFieldRules rules : options.Fields) {
        auto field = std::find_if(fields.begin(), fields.end(),
                                  [&](const TFieldDescription& f) { return f.Name == rules.Name; });
        if (field == fields.end()) {
            const std::vector<std::string> arrays =
                FSession.ArrayFields(result.Database, options.Table);
            if (std::find(arrays.begin(), arrays.end(), rules.Name) != arrays.end())
                throw EHostError(rules.Name + " of " + options.Table +
                                 " is an ARRAY column: the generator cannot fill ARRAY columns, "
                                 "so the dialog does not offer them");
            std::vector<std::string> names;
            for (const TFieldDescription& f : fields)
                names.push_back(f.Name);
            throw EHostError(
                (rules.Origin.empty() ? "" : rules.Origin + ": ") +
                NotFound("The table " + options.Table + " has no field", rules.Name, names));
        }
        CheckProfileType(rules, *field);
        // Options that would change nothing are refused; a profile's rules
        // are taken as the dialog keeps them.
        if (rules.Origin.empty()) CheckApplies(rules, *field);
        try {
            CheckRules(rules, *field);
        } catch (const EHostError& error) {
            if (rules.Origin.empty()) throw;
            throw EHostError(rules.Origin + ": " + error.what());
        }
        CheckRulesHold(rules, *field);
        // Lines in the locale-free form are checked here and go over as
        // they are; the plug-in puts them in its own form. A profile's lines
        // in the dialog's form go over in that form.
        try {
            if (rules.NeutralValues) CheckListLines(rules, *field, FormatSettings());
        } catch (const EHostError& error) {
            if (rules.Origin.empty()) throw;
            throw EHostError(rules.Origin + ": " + error.what());
        }
        entry.Fields.push_back(
            HandedField(rules, *field, FromList(rules) && ListNeedsTime(rules, *field)));
    }
    // A run given no --field saves the rules the plug-in ran (SaveRunRules).
    if (!options.SaveProfile.empty() && !options.Fields.empty()) SaveRulesProfile(options, fields);

    // A table named with no field takes the rules suggested from its schema
    // (with --remembered, the rules remembered for it).
    const bool suggested = options.Fields.empty() && !options.Remembered;
    const std::optional<std::int32_t> retry =
        options.Retry || !suggested ? options.Retry : SuggestedRunRetries;
    // A script is written as the dialog writes one: the dialog hands the
    // file to the host's WriteScript, whose transaction then writes it.
    if (!options.Script.empty() && AnsiToUtf8(Utf8ToAnsi(options.Script)) != options.Script)
        throw EHostError("--script: the file name " + options.Script +
                         " has characters the generator cannot pass on (it speaks " +
                         DefaultCodePage().Name() + "): choose another name");
    const std::string profile = entry.Fields.empty() ? std::string() : FormatProfile(handed);
    TBatchRequest request{};
    request.Size = sizeof request;
    request.Database = result.Database;
    request.Table = options.Table.c_str();
    request.Start = suggested ? (options.NoLearn ? 2 : 1) : 0;
    request.Profile = profile.c_str();
    // A preview draws the first records of the run it previews, and at
    // least as many as it shows.
    request.Count = std::max(options.Count, options.Preview);
    request.HasSeed = options.Seed ? 1 : 0;
    request.Seed = options.Seed.value_or(0);
    request.TestRun = options.DryRun ? 1 : 0;
    request.Retries = retry ? *retry : -1;
    request.Script = options.Script.c_str();

    bool answered = false;
    std::string rules; // the plug-in's rules of the run, for --save-profile
    THeadlessUser::Reset();
    THeadlessUser::SetMessageEcho([&result](const TShownMessage& message) {
        result.Messages.push_back(AnsiToUtf8(message.Text.c_str()));
    });

    const bool preview = options.Preview > 0;
    TProgressLine line(options.Quiet || preview ? nullptr : Progress, options.Count);
    TRunHooks hooks;
    // The file comes with the dialog's WriteScript; the commits are the host's.
    hooks.Script = {"", options.CommitEvery, std::uint64_t(options.Count)};
    hooks.KeepNewest = preview ? 0 : options.ShowRows;
    if (preview) {
        result.Preview = std::make_shared<TRowSet>();
        hooks.Preview = result.Preview.get();
    }
    hooks.PendingBatch = &request;
    // Records of a script are tried in the database as they are written
    // when the plug-in asks the host to (CheckScriptRecords).
    const std::uint64_t checkedBefore = FSession.ScriptRecordsChecked;
    const std::uint64_t uncheckedBefore = FSession.ScriptRecordsUnchecked;
    const std::map<std::string, std::int64_t> stepsBefore = FSession.ScriptSequenceSteps;
    FSession.LastScriptUnchecked.clear();
    hooks.OnExecute = [&](std::uint64_t executed) {
        result.Executed = executed;
        if (FSession.ScriptRecordsChecked > checkedBefore) line.Unit = "records checked";
        line.Record(executed);
        if (OnRecord) OnRecord(executed);
        // The run stops after the last record shown, as at a user's stop.
        if (preview && executed >= std::uint64_t(options.Preview)) request.Stop = 1;
    };
    hooks.OnCommit = [&](std::uint64_t committed) {
        result.Committed = true;
        result.CommittedRecords = committed;
    };
    hooks.OnRollback = [&](std::uint64_t executed) {
        result.RolledBack = true;
        result.RolledBackRecords = executed;
    };
    hooks.OnBatchResult = [&](const TBatchAnswer& answer) {
        answered = true;
        if (answer.HasSeed) result.Seed = answer.Seed;
        for (std::string& note : Lines(answer.Notes))
            result.Notes.push_back(std::move(note));
        if (answer.Message && *answer.Message)
            result.Messages.insert(result.Messages.begin(), answer.Message);
        if (answer.Rejection && *answer.Rejection) result.Rejection = answer.Rejection;
        if (BatchRecordHolds(answer.Size, offsetof(TBatchAnswer, Rules) + sizeof answer.Rules) &&
            answer.Rules)
            rules = answer.Rules;
    };
    // The hooks of the run, put back however the run ends.
    TInstalledHooks installed(FSession.Hooks, std::move(hooks));
    TRestored current(CurrentRequest, &request);
    THostApplication application{};
    try {
        FPlugin.Execute(FSession, application);
    } catch (...) {
        THeadlessUser::Reset();
        throw;
    }
    line.Finish();
    THeadlessUser::Reset();
    if (!options.SaveProfile.empty() && options.Fields.empty()) SaveRunRules(options, rules);
    if (!options.Script.empty()) {
        result.ScriptChecked = FSession.ScriptRecordsChecked - checkedBefore;
        result.ScriptUnchecked = FSession.ScriptRecordsUnchecked - uncheckedBefore;
        if (result.ScriptUnchecked > 0)
            result.Notes.push_back(
                UncheckedScriptNote(result.ScriptUnchecked, FSession.LastScriptUnchecked));
        const std::string moved = MovedSequences(stepsBefore, FSession.ScriptSequenceSteps);
        if (!moved.empty())
            result.Notes.push_back(
                std::string("Checking the records moved on ") +
                (moved.find(", ") == std::string::npos ? "the sequence " : "the sequences ") +
                moved +
                ", which the table's triggers or identity columns draw from: the rows were "
                "rolled back, but a rollback does not step a sequence back");
    }
    if (!answered && result.Messages.empty())
        result.Messages.push_back("The plug-in gave no result of the batch run (it does not "
                                  "know this host's batch runs)");
    result.Refused = !result.Seed && result.Executed == 0 && !result.Committed &&
                     !result.RolledBack && !result.Messages.empty();
    return result;
}

namespace {

// Characters (not bytes) of a UTF-8 text.
std::size_t DisplayWidth(const std::string& text) {
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string CellText(const std::optional<std::string>& value, bool binary) {
    constexpr std::size_t MaxWidth = 24;
    if (!value) return "<null>";
    std::string text;
    if (binary) {
        // In hexadecimal, 16 bytes whole (a GUID's), a longer value cut after
        // them and marked as a long text is.
        constexpr std::size_t MaxBytes = 16;
        static const char digits[] = "0123456789ABCDEF";
        for (unsigned char c : value->substr(0, MaxBytes)) {
            text += digits[c >> 4];
            text += digits[c & 15];
        }
        return value->size() > MaxBytes ? text + "..." : text;
    }
    // A line break or another control character would break the table.
    for (std::size_t i = 0; i < value->size(); ++i) {
        const char c = (*value)[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < value->size() && (*value)[i + 1] == '\n') ++i;
            text += "\u21B5"; // a line break's sign
        } else {
            text += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
        }
    }
    if (DisplayWidth(text) <= MaxWidth) return text;
    std::size_t cut = 0;
    for (std::size_t chars = 0; cut < text.size(); ++cut)
        if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80 && ++chars > MaxWidth - 3) break;
    return text.substr(0, cut) + "...";
}

} // namespace

std::string UncheckedScriptNote(std::uint64_t records, const std::string& why) {
    return std::to_string(records) + (records == 1 ? " record was" : " records were") +
           " written to the script without being checked against the database" +
           (why.empty() ? std::string() : " (" + why + ")") +
           ": a record a constraint refuses stops the script when it runs";
}

int FindBatchDatabase(THostSession& session, const std::string& wanted) {
    return FindDatabase(session, wanted);
}

std::string NotFoundMessage(const std::string& what, const std::string& wanted,
                            const std::vector<std::string>& names) {
    return NotFound(what, wanted, names);
}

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
            if (i + 1 < line.size())
                std::fprintf(out, "%*s", int(widths[i] - DisplayWidth(line[i]) + 2), "");
        }
        std::fputc('\n', out);
    }
}

} // namespace zv
