// The command line of zvhost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "intf/FieldSettings.h"
#include "profile/Json.h"

namespace zv {

class TCodePage;

// The value an option gives to a setting of each kind.
struct TNoRule {}; // a setting no option sets
template <TSettingKind Kind> struct TRuleOf {
    using Type = std::optional<std::int32_t>; // Number, CharCode
};
template <> struct TRuleOf<TSettingKind::Choice> {
    using Type = std::optional<std::int32_t>; // a TGenType; only a profile gives it
};
template <> struct TRuleOf<TSettingKind::Check> {
    using Type = std::optional<bool>; // tick or clear the box
};
template <> struct TRuleOf<TSettingKind::Date> {
    using Type = std::optional<double>; // a date-time value
};
template <> struct TRuleOf<TSettingKind::Time> { using Type = std::optional<double>; };
template <> struct TRuleOf<TSettingKind::Lines> {
    using Type = std::vector<std::string>; // not empty: get from list
};
template <> struct TRuleOf<TSettingKind::Text> {
    using Type = std::optional<std::string>; // UTF-8; given: get from list
};

// What batch mode does to one field, as the dialog's controls would: every
// value set here is entered in its control; the rest keep their defaults.
// One member per setting of intf/FieldSettings.h (MinInt, MaxInt, MinLen,
// MaxLen, StartChar, EndChar, IncludeTime, MinDate, MaxDate, MinTime, MaxTime,
// FixedFloat, Digits, Precision, Values, Weighted, Dictionary, Mask).
struct TFieldRules {
    std::string Name; // UTF-8, as the database lists it
    // Rules from a profile: the column type they were written for (empty:
    // any) and "file:line" of their entry, for messages.
    std::string Type;
    std::string Origin;
    // The value list's lines are in the locale-free form (the command line's,
    // a profile's "Values"); false: in the dialog's form (a profile's
    // "ValueList" of a number or date field, under the regional settings).
    bool NeutralValues = true;
    // A profile's rules that are no setting of the field (its key "Row"),
    // handed to the plug-in as they were read; Null for none (the options
    // give none).
    TJsonValue Row;
#define ZV_RULE_MEMBER(Id, Kind, Panel, Shows, Option, Key, Since, Only, Unless, Rule, Help)       \
    [[no_unique_address]] TRuleOf<TSettingKind::Kind>::Type Rule{};
    ZV_FIELD_SETTINGS(ZV_RULE_MEMBER)
#undef ZV_RULE_MEMBER
};

// Calls Visit(descriptor, member) for every setting's member of Rules, in the
// order of the settings table.
template <class TRules, class TVisit> void ForEachRule(TRules& Rules, TVisit&& Visit) {
#define ZV_VISIT_RULE(Id, Kind, Panel, Shows, Option, Key, Since, Only, Unless, Rule, Help)        \
    Visit(Setting(TSetting::Id), Rules.Rule);
    ZV_FIELD_SETTINGS(ZV_VISIT_RULE)
#undef ZV_VISIT_RULE
}

// Whether an option set the rule.
inline bool Given(const TNoRule&) {
    return false;
}
inline bool Given(bool Rule) {
    return Rule;
}
template <class T> bool Given(const std::optional<T>& Rule) {
    return Rule.has_value();
}
inline bool Given(const std::vector<std::string>& Rule) {
    return !Rule.empty();
}

struct THostOptions {
    std::vector<std::string> Databases; // connection strings; none: the demo database
    std::string Plugin;                 // empty: next to the program
    bool Help = false;
    bool Version = false;
    bool Info = false;  // describe the plug-in and the databases, then stop
    bool Batch = false; // no window even when a display is there
    // Batch mode.
    std::string Database; // title or number from 1; empty: the first available
    std::string Table;
    // Every table (or those of Tables), parents first, each with the rules
    // suggested from its schema.
    bool AllTables = false;
    std::vector<std::string> Tables;
    // --jobs: tables of the same depth of the foreign-key order filled side
    // by side, at most this many at once, each by a worker process on its
    // own connection (a database on a server only); 0 (not given) or 1:
    // one table after the other in this process.
    std::int32_t Jobs = 0;
    std::vector<TFieldRules> Fields;
    std::int32_t Count = 100;
    // Typed into the dialog's seed box: RandomSeed before the run's first
    // draw. None: the seed comes from the clock.
    std::optional<std::uint32_t> Seed;
    // --code-page: the Windows code page of the run's 8-bit text (1250 to
    // 1257); none: from the database's character set or the user's locale.
    std::optional<unsigned> CodePage;
    bool DryRun = false; // tick the test run: insert, then roll back
    bool NoLearn = false; // untick "Learn from existing rows" before suggesting
    // Redraws of a record a constraint rejects (0: off); none: as the dialog
    // has it (on with the suggested rules).
    std::optional<std::int32_t> Retry;
    std::size_t ShowRows = 5;
    // --preview N: print the first N records of the run as a table instead
    // of inserting them (0: a run as usual).
    std::int32_t Preview = 0;
    bool Quiet = false;      // no progress line
    std::string Profile;     // --profile: rules read from this file first
    // The code page the --profile was written for (profile/Profile.h,
    // ProfileCodePage) once it is read; 0 before, or without a profile.
    unsigned ProfileCodePage = 0;
    std::string SaveProfile; // --save-profile: write the run's rules here
    // --dictionary-folder: where a profile's dictionary files are read
    // (empty: the profile's own folder).
    std::string DictionaryFolder;
    // A script instead of inserting: the file (UTF-8 path; empty: insert)
    // and a COMMIT after every so many records (0: only at the end).
    std::string Script;
    std::uint64_t CommitEvery = 0;
    bool Remembered = false; // start from the rules the dialog remembers, and keep them
};

// Raises EHostError with a message naming the offending argument.
// A --chars character beyond ASCII (UTF-8 on the command line, --chars А-Я)
// stays its code point, negated in StartChar or EndChar, until the run's
// code page is chosen: WithCharactersIn then makes it the code page's code.
THostOptions ParseCommandLine(int argc, const char* const* argv);

// The options with each --chars character given beyond ASCII as its code in
// Page; raises EHostError naming the character, the code page and the field
// when Page has no code for it.
THostOptions WithCharactersIn(THostOptions options, const TCodePage& page);

// The usage text.
const char* Usage();

} // namespace zv
