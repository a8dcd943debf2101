// Profiles: the rules of one table or of a whole database as a readable,
// versioned JSON file (the schema is in README.md, "Profiles"). The generator
// dialog saves and loads them and keeps its remembered rules in the same
// form; batch mode reads them with --profile and writes them with
// --save-profile. The settings are the rows of intf/FieldSettings.h, each
// under its profile key, so a new row is in the format without a change here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Json.h"
#include "intf/FieldSettings.h"

namespace zv {

// The value of one setting, by its kind: Choice (a TGenType), Number and
// CharCode an int32; Check a bool; Date and Time a date-time value (days
// since 30 December 1899); Text a UTF-8 text; Lines UTF-8 lines.
using TSettingValue =
    std::variant<std::int32_t, bool, double, std::string, std::vector<std::string>>;

// The newest version this program reads and writes: that of its newest key
// (the settings rows' Since). A profile is written with the lowest version
// that holds its keys, so a file without newer keys stays readable by an
// older program; a newer file is refused naming both versions.
constexpr std::int64_t NewestProfileVersion() noexcept {
    std::int64_t version = 1;
    for (const TSettingDescriptor& row : SettingTable())
        if (row.Since > version) version = row.Since;
    return version;
}
// The version that brought the key "Values": a value list in the
// locale-free form (ListLines.h), where "ValueList" holds the dialog's own.
inline constexpr std::int64_t NeutralValuesVersion = 3;
// The version that brought the key "CodePage".
inline constexpr std::int64_t CodePageVersion = 3;
static_assert(CodePageVersion <= NeutralValuesVersion);
// The version that brought a field's key "Row": the rules that link its
// value to the other values of its record, and the shape learned from the
// table's rows (the dialog's RowRulesProfile.h reads and writes them).
inline constexpr std::int64_t RowRulesVersion = 4;
static_assert(NeutralValuesVersion < RowRulesVersion);
inline constexpr std::int64_t ProfileVersion =
    NewestProfileVersion() > RowRulesVersion ? NewestProfileVersion() : RowRulesVersion;
inline constexpr const char* ProfileFormat = "zvDataGenerator profile";

struct TProfileField {
    std::string Name; // UTF-8, as the database lists it
    // The column's type when the rules were written ("VARCHAR(20)"); empty
    // for none. Rules for a column of another type do not apply.
    std::string Type;
    bool Generate = false; // the field is ticked
    // The value list's lines are in the locale-free form (key "Values")
    // rather than in the dialog's (key "ValueList"); the same for text.
    bool NeutralValues = false;
    // Where its suggested rules came from (UTF-8 lines); empty for none.
    std::string Note;
    // One slot per setting, in the order of TSetting; empty: the default.
    std::array<std::optional<TSettingValue>, SettingCount> Settings{};
    // The key "Row": an object of the rules that are no setting of a field
    // (bounds from other columns, agreements, refused values, letter case,
    // key groups, learned shapes), as the dialog writes it; Null for none.
    // Read here as an object with its lines; its members are the dialog's
    // to read (RowRulesProfile.h), so batch mode hands them on as they are.
    TJsonValue Row;
    int Line = 0; // the line of its key in the file read; 0 for none

    bool HasRules() const noexcept;
};

struct TProfileTable {
    std::string Name;
    std::vector<TProfileField> Fields; // in the table's order
    // The dialog's record count and its retry (the redraws of a rejected
    // record; 0: none) for the table; unset: the dialog's defaults.
    std::optional<std::int32_t> Records;
    std::optional<std::int32_t> Retry;
    int Line = 0;

    const TProfileField* Find(std::string_view name) const noexcept;
};

struct TProfile {
    std::string Database;                  // the connection text it was written from; empty: none
    std::int64_t Version = ProfileVersion; // the version of the file read
    // The code page of the 8-bit text of the run that wrote it, when another
    // than Windows-1252 (key CodePage); 0: not noted. The file is UTF-8
    // whatever it says: it tells a reader what the values were written for.
    unsigned CodePage = 0;
    std::vector<TProfileTable> Tables;

    const TProfileTable* Find(std::string_view name) const noexcept;
    // The table's entry, appended when missing.
    TProfileTable& Table(std::string_view name);
    // Puts Entry in place of the table of its name (or appends it); an
    // entry without fields, record count or retry removes the table.
    void Replace(TProfileTable entry);
};

// A profile that cannot be read or written. Errors in a file's content name
// the file, the line and the key.
class EProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a profile's text; FileName is for the messages. Refuses anything
// that is no valid profile: a syntax error, an unknown key, a value of the
// wrong form, a newer version.
TProfile ParseProfile(std::string_view text, const std::string& fileName);
// The profile as text, keys in a fixed order: tables and fields as given,
// settings in the order of the settings table, only the settings set.
std::string FormatProfile(const TProfile& profile);

TProfile ReadProfileFile(const std::string& path);

// The code page a profile's character codes and texts were written for: the
// one it notes, else Windows-1252.
unsigned ProfileCodePage(const TProfile& profile) noexcept;
// What to tell the user when a profile written for the code page Saved
// (ProfileCodePage) is used in a run of another one, Run: both code pages
// named; empty when they are the same.
std::string CodePageWarning(unsigned saved, unsigned run);
// Writes the whole file or nothing: a temporary file beside it, renamed.
void WriteProfileFile(const std::string& path, const TProfile& profile);

// The locale-independent forms of date-time values, as batch options take
// them: "YYYY-MM-DD", with a time of day "YYYY-MM-DDTHH:MM:SS" (a space may
// stand for the T; seconds may be left out on reading, milliseconds ".mmm"
// are written when there are any); times "HH:MM:SS" ("HH:MM" and ".mmm" as
// for dates).
std::string FormatDateValue(double value);
std::string FormatTimeValue(double value);
bool ParseDateValue(std::string_view text, double& value);
bool ParseTimeValue(std::string_view text, double& value);

// The texts of the generation types, "random" and "list".
const char* GenTypeText(std::int32_t genType) noexcept;

} // namespace zv
