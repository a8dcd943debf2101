/*
 * Turns the program's arguments into one THostOptions, or raises EHostError at the first thing
 * that does not fit. ParseCommandLine walks the arguments once: an option that rules a field goes
 * to the latest --field, and the settings table decides which further options exist and how their
 * text is read. Combinations are checked after the walk, so options may come in any order around
 * each other. A character beyond ASCII stays a negated code point until WithCharactersIn is called
 * with the run's code page, which has to happen before StartChar and EndChar serve as codes. Usage
 * puts the table's help lines between two fixed texts.
 */
#include "CommandLine.h"

#include "ExitStatus.h"
#include "HostError.h"
#include "profile/Profile.h"
#include "rtl/CodePage.h"
#include "rtl/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <type_traits>

namespace zv {
namespace {

// The whole number in text, within min and max inclusive. The value is read as 64 bits wide
// whatever the option needs, so callers choose limits that fit their own type and can then narrow
// the result without loss.
std::int64_t Integer(const std::string& option, const std::string& text, std::int64_t min,
                     std::int64_t max) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters: "12x" reads as 12 but stops before the x. Empty
    // text, a leading blank or plus sign, and a number too large for 64 bits fail in from_chars
    // itself.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        throw EHostError(option + " needs a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not \"" + text + "\"");
    return value;
}

// A code page the run-time library knows (rtl/CodePage.h).
unsigned CodePageNumber(const std::string& option, const std::string& text) {
    // The list of known numbers serves the error message alone; it is taken from the same table as
    // the test, so the two agree.
    std::string known;
    for (const unsigned number : TCodePage::Numbers())
        known += (known.empty() ? "" : ", ") + std::to_string(number);
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Being a number is not enough: the table has to hold it, so a well-formed 1200 is refused
    // when TCodePage has no such page. A minus sign fails too, as from_chars takes none for an
    // unsigned type.
    if (error != std::errc() || end != text.data() + text.size() || !TCodePage::Find(number))
        throw EHostError(option + " needs one of the code pages " + known + ", not \"" + text +
                         "\"");
    return number;
}

// "FROM..TO" (or "FROM-TO" for the character range).
std::pair<std::string, std::string> Range(const std::string& option, const std::string& text,
                                          const std::string& separator) {
    // The search starts at the second character, so FROM has at least one and may itself begin
    // with the separator: "--9" with "-" gives "-" and "9". The first separator found splits the
    // text; later ones belong to TO, as in "a--", which gives "a" and "-".
    const std::size_t at = text.find(separator, 1);
    if (at == std::string::npos)
        throw EHostError(option + " needs FROM" + separator + "TO, not \"" + text + "\"");
    return {text.substr(0, at), text.substr(at + separator.size())};
}

// The forms a profile uses too (profile/Profile.h); a date may carry a time
// of day, YYYY-MM-DDTHH:MM[:SS].
double Date(const std::string& option, const std::string& text) {
    // ParseDateValue reports failure by its result, so value counts only after the test; the error
    // quotes the text as it was typed.
    double value = 0;
    if (!ParseDateValue(text, value))
        throw EHostError(option + " needs dates as YYYY-MM-DD, not \"" + text + "\"");
    return value;
}

// The counterpart of Date for a time of day; ReadSetting picks between the two by the setting's
// kind.
double Time(const std::string& option, const std::string& text) {
    double value = 0;
    if (!ParseTimeValue(text, value))
        throw EHostError(option + " needs times as HH:MM[:SS], not \"" + text + "\"");
    return value;
}

// A character code from 32 to 255, given as a number or as one character:
// of the 7-bit range, its code; beyond it, in UTF-8, its code point negated
// until the run's code page gives it a code (WithCharactersIn).
int Character(const std::string& option, const std::string& text) {
    // Digits are left out here so that they read as numbers: "A" gives 65 and "65" gives 65 as
    // well, while a lone "7" goes on to Integer and is refused as below 32. The digit 7 as a
    // character has to be given as 55.
    if (text.size() == 1 && text[0] >= 32 && text[0] < 127 && (text[0] < '0' || text[0] > '9'))
        return text[0];
    std::size_t pos = 0;
    const std::int32_t point = ReadUtf8(text, pos);
    // The text has to be one character and nothing more, hence the test of pos. The sign keeps the
    // two meanings apart: "é" (U+00E9) gives -233, still to be converted, while the typed number
    // 233 stays 233, already a code of the code page.
    if (point >= 0x80 && pos == text.size()) return -point;
    return int(Integer(option, text, 32, 255));
}

// Names a character for a message both as itself and by number, for terminals that cannot show it:
// U+044F gives "я" (U+044F).
std::string CodePointName(char32_t point) {
    // Large enough for any 32-bit value: at most eight hexadecimal digits and the closing zero.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04X", unsigned(point));
    std::string text;
    AppendUtf8(text, point);
    return "\"" + text + "\" (U+" + digits + ")";
}

// The value of one setting's option, read from Text as the setting's kind
// says, into the field rule Rule.
template <class TRule>
void ReadSetting(const TSettingDescriptor& setting, const std::string& text, TRule& rule) {
    // The type of rule selects the branch at compile time, since each branch assigns something
    // only its own type accepts. A TNoRule matches none of them and is left alone.
    const std::string option = setting.Option;
    if constexpr (std::is_same_v<TRule, std::optional<std::int32_t>>) {
        // Three kinds of number share one rule type, so the descriptor tells them apart at run
        // time: a character, a percentage, or any 32-bit integer.
        if (setting.Kind == TSettingKind::CharCode)
            rule = Character(option, text);
        else if (setting.Id == TSetting::NullPercent)
            rule = std::int32_t(Integer(option, text, 0, 100));
        else
            rule = std::int32_t(Integer(option, text, INT32_MIN, INT32_MAX));
    } else if constexpr (std::is_same_v<TRule, std::optional<double>>) {
        // Date and Time are the two kinds whose rule is a double, so what is not a Date is a Time.
        rule = setting.Kind == TSettingKind::Date ? Date(option, text) : Time(option, text);
    } else if constexpr (std::is_same_v<TRule, std::vector<std::string>>) {
        // The rule here belongs to a fresh TFieldRules and so ends up with a single line; joining
        // it to the field's earlier lines is left to Take.
        rule.push_back(text);
    } else if constexpr (std::is_same_v<TRule, std::optional<std::string>>) {
        // An empty text would still count as given, since Given asks only whether the optional
        // holds something.
        if (text.empty()) throw EHostError(option + " needs a value that is not empty");
        rule = text;
    } else if constexpr (std::is_same_v<TRule, std::optional<bool>>) {
        // The text is ignored: naming the option ticks the box, and there is no form that clears
        // it.
        rule = true;
    }
}

// Moves an option's value into the field's rules: a value replaces the
// earlier one, a list line joins the earlier ones.
template <class TRule> void Take(TRule& rule, TRule& value) {
    rule = std::move(value);
}
// A plain function wins over the template above when both fit, so lists come here. Without it a
// second --value would drop the first instead of adding to it.
void Take(std::vector<std::string>& rule, std::vector<std::string>& value) {
    rule.insert(rule.end(), value.begin(), value.end());
}

// Reads the option of a setting (see intf/FieldSettings.h) into the current
// field's rules; false for an argument that is no setting's option. The
// option's value is read and checked before the field is looked for.
template <class TValue, class TField>
bool ParseSettingOption(const std::string& argument, TValue& value, TField& field) {
    // A first pass only asks whether the option is in the table. Returning before value is called
    // matters, because value steps to the next argument, and the caller goes on to judge this one
    // as unknown or as a database. Rows with an empty Option can be set by no argument.
    bool found = false;
    for (const TSettingDescriptor& setting : SettingTable())
        found = found || (*setting.Option != '\0' && argument == setting.Option);
    if (!found) return false;

    // The text for each row of the option: one, or FROM and TO of a range.
    std::vector<std::string> texts;
    // Tells a check box, which takes no text, from an option whose text has not been read yet;
    // both leave texts empty.
    bool flag = false;
    for (const TSettingDescriptor& setting : SettingTable()) {
        // Several rows may share one option, such as the two ends of a range. The first of them
        // decides how the value is read and the rest are skipped, so value is called once at most
        // and no further argument is swallowed.
        if (argument != setting.Option || !texts.empty() || flag) continue;
        if (setting.Kind == TSettingKind::Check) {
            flag = true;
        } else if (StartsRange(setting.Id)) {
            // Characters are split at "-" and other ranges at "..", because dates hold dashes and
            // numbers may be negative: "-5..5" gives "-5" and "5".
            const auto [from, to] =
                Range(argument, value(), setting.Kind == TSettingKind::CharCode ? "-" : "..");
            texts = {from, to};
        } else {
            texts = {value()};
        }
    }
    // Every text is read before any is stored.
    TFieldRules read;
    // The rows are visited in table order, so the first row of a range takes FROM and the second
    // TO: "--chars A-Z" gives StartChar 65 and EndChar 90. A table with more rows for an option
    // than texts read would raise std::out_of_range at the call of at.
    std::size_t next = 0;
    ForEachRule(read, [&](const TSettingDescriptor& setting, auto& rule) {
        if (argument != setting.Option) return;
        ReadSetting(setting, flag ? std::string() : texts.at(next++), rule);
    });
    // The field is touched only from here on. If either end of a range had failed to read, an
    // exception would have left its rules as they were.
    TFieldRules& rules = field(argument);
// One test for each row of the table, written out by the macro because every rule is a member of
// its own type. Rows of other options are passed over, as their members in read are empty and
// would wipe out what the field already has.
#define ZV_TAKE_RULE(Id, Kind, Panel, Shows, Option, Key, Since, Only, Unless, Rule, Help)         \
    if (argument == Option) Take(rules.Rule, read.Rule);
    ZV_FIELD_SETTINGS(ZV_TAKE_RULE)
#undef ZV_TAKE_RULE
    return true;
}

// "--sequence START[,STEP]" or "--sequence max[,STEP]": a sequence from
// START, or from the column's maximum + 1.
void ReadSequence(const std::string& option, const std::string& text, TFieldRules& rules) {
    // Without a comma, find gives npos and substr takes the whole text as the start; the step is
    // then not touched. "10,5" starts at 10 with step 5, and "max,-1" starts from the maximum with
    // step -1.
    const std::size_t comma = text.find(',');
    const std::string start = text.substr(0, comma);
    if (comma != std::string::npos)
        rules.SequenceStep =
            std::int32_t(Integer(option, text.substr(comma + 1), INT32_MIN, INT32_MAX));
    rules.Sequence = true;
    // Each branch clears what the other one sets, so when the option is repeated the last start
    // wins and the two forms never stand together.
    if (start == "max") {
        rules.SequenceFromMax = true;
        rules.SequenceStart.reset();
    } else {
        rules.SequenceStart = std::int32_t(Integer(option, start, INT32_MIN, INT32_MAX));
        rules.SequenceFromMax = false;
    }
}

// "--from-table TABLE.FIELD": values of FIELD of TABLE (split at the last
// dot, so that a quoted table name may hold one).
void ReadFromTable(const std::string& option, const std::string& text, TFieldRules& rules) {
    const std::size_t dot = text.rfind('.');
    // Both sides of the dot need at least one character, so ".ID" and "ORDERS." are refused like a
    // text with no dot. "ORDERS.ID" gives the table ORDERS and the field ID.
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        throw EHostError(option + " needs TABLE.FIELD, not \"" + text + "\"");
    rules.LinkTable = text.substr(0, dot);
    rules.LinkField = text.substr(dot + 1);
}

// Rules that need another one, or a range of their own.
void CheckCombinations(const TFieldRules& rules) {
    if (rules.LinkOnce && !rules.LinkTable)
        throw EHostError("--once goes with --from-table (field " + rules.Name + ")");
    if (rules.NullPercent && (*rules.NullPercent < 0 || *rules.NullPercent > 100))
        throw EHostError("--null needs a share from 0 to 100 (field " + rules.Name + "), not " +
                         std::to_string(*rules.NullPercent));
    // A list of lines, a dictionary and a mask count alike here: each supplies the field's values
    // itself, as does a linked table, and one source has to be chosen.
    const bool list = !rules.Values.empty() || rules.Dictionary || rules.Mask;
    if (rules.LinkTable && list)
        throw EHostError("--from-table and --value/--dictionary/--mask exclude each other (field " +
                         rules.Name + ")");
}

// A setting that a check box disables cannot be given with that box ticked.
void CheckExclusions(const TFieldRules& rules) {
    // Each row of the table is tried as the check box in question. A row of another kind leaves
    // ticked false and is passed over, so the pairs that exclude each other come from the Unless
    // column alone.
    for (const TSettingDescriptor& check : SettingTable()) {
        bool ticked = false;
        std::string disabled;
        // One pass gathers both halves: whether this box is ticked, and the options of the
        // settings it disables, joined by "/" for the message.
        ForEachRule(rules, [&](const TSettingDescriptor& setting, const auto& rule) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(rule)>, std::optional<bool>>)
                if (setting.Id == check.Id) ticked = rule.value_or(false);
            if (setting.Unless == check.Id)
                disabled += std::string(disabled.empty() ? "" : "/") + setting.Option;
        });
        if (!ticked || disabled.empty()) continue;
        bool given = false;
        // A second pass, because the rules have different types and only the Given overloads can
        // ask all of them the same question. One disabled setting that was given is enough.
        ForEachRule(rules, [&](const TSettingDescriptor& setting, const auto& rule) {
            given = given || (setting.Unless == check.Id && Given(rule));
        });
        if (given)
            throw EHostError(std::string(check.Option) + " and " + disabled +
                             " exclude each other (field " + rules.Name + ")");
    }
}

} // namespace

