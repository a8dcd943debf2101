// Batch mode's profiles (profile/Profile.h): the fields' rules of --profile
// taken as if given by options, and the rules of a run written with
// --save-profile.
#pragma once

#include "CommandLine.h"
#include "profile/Profile.h"

#include <string>
#include <vector>

namespace zv {

class THostSession;
struct TFieldDescription;

// The options with the ticked fields of the profile's entry for the table
// (options.Table, or the profile's only table when none is named) ahead of
// the command line's own fields; a --field given on the command line
// replaces the profile's entry of that name. File names the profile in
// messages. Raises EHostError when the profile has no entry for the table,
// or several and no --table says which.
THostOptions WithProfile(THostOptions options, const TProfile& profile, const std::string& file);
// The same with the profile read from options.Profile (nothing to do when
// empty); a profile that cannot be read raises EHostError with the file, the
// line and the key.
THostOptions WithProfile(THostOptions options);

// One field of a profile as the rules options would give, and back. A text
// field's list goes under "ValueList" (its lines read the same in both
// forms, and an older program reads them), another's in its own form.
TFieldRules RulesOfProfileField(const TProfileField& field, const std::string& origin);
TProfileField ProfileFieldOfRules(const TFieldRules& rules, const TFieldDescription& column);
// The same with the column's type text alone (empty: any); the list keeps
// the form its rules have.
TProfileField ProfileFieldOfRules(const TFieldRules& rules, const std::string& type);

// Raises EHostError when the rules come from a profile written for a column
// of another type.
void CheckProfileType(const TFieldRules& rules, const TFieldDescription& field);

// Writes the rules of the run to options.SaveProfile: the table's entry,
// its fields in the table's order; the other tables of an existing profile
// stay. Raises EHostError when the file cannot be written or is there but is
// no profile.
void SaveRulesProfile(const THostOptions& options, const std::vector<TFieldDescription>& fields);
// Writes the table's entry of the rules the plug-in ran (its answer's
// profile text) into options.SaveProfile, as SaveRulesProfile does: the
// rules of a run given no --field, suggested or remembered. Nothing when
// the plug-in gave none (it refused the run before the table's rules).
void SaveRunRules(const THostOptions& options, const std::string& rules);

} // namespace zv
