#include "SuggestRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CheckRules.h"
#include "ColumnPatterns.h"
#include "SuggestAgreement.h"
#include "SuggestExclusion.h"
#include "SuggestRowRules.h"
#include "SuggestText.h"
#include "FieldTypes.h"
#include "LearnedRules.h"
#include "rtl/Conversions.h"
#include "rtl/FormatSettings.h"

namespace zv {

namespace {

constexpr std::int32_t BooleanTypeCode = 23;

// The suggestion for one field, built up rule by rule.
class TFieldSuggestion {
public:
    TFieldSuggestion(const TTableSchema& Schema, const TSchemaColumn& Column, TTestField& Field)
        : FSchema(Schema), FColumn(Column), FField(Field) {}

    // Every rule but the keys'; false: the field is left out.
    bool Apply();
    // Makes the field carry a key (KeyName): a sequence when it is the key's
    // only free column and an integer drawn at random, else unique values.
    void CarryKey(const std::string& KeyName, bool Alone);
    void Note(const std::string& Line, TNoteTopic Topic = TNoteTopic::Other) {
        FNote.emplace_back(Topic, Line);
    }
    // Writes the notes into the record, the digits of a number with
    // decimals as they ended up.
    void Finish();
    // About how many distinct values the field's rule gives.
    long double ValueSpace() const;
    const TTestField& Field() const { return FField; }
    // The column's name bounds its values (a YEAR: 1990 to 2026).
    bool RangedByName() const { return FNameRange != nullptr; }
    // The CHECKs of this column alone left to the retry ("CHECK NAME
    // (why)"), for the warning of a nullable field.
    const std::vector<std::string>& RetriedChecks() const { return FRetriedChecks; }
    TTestField& Field() { return FField; }
    // Drawn at random by a rule that a bound from another column can narrow.
    bool Free() const {
        const bool Text = GeneratorFor(FField) == TFieldGenerator::String;
        return !FFromParent && (FField.GenType == gtRandom || (Text && FField.GenType == gtFromList)) &&
               !FField.Sequence && !FField.Unique &&
               !FField.RandomBoolean && FField.NullPercent < 100 &&
               GeneratorFor(FField) != TFieldGenerator::None &&
               GeneratorFor(FField) != TFieldGenerator::FixedFloat && FField.FieldType != ftBlob;
    }

private:
    bool IsInteger() const {
        return GeneratorFor(FField) == TFieldGenerator::Integer && FField.SubType == 0;
    }
    bool ApplyForeignKey();
    void ApplyColumnName();
    bool ApplyStartingWith(const std::string& Source, const std::string& Text, bool Domain);
    bool ApplyPattern(const std::string& Source, const std::string& Text, bool Domain);
    bool ApplyTextCase(const std::string& Source, const std::string& Text, bool Domain);
    void ApplyTypeDefaults();
    const TRangePattern* NameRange(TRangeKind Kind);
    void SetTypeRange();
    void ApplyNameRange();
    void ApplyNameDigits();
    bool GiveWayToCheck(const TCheckRule& Rule, const std::string& Source);
    void ApplyCheck(const std::string& Source, const std::string& Text, bool Domain);
    // X <> 'a', X NOT IN ('a', ...) of a string drawn freely: the values
    // refused (engine/ExclusionRule.h). False for another field.
    bool ExcludeValues(const TCheckRule& Rule, const std::string& Source) {
        if (FFromParent || GeneratorFor(FField) != TFieldGenerator::String ||
            FField.FieldType == ftBlob || (FField.GenType != gtRandom && FField.GenType != gtFromList))
            return false;
        std::string Values;
        for (const TCheckLiteral& Value : Rule.Values) {
            if (Value.Kind != TCheckLiteralKind::String) return false;
            Values += (Values.empty() ? "'" : ", '") + Value.Text + "'";
        }
        if (Values.empty()) return false;
        for (const TCheckLiteral& Value : Rule.Values)
            FField.Exclusions.push_back({Value.Text, {}});
        Note("Never " + Values + " (" + Source + ")");
        return true;
    }
    bool ApplyRule(const TCheckRule& Rule);
    bool ApplyRange(const TCheckRule& Rule);
    bool ApplyList(const TCheckRule& Rule);

