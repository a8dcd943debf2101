// The per-field settings of the generator dialog, declared once: for each
// setting the dialog control that edits it, the group it belongs to, how it
// is shown and stored, batch mode's command-line option and the key a saved
// profile uses. The plug-in binds each row to its control and record field
// (PluginFLayout.cpp); the host derives its option parsing and the steps it
// plays from the same rows. Nothing here knows the forms toolkit.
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

// The settings, one row each, in the order batch mode enters them:
//   X(Id, Kind, Panel, Control, Option, ProfileKey, OnlyType, Unless, Rule, Help)
// Id names the setting (and its TTestField member); Panel the group of the
// editor that holds the control; Option the batch option ("" for none; two
// adjacent rows sharing an option take its FROM..TO range, "FROM-TO" for
// character codes); OnlyType the one type code of the panel the setting
// applies to (0: every code of the panel); Unless the check setting that,
// while set, disables this one (Count: none); Rule the member of batch mode's
// field rules that carries the option's value; Help the lines of the usage
// text that describe the option (a row may describe its neighbours' too).
#define ZV_FIELD_SETTINGS(X)                                                                       \
    X(GenType, Choice, GenType, "rgGenType", "", "GenType", 0, Count, GenType, "")                 \
    X(MinInt, Number, IntCon, "seMinInt", "--min", "MinInt", 0, Count, MinInt,                     \
      "    --min N, --max N          integer bounds (the maximum is never produced)\n")            \
    X(MaxInt, Number, IntCon, "seMaxInt", "--max", "MaxInt", 0, Count, MaxInt, "")                 \
    X(MinLen, Number, StrCon, "seLen1", "--min-length", "MinLen", 0, Count, MinLen, "")            \
    X(MaxLen, Number, StrCon, "seLen2", "--length", "MaxLen", 0, Count, MaxLen,                    \
      "    --length N                string length (Max Length); --min-length N\n")                \
    X(StartChar, CharCode, StrCon, "cbStartChar", "--chars", "StartChar", 0, Count, StartChar,     \
      "    --chars FROM-TO           character range, codes or characters (32-126, A-Z;\n"         \
      "                              the end character is never produced)\n")                      \
    X(EndChar, CharCode, StrCon, "cbEndChar", "--chars", "EndChar", 0, Count, EndChar, "")         \
    X(IncludeTime, Check, DatCon, "deIncludeTime", "--with-time", "IncludeTime", ftTimestamp,      \
      Count, IncludeTime,                                                                          \
      "    --dates FROM..TO          date range, YYYY-MM-DD; --with-time adds a time\n"            \
      "                              of day (TIMESTAMP fields)\n")                                 \
    X(MinDate, Date, DatCon, "deMinDate", "--dates", "MinDate", 0, Count, MinDate, "")             \
    X(MaxDate, Date, DatCon, "deMaxDate", "--dates", "MaxDate", 0, Count, MaxDate, "")             \
    X(MinTime, Time, TimeCon, "tmMinTime", "--times", "MinTime", 0, Count, MinTime,                \
      "    --times FROM..TO          time range, HH:MM[:SS]\n")                                    \
    X(MaxTime, Time, TimeCon, "tmMaxTime", "--times", "MaxTime", 0, Count, MaxTime, "")            \
    X(FixedFloat, Check, FltCon, "fltFixed", "--fixed", "FixedFloat", 0, Count, FixedFloat,        \
      "    --digits N, --precision N float digits and decimals (no fixed float)\n"                 \
      "    --fixed                   a fixed float number instead\n")                              \
    X(Digits, Number, FltCon, "fltDigits", "--digits", "Digits", 0, FixedFloat, Digits, "")        \
    X(Precision, Number, FltCon, "fltPrecision", "--precision", "Precision", 0, FixedFloat,        \
      Precision, "")                                                                               \
    X(ValueList, Lines, List, "lvList", "--value", "ValueList", 0, Count, Values,                  \
      "    --value TEXT              a line of the value list (repeat); the field\n"               \
      "                              then gets its values from the list (dates\n"                  \
      "                              YYYY-MM-DD, times HH:MM[:SS], \".\" decimals)\n")             \
    X(WeightedList, Check, List, "cbWeighted", "--weighted", "WeightedList", 0, Count, Weighted,   \
      "    --weighted                value-list lines may end in ;WEIGHT (gold;3)\n")              \
    X(Dictionary, Text, List, "cbDictionary", "--dictionary", "Dictionary", 0, Count, Dictionary,  \
      "    --dictionary NAME|FILE    values from a built-in dictionary (first-name,\n"             \
      "                              last-name, full-name, email, phone, city, country,\n"         \
      "                              company, street-address, url, word, sentence, ...)\n"         \
      "                              or from a file, one entry a line\n")                          \
    X(Mask, Text, List, "cbMask", "--mask", "Mask", 0, Count, Mask,                                \
      "    --mask PATTERN            values from a mask: # a digit, \\u \\l letters,\n"            \
      "                              [A-Z] a class, {n} a count ([A-Z]{3}-\\d{4})\n")              \
    X(Sequence, Check, IntCon, "cbSequence", "--sequence", "Sequence", 0, Count, Sequence,         \
      "    --sequence START[,STEP]   integers START, START + STEP, ... (no draw)\n"                \
      "    --sequence max[,STEP]     the same from the column's maximum + 1\n")                    \
    X(SequenceFromMax, Check, IntCon, "cbSequenceFromMax", "", "SequenceFromMax", 0, Count,        \
      SequenceFromMax, "")                                                                         \
    X(SequenceStart, Number, IntCon, "seSequenceStart", "", "SequenceStart", 0, SequenceFromMax,   \
      SequenceStart, "")                                                                           \
    X(SequenceStep, Number, IntCon, "seSequenceStep", "", "SequenceStep", 0, Count, SequenceStep,  \
      "")                                                                                          \
    X(Unique, Check, GenType, "cbUnique", "--unique", "Unique", 0, Count, Unique,                  \
      "    --unique                  no value twice, nor one the column holds\n")                  \
    X(LinkTable, Text, Link, "cbLinkTable", "--from-table", "LinkTable", 0, Count, LinkTable,      \
      "    --from-table TABLE.FIELD  values of another table's column, one row drawn a\n"          \
      "                              record (fields of one foreign key share the row)\n")          \
    X(LinkField, Text, Link, "cbLinkField", "--from-table", "LinkField", 0, Count, LinkField, "")  \
    X(LinkOnce, Check, Link, "cbLinkOnce", "--once", "LinkOnce", 0, Count, LinkOnce,               \
      "    --once                    each row of that table at most once\n")                       \
    X(NullPercent, Number, GenType, "seNullPercent", "--null", "NullPercent", 0, Count,            \
      NullPercent, "    --null PCT                NULL in PCT % of the records (0 to 100)\n")      \
    X(RandomBoolean, Check, GenType, "cbRandomBoolean", "--random-boolean", "RandomBoolean",       \
      ftBoolean, Count, RandomBoolean,                                                             \
      "    --random-boolean          BOOLEAN fields: true or false at random\n")

