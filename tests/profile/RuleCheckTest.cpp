// Rules that cannot hold on their column, checked over a profile's field:
// each case the settings, the column and a part of the refusal (empty: the
// rules hold).
#include "profile/RuleCheck.h"

#include <gtest/gtest.h>

#include "intf/FieldTypeTable.h"

namespace zv {
namespace {

// One row of the table below. Only the settings listed are made; the check fills in defaults for
// the others, which is why some refusals say "the default".
struct TCase {
    const char* Name;
    TRuleColumn Column;
    // Values must have the alternative their setting uses: whole numbers for lengths and character
    // codes, doubles for dates and times, std::string for texts.
    std::vector<std::pair<TSetting, TSettingValue>> Settings;
    const char* Refusal; // "" when the rules hold
};

// The third value is the type as a refusal shows it, as in "Field X (INTEGER)", and the last is
// the character set.
const TRuleColumn Integer{ftInteger, 0, "INTEGER", 4, ""};
const TRuleColumn Small{ftSmallInt, 0, "SMALLINT", 2, ""};
const TRuleColumn Big{ftInt64, 0, "BIGINT", 8, ""};
// The length 20 also serves as the default of Max Length: a lone Min Length of 30 is refused
// against it.
const TRuleColumn Text{ftVarChar, 0, "VARCHAR(20)", 20, ""};
// The character cases show that End Char itself is not counted. From 120 to 130 code 129 is
// refused, as WIN1252 has no such character, but from 32 to 129 the rules hold, since 128 is the
// last code judged.
const TRuleColumn Win1252{ftVarChar, 0, "VARCHAR(10)", 10, "WIN1252"};
// ASCII ends at 127, so with 32 to 129 the first code refused is 128.
const TRuleColumn Ascii{ftVarChar, 0, "VARCHAR(10)", 10, "ASCII"};
const TRuleColumn Utf8{ftVarChar, 0, "VARCHAR(36)", 36, "UTF8"};
// The one column here that takes a GUID as 16 raw bytes; in the UTF8 column the same dictionary is
// refused.
const TRuleColumn Octets{ftChar, 0, "CHAR(16)", 16, "OCTETS"};
// Digits less Precision is what stands before the decimal point: 18 with 2 leaves 16, above the
// limit of 14, although 18 digits alone are allowed.
const TRuleColumn Double{ftDouble, 0, "DOUBLE PRECISION", 8, ""};
// NUMERIC(9,2) has room for 9 - 2 = 7 whole digits. Digits 9 with Precision 0 asks for 9 and is
// refused, while with no settings the column's own digits are taken and hold.
const TRuleColumn Numeric{ftInteger, 1, "NUMERIC(9,2)", 4, ""};
// Dates are day numbers, 45000 being 2023-03-15. Bounds of 45000.25 and 45000.0 pass although the
// first is larger, because both fall on one day.
const TRuleColumn Date{ftDate, 0, "DATE", 4, ""};
// Times are fractions of a day: 0.5 is 12:00:00 and 0.25 is 06:00:00. Reversed bounds are refused
// only when both are given.
const TRuleColumn Time{ftTime, 0, "TIME", 4, ""};

using S = TSetting;

TEST(RuleCheck, RulesThatCannotHoldAreNamedAndTheOthersPass) {
    // The cases come in pairs where possible: a rule that is refused, and a setting such as
    // Sequence, ValueList or FixedFloat that puts the same bounds out of use and lets them pass.
    const std::vector<TCase> Cases = {
        {"reversed bounds",
         Integer,
         {{S::MinInt, 100}, {S::MaxInt, 0}},
         "Field X (INTEGER): Min Value (--min) 100 is above Max Value (--max) 0: "},
        {"equal bounds give one value", Integer, {{S::MinInt, 5}, {S::MaxInt, 5}}, ""},
        {"a minimum above BIGINT's default maximum 0",
         Big,
         {{S::MinInt, 5}},
         "Max Value (--max) 0, the default"},
        {"a sequence does not use the bounds",
         Integer,
         {{S::MinInt, 100}, {S::MaxInt, 0}, {S::Sequence, true}},
         ""},
        {"values from a list do not use the bounds",
         Integer,
         {{S::MinInt, 100}, {S::MaxInt, 0}, {S::ValueList, std::vector<std::string>{"1"}}},
         ""},
        // A value beyond the column's type is the engine's to refuse, with
        // the record and the value.
        {"beyond SMALLINT", Small, {{S::MaxInt, 40000}}, ""},
        {"reversed characters",
         Text,
         {{S::StartChar, 'Z'}, {S::EndChar, 'A'}},
         "Start Char (--chars) 90 'Z' is above End Char (--chars) 65 'A'"},
        {"lengths",
         Text,
         {{S::MinLen, 10}, {S::MaxLen, 5}},
         "Min Length (--min-length) 10 is above Max Length (--length) 5"},
        {"a minimum length above the column's",
         Text,
         {{S::MinLen, 30}},
         "Max Length (--length) 20, the default"},
        {"precision beyond digits",
         Double,
         {{S::Digits, 4}, {S::Precision, 10}},
         "Digits (--digits) 4 with Precision (--precision) 10"},
        {"too many digits",
         Double,
         {{S::Digits, 30}, {S::Precision, 2}},
         "Digits (--digits) 30 is more than a generated value can have: give at most 18"},
        {"too many whole digits",
         Double,
         {{S::Digits, 18}, {S::Precision, 2}},
         "leave 16 digits before the decimal point, more than a generated value holds (14)"},
        {"negative digits", Double, {{S::Digits, -1}}, "Digits (--digits) -1 is below 0"},
        {"a fixed float uses no digits",
         Double,
         {{S::Digits, 4}, {S::Precision, 10}, {S::FixedFloat, true}},
         ""},
        {"the NUMERIC's own digits", Numeric, {}, ""},
        {"more whole digits than the NUMERIC",
         Numeric,
         {{S::Digits, 9}, {S::Precision, 0}},
         "the column's NUMERIC(9,2) holds 7"},
        {"reversed dates",
         Date,
         {{S::MinDate, 45000.0}, {S::MaxDate, 44000.0}},
         "Min Date (--dates) 2023-03-15 is after Max Date (--dates) 2020-06-18"},
        {"dates of one day", Date, {{S::MinDate, 45000.25}, {S::MaxDate, 45000.0}}, ""},
        {"reversed times",
         Time,
         {{S::MinTime, 0.5}, {S::MaxTime, 0.25}},
         "Min Time (--times) 12:00:00 is after Max Time (--times) 06:00:00"},
        {"one bound of time against the clock is not judged", Time, {{S::MinTime, 0.99}}, ""},
        {"a mask beyond Windows-1252",
         Text,
         {{S::Mask, std::string("[A-Z]\xD0\x96")}},
         "Mask (--mask) \"[A-Z]\xD0\x96\" holds a character that the dialog's 8-bit text"},
        {"a mask of Windows-1252", Text, {{S::Mask, std::string("\xE2\x82\xAC##")}}, ""},
        {"a line break in a value", Text, {{S::ValueList, std::vector<std::string>{"a", "b\nc"}}},
         "Value (--value) \"b\nc\" holds a line break"},
        {"a character WIN1252 does not have", Win1252, {{S::StartChar, 120}, {S::EndChar, 130}},
         "the character 129 of Start Char (--chars) 120 to End Char (--chars) 130 is none the "
         "column's character set WIN1252 holds"},
        {"WIN1252's characters", Win1252, {{S::StartChar, 32}, {S::EndChar, 129}}, ""},
        {"ASCII's characters", Ascii, {{S::StartChar, 32}, {S::EndChar, 129}}, "the character 128"},
        {"UTF8 holds every one", Text, {{S::StartChar, 32}, {S::EndChar, 255}}, ""},
        // A GUID's raw bytes are for a column of bytes only.
        {"GUID bytes in text", Utf8, {{S::Dictionary, std::string("GUID_bytes")}},
         "Dictionary (--dictionary) GUID_bytes gives a GUID's 16 raw bytes, for a CHAR(16) "
         "CHARACTER SET OCTETS column; the column's VARCHAR(36) holds characters of UTF8: choose "
         "guid"},
        {"GUID bytes in bytes", Octets, {{S::Dictionary, std::string("guid-bytes")}}, ""},
        {"GUID bytes, the character set unknown", Text,
         {{S::Dictionary, std::string("guid-bytes")}}, ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A new field for each case, so that no setting carries over from the one before. Its name
        // X shows up in the refusals.
        TProfileField Field;
        Field.Name = "X";
        for (const auto& [Id, Value] : Case.Settings)
            Field.Settings[std::size_t(Id)] = Value;
        const std::string Refusal = RuleThatCannotHold(Field, Case.Column);
        // The empty text needs its own comparison: find would locate it at position 0 of any
        // refusal, and a case meant to pass could then never fail.
        if (!*Case.Refusal)
            EXPECT_EQ(Refusal, "");
        else
            EXPECT_NE(Refusal.find(Case.Refusal), std::string::npos) << Refusal;
    }
}

} // namespace
} // namespace zv