    const TTableSchema& FSchema;
    const TSchemaColumn& FColumn;
    TTestField& FField;
    std::vector<std::pair<TNoteTopic, std::string>> FNote;
    // Where the line of a number's digits goes, written by Finish once every
    // rule has narrowed them; and whether they are the column's own.
    std::optional<std::size_t> FDigitsLine;
    std::optional<std::int32_t> FColumnDigits;
    bool FFromParent = false;
    // The lower bound a CHECK gives an integer column (a sequence's start on
    // an empty table).
    std::optional<std::int64_t> FIntegerMin;
    // The bounds the column's name suggests, while no CHECK has overruled
    // them.
    const TRangePattern* FNameRange = nullptr;
    // The words of the column's name that chose FNameRange, for the note.
    std::string FNameWords;
    // A CHECK's string bounds chose the characters: random characters
    // within them satisfy it, readable text may not.
    bool FCharsFromCheck = false;
    // A CHECK on the column that the rules do not read is left to the retry.
    bool FCheckLeftToRetry = false;
    std::vector<std::string> FRetriedChecks;
    // The digits a number with decimals had before its name narrowed them.
    std::optional<std::int32_t> FNameDigits;
};

bool Contains(const std::vector<std::string>& Names, const std::string& Name) {
    return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

std::string Join(const std::vector<std::string>& Names) {
    std::string Text;
    for (const std::string& Name : Names)
        Text += (Text.empty() ? "" : ", ") + Name;
    return Text;
}

// The key whose columns all lie within Columns, if any.
const TSchemaKey* KeyWithin(const TTableSchema& Schema, const std::vector<std::string>& Columns) {
    for (const TSchemaKey& Key : Schema.Keys)
        if (!Key.Columns.empty() &&
            std::all_of(Key.Columns.begin(), Key.Columns.end(),
                        [&](const auto& C) { return Contains(Columns, C); }))
            return &Key;
    return nullptr;
}

std::string KeyName(const TSchemaKey& Key) {
    return std::string(Key.Primary ? "primary key " : "unique key ") + Key.Name;
}

bool InKey(const TTableSchema& Schema, const std::string& Column) {
    return std::any_of(Schema.Keys.begin(), Schema.Keys.end(),
                       [&](const TSchemaKey& Key) { return Contains(Key.Columns, Column); });
}

// In a key of this column alone.
bool InKeyAlone(const TTableSchema& Schema, const std::string& Column) {
    return std::any_of(Schema.Keys.begin(), Schema.Keys.end(), [&](const TSchemaKey& Key) {
        return Key.Columns.size() == 1 && Key.Columns[0] == Column;
    });
}

bool InForeignKey(const TTableSchema& Schema, const std::string& Column) {
    return std::any_of(Schema.ForeignKeys.begin(), Schema.ForeignKeys.end(),
                       [&](const TSchemaForeignKey& Key) { return Contains(Key.Columns, Column); });
}

bool TFieldSuggestion::ApplyForeignKey() {
    const TSchemaForeignKey* Found = nullptr;
    std::size_t At = 0;
    for (const TSchemaForeignKey& Key : FSchema.ForeignKeys) {
        const auto It = std::find(Key.Columns.begin(), Key.Columns.end(), FColumn.Name);
        if (It == Key.Columns.end() || (Found && Found->Name <= Key.Name)) continue;
        Found = &Key;
        At = std::size_t(It - Key.Columns.begin());
    }
    if (!Found || At >= Found->ParentColumns.size()) return false;
    FFromParent = true;
    // The host cannot hand over the parent's rows (its name does not reach
    // this text): a nullable column stays NULL; a NOT NULL one keeps the
    // link, and the run is refused with the host's reason. The column takes
    // the draws of one always NULL, as a self-reference's; where every parent
    // can be read, this takes none.
    if (!Found->Unreadable.empty() && FColumn.Nullable) {
        FField.NullPercent = 100;
        Note("NULL: the parent of foreign key " + Found->Name + " cannot be read (" +
                 Found->Unreadable + ")",
             TNoteTopic::Null);
        return true;
    }
    if (Found->ParentTable == FSchema.Table && FColumn.Nullable) {
        FField.NullPercent = 100;
        Note("NULL: foreign key " + Found->Name +
                 " refers to this table, whose rows are the ones being made",
             TNoteTopic::Null);
        return true;
    }
    FField.GenType = gtFromTable;
    FField.LinkTable = AnsiString(Found->ParentTable);
    FField.LinkField = AnsiString(Found->ParentColumns[At]);
    FField.LinkKey = Found->Columns.size() > 1 ? AnsiString(Found->Name) : AnsiString();
    Note("Values of " + Found->ParentTable + "." + Found->ParentColumns[At] + " (foreign key " +
             Found->Name +
             (Found->Columns.size() > 1 ? ", one parent row for all its columns" : "") + ")",
         TNoteTopic::Values);
    if (const TSchemaKey* Key = KeyWithin(FSchema, Found->Columns)) {
        FField.LinkOnce = true;
        Note("Each parent row at most once (" + KeyName(*Key) + ")", TNoteTopic::Values);
    }
    if (Found->ParentTable == FSchema.Table)
        Note("Foreign key " + Found->Name + " refers to this table: its rows must be there first");
    return true;
}

void TFieldSuggestion::CarryKey(const std::string& KeyName, bool Alone) {
    if (FField.Sequence || FField.Unique) return;
    if (Alone && IsInteger() && FField.GenType == gtRandom) {
        FField.Sequence = true;
        FField.SequenceFromMax = true;
        FField.SequenceStart = std::int32_t(FIntegerMin.value_or(1));
        FField.SequenceStep = 1;
        Note("Sequence from the column's maximum + 1, or " + std::to_string(FField.SequenceStart) +
                 " on an empty table (" + KeyName + ")",
             TNoteTopic::Key);
    } else {
        FField.Unique = true;
        Note("Unique values (" + KeyName + ")", TNoteTopic::Key);
    }
}

// The largest value GenFloat gives with Digits and Precision, written with
// its decimals (999.99); empty where rounding to four decimals decides it.
std::string LargestDecimal(std::int32_t Digits, std::int32_t Precision) {
    if (Digits <= 0) return "0";
    if (Precision < 0 || Precision > 4) return {};
    const std::int32_t Whole = Digits - Precision;
    if (Whole >= 0)
        return (Whole > 0 ? std::string(std::size_t(Whole), '9') : std::string("0")) +
               (Precision > 0 ? "." + std::string(std::size_t(Precision), '9') : "");
    return "0." + std::string(std::size_t(-Whole), '0') + std::string(std::size_t(Digits), '9');
}

void TFieldSuggestion::Finish() {
    if (FDigitsLine && *FDigitsLine < FNote.size()) {
        const bool Decimal = IsDecimal(FField.FieldType, FField.SubType);
        const std::string Largest = LargestDecimal(FField.Digits, FField.Precision);
        std::string Line = (Decimal ? "Digits " : "Varied values, digits ") +
                           std::to_string(FField.Digits) + ", decimals " +
                           std::to_string(FField.Precision) +
                           (Largest.empty() ? "" : ": values from 0 to " + Largest);
        if (!Decimal)
            Line += " (not the fixed number)";
        else if (FColumnDigits && *FColumnDigits == FField.Digits)
            Line += " (the column's precision and scale)";
        FNote[*FDigitsLine].second = Line;
    }
    std::string Text;
    FField.SuggestNoteTopics.clear();
    for (const auto& [Topic, Line] : FNote) {
        Text += (Text.empty() ? "" : "\n") + Line;
        FField.SuggestNoteTopics.push_back(Topic);
    }
    FField.SuggestNote = AnsiString(Text);
}

long double TFieldSuggestion::ValueSpace() const {
    // Dictionaries a key column is given hold at least tens of thousands
    // of values (see ApplyColumnName).
    if (!FField.Mask.IsEmpty() || !FField.Dictionary.IsEmpty()) return 1e6L;
    if (FField.GenType == gtFromList) return FField.ValueList ? FField.ValueList->Count() : 0;
    switch (GeneratorFor(FField)) {
    case TFieldGenerator::Integer:
        return static_cast<long double>(FField.MaxInt) - FField.MinInt;
    case TFieldGenerator::Float:
        return std::pow(10.0L, FField.Digits);
    case TFieldGenerator::Date:
        return (static_cast<long double>(FField.MaxDate) - FField.MinDate) *
               (FField.IncludeTime ? 86400 : 1);
    case TFieldGenerator::Time:
        return (static_cast<long double>(FField.MaxTime) - FField.MinTime) * 86400;
    case TFieldGenerator::String:
        return std::pow(static_cast<long double>(FField.EndChar - FField.StartChar),
                        std::max(FField.MaxLen, 0));
    default:
        return 1;
    }
}

void TFieldSuggestion::ApplyTypeDefaults() {
    if (FField.FieldType == BooleanTypeCode) {
        FField.RandomBoolean = true;
        Note("Random true/false (BOOLEAN)", TNoteTopic::Values);
        return;
    }
    switch (GeneratorFor(FField)) {
    case TFieldGenerator::Integer:
        FNameRange = IsInteger() ? NameRange(TRangeKind::Integer) : nullptr;
        SetTypeRange();
        if (FNameRange)
            ApplyNameRange();
        else if (FField.FieldType == ftInt64)
            Note("Values over the 32-bit range (BIGINT)", TNoteTopic::Range);
        break;
    case TFieldGenerator::Float:
    case TFieldGenerator::FixedFloat:
        FField.FixedFloat = false;
        if (IsDecimal(FField.FieldType, FField.SubType)) {
            if (FColumn.Precision > 0) {
                FField.Precision = FColumn.Scale;
                FField.Digits = std::min({FColumn.Precision, FColumn.Scale + 14, 18});
                FColumnDigits = FField.Digits;
            }
        } else {
            FField.Digits = 8;
            FField.Precision = 2;
        }
        FDigitsLine = FNote.size();
        Note("", TNoteTopic::Range);
        ApplyNameDigits();
        break;
    case TFieldGenerator::Date:
        FNameRange = NameRange(TRangeKind::Date);
        SetTypeRange();
        FField.IncludeTime = FField.FieldType == ftTimestamp;
        if (FNameRange)
            ApplyNameRange();
        else
            Note(FField.IncludeTime ? "Dates from 1980-01-01 to 2029-12-31 with times of day"
                                    : "Dates from 1980-01-01 to 2029-12-31",
                 TNoteTopic::Range);
        break;
    case TFieldGenerator::String:
        if (FColumn.CharLength > 0) {
            FField.MaxLen = FColumn.CharLength;
            FField.MinLen = FField.MaxLen > 1 ? 1 : 0;
            Note("Lengths up to " + std::to_string(FField.MaxLen) + " (the column's length)",
                 TNoteTopic::Range);
        }
        break;
    default:
        break;
    }
}

// The bounds the column's name suggests (ColumnPatterns.h), unless a key
// takes the column: a sequence or unique values want the type's range. A
// number that shares its key with other columns (the FISCAL_YEAR of a
// budget's key beside its foreign keys) keeps the range of its name: the key
// is then unique as a combination (SuggestKeys), not a sequence of years.
const TRangePattern* TFieldSuggestion::NameRange(TRangeKind Kind) {
    if (Kind == TRangeKind::Integer ? InKeyAlone(FSchema, FColumn.Name)
                                    : InKey(FSchema, FColumn.Name))
        return nullptr;
    return SuggestRange(FSchema.Table, FColumn.Name, Kind, FNameWords);
}

// The integer or date range a column has before its name or a CHECK narrows
// it.
void TFieldSuggestion::SetTypeRange() {
    if (GeneratorFor(FField) == TFieldGenerator::Date) {
        FField.MinDate = EncodeDate(1980, 1, 1);
        FField.MaxDate = EncodeDate(2030, 1, 1);
    } else if (FField.FieldType == ftInt64) {
        FField.MinInt = std::numeric_limits<std::int32_t>::min();
        FField.MaxInt = std::numeric_limits<std::int32_t>::max();
    } else {
        FField.MinInt = DefaultMinInt(FField.FieldType, FField.SubType);
        FField.MaxInt = DefaultMaxInt(FField.FieldType, FField.SubType);
    }
}

// Narrows the type's range to FNameRange's. The values are drawn as before,
// one draw each, only over other bounds.
void TFieldSuggestion::ApplyNameRange() {
    const TRangePattern& Range = *FNameRange;
    if (Range.Kind == TRangeKind::Date) {
        auto Day = [](std::int32_t Ymd) {
            return EncodeDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
        };
        FField.MinDate = Day(Range.Min);
        FField.MaxDate = Day(Range.Max) + 1;
        Note("Dates from " + FormatDateTime(NoteDateFormat, FField.MinDate).ToStdString() + " to " +
                 FormatDateTime(NoteDateFormat, FField.MaxDate - 1).ToStdString() +
                 (FField.IncludeTime ? " with times of day" : "") +
                 " (from the column's name): " + FNameWords,
             TNoteTopic::Range);
        return;
    }
    // MaxInt is never produced.
    FField.MinInt = std::max(FField.MinInt, Range.Min);
    FField.MaxInt = std::int32_t(std::min<std::int64_t>(FField.MaxInt, Range.Max + 1LL));
    Note("Values from " + std::to_string(FField.MinInt) + " to " +
             std::to_string(FField.MaxInt - 1) + " (from the column's name): " + FNameWords,
         TNoteTopic::Range);
}

// A number with decimals whose name suggests bounds (PRICE, SALARY, ...)
// takes as many whole digits as the name's upper bound has: GenFloat draws
// from 0 up to 10^(Digits - Precision), so SALARY is below 100000 however
// wide the column. Still one draw a value.
void TFieldSuggestion::ApplyNameDigits() {
    const TRangePattern* Range = NameRange(TRangeKind::Integer);
    if (!Range || Range->Min < 0) return;
    const int Whole = int(std::floor(std::log10(double(Range->Max) + 1)));
    if (FField.Precision + Whole >= FField.Digits) return;
    FNameDigits = FField.Digits;
    FField.Digits = FField.Precision + Whole;
    Note("Values below " + std::to_string(std::int64_t(std::pow(10.0, Whole))) +
             " (from the column's name): " + FNameWords,
         TNoteTopic::Range);
}

// A CHECK range that leaves none of the values the column's name suggests
// wins over the name: the CHECK narrows the type's range instead. False,
// with the name's bounds kept, when the CHECK does not apply either way.
bool TFieldSuggestion::GiveWayToCheck(const TCheckRule& Rule, const std::string& Source) {
    if (!FNameRange || Rule.Kind != TCheckRuleKind::Range) return false;
    const std::int32_t MinInt = FField.MinInt, MaxInt = FField.MaxInt;
    const TDateTime MinDate = FField.MinDate, MaxDate = FField.MaxDate;
    SetTypeRange();
    if (ApplyRange(Rule)) {
        FNameRange = nullptr;
        Note("Not the values the column's name suggests: " + Source + " leaves none of them",
             TNoteTopic::Range);
        return true;
    }
    FField.MinInt = MinInt;
    FField.MaxInt = MaxInt;
    FField.MinDate = MinDate;
    FField.MaxDate = MaxDate;
    return false;
}

// A text column that no constraint gives values takes them, as the list
// panel would, from the dictionary or mask its name suggests
// (ColumnPatterns.h). Values fit the column: the run cuts them to its length
// (MaxLen). A CHECK left to the retry still applies to them.
void TFieldSuggestion::ApplyColumnName() {
    const auto Key =
        std::find_if(FSchema.Keys.begin(), FSchema.Keys.end(),
                     [&](const TSchemaKey& K) { return Contains(K.Columns, FColumn.Name); });
    const TTextSuggestion Text =
        SuggestText(FSchema, FColumn, FField.FieldType, FField.SubType,
                    Key != FSchema.Keys.end() ? KeyName(*Key) : std::string(),
                    FCheckLeftToRetry || FField.TextCase != TTextCase::Any);
    if (!Text.Found) return;
    // A CHECK's string bounds chose the characters: other text would leave
    // them, but for codes whose upper-case first letter lies strictly within
    // (JOB_CODE > '99999').
    if (FCharsFromCheck &&
        !(Text.Dictionary == "code" && FField.StartChar < 'A' && FField.EndChar > 'Z' + 1))
        return;
    FField.GenType = gtFromList;
    FField.ValueList = std::make_unique<TStringList>();
    if (!Text.Dictionary.empty()) FField.Dictionary = AnsiString(Text.Dictionary);
    FField.Mask = AnsiString(Text.Mask);
    for (const std::string& Value : Text.Values)
        FField.ValueList->Add(AnsiString(Value));
    Note(Text.Note, TNoteTopic::Values);
}

// A number literal as a whole number; nullopt for a fraction or beyond 64
// bits.
std::optional<std::int64_t> WholeNumber(const TCheckLiteral& Literal) {
    if (Literal.Kind != TCheckLiteralKind::Number) return std::nullopt;
    char* End = nullptr;
    const long double Value = std::strtold(Literal.Text.c_str(), &End);
    if (End == Literal.Text.c_str() || *End || Value != std::floor(Value) || Value < -9.2e18L ||
        Value > 9.2e18L)
        return std::nullopt;
    return std::int64_t(Value);
}

// An ISO date, time or timestamp literal ("YYYY-MM-DD[ HH:MM[:SS]]",
// "HH:MM[:SS]"); nullopt for any other text.
// CURRENT_DATE and its kin (with their offset of days; of seconds for a
// time) and the strings 'NOW', 'TODAY', 'TOMORROW', 'YESTERDAY' read as
// now, read when the rules are suggested.
std::optional<TDateTime> DateTimeLiteral(const TCheckLiteral& Literal) {
    int Y = 0, M = 0, D = 0, H = 0, N = 0, S = 0;
    TDateTime Date = 0, Time = 0;
    const char* Text = Literal.Text.c_str();
    if (Literal.Kind == TCheckLiteralKind::Current) {
        if (Literal.Text == "CURRENT_DATE") return Today() + Literal.Days;
        if (Literal.Text == "CURRENT_TIME" || Literal.Text == "LOCALTIME")
            return std::fmod(Now(), 1.0) + Literal.Days / 86400;
        return Now() + Literal.Days;
    }
    if (Literal.Kind == TCheckLiteralKind::String) {
        std::string Word;
        for (char C : Literal.Text)
            if (!std::isspace(static_cast<unsigned char>(C)))
                Word += char(std::toupper(static_cast<unsigned char>(C)));
        if (Word == "NOW") return Now();
        if (Word == "TODAY") return Today();
        if (Word == "TOMORROW") return Today() + 1;
        if (Word == "YESTERDAY") return Today() - 1;
        // A date or time in a string, which the engine converts to the
        // column's type: 'YYYY-MM-DD' or 'DD.MM.YYYY', each with a time of
        // day or not, or a time alone ('08:30', '08:30:15').
        int Used = 0;
        const char* Rest = Text;
        if (std::sscanf(Text, "%d-%d-%d%n", &Y, &M, &D, &Used) == 3 ||
            (Used = 0, std::sscanf(Text, "%d.%d.%d%n", &D, &M, &Y, &Used) == 3)) {
            if (!TryEncodeDate(Y, M, D, Date)) return std::nullopt;
            Rest = Text + Used;
            if (*Rest == '\0') return Date;
            while (*Rest == ' ')
                ++Rest;
        }
        Used = 0;
        if (std::sscanf(Rest, "%d:%d%n:%d%n", &H, &N, &Used, &S, &Used) < 2 ||
            Rest[Used] != '\0' || !TryEncodeTime(H, N, S, 0, Time))
            return std::nullopt;
        return Date + Time;
    }
    if (Literal.Kind == TCheckLiteralKind::Time) {
        if (std::sscanf(Text, "%d:%d:%d", &H, &N, &S) < 2 || !TryEncodeTime(H, N, S, 0, Time))
            return std::nullopt;
        return Time;
    }
    if (Literal.Kind != TCheckLiteralKind::Date && Literal.Kind != TCheckLiteralKind::Timestamp)
        return std::nullopt;
    const int Read = std::sscanf(Text, "%d-%d-%d %d:%d:%d", &Y, &M, &D, &H, &N, &S);
    if (Read < 3 || !TryEncodeDate(Y, M, D, Date) || (Read > 3 && !TryEncodeTime(H, N, S, 0, Time)))
        return std::nullopt;
    return Date + Time;
}

// Whether Text has Name as a whole word (not inside a longer name).
bool NamesColumn(const std::string& Text, const std::string& Name) {
    auto IsNamePart = [](char C) {
        return std::isalnum(static_cast<unsigned char>(C)) || C == '_' || C == '$';
    };
    // Unquoted names are kept in upper case and may be written in any.
    std::string Upper = Text;
    for (char& C : Upper)
        C = char(std::toupper(static_cast<unsigned char>(C)));
    for (std::size_t At = Upper.find(Name); At != std::string::npos;
         At = Upper.find(Name, At + 1)) {
        const std::size_t End = At + Name.size();
        if ((At == 0 || !IsNamePart(Upper[At - 1])) &&
            (End == Upper.size() || !IsNamePart(Upper[End])))
            return true;
    }
    return false;
}

std::string Bounds(const TCheckRule& Rule) {
    std::string Text;
    if (Rule.Min) Text += (Rule.MinInclusive ? ">= " : "> ") + Rule.Min->Text;
    if (Rule.Max)
        Text += (Text.empty() ? "" : " and ") + std::string(Rule.MaxInclusive ? "<= " : "< ") +
                Rule.Max->Text;
    return Text;
}

bool TFieldSuggestion::ApplyRange(const TCheckRule& Rule) {
    switch (GeneratorFor(FField)) {
    case TFieldGenerator::Integer: {
        if (!IsInteger()) return false;
        std::int64_t Lo = FField.MinInt, Hi = FField.MaxInt; // Hi is never produced
        if (Rule.Min) {
            const auto Min = WholeNumber(*Rule.Min);
            if (!Min) return false;
            Lo = std::max(Lo, *Min + (Rule.MinInclusive ? 0 : 1));
            FIntegerMin = Lo;
        }
        if (Rule.Max) {
            const auto Max = WholeNumber(*Rule.Max);
            if (!Max) return false;
            Hi = std::min(Hi, *Max + (Rule.MaxInclusive ? 1 : 0));
        }
        if (Lo >= Hi) return false;
        FField.MinInt = std::int32_t(Lo);
        FField.MaxInt = std::int32_t(std::min<std::int64_t>(Hi, INT32_MAX));
        return true;
    }
    case TFieldGenerator::Float:
    case TFieldGenerator::FixedFloat: {
        // GenFloat draws from 0 up to 10^(Digits - Precision): an upper bound
        // sets the whole digits; a lower bound above 0 becomes a bound of the
        // row's rules (engine/RowBoundRule.h: one draw, as GenFloat's), so a
        // value below it is never drawn, and with it the upper bound. A key's values are unique ones,
        // which no such bound shapes: its lower bound is left to the retry.
        // A lower bound at or above every value the name gives: the CHECK
        // wins, from the column's own digits.
        if (FNameDigits && Rule.Min &&
            std::strtod(Rule.Min->Text.c_str(), nullptr) >=
                std::pow(10.0, FField.Digits - FField.Precision)) {
            FField.Digits = *FNameDigits;
            FNameDigits.reset();
            Note("Not the values the column's name suggests: " + Bounds(Rule) +
                     " leaves none of them",
                 TNoteTopic::Range);
        }
        if (Rule.Max) {
            const double Max = std::strtod(Rule.Max->Text.c_str(), nullptr);
            if (Max < 1) return false;
            const int Whole = int(std::floor(std::log10(Max)));
            FField.Digits = std::min(FField.Digits, FField.Precision + Whole);
        }
        if (const double Min = Rule.Min ? std::strtod(Rule.Min->Text.c_str(), nullptr) : 0;
            Min > 0) {
            if (InKey(FSchema, FColumn.Name) || GeneratorFor(FField) != TFieldGenerator::Float)
                Note("The lower bound " + Rule.Min->Text + " is left to the retry");
            else {
                FField.RowBounds.emplace_back(
                    std::string(),
                    Rule.MinInclusive ? TComparison::GreaterOrEqual : TComparison::Greater, Min);
                // The upper bound too, where the digits alone would pass it
                // (BETWEEN 5000 AND 5500: four whole digits).
                if (Rule.Max)
                    FField.RowBounds.emplace_back(
                        std::string(),
                        Rule.MaxInclusive ? TComparison::LessOrEqual : TComparison::Less,
                        std::strtod(Rule.Max->Text.c_str(), nullptr));
            }
        }
        return true;
    }
    case TFieldGenerator::Date:
    case TFieldGenerator::Time: {
        const bool IsTime = GeneratorFor(FField) == TFieldGenerator::Time;
        std::optional<TDateTime> Min, Max;
        if (Rule.Min && !(Min = DateTimeLiteral(*Rule.Min))) return false;
        if (Rule.Max && !(Max = DateTimeLiteral(*Rule.Max))) return false;
        if (IsTime) {
            if (Min) FField.MinTime = *Min + (Rule.MinInclusive ? 0 : 1.0 / 86400);
            if (Max) FField.MaxTime = *Max + (Rule.MaxInclusive ? 1.0 / 86400 : 0);
            return true;
        }
        // Whole days: MinDate's day up to the day before MaxDate's. With
        // times of day a bound's own day counts only when every time of it
        // passes: from a midnight on, up to the midnight before.
        if (Min)
            FField.MinDate =
                std::floor(*Min) +
                (Rule.MinInclusive && (!FField.IncludeTime || *Min == std::floor(*Min)) ? 0 : 1);
        if (Max)
            FField.MaxDate = std::floor(*Max) + (Rule.MaxInclusive && !FField.IncludeTime ? 1 : 0);
        // Today's date beyond the fixed range: ten years from it.
        const auto Current = [](const std::optional<TCheckLiteral>& Bound) {
            return Bound && (Bound->Kind == TCheckLiteralKind::Current ||
                             Bound->Kind == TCheckLiteralKind::String);
        };
        if (Current(Rule.Min) && !Max && FField.MinDate >= FField.MaxDate)
            FField.MaxDate = FField.MinDate + 3653;
        if (Current(Rule.Max) && !Min && FField.MinDate >= FField.MaxDate)
            FField.MinDate = FField.MaxDate - 3653;
        return FField.MinDate < FField.MaxDate;
    }
    case TFieldGenerator::String: {
        // Characters from the lower bound's first up to the upper bound's
        // first: a value then compares as the bounds ask in a binary
        // ordering, but for one that starts with a bound's own first
        // character, which the retry settles.
        auto First = [](const std::optional<TCheckLiteral>& Bound) -> std::optional<int> {
            if (!Bound) return std::nullopt;
            if (Bound->Kind != TCheckLiteralKind::String || Bound->Text.empty()) return -1;
            return static_cast<unsigned char>(Bound->Text.front());
        };
        const auto Lo = First(Rule.Min), Hi = First(Rule.Max);
        if (Lo == -1 || Hi == -1) return false;
        const int Start = std::max(FField.StartChar, Lo.value_or(0));
        const int End = std::min(FField.EndChar, Hi ? *Hi + 1 : LastCharCode);
        if (Start >= End) return false;
        FField.StartChar = Start;
        FField.EndChar = End;
        FCharsFromCheck = true;
        // Of the values those characters make, only the bound itself breaks
        // "X > 'c'": refused (engine/ExclusionRule.h).
        if (Rule.Min && !Rule.MinInclusive && Rule.Min->Text.size() == 1)
            FField.Exclusions.push_back({Rule.Min->Text, {}});
        return true;
    }
    default:
        return false;
    }
}

bool TFieldSuggestion::ApplyList(const TCheckRule& Rule) {
    auto List = std::make_unique<TStringList>();
    const TFieldGenerator Generator = GeneratorFor(FField);
    for (const TCheckLiteral& Value : Rule.Values) {
        if (Generator == TFieldGenerator::String) {
            if (Value.Kind == TCheckLiteralKind::Boolean) return false;
            List->Add(AnsiString(Value.Text));
        } else if (Generator == TFieldGenerator::Date || Generator == TFieldGenerator::Time) {
            const auto Read = DateTimeLiteral(Value);
            if (!Read) return false;
            List->Add(Generator == TFieldGenerator::Time ? TimeToStr(*Read)
                      : FField.IncludeTime               ? DateTimeToStr(*Read)
                                                         : DateToStr(*Read));
        } else if (Generator != TFieldGenerator::None && Value.Kind == TCheckLiteralKind::Number) {
            // List lines are read in the regional settings.
            std::string Text = Value.Text;
            std::replace(Text.begin(), Text.end(), '.', FormatSettings().DecimalSeparator);
            List->Add(AnsiString(Text));
        } else {
            return false;
        }
    }
    if (List->Count() == 0) return false;
    FField.GenType = gtFromList;
    FField.ValueList = std::move(List);
    return true;
}

bool TFieldSuggestion::ApplyRule(const TCheckRule& Rule) {
    switch (Rule.Kind) {
    case TCheckRuleKind::Range:
        return ApplyRange(Rule);
    case TCheckRuleKind::List:
        return ApplyList(Rule);
    case TCheckRuleKind::Excluded:
        return false;
    }
    return false;
}

// "X STARTING [WITH] 'prefix'" (VALUE for X in a domain's CHECK): the prefix
// of every value, or nullopt for any other condition.
// The literal of a CHECK that is exactly "COLUMN FIRST [SECOND] 'literal'",
// its quotes undone; none for any other CHECK.
std::optional<std::string> ColumnLiteral(std::string_view Text, const std::string& Column,
                                         std::string_view First, std::string_view Second) {
    auto Skip = [&] {
        while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.front())))
            Text.remove_prefix(1);
        while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.back())))
            Text.remove_suffix(1);
    };
    auto Word = [&](std::string_view Wanted) {
        Skip();
        if (Text.size() < Wanted.size()) return false;
        for (std::size_t I = 0; I < Wanted.size(); ++I)
            if (std::toupper(static_cast<unsigned char>(Text[I])) != Wanted[I]) return false;
        if (Text.size() > Wanted.size() &&
            (std::isalnum(static_cast<unsigned char>(Text[Wanted.size()])) ||
             Text[Wanted.size()] == '_'))
            return false;
        Text.remove_prefix(Wanted.size());
        return true;
    };
    Word("CHECK");
    for (Skip(); Text.size() > 1 && Text.front() == '(' && Text.back() == ')'; Skip())
        Text = Text.substr(1, Text.size() - 2);
    if (!Word(Column) || !Word(First)) return std::nullopt;
    Word(Second);
    Skip();
    if (Text.size() < 2 || Text.front() != '\'' || Text.back() != '\'') return std::nullopt;
    std::string Prefix;
    for (std::size_t I = 1; I + 1 < Text.size(); ++I) {
        if (Text[I] == '\'' && (I + 2 >= Text.size() || Text[++I] != '\'')) return std::nullopt;
        Prefix += Text[I];
    }
    return Prefix;
}