THostOptions ParseCommandLine(int argc, const char* const* argv) {
    THostOptions options;
    // The current field is the last one in the list. The reference holds only until the next
    // --field, which may move the vector's elements, so it is fetched anew for each option.
    auto field = [&options](const std::string& option) -> TFieldRules& {
        if (options.Fields.empty()) throw EHostError(option + " must follow a --field");
        return options.Fields.back();
    };
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An empty argument (an unset shell variable) names no option and
        // no database.
        if (argument.empty())
            throw EHostError("An empty argument names no option and no database (argument " +
                             std::to_string(i) + ")");
        // Takes the next argument and moves the loop past it, so it may be called once per option.
        // The argument is taken as it is, even with a leading dash, which lets "--sequence -5"
        // work.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw EHostError(argument + " needs a value");
            return argv[++i];
        };
        if (argument == "-h" || argument == "--help") {
            // Only a flag: the arguments after it are still read and can still raise an error.
            options.Help = true;
        } else if (argument == "--version") {
            options.Version = true;
        } else if (argument == "--info") {
            options.Info = true;
        } else if (argument == "--batch") {
            options.Batch = true;
        } else if (argument == "--quiet") {
            options.Quiet = true;
        } else if (argument == "--plugin") {
            options.Plugin = value();
        } else if (argument == "--database") {
            options.Database = value();
        } else if (argument == "--table") {
            options.Table = value();
        } else if (argument == "--all-tables") {
            options.AllTables = true;
        } else if (argument == "--tables") {
            const std::string list = value();
            options.AllTables = true;
            // The limit is inclusive so that a trailing comma is noticed: "A,B" gives A, then B,
            // and ends with start at 4, past the size of 3, while "A," comes round with start at
            // 2, finds an empty name and is refused. An empty list fails the same way.
            for (std::size_t start = 0; start <= list.size();) {
                const std::size_t comma = std::min(list.find(',', start), list.size());
                if (comma == start)
                    throw EHostError("--tables needs names separated by commas, not \"" + list +
                                     "\"");
                options.Tables.push_back(list.substr(start, comma - start));
                start = comma + 1;
            }
        } else if (argument == "--jobs") {
            // The lower limit of 1 leaves 0 to mean "not given", which the checks after the loop
            // rely on; --preview and --commit-every work alike.
            options.Jobs = std::int32_t(Integer(argument, value(), 1, 64));
        } else if (argument == "--count") {
            options.Count = std::int32_t(Integer(argument, value(), 1, 2147483647));
        } else if (argument == "--seed") {
            // The limits are those of an unsigned 32-bit number, so the cast keeps every value let
            // through.
            options.Seed = std::uint32_t(Integer(argument, value(), 0, 4294967295));
        } else if (argument == "--code-page") {
            options.CodePage = CodePageNumber(argument, value());
        } else if (argument == "--dry-run") {
            options.DryRun = true;
        } else if (argument == "--no-learn") {
            options.NoLearn = true;
        } else if (argument == "--preview") {
            options.Preview = std::int32_t(Integer(argument, value(), 1, 1000000));
        } else if (argument == "--show") {
            options.ShowRows = std::size_t(Integer(argument, value(), 0, 1000000));
        } else if (argument == "--profile") {
            options.Profile = value();
            // An empty name is refused here because the later checks, and the defaults, take an
            // empty string to mean that the option was not given. The other file and folder
            // options do the same.
            if (options.Profile.empty()) throw EHostError("--profile needs a file name");
        } else if (argument == "--save-profile") {
            options.SaveProfile = value();
            if (options.SaveProfile.empty()) throw EHostError("--save-profile needs a file name");
        } else if (argument == "--dictionary-folder") {
            options.DictionaryFolder = value();
            if (options.DictionaryFolder.empty())
                throw EHostError("--dictionary-folder needs a folder name");
        } else if (argument == "--script") {
            options.Script = value();
            if (options.Script.empty()) throw EHostError("--script needs a file name");
        } else if (argument == "--commit-every") {
            options.CommitEvery = std::uint64_t(Integer(argument, value(), 1, 2147483647));
        } else if (argument == "--remembered") {
            options.Remembered = true;
        } else if (argument == "--field") {
            // The entry is added before its name is read, and the setting options that follow fill
            // it until the next --field. Naming a field twice makes two entries; nothing here
            // merges them.
            options.Fields.push_back({});
            options.Fields.back().Name = value();
        } else if (argument == "--from-table") {
            // The value is read in a statement of its own because C++ leaves the order of a call's
            // arguments open; a missing value is thus reported before a missing --field.
            // --sequence does the same.
            const std::string text = value();
            ReadFromTable(argument, text, field(argument));
        } else if (argument == "--retry") {
            // 0 is a real value here, turning redraws off, so Retry is an optional and not a
            // number with 0 for "not given".
            options.Retry = std::int32_t(Integer(argument, value(), 0, 1000000));
        } else if (argument == "--sequence") {
            const std::string text = value();
            ReadSequence(argument, text, field(argument));
        } else if (ParseSettingOption(argument, value, field)) {
        } else if (argument.size() > 1 && argument[0] == '-') {
            // Reached only when the settings table does not know the option either. A misspelt
            // option stops here instead of being taken for a database.
            throw EHostError("Unknown option " + argument + " (see --help)");
        } else {
            // Whatever has no leading dash, and a lone "-", is a connection string; they keep the
            // order in which they were given.
            options.Databases.push_back(argument);
        }
    }
    // Run once all options are in, so that --once may stand before the --from-table it needs.
    for (const TFieldRules& rules : options.Fields) {
        CheckExclusions(rules);
        CheckCombinations(rules);
    }
    if (options.CommitEvery != 0 && options.Script.empty())
        throw EHostError("--commit-every applies to a script: give --script FILE too");
    // --tables sets AllTables too, so one test covers both options here and in the checks below.
    if (options.AllTables && (!options.Table.empty() || !options.Fields.empty()))
        throw EHostError("--all-tables and --tables take the rules from the schema: they go "
                         "without --table and --field");
    if (options.Jobs != 0 && !options.AllTables)
        throw EHostError("--jobs fills the tables of --all-tables or --tables side by side: give "
                         "one of them too");
    // A script holds every table's records in one transaction, each table's
    // after its parents'.
    if (options.Jobs > 1 && !options.Script.empty())
        throw EHostError("--jobs and --script exclude each other: a script is written one table "
                         "after the other");
    // A profile holds the rules a run of one table plays or writes.
    if (options.AllTables && (!options.Profile.empty() || !options.SaveProfile.empty()))
        throw EHostError("--profile and --save-profile hold the rules of one table, which "
                         "--all-tables and --tables suggest from the schema: give --table");
    if (!options.DictionaryFolder.empty() && options.Profile.empty())
        throw EHostError("--dictionary-folder says where a profile's dictionary files are: "
                         "give --profile too");
    // The tables of a whole database are filled parents first: a test run
    // would roll a parent's rows back before its children are filled.
    if (options.DryRun && options.AllTables)
        throw EHostError("--dry-run tests one table: it goes without --all-tables and --tables");
    // A script run inserts nothing, so a test run of it has nothing to test.
    if (options.DryRun && !options.Script.empty())
        throw EHostError("--dry-run and --script exclude each other: a script run inserts nothing");
    // A preview sends nothing to the database: what else a run does with
    // its records has nothing to work on.
    if (options.Preview > 0) {
        if (!options.Script.empty())
            throw EHostError("--preview and --script exclude each other: a preview writes no "
                             "script");
        if (options.DryRun)
            throw EHostError("--preview and --dry-run exclude each other: a preview inserts "
                             "nothing to roll back");
        if (options.AllTables)
            throw EHostError("--preview shows one table: give --table instead of --all-tables "
                             "or --tables");
    }
    return options;
}