#define ZV_SETTING_ID(Id, ...) Id,
enum class TSetting : std::uint8_t { ZV_FIELD_SETTINGS(ZV_SETTING_ID) Count };
#undef ZV_SETTING_ID

inline constexpr std::size_t SettingCount = static_cast<std::size_t>(TSetting::Count);

struct TSettingDescriptor {
    TSetting Id;
    TSettingKind Kind;
    TConstraintPanel Panel;
    const char* Control;    // the Name of the control in the dialog
    const char* Option;     // batch mode's option; "" for none
    const char* ProfileKey; // the key under which a profile keeps the setting
    std::int32_t OnlyType;  // 0, or the one type code the setting applies to
    TSetting Unless;        // the check setting that disables this one; Count: none
    const char* Help;       // lines of the usage text
};

namespace SettingRows {

// clang-format off
#define ZV_SETTING_ROW(Id, Kind, Panel, Control, Option, Key, Only, Unless, Rule, Help)            \
    {TSetting::Id, TSettingKind::Kind, TConstraintPanel::Panel, Control, Option, Key, Only,       \
     TSetting::Unless, Help},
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

// The settings whose control is Name; null for none.
constexpr const TSettingDescriptor* FindSettingByControl(std::string_view name) noexcept {
    for (const TSettingDescriptor& row : SettingRows::Table)
        if (name == row.Control) return &row;
    return nullptr;
}

// A range option's first row: the next row shares its option.
constexpr bool StartsRange(TSetting id) noexcept {
    const auto index = static_cast<std::size_t>(id);
    return index + 1 < SettingCount && *SettingRows::Table[index].Option != '\0' &&
           std::string_view(SettingRows::Table[index].Option) ==
               SettingRows::Table[index + 1].Option;
}

namespace SettingRows {

constexpr bool ControlsAreUnique() {
    for (std::size_t i = 0; i < SettingCount; ++i)
        for (std::size_t j = i + 1; j < SettingCount; ++j)
            if (std::string_view(Table[i].Control) == Table[j].Control) return false;
    return true;
}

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

static_assert(ControlsAreUnique());
static_assert(OptionsAreSingleOrRanges());
static_assert(UnlessNamesChecks());

} // namespace SettingRows

} // namespace zv