std::optional<std::string> StartingWith(std::string_view Text, const std::string& Column) {
    return ColumnLiteral(Text, Column, "STARTING", "WITH");
}

} // namespace

namespace {

// The mask of a code that fills Room characters: three capitals then
// digits (no run of consonants), else letters and digits; empty for no room.
std::string CodeMask(std::int32_t Room) {
    if (Room <= 0) return {};
    return Room > 3 ? "\\u{3}\\d{1," + std::to_string(Room - 3) + "}"
                    : "\\w{1," + std::to_string(Room) + "}";
}

} // namespace

std::optional<std::string> LikeMask(std::string_view Pattern, std::int32_t MaxLength) {
    std::string Mask;
    std::int32_t Length = 0;
    for (std::size_t I = 0; I < Pattern.size(); ++I) {
        const char C = Pattern[I];
        if (C == '%') {
            if (I + 1 != Pattern.size()) return std::nullopt;
            Mask += CodeMask(MaxLength - Length);
            break;
        }
        if (++Length > MaxLength) return std::nullopt;
        if (C == '_')
            Mask += "\\w";
        else if (std::isalnum(static_cast<unsigned char>(C)) || C == ' ')
            Mask += C;
        else if (static_cast<unsigned char>(C) > 32 && static_cast<unsigned char>(C) < 127)
            Mask += std::string("\\") + C; // itself
        else
            return std::nullopt;
    }
    if (Mask.empty()) return std::nullopt;
    return Mask;
}