// Works on its own copy of the options and returns it. Under code page 1251, "--chars А-Я" arrives
// as -1040 and -1071 and leaves as 192 and 223.
THostOptions WithCharactersIn(THostOptions options, const TCodePage& page) {
    for (TFieldRules& rules : options.Fields)
        for (std::optional<std::int32_t>* code : {&rules.StartChar, &rules.EndChar}) {
            // Rules not given and codes already settled are passed over, so a second call changes
            // nothing.
            if (!*code || **code >= 0) continue;
            const char32_t point = char32_t(-**code);
            // The code page's upper half is where a character beyond ASCII can be, so any answer
            // below 128 counts as having no code.
            const int byte = page.ByteOf(point);
            if (byte < 0x80)
                throw EHostError("--chars: " + CodePointName(point) +
                                 " is no character of the run's code page, " + page.Name() +
                                 " (field " + rules.Name +
                                 "); give its code, or name a code page that has it with "
                                 "--code-page");
            *code = byte;
        }
    return options;
}

namespace {

// The usage text around the options of the field settings.
const std::string UsageHead = R"(Usage: zvhost [OPTIONS] [DATABASE...]

Serves the plug-in zvDataGenerator.zvl the databases named (a file path or
alias opened by the embedded engine, or host[/port]:path on a server), or the
demo database in the user's data folder when none is named. With a display
the plug-in's dialog opens; without one, or with --batch or --table, the
dialog is played from the command line and its progress shown here.

Options:
  --plugin FILE       the plug-in library (default:
                      ../lib/zvdatagenerator/zvDataGenerator.zvl from this
                      program's folder)
  --info              show the plug-in's description and the databases, then stop
  --batch             no window, even when a display is there
  --quiet             no progress line
  -h, --help          this text
  --version           the program's version

Batch mode (the dialog's controls, entered as a user would):
  --database NAME|N   the database to fill: its title or its number from 1
                      (default: the first available)
  --table NAME        the table to fill; without --field its fields get the
                      rules suggested from its schema (keys, foreign keys,
                      CHECKs, NULLs)
  --all-tables        fill every table, parents before children, each with
                      the suggested rules; --count records each
  --tables A,B,...    the same for the tables named
  --jobs N            with --all-tables or --tables: fill the tables that do
                      not depend on each other side by side, up to N at once,
                      each on its own connection (a database on a server
                      only; default: one table after the other). The same
                      seed gives the same rows either way
  --field NAME        tick the field NAME; the options below set its rules
)";
// Continues the option list after the settings' help lines, so its columns have to line up with
// theirs and with UsageHead.
const std::string UsageTail =
    R"(  --profile FILE      the fields' rules from a profile (the table's entry; a
                      --field given here replaces the profile's entry)
  --save-profile FILE write the rules of this run to a profile
  --dictionary-folder DIR
                      read the dictionary files a profile names from DIR
                      (default: the profile's folder; a path leaving it is
                      refused)
  --remembered        start from the rules the dialog remembers for the table
                      (ticks too; the options below go on top; with no
                      --field, in place of the suggested rules) and remember
                      this run's rules; without it a run neither reads nor
                      changes them
  --count N           records to generate (default 100)
  --show N            rows of the table to show afterwards (default 5)
  --preview N         print the first N records of the run as a table (a
                      header of the columns, then a line a record) and insert
                      nothing: the values the first N records of the same run
                      (table, rules, --count, --seed) would get, as long as
                      the database takes them; the schema and the parent
                      rows are read, nothing is written. N from 1 to 1000000
                      (more than --count: a run of N records); not with
                      --script, --dry-run or --all-tables
  --script FILE       write the records into FILE as an SQL script instead of
                      inserting them; run it with isql-fb -ch UTF8 -i FILE DB.
                      Each record is tried in the database first (and rolled
                      back there), so the script replays without an error
  --commit-every N    with --script: a COMMIT after every N records (default:
                      one at the end)
  --seed N            start the run's random values from the seed N (0 to
                      4294967295): the value of RandomSeed before the run's
                      first draw. The same seed, rules and table give the
                      same values. Without it the seed comes from the clock;
                      either way the run prints its seed ("seed N") after
                      its result
  --code-page N       the Windows code page of the generator's text (1250 to
                      1257); by default the database's character set says
                      (WIN1251 -> 1251), else the user's locale (ru_RU ->
                      1251, pl_PL -> 1250, el_GR -> 1253, tr_TR -> 1254),
                      else 1252; a run in another than 1252 prints it after
                      its seed
  --dry-run           a test run: insert the records, then roll them back;
                      a record the database refuses is named, nothing is kept
  --retry N           draw a record a constraint rejects again, up to N times
                      (0: off), then fail naming the constraint; on (1000)
                      with the suggested rules, off otherwise
  --no-learn          suggested rules from the schema alone: do not learn
                      categories, ranges and NULL shares from the rows the
                      table holds

Credentials for a server come from ISC_USER and ISC_PASSWORD, or are asked
for on the terminal; they are never taken from the command line.
)";

} // namespace

const char* Usage() {
    // Built on the first call and kept until the program ends, so the pointer returned stays
    // valid. It reads UsageHead and UsageTail, which are set up at program start, so it must not
    // be called while another file's globals are being initialised.
    static const std::string text = [] {
        std::string fieldOptions;
        for (const TSettingDescriptor& setting : SettingTable())
            fieldOptions += setting.Help;
        return UsageHead + fieldOptions + UsageTail + "\n" + ExitStatusUsage();
    }();
    return text.c_str();
}

} // namespace zv
