// The per-field settings of the generator dialog, declared once: for each
// setting the group of the editor it belongs to, the hosts its control shows
// for, how it is shown and stored, batch mode's command-line option and the
// key a saved profile uses (with the profile version that brought it). The
// plug-in binds each row to its control and record field (PluginFLayout.cpp);
// the host derives its option parsing and checks from the same rows.
// Nothing here knows the forms toolkit or the dialog's controls.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "intf/FieldTypeTable.h"

namespace zv {

// How a setting is shown in its control and when the control stores it into
// the field's record. Controls that store on leaving keep what the user is
// typing out of the record until the focus moves to another control of the
// dialog; showing a record never stores anything.
enum class TSettingKind : std::uint8_t {
    Choice,   // radio group, the item index; stored when it changes
    Number,   // number box, a signed 32-bit value; stored on leaving
    Check,    // check box; stored when it changes
    CharCode, // character combo, item index + FirstCharCode; stored when it changes and on leaving
    Date,     // date picker; stored on leaving
    Time,     // time picker, the time of day; stored on leaving
    Lines,    // memo, the value list, one entry a line; stored on leaving
    Text,     // combo with an edit box, its text; stored when it changes
};

constexpr bool StoresOnChange(TSettingKind kind) noexcept {
    return kind == TSettingKind::Choice || kind == TSettingKind::Check ||
           kind == TSettingKind::CharCode || kind == TSettingKind::Text;
}

constexpr bool StoresOnExit(TSettingKind kind) noexcept {
    return kind != TSettingKind::Choice && kind != TSettingKind::Check &&
           kind != TSettingKind::Text;
}

// Which hosts a setting's control shows for: every host (Any, the defined
// dialog), or only a host that hands over our extensions (Ours), whose
// editor group then grows by Room pixels for the control's line (0: the
// control sits on the line of the row before). The editor shows and sizes
// its groups from these rows alone (PluginFEdit.cpp).
struct TSettingShows {
    bool OursOnly;
    std::int16_t Room;
};

namespace SettingShows {
inline constexpr TSettingShows Any{false, 0};
constexpr TSettingShows Ours(int Room) noexcept {
    return {true, static_cast<std::int16_t>(Room)};
}
} // namespace SettingShows

// The settings, one row each, in the order batch mode enters them:
//   X(Id, Kind, Panel, Shows, Option, ProfileKey, Since, OnlyType, Unless, Rule, Help)
// Id names the setting (and its TTestField member); Panel the group of the
// editor that holds the control; Shows the hosts it shows for (above);
// Option the batch option ("" for none; two adjacent rows sharing an option
// take its FROM..TO range, "FROM-TO" for character codes); Since the profile
// version that brought the key (a profile that holds it is written with at
// least that version, so an older reader refuses it naming the version
// rather than the key); OnlyType the one type code of the panel the setting
// applies to (0: every code of the panel); Unless the check setting that,
// while set, disables this one (Count: none); Rule the member of batch mode's
// field rules that carries the option's value; Help the lines of the usage
// text that describe the option (a row may describe its neighbours' too).
// The control that edits a setting, and its name, are the plug-in's
// (its binding rows, PluginFLayout.cpp).
#define ZV_FIELD_SETTINGS(X)                                                                       \
    X(GenType, Choice, GenType, Any, "", "GenType", 1, 0, Count, GenType, "")                      \
    X(MinInt, Number, IntCon, Any, "--min", "MinInt", 1, 0, Count, MinInt,                         \
      "    --min N, --max N          integer bounds (the maximum is never produced)\n")            \
    X(MaxInt, Number, IntCon, Any, "--max", "MaxInt", 1, 0, Count, MaxInt, "")                     \
    X(MinLen, Number, StrCon, Any, "--min-length", "MinLen", 1, 0, Count, MinLen, "")              \
    X(MaxLen, Number, StrCon, Any, "--length", "MaxLen", 1, 0, Count, MaxLen,                      \
      "    --length N                string length (Max Length); --min-length N\n")                \
    X(StartChar, CharCode, StrCon, Any, "--chars", "StartChar", 1, 0, Count, StartChar,            \
      "    --chars FROM-TO           character range, codes or characters (32-126, A-Z;\n"         \
      "                              the end character is never produced; characters\n"          \
      "                              beyond ASCII, in UTF-8, are taken in the run's code\n"      \
      "                              page)\n")                                                   \
    X(EndChar, CharCode, StrCon, Any, "--chars", "EndChar", 1, 0, Count, EndChar, "")              \
    X(Prefix, Text, StrCon, Ours(24), "--prefix", "Prefix", 2, 0, Count, Prefix,                   \
      "    --prefix TEXT             put before every random string, within its length\n")         \
    X(IncludeTime, Check, DatCon, Any, "--with-time", "IncludeTime", 1, ftTimestamp, Count,        \
      IncludeTime,                                                                                 \
      "    --dates FROM..TO          date range, YYYY-MM-DD; --with-time adds a time\n"            \
      "                              of day (TIMESTAMP fields)\n")                                 \
    X(MinDate, Date, DatCon, Any, "--dates", "MinDate", 1, 0, Count, MinDate, "")                  \
    X(MaxDate, Date, DatCon, Any, "--dates", "MaxDate", 1, 0, Count, MaxDate, "")                  \
    X(MinTime, Time, TimeCon, Any, "--times", "MinTime", 1, 0, Count, MinTime,                     \
      "    --times FROM..TO          time range, HH:MM[:SS]\n")                                    \
    X(MaxTime, Time, TimeCon, Any, "--times", "MaxTime", 1, 0, Count, MaxTime, "")                 \
    X(FixedFloat, Check, FltCon, Any, "--fixed", "FixedFloat", 1, 0, Count, FixedFloat,            \
      "    --digits N, --precision N float digits and decimals (no fixed float)\n"                 \
      "    --fixed                   a fixed float number instead\n")                              \
    X(Digits, Number, FltCon, Any, "--digits", "Digits", 1, 0, FixedFloat, Digits, "")             \
    X(Precision, Number, FltCon, Any, "--precision", "Precision", 1, 0, FixedFloat, Precision, "") \
    X(ValueList, Lines, List, Any, "--value", "ValueList", 1, 0, Count, Values,                    \
      "    --value TEXT              a line of the value list (repeat); the field\n"               \
      "                              then gets its values from the list (dates\n"                  \
      "                              YYYY-MM-DD, times HH:MM[:SS], \".\" decimals)\n")             \
    X(WeightedList, Check, List, Ours(24), "--weighted", "WeightedList", 1, 0, Count, Weighted,    \
      "    --weighted                value-list lines may end in ;WEIGHT (gold;3)\n")              \
    X(Dictionary, Text, List, Ours(24), "--dictionary", "Dictionary", 1, 0, Count, Dictionary,     \
      "    --dictionary NAME|FILE    values from a built-in dictionary (first-name,\n"             \
      "                              last-name, full-name, email, phone, city, country,\n"         \
      "                              company, street-address, url, word, sentence, ...)\n"         \
      "                              or from a file, one entry a line\n")                          \
    X(Mask, Text, List, Ours(24), "--mask", "Mask", 1, 0, Count, Mask,                             \
      "    --mask PATTERN            values from a mask: # a digit, \\u \\l letters,\n"            \
      "                              [A-Z] a class, {n} a count ([A-Z]{3}-\\d{4})\n")              \
    X(Sequence, Check, IntCon, Ours(24), "--sequence", "Sequence", 1, 0, Count, Sequence,          \
      "    --sequence START[,STEP]   integers START, START + STEP, ... (no draw)\n"                \
      "    --sequence max[,STEP]     the same from the column's maximum + 1\n")                    \
    X(SequenceFromMax, Check, IntCon, Ours(0), "", "SequenceFromMax", 1, 0, Count,                 \
      SequenceFromMax, "")                                                                         \
    X(SequenceStart, Number, IntCon, Ours(21), "", "SequenceStart", 1, 0, SequenceFromMax,         \
      SequenceStart, "")                                                                           \
    X(SequenceStep, Number, IntCon, Ours(0), "", "SequenceStep", 1, 0, Count, SequenceStep, "")    \
    X(Unique, Check, GenType, Any, "--unique", "Unique", 1, 0, Count, Unique,                      \
      "    --unique                  no value twice, nor one the column holds\n")                  \
    X(LinkTable, Text, Link, Any, "--from-table", "LinkTable", 1, 0, Count, LinkTable,             \
      "    --from-table TABLE.FIELD  values of another table's column, one row drawn a\n"          \
      "                              record (fields of one foreign key share the row)\n")          \
    X(LinkField, Text, Link, Any, "--from-table", "LinkField", 1, 0, Count, LinkField, "")         \
    X(LinkOnce, Check, Link, Any, "--once", "LinkOnce", 1, 0, Count, LinkOnce,                     \
      "    --once                    each row of that table at most once\n")                       \
    X(NullPercent, Number, GenType, Any, "--null", "NullPercent", 1, 0, Count, NullPercent,        \
      "    --null PCT                NULL in PCT % of the records (0 to 100)\n")                   \
    X(RandomBoolean, Check, GenType, Any, "--random-boolean", "RandomBoolean", 1, ftBoolean,       \
      Count, RandomBoolean,                                                                        \
      "    --random-boolean          BOOLEAN fields: true or false at random\n")

#define ZV_SETTING_ID(Id, ...) Id,
enum class TSetting : std::uint8_t { ZV_FIELD_SETTINGS(ZV_SETTING_ID) Count };
#undef ZV_SETTING_ID

inline constexpr std::size_t SettingCount = static_cast<std::size_t>(TSetting::Count);

struct TSettingDescriptor {
    TSetting Id;
    TSettingKind Kind;
    TConstraintPanel Panel;
    TSettingShows Shows;    // the hosts the control shows for, and its room
    const char* Option;     // batch mode's option; "" for none
    const char* ProfileKey; // the key under which a profile keeps the setting
    std::int32_t Since;     // the profile version that brought the key
    std::int32_t OnlyType;  // 0, or the one type code the setting applies to
    TSetting Unless;        // the check setting that disables this one; Count: none
    const char* Help;       // lines of the usage text
};

namespace SettingRows {

// clang-format off
#define ZV_SETTING_ROW(Id, Kind, Panel, Shows, Option, Key, Since, Only, Unless, Rule, Help)      \
    {TSetting::Id, TSettingKind::Kind, TConstraintPanel::Panel, SettingShows::Shows, Option, Key, \
     Since, Only, TSetting::Unless, Help},
// clang-format on
inline constexpr TSettingDescriptor Table[] = {ZV_FIELD_SETTINGS(ZV_SETTING_ROW)};
#undef ZV_SETTING_ROW

} // namespace SettingRows

constexpr std::span<const TSettingDescriptor> SettingTable() noexcept {
    return SettingRows::Table;
}

constexpr const TSettingDescriptor& Setting(TSetting id) noexcept {
    return SettingRows::Table[static_cast<std::size_t>(id)];
}

// A range option's first row: the next row shares its option.
constexpr bool StartsRange(TSetting id) noexcept {
    const auto index = static_cast<std::size_t>(id);
    return index + 1 < SettingCount && *SettingRows::Table[index].Option != '\0' &&
           std::string_view(SettingRows::Table[index].Option) ==
               SettingRows::Table[index + 1].Option;
}

namespace SettingRows {

// An option belongs to one row or to two adjacent rows of the same kind.
constexpr bool OptionsAreSingleOrRanges() {
    for (std::size_t i = 0; i < SettingCount; ++i) {
        if (*Table[i].Option == '\0') continue;
        for (std::size_t j = i + 1; j < SettingCount; ++j) {
            if (std::string_view(Table[i].Option) != Table[j].Option) continue;
            if (j != i + 1 || Table[i].Kind != Table[j].Kind) return false;
            if (j + 1 < SettingCount && std::string_view(Table[i].Option) == Table[j + 1].Option)
                return false;
        }
    }
    return true;
}

// Unless names a check box.
constexpr bool UnlessNamesChecks() {
    for (const TSettingDescriptor& row : Table)
        if (row.Unless != TSetting::Count &&
            Table[static_cast<std::size_t>(row.Unless)].Kind != TSettingKind::Check)
            return false;
    return true;
}

static_assert(OptionsAreSingleOrRanges());
static_assert(UnlessNamesChecks());

} // namespace SettingRows

} // namespace zv