std::optional<std::string> SimilarToMask(std::string_view Pattern, std::int32_t MaxLength) {
    std::string Mask;
    std::int64_t Length = 0;
    auto Alnum = [](char C) { return std::isalnum(static_cast<unsigned char>(C)) != 0; };
    for (std::size_t I = 0; I < Pattern.size();) {
        const char C = Pattern[I];
        std::string Atom;
        if (C == '[') {
            const std::size_t End = Pattern.find(']', I + 1);
            if (End == std::string_view::npos || End == I + 1) return std::nullopt;
            const std::string_view Class = Pattern.substr(I + 1, End - I - 1);
            // Letters, digits and blanks, with ranges between two of them.
            for (std::size_t K = 0; K < Class.size(); ++K) {
                const bool Range = Class[K] == '-';
                if (Range && (K == 0 || K + 1 == Class.size() || !Alnum(Class[K - 1]) ||
                              !Alnum(Class[K + 1]) || Class[K - 1] > Class[K + 1]))
                    return std::nullopt;
                if (!Range && !Alnum(Class[K]) && Class[K] != ' ') return std::nullopt;
            }
            Atom = "[" + std::string(Class) + "]";
            I = End + 1;
        } else if (C == '_') {
            Atom = "\\w";
            ++I;
        } else if (Alnum(C) || C == ' ') {
            Atom = std::string(1, C);
            ++I;
        } else if (std::string_view("[]()|^-+*%?{}\\").find(C) == std::string_view::npos &&
                   static_cast<unsigned char>(C) >= 32 && static_cast<unsigned char>(C) < 127) {
            Atom = "\\" + std::string(1, C); // itself
            ++I;
        } else {
            return std::nullopt;
        }
        std::int64_t Most = 1;
        if (I < Pattern.size() && Pattern[I] == '{') {
            const std::size_t End = Pattern.find('}', I);
            if (End == std::string_view::npos) return std::nullopt;
            const std::string_view Count = Pattern.substr(I + 1, End - I - 1);
            const std::size_t Comma = Count.find(',');
            auto Number = [](std::string_view Digits) -> std::optional<std::int64_t> {
                if (Digits.empty() || Digits.size() > 4) return std::nullopt;
                std::int64_t Value = 0;
                for (char D : Digits) {
                    if (D < '0' || D > '9') return std::nullopt;
                    Value = Value * 10 + (D - '0');
                }
                return Value;
            };
            const auto Low = Number(Count.substr(0, Comma));
            const auto High = Comma == std::string_view::npos ? Low : Number(Count.substr(Comma + 1));
            if (!Low || !High || *Low > *High || *High == 0) return std::nullopt;
            Most = *High;
            Atom += "{" + std::string(Count) + "}";
            I = End + 1;
        }
        Length += Most;
        if (Length > MaxLength) return std::nullopt;
        Mask += Atom;
    }
    if (Mask.empty()) return std::nullopt;
    return Mask;
}

