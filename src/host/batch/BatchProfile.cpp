/*
 * Carries field rules between the form options give them in and the form a profile file stores. On
 * the way in, WithProfile reads the file, picks the table's entry and puts its fields ahead of
 * those of the command line; on the way out, SaveRulesProfile and SaveRunRules build one table
 * entry, and SaveTableEntry merges it into the file. Both directions walk the settings with
 * ForEachRule, so a setting's Id is its index in a profile field's Settings. Profile errors are
 * rethrown as EHostError, the type callers of the batch run expect.
 */
#include "BatchProfile.h"

#include "FieldDescription.h"
#include "HostError.h"
#include "profile/ListLines.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <type_traits>

namespace zv {
namespace {

template <class T> struct TIsOptional : std::false_type {};
template <class T> struct TIsOptional<std::optional<T>> : std::true_type {};

// A profile's value as the rule of its setting; an empty text or list is
// the setting's default, as no option would give it.
template <class TRule> void TakeValue(const TSettingValue& value, TRule& rule) {
    // The optional text must be tested before the general optional, which would store an empty
    // string as a given rule. std::get throws when the value holds another type than the rule's.
    if constexpr (std::is_same_v<TRule, std::vector<std::string>>) {
        rule = std::get<std::vector<std::string>>(value);
    } else if constexpr (std::is_same_v<TRule, std::optional<std::string>>) {
        if (!std::get<std::string>(value).empty()) rule = std::get<std::string>(value);
    } else if constexpr (TIsOptional<TRule>::value) {
        rule = std::get<typename TRule::value_type>(value);
    }
}

// The way back from TakeValue: an unset rule or an empty list gives no value, so the profile gets
// no entry for that setting.
template <class TRule> std::optional<TSettingValue> ValueOf(const TRule& rule) {
    if constexpr (std::is_same_v<TRule, std::vector<std::string>>) {
        if (!rule.empty()) return TSettingValue(rule);
    } else if constexpr (TIsOptional<TRule>::value) {
        if (rule) return TSettingValue(*rule);
    }
    return std::nullopt;
}

std::string TableNames(const TProfile& profile) {
    std::string names;
    for (const TProfileTable& table : profile.Tables)
        names += (names.empty() ? "" : ", ") + table.Name;
    return names.empty() ? "none" : names;
}

} // namespace

TFieldRules RulesOfProfileField(const TProfileField& field, const std::string& origin) {
    TFieldRules rules;
    rules.Name = field.Name;
    rules.Type = field.Type;
    // A rule with an origin is treated differently later: TBatchRun::Run skips CheckApplies for it
    // and puts the origin before its error messages.
    rules.Origin = origin;
    rules.NeutralValues = field.NeutralValues;
    rules.Row = field.Row;
    ForEachRule(rules, [&](const TSettingDescriptor& setting, auto& rule) {
        if (const auto& value = field.Settings[std::size_t(setting.Id)]) TakeValue(*value, rule);
    });
    return rules;
}

TProfileField ProfileFieldOfRules(const TFieldRules& rules, const TFieldDescription& column) {
    TProfileField field = ProfileFieldOfRules(rules, column.TypeName());
    // Clears the flag for a text column's list; for other kinds it stays as the rules have it.
    field.NeutralValues = rules.NeutralValues &&
                          ListLineKind(column.FieldType, column.SubType) != TListLineKind::Text;
    return field;
}

TProfileField ProfileFieldOfRules(const TFieldRules& rules, const std::string& type) {
    TProfileField field;
    field.Name = rules.Name;
    field.Type = type;
    // WithProfile skips fields without this mark, so a saved field must carry it to be used when
    // the profile is read again.
    field.Generate = true;
    field.NeutralValues = rules.NeutralValues;
    field.Row = rules.Row;
    ForEachRule(rules, [&](const TSettingDescriptor& setting, const auto& rule) {
        field.Settings[std::size_t(setting.Id)] = ValueOf(rule);
    });
    return field;
}

THostOptions WithProfile(THostOptions options, const TProfile& profile, const std::string& file) {
    const TProfileTable* table = nullptr;
    if (!options.Table.empty()) {
        table = profile.Find(options.Table);
        if (!table)
            throw EHostError("The profile " + file + " has no table " + options.Table +
                             " (its tables: " + TableNames(profile) + ")");
    } else if (profile.Tables.size() == 1) {
        table = &profile.Tables.front();
        // Filled in because later steps, such as the table lookup of the run, go by options.Table.
        options.Table = table->Name;
    } else {
        throw EHostError("The profile " + file + " holds " +
                         (profile.Tables.empty() ? std::string("no table")
                                                 : "the tables " + TableNames(profile)) +
                         ": name the one to fill with --table");
    }
    std::vector<TFieldRules> fields;
    for (const TProfileField& field : table->Fields) {
        if (!field.Generate) continue;
        // A field given on the command line replaces the profile's field whole; their settings are
        // not merged. With A, B, C in the profile and B, D given, the result is A, C, B, D.
        const bool replaced =
            std::any_of(options.Fields.begin(), options.Fields.end(),
                        [&](const TFieldRules& given) { return given.Name == field.Name; });
        if (!replaced)
            fields.push_back(RulesOfProfileField(field, file + ":" + std::to_string(field.Line)));
    }
    // Moves the given fields out, so it has to follow the loop above, which still compares their
    // names.
    fields.insert(fields.end(), std::make_move_iterator(options.Fields.begin()),
                  std::make_move_iterator(options.Fields.end()));
    options.Fields = std::move(fields);
    return options;
}

THostOptions WithProfile(THostOptions options) {
    if (options.Profile.empty()) return options;
    TProfile profile;
    try {
        profile = ReadProfileFile(options.Profile);
    } catch (const EProfileError& error) {
        throw EHostError(error.what());
    }
    // A copy, because options is moved in the call below and a reference to its Profile member
    // would then refer to a moved-from string.
    const std::string file = options.Profile;
    options.ProfileCodePage = ProfileCodePage(profile);
    return WithProfile(std::move(options), profile, file);
}

void CheckProfileType(const TFieldRules& rules, const TFieldDescription& field) {
    // Rules without a type fit any column. Otherwise the texts must match exactly: rules written
    // for NUMERIC(9,2) are refused once the column is NUMERIC(18,2).
    if (rules.Type.empty() || rules.Type == field.TypeName()) return;
    throw EHostError(rules.Origin + ": the rules of field " + rules.Name + " were written for " +
                     rules.Type + "; the column is now " + field.TypeName() +
                     " (give the field's rules anew, or remove its \"Type\")");
}

namespace {

// The table's entry replaces its entry in the profile at path; the other
// tables of an existing profile stay.
void SaveTableEntry(const std::string& path, TProfileTable table) {
    TProfile profile;
    struct stat status {};
    try {
        // The whole profile is read, changed in memory and written again. A file that cannot be
        // parsed raises here, before the write, and so stays as it was.
        if (stat(path.c_str(), &status) == 0) profile = ReadProfileFile(path);
    } catch (const EProfileError& error) {
        throw EHostError(std::string(error.what()) + " (--save-profile keeps the other tables " +
                         "of an existing profile; name a new file to start afresh)");
    }
    profile.Replace(std::move(table));
    try {
        WriteProfileFile(path, profile);
    } catch (const EProfileError& error) {
        throw EHostError(error.what());
    }
}

} // namespace

void SaveRulesProfile(const THostOptions& options, const std::vector<TFieldDescription>& fields) {
    TProfileTable table;
    table.Name = options.Table;
    // The outer loop runs over the columns, which gives the entry the table's order. The first
    // rules with a column's name are taken and later ones of that name ignored.
    for (const TFieldDescription& column : fields)
        for (const TFieldRules& rules : options.Fields)
            if (rules.Name == column.Name) {
                table.Fields.push_back(ProfileFieldOfRules(rules, column));
                break;
            }
    SaveTableEntry(options.SaveProfile, std::move(table));
}

void SaveRunRules(const THostOptions& options, const std::string& rules) {
    if (rules.empty()) return;
    TProfile given;
    try {
        given = ParseProfile(rules, "the plug-in's rules of the run");
    } catch (const EProfileError& error) {
        throw EHostError(error.what());
    }
    // With no table, or several, there is no telling which entry belongs to the run, so nothing is
    // saved.
    if (given.Tables.size() != 1) return;
    TProfileTable table = std::move(given.Tables.front());
    // The entry is filed under the name the run was given, whatever name the rules text carries,
    // so a later run with that table name finds it.
    table.Name = options.Table;
    SaveTableEntry(options.SaveProfile, std::move(table));
}

} // namespace zv