namespace {

// A string field whose CHECK asks for a prefix takes its values from a mask:
// the prefix, then letters and digits up to the column's length.
bool TFieldSuggestion::ApplyStartingWith(const std::string& Source, const std::string& Text,
                                         bool Domain) {
    if (FFromParent || GeneratorFor(FField) != TFieldGenerator::String) return false;
    std::string Upper = FColumn.Name;
    for (char& C : Upper)
        C = char(std::toupper(static_cast<unsigned char>(C)));
    const auto Prefix = StartingWith(Text, Domain ? std::string("VALUE") : Upper);
    if (!Prefix || Prefix->empty() || int(Prefix->size()) > FField.MaxLen) return false;
    std::string Mask;
    for (char C : *Prefix) {
        if (!std::isalnum(static_cast<unsigned char>(C))) Mask += '\\';
        Mask += C;
    }
    Mask += CodeMask(FField.MaxLen - int(Prefix->size()));
    FField.GenType = gtFromList;
    FField.Mask = AnsiString(Mask);
    if (!FField.ValueList) FField.ValueList = std::make_unique<TStringList>();
    Note("Values from the mask " + Mask + " (" + Source + ")", TNoteTopic::Values);
    return true;
}

// A string field whose CHECK is exactly a simple SIMILAR TO or LIKE pattern
// takes the pattern as its mask: every value matches it.
bool TFieldSuggestion::ApplyPattern(const std::string& Source, const std::string& Text,
                                    bool Domain) {
    if (FFromParent || GeneratorFor(FField) != TFieldGenerator::String) return false;
    std::string Upper = Domain ? std::string("VALUE") : FColumn.Name;
    for (char& C : Upper)
        C = char(std::toupper(static_cast<unsigned char>(C)));
    std::optional<std::string> Mask;
    if (const auto Similar = ColumnLiteral(Text, Upper, "SIMILAR", "TO"))
        Mask = SimilarToMask(*Similar, FField.MaxLen);
    else if (const auto Like = ColumnLiteral(Text, Upper, "LIKE", ""))
        Mask = LikeMask(*Like, FField.MaxLen);
    if (!Mask) return false;
    FField.GenType = gtFromList;
    FField.Mask = AnsiString(*Mask);
    if (!FField.ValueList) FField.ValueList = std::make_unique<TStringList>();
    Note("Values from the mask " + *Mask + " (" + Source + ")", TNoteTopic::Values);
    return true;
}

// A string field whose CHECK asks for its letters in one case gets them
// turned into it after each draw (engine/TextCase.h). Not a key's: its
// unique values are told apart before.
bool TFieldSuggestion::ApplyTextCase(const std::string& Source, const std::string& Text,
                                     bool Domain) {
    if (FFromParent || GeneratorFor(FField) != TFieldGenerator::String ||
        FField.FieldType == ftBlob || InKey(FSchema, FColumn.Name))
        return false;
    const TTextCase Case = ReadTextCase(Text, FColumn.Name, Domain);
    if (Case == TTextCase::Any) return false;
    FField.TextCase = Case;
    Note(std::string(Case == TTextCase::Upper ? "Upper-case" : "Lower-case") +
             " letters, turned so after the draw (" + Source + ")",
         TNoteTopic::Values);
    return true;
}

void TFieldSuggestion::ApplyCheck(const std::string& Source, const std::string& Text, bool Domain) {
    const std::string Column = Domain ? FColumn.Name : std::string();
    TCheckReading Reading = ReadCheck(Text, Column);
    std::string From = Source;
    if (!Reading.Supported) {
        if (ApplyStartingWith(Source, Text, Domain) || ApplyPattern(Source, Text, Domain) ||
            ApplyTextCase(Source, Text, Domain))
            return;
        // An OR gives the values of one of its alternatives, which satisfy
        // it as well.
        const std::string Reason = Reading.Reason;
        Reading = ReadCheckAlternative(Text, Column);
        From = "one alternative of " + Source;
        // A table CHECK that does not read only concerns the columns it names;
        // the note names it wherever the column appears in its text.
        // Links between columns are the row's rules (SuggestRowRules.h).
        if (Reading.Supported &&
            std::any_of(Reading.Links.begin(), Reading.Links.end(), [&](const TCheckLink& Link) {
                return Link.Column == FColumn.Name || Link.Other == FColumn.Name;
            }))
            return;
        if (!Reading.Supported ||
            !std::any_of(Reading.Rules.begin(), Reading.Rules.end(),
                         [&](const TCheckRule& Rule) { return Rule.Column == FColumn.Name; })) {
            // NOT (A = 'v' AND ...): the row's rules (SuggestExclusion.h).
            std::vector<TRowCondition> Terms;
            if (!Domain && ReadNotAllOf(Text, FSchema.Table, Terms)) return;
            if (Domain || NamesColumn(Text, FColumn.Name)) {
                Note(Source + " left to the retry: " + Reason);
                FCheckLeftToRetry = true;
                // A CHECK of this column alone refuses its values whatever
                // the others hold.
                if (Domain || std::none_of(FSchema.Columns.begin(), FSchema.Columns.end(),
                                           [&](const TSchemaColumn& Other) {
                                               return Other.Name != FColumn.Name &&
                                                      NamesColumn(Text, Other.Name);
                                           }))
                    FRetriedChecks.push_back(Source + " (" + Reason + ")");
            }
            return;
        }
    }
    for (const TCheckRule& Rule : Reading.Rules) {
        if (Rule.Column != FColumn.Name) continue;
        if (FFromParent) {
            Note(Source + " left to the parent's values");
        } else if (Rule.Kind == TCheckRuleKind::Excluded) {
            if (!ExcludeValues(Rule, Source)) {
                Note(Source + " left to the retry: it refuses values the rule may produce");
                FCheckLeftToRetry = true;
            }
        } else if (ApplyRule(Rule) || GiveWayToCheck(Rule, Source)) {
            if (Rule.Kind == TCheckRuleKind::List)
                Note("Values from the list of " + From, TNoteTopic::Values);
            else
                Note("Values " + Bounds(Rule) + " (" + From + ")", TNoteTopic::Range);
        } else {
            Note(Source + " left to the retry: it does not fit the column's generator");
        }
    }
}

bool TFieldSuggestion::Apply() {
    if (FColumn.Computed || FColumn.Identity || FColumn.FilledByTrigger || FColumn.Array) {
        FField.SuggestNote = FColumn.Computed ? "Left out: computed by the engine"
                             : FColumn.Identity
                                 ? "Left out: an identity column, the engine fills it"
                             : FColumn.Array ? "Left out: an ARRAY column cannot be generated"
                                             : "Left out: a BEFORE INSERT trigger fills it";
        return false;
    }
    // The rules this function sets start from their defaults, so that
    // suggesting twice gives the same rules.
    FField.GenType = gtRandom;
    FField.LinkTable.Clear();
    FField.LinkField.Clear();
    FField.LinkKey.Clear();
    FField.LinkOnce = false;
    FField.NullPercent = 0;
    FField.RandomBoolean = false;
    FField.Sequence = false;
    FField.Unique = false;
    FField.RowBounds.clear();
    FField.Agreement = {};
    FField.Exclusions.clear();
    FField.TextCase = TTextCase::Any;
    FField.UniqueTuple.Clear();
    FField.Mask.Clear();
    FField.Dictionary.Clear();
    FField.WeightedList = false;
    FField.MinInt = DefaultMinInt(FField.FieldType, FField.SubType);
    FField.MaxInt = DefaultMaxInt(FField.FieldType, FField.SubType);
    const bool FromParent = ApplyForeignKey();
    if (!FromParent) ApplyTypeDefaults();
    if (FColumn.Nullable && FField.NullPercent == 0) {
        FField.NullPercent = SuggestedNullPercent;
        Note("NULL in " + std::to_string(SuggestedNullPercent) + " % of records (nullable)",
             TNoteTopic::Null);
    }
    if (!FColumn.DomainCheck.empty()) ApplyCheck("the domain's CHECK", FColumn.DomainCheck, true);
    for (const TSchemaCheck& Check : FSchema.Checks)
        ApplyCheck("CHECK " + Check.Name, Check.Text, false);
    // A foreign key or a CHECK list or prefix has decided the values already.
    if (!FFromParent && FField.GenType == gtRandom) ApplyColumnName();
    return true;
}

// The keys: each is carried by one of its free columns (those no foreign key
// gives), the one with the most values, so that a composite key does not ask
// every column to be unique. A key within a foreign key is carried by that
// key's LinkOnce; one made only of foreign-key columns by the retry.
void SuggestKeys(const TTableSchema& Schema,
                 std::vector<std::unique_ptr<TFieldSuggestion>>& Suggestions,
                 std::span<TTestField* const> Fields) {
    auto Find = [&](const std::string& Name) -> TFieldSuggestion* {
        for (std::size_t I = 0; I < Fields.size(); ++I)
            if (Suggestions[I] && Fields[I]->Name == Name) return Suggestions[I].get();
        return nullptr;
    };
    for (const TSchemaKey& Key : Schema.Keys) {
        if (std::any_of(Schema.ForeignKeys.begin(), Schema.ForeignKeys.end(),
                        [&](const TSchemaForeignKey& Foreign) {
                            return KeyWithin(Schema, Foreign.Columns) == &Key;
                        }))
            continue;
        std::vector<TFieldSuggestion*> Free, All;
        for (const std::string& Name : Key.Columns)
            if (TFieldSuggestion* Suggestion = Find(Name)) {
                All.push_back(Suggestion);
                if (!InForeignKey(Schema, Name)) Free.push_back(Suggestion);
            }
        // The key's values together, unique as a tuple (engine/TupleKeys.h).
        auto Tuple = [&] {
            if (All.size() != Key.Columns.size() ||
                std::any_of(All.begin(), All.end(), [](const TFieldSuggestion* S) {
                    return !S->Field().UniqueTuple.IsEmpty();
                })) {
                for (TFieldSuggestion* Suggestion : All)
                    Suggestion->Note("Combinations repeated by chance are redrawn (" +
                                     KeyName(Key) + " on " + Join(Key.Columns) + ")");
                return;
            }
            for (TFieldSuggestion* Suggestion : All) {
                Suggestion->Field().UniqueTuple = AnsiString(Key.Name);
                Suggestion->Note("Unique combinations of " + Join(Key.Columns) +
                                 ": a record that repeats one is drawn again before it is sent (" +
                                 KeyName(Key) + ")");
            }
        };
        if (Free.empty()) {
            Tuple();
            continue;
        }
        if (std::any_of(Free.begin(), Free.end(), [](const TFieldSuggestion* Suggestion) {
                return Suggestion->Field().Sequence || Suggestion->Field().Unique;
            }))
            continue;
        TFieldSuggestion* Carrier = *std::max_element(
            Free.begin(), Free.end(), [](const TFieldSuggestion* A, const TFieldSuggestion* B) {
                return A->ValueSpace() < B->ValueSpace();
            });
        // A composite key whose carrier has few values (a CHECK list, a small
        // range, a year by its name) and cannot be a sequence: the columns
        // together.
        const bool Sequence = Free.size() == 1 && Carrier->Field().GenType == gtRandom &&
                              GeneratorFor(Carrier->Field()) == TFieldGenerator::Integer &&
                              Carrier->Field().SubType == 0 && !Carrier->RangedByName();
        if (Key.Columns.size() > 1 && !Sequence && Carrier->ValueSpace() < 1e6L) {
            Tuple();
            continue;
        }
        Carrier->CarryKey(KeyName(Key), Free.size() == 1);
    }
}

} // namespace

TSuggestedRules SuggestRules(const TTableSchema& Schema, std::span<TTestField* const> Fields,
                             const TTableSample* Sample, std::span<const TTableSchema> Parents) {
    TSuggestedRules Result;
    Result.Ticked.assign(Fields.size(), false);
    std::vector<std::unique_ptr<TFieldSuggestion>> Suggestions(Fields.size());
    for (std::size_t I = 0; I < Fields.size(); ++I) {
        TTestField& Field = *Fields[I];
        const auto Column =
            std::find_if(Schema.Columns.begin(), Schema.Columns.end(),
                         [&](const TSchemaColumn& C) { return Field.Name == C.Name; });
        if (Column == Schema.Columns.end()) continue;
        auto Suggestion = std::make_unique<TFieldSuggestion>(Schema, *Column, Field);
        Result.Ticked[I] = Suggestion->Apply();
        if (Result.Ticked[I]) Suggestions[I] = std::move(Suggestion);
    }
    SuggestKeys(Schema, Suggestions, Fields);
    // The rules that link a row's columns, once every field has its own.
    std::vector<TRowField> Row(Schema.Columns.size());
    std::vector<TFieldSuggestion*> ByColumn(Schema.Columns.size(), nullptr);
    for (std::size_t C = 0; C < Schema.Columns.size(); ++C)
        for (std::size_t I = 0; I < Fields.size(); ++I)
            if (Suggestions[I] && Fields[I]->Name == Schema.Columns[C].Name) {
                ByColumn[C] = Suggestions[I].get();
                Row[C].Field = &Suggestions[I]->Field();
                Row[C].Free = Suggestions[I]->Free();
            }
    SuggestRowRules(Schema, Row, Parents);
    SuggestAgreement(Schema, Row, Today());
    SuggestExclusions(Schema, Row);
    for (std::size_t C = 0; C < Row.size(); ++C)
        for (const std::string& Line : Row[C].Notes)
            ByColumn[C]->Note(Line);
    for (auto& Suggestion : Suggestions)
        if (Suggestion) Suggestion->Finish();
    if (Sample) LearnRules(Schema, *Sample, Fields, Result.Ticked);
    // A value a CHECK left to the retry refuses is drawn again, and a NULL
    // always passes: a nullable field ends up NULL in most records.
    for (std::size_t I = 0; I < Fields.size(); ++I) {
        if (!Suggestions[I] || Suggestions[I]->RetriedChecks().empty() ||
            Fields[I]->NullPercent <= 0)
            continue;
        std::string Checks;
        for (const std::string& Check : Suggestions[I]->RetriedChecks())
            Checks += (Checks.empty() ? "" : ", ") + Check;
        Result.Warnings.push_back(
            "Field " + Fields[I]->Name.ToStdString() + ": " + Checks +
            " cannot be read, and the column is nullable: a value it refuses is drawn again, "
            "and a NULL always passes, so the column may hold NULL in most or all records");
    }
    return Result;
}

} // namespace zv
