/*
 * Turns a sample of a table's rows, handed over by the host as lines of text, into rules for the
 * test fields of that table. The text is parsed into counts, frequent values, deciles, text shapes
 * and key rows by column, and LearnRules then runs one TLearner for each ticked field that both
 * the schema and the sample know. A learner changes its field in place, replacing the suggested
 * rule and its note when the sample supports a better one, and leaves the rule alone when it does
 * not. Foreign keys of several columns come last, since their fields must share one set of parent
 * rows.
 */
#include "LearnedRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "BuiltinDictionaries.h"
#include "CheckRules.h"
#include "Dictionary.h"
#include "FieldTypes.h"
#include "LearnedRange.h"
#include "SuggestRules.h"
#include "ZVLines.h"
#include "rtl/Conversions.h"
#include "rtl/FormatSettings.h"

namespace zv {

// Makes the same test as ReadTableSample, so a true here means that the read will not give
// nullopt.
bool CanLearnFromRows(const THostExtensions* extensions) noexcept {
    return ZV_HOST_EXTENSION(extensions, GetColumnStats) != nullptr;
}

// nullopt means that the host lacks the entry. A null text from an entry that exists is parsed as
// an empty one, so the caller gets a sample with nothing in it.
std::optional<TTableSample> ReadTableSample(const THostExtensions* extensions, std::int32_t db,
                                            const char* table) {
    const TGetColumnStats entry = ZV_HOST_EXTENSION(extensions, GetColumnStats);
    if (!entry) return std::nullopt;
    const char* text = entry(db, table);
    return ParseTableSample(text ? text : "");
}

namespace {

// A count of rows (or a length) as the host writes it, within what a
// sample can hold.
std::int64_t Whole(const std::string& text) {
    // Text without leading digits reads as 0, and a number too long for 64 bits saturates in
    // strtoll before the clamp, so "-5" gives 0 and "12x" gives 12.
    return std::clamp<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10), 0, LearnedCountLimit);
}

} // namespace

// The first field of a line names its kind. Columns and keys are made on first mention, so their
// lines may come in any order; a line of unknown kind or with too few fields is skipped, and
// surplus fields are ignored.
TTableSample ParseTableSample(std::string_view text) {
    TTableSample sample;
    ForEachLine(text, [&](std::vector<std::string> f) {
        if (f[0] == "sample" && f.size() >= 4) {
            sample.TableRows = Whole(f[1]);
            sample.RowsRead = Whole(f[2]);
            sample.Step = Whole(f[3]);
        } else if (f[0] == "column" && f.size() >= 6) {
            TColumnSample& column = sample.Columns[f[1]];
            column.Kind = f[2];
            column.Count = Whole(f[3]);
            column.Nulls = Whole(f[4]);
            column.Distinct = Whole(f[5]);
        } else if (f[0] == "value" && f.size() >= 4) {
            auto& values = sample.Columns[f[1]].Values;
            // Values past the limit are dropped without a mark. What gives the cut away is
            // Distinct, which then exceeds the number of values kept and makes AllValuesListed
            // false.
            if (values.size() < LearnedListLimit) values.emplace_back(f[2], Whole(f[3]));
        } else if (f[0] == "deciles" && f.size() >= 13) {
            // Fields 2 to 12 are the eleven points LearnRange asks for, from the lowest to the
            // highest. A second line for the same column replaces the first.
            sample.Columns[f[1]].Deciles.assign(f.begin() + 2, f.begin() + 13);
        } else if (f[0] == "key-rows" && f.size() >= 5) {
            TKeyRowsSample& key = sample.KeyRows[f[1]];
            key.Count = Whole(f[2]);
            key.Distinct = Whole(f[3]);
            // The fifth field tells how many column names follow. They are taken only when the
            // line really holds that many: a count of 2 needs 7 fields.
            const auto N = std::size_t(std::max<std::int64_t>(Whole(f[4]), 0));
            if (f.size() >= 5 + N)
                key.Columns.assign(f.begin() + 5, f.begin() + 5 + std::ptrdiff_t(N));
        } else if (f[0] == "key-row" && f.size() >= 3) {
            // Field 2 is the row's weight and the values start at field 3, so a row's values have
            // the order in which the key's columns are listed.
            auto& rows = sample.KeyRows[f[1]].Rows;
            if (rows.size() < LearnedListLimit)
                rows.emplace_back(std::vector<std::string>(f.begin() + 3, f.end()), Whole(f[2]));
        } else if (f[0] == "text" && f.size() >= 6) {
            TColumnSample& column = sample.Columns[f[1]];
            column.MinLength = std::int32_t(Whole(f[2]));
            column.MaxLength = std::int32_t(Whole(f[3]));
            column.Classes = f[4];
            column.Punctuation = f[5];
        }
    });
    // With Nulls held to Count, Present() cannot go negative and the learned share of NULL cannot
    // pass 100 %.
    for (auto& [name, column] : sample.Columns)
        column.Nulls = std::min(column.Nulls, column.Count);
    return sample;
}

namespace {

// "YYYY-MM-DD[ HH:MM:SS[.ffff]]" or "HH:MM:SS[.ffff]" as the engine writes
// them; nullopt for other texts.
std::optional<TDateTime> IsoDateTime(const std::string& Text, bool TimeOnly) {
    int Y = 0, M = 0, D = 0, H = 0, N = 0, S = 0;
    double Fraction = 0;
    TDateTime Date = 0, Time = 0;
    if (TimeOnly) {
        // All three parts must be read and lie within a clock's ranges; "10:20" gives nullopt.
        if (std::sscanf(Text.c_str(), "%d:%d:%d", &H, &N, &S) < 3 ||
            !TryEncodeTime(H, N, S, 0, Time))
            return std::nullopt;
        return Time;
    }
    // The count of items read tells a date from a date with a time. "2024-05-06" gives 3 and
    // leaves the time at zero, while "2024-05-06 10" gives 4 and is read as 10:00:00.
    const int Read =
        std::sscanf(Text.c_str(), "%d-%d-%d %d:%d:%d%lf", &Y, &M, &D, &H, &N, &S, &Fraction);
    if (Read < 3 || !TryEncodeDate(Y, M, D, Date) || (Read > 3 && !TryEncodeTime(H, N, S, 0, Time)))
        return std::nullopt;
    // A TDateTime counts days in its whole part and the time of day in its fraction, so the sum is
    // the moment. AllAtMidnight relies on this.
    return Date + Time;
}

// The sample's value as a number, a date or a time of day.
std::optional<double> Numeric(const TColumnSample& Column, const std::string& Text) {
    // The column's kind picks the reader. Text, boolean and blob values have no number, and
    // callers take nullopt as "no range applies" or "cannot be learned".
    if (Column.Kind == "number") {
        char* End = nullptr;
        const double Value = std::strtod(Text.c_str(), &End);
        if (End == Text.c_str()) return std::nullopt;
        return Value;
    }
    if (Column.Kind == "date" || Column.Kind == "timestamp") return IsoDateTime(Text, false);
    if (Column.Kind == "time") return IsoDateTime(Text, true);
    return std::nullopt;
}

// The bounds the column's CHECKs (its domain's and the table's) allow, as
// numbers, dates or times; exclusive bounds of whole values are moved in.
struct TBounds {
    // The open ends are infinite, so each CHECK can narrow them with max and min, and a side no
    // CHECK limits leaves the values as they are.
    double Lo = -HUGE_VAL, Hi = HUGE_VAL;
    bool List = false;   // a CHECK lists the values allowed
    bool Prefix = false; // a STARTING WITH the learned values may not keep
};

// Gives literals the same scale as Numeric gives sampled values, so that the two can be compared.
// A literal of another kind gives nullopt and leaves its bound open.
std::optional<double> LiteralValue(const TCheckLiteral& Literal) {
    switch (Literal.Kind) {
    case TCheckLiteralKind::Number: {
        char* End = nullptr;
        const double Value = std::strtod(Literal.Text.c_str(), &End);
        if (End == Literal.Text.c_str()) return std::nullopt;
        return Value;
    }
    case TCheckLiteralKind::Date:
    case TCheckLiteralKind::Timestamp:
        return IsoDateTime(Literal.Text, false);
    case TCheckLiteralKind::Time:
        return IsoDateTime(Literal.Text, true);
    default:
        return std::nullopt;
    }
}

// Works byte by byte. The cast is needed because toupper is undefined for a negative char, which a
// byte above 127 can be.
std::string Upper(std::string Text) {
    for (char& C : Text)
        C = char(std::toupper(static_cast<unsigned char>(C)));
    return Text;
}

// Learns the rule of one field. It holds references alone, so the schema, sample and field must
// outlive it, and Learn is its one entry. The steps that return bool say whether they settled the
// field's rule; on false the rule is as it was and the next step may try.
class TLearner {
public:
    TLearner(const TTableSchema& Schema, const TSchemaColumn& Column, const TColumnSample& Sample,
             TTestField& Field)
        : FSchema(Schema), FColumn(Column), FSample(Sample), FField(Field) {}
    void Learn();

private:
    // A learned rule takes the place of the suggested one about Topic, and
    // so does its line; Other adds a line.
    void Note(const std::string& Line, TNoteTopic Topic) { ReplaceNote(FField, Topic, Line); }
    // The zv:: is needed: inside the class the plain name finds this member, which hides the
    // function of the namespace.
    void AddNote(const std::string& Line, TNoteTopic Topic) { zv::AddNote(FField, Topic, Line); }
    bool InKey() const;
    // The sampled rows that hold a value; the shares of categories are measured against these, not
    // against all rows.
    std::int64_t Present() const { return FSample.Count - FSample.Nulls; }
    // True when the sample lists every distinct value it counted, so that weights taken from the
    // list leave none out. The test for more than zero keeps a column without values from passing
    // as 0 == 0.
    bool AllValuesListed() const {
        return FSample.Distinct > 0 && std::int64_t(FSample.Values.size()) == FSample.Distinct;
    }
    bool IsCategory() const;
    TBounds Bounds() const;
    std::optional<std::string> ListLine(const std::string& Value) const;
    void LearnNulls();
    bool LearnParents();
    bool LearnSelfReference();
    bool LearnCategories(const TBounds& Bounds);
    bool LearnRange(const TBounds& Bounds);
    bool AllAtMidnight(const std::vector<double>& Deciles) const;
    bool LearnDictionary();
    void LearnTextShape();

    const TTableSchema& FSchema;
    const TSchemaColumn& FColumn;
    const TColumnSample& FSample;
    TTestField& FField;
};

// A column counts even when it is one of several in a key, and so does a field marked Sequence or
// Unique without a key in the schema.
bool TLearner::InKey() const {
    return FField.Sequence || FField.Unique ||
           std::any_of(FSchema.Keys.begin(), FSchema.Keys.end(), [&](const TSchemaKey& Key) {
               return std::find(Key.Columns.begin(), Key.Columns.end(), FColumn.Name) !=
                      Key.Columns.end();
           });
}

// The distinct values must be few, either in number or as a share of the rows that hold a value,
// and must also repeat twice on average. With 5 distinct values 10 such rows are enough and 9 are
// not, however low the count limit lets 5 pass.
bool TLearner::IsCategory() const {
    const std::int64_t N = Present();
    return AllValuesListed() &&
           (FSample.Distinct <= LearnedCategoryLimit ||
            FSample.Distinct * 100 <= N * LearnedCategoryPercent) &&
           FSample.Distinct * 2 <= N;
}

// Merges the domain's CHECK and the table's CHECKs into one range, the tightest bound on each side
// winning, and two flags. A CHECK that ReadCheck does not support adds no bounds.
TBounds TLearner::Bounds() const {
    TBounds Result;
    auto Read = [&](const std::string& Text, bool Domain) {
        const std::string Column = Domain ? FColumn.Name : std::string();
        // A quick filter on the text: column ID is also found in a CHECK on PAID. The test of
        // Rule.Column below is what keeps other columns' bounds out.
        if (!Domain && Upper(Text).find(Upper(FColumn.Name)) == std::string::npos) return;
        // Set before the CHECK is read, so that a prefix counts even when ReadCheck cannot support
        // the text around it.
        if (Upper(Text).find("STARTING") != std::string::npos) Result.Prefix = true;
        const TCheckReading Reading = ReadCheck(Text, Column);
        if (!Reading.Supported) return;
        for (const TCheckRule& Rule : Reading.Rules) {
            if (Rule.Column != FColumn.Name) continue;
            if (Rule.Kind == TCheckRuleKind::List) Result.List = true;
            if (Rule.Kind != TCheckRuleKind::Range) continue;
            // Whole values move an exclusive bound in by one.
            const double Step =
                FSample.Kind == "date"                                                         ? 1
                : FSample.Kind == "number" && GeneratorFor(FField) == TFieldGenerator::Integer ? 1
                                                                                               : 0;
            // For an integer column, "> 0" gives Lo = 0 + 1 = 1, and a further CHECK of ">= 5"
            // raises it to 5. A bound whose literal has no numeric value is passed over.
            if (Rule.Min)
                if (const auto V = LiteralValue(*Rule.Min))
                    Result.Lo = std::max(Result.Lo, *V + (Rule.MinInclusive ? 0 : Step));
            if (Rule.Max)
                if (const auto V = LiteralValue(*Rule.Max))
                    Result.Hi = std::min(Result.Hi, *V - (Rule.MaxInclusive ? 0 : Step));
        }
    };
    if (!FColumn.DomainCheck.empty()) Read(FColumn.DomainCheck, true);
    for (const TSchemaCheck& Check : FSchema.Checks)
        Read(Check.Text, false);
    return Result;
}

// A value-list line of the sample's value, as the list reads it (numbers
// and dates in the regional settings); nullopt for a value it cannot hold.
std::optional<std::string> TLearner::ListLine(const std::string& Value) const {
    std::string Line;
    if (FSample.Kind == "number") {
        Line = Value;
        // The sample writes decimals with a point. Under settings with a decimal comma "1.5" has
        // to become "1,5" for the list to read it.
        std::replace(Line.begin(), Line.end(), '.', FormatSettings().DecimalSeparator);
    } else if (FSample.Kind == "date" || FSample.Kind == "timestamp" || FSample.Kind == "time") {
        const auto Read = Numeric(FSample, Value);
        if (!Read) return std::nullopt;
        // A timestamp keeps its time of day only if the field includes one; otherwise moments of
        // the same day come out as the same line.
        Line = (FSample.Kind == "time" ? TimeToStr(*Read)
                : FField.IncludeTime   ? DateTimeToStr(*Read)
                                       : DateToStr(*Read))
                   .ToStdString();
    } else if (FSample.Kind == "text") {
        Line = Value;
    } else {
        return std::nullopt;
    }
    // The weight goes after the line's last ';', so a value may hold any.
    return Line;
}

// Refines a share of NULL that lies strictly between 0 and 100. A field set to 0 or 100 keeps
// that, as does one whose column is not nullable.
void TLearner::LearnNulls() {
    if (!FColumn.Nullable || FField.NullPercent <= 0 || FField.NullPercent >= 100 ||
        FSample.Count <= 0)
        return;
    // Rounded to whole percents, halves upwards: 3 of 8 rows is 37.5 and becomes 38, while 1 of
    // 300 becomes 0 and the field then gets no NULL at all.
    const auto Percent =
        std::int32_t(std::llround(100.0 * double(FSample.Nulls) / double(FSample.Count)));
    FField.NullPercent = Percent;
    Note("Learned: NULL in " + std::to_string(Percent) + " % of records (" +
             std::to_string(FSample.Nulls) + " of " + std::to_string(FSample.Count) +
             " sampled rows)" + (Percent > 0 ? "; one draw" : "; no draw"),
         TNoteTopic::Null);
}

// A weighted value list of the lines; false when none can be written.
bool SetWeightedList(TTestField& Field,
                     const std::vector<std::pair<std::string, std::int64_t>>& Lines) {
    // A list none of whose lines weighs anything cannot be drawn from: the
    // rule stays as it was.
    if (std::none_of(Lines.begin(), Lines.end(), [](const auto& Line) { return Line.second > 0; }))
        return false;
    // Nor one whose weights add up beyond what a weighted list holds: the
    // run would refuse it.
    std::int64_t Total = 0;
    for (const auto& Line : Lines)
        Total += Line.second;
    if (Total > LearnedCountLimit) return false;
    auto List = std::make_unique<TStringList>();
    // Each line ends in its weight: the value "A;B" seen 7 times becomes "A;B;7".
    for (const auto& [Line, Weight] : Lines)
        List->Add(AnsiString(Line + ";" + std::to_string(Weight)));
    // The field is touched from here on, after every refusal, so callers may go on with another
    // rule on false. Mask, dictionary and deciles are emptied to leave the weighted list as the
    // one source of values.
    Field.GenType = gtFromList;
    Field.WeightedList = true;
    Field.Mask.Clear();
    Field.Dictionary.Clear();
    Field.ValueList = std::move(List);
    Field.LearnedDeciles.clear();
    return true;
}

// Turns a foreign key of one column from a draw among the parent table's rows into a weighted list
// of the parents in use. A key of several columns carries a LinkKey and is left to LearnKeyRows,
// and the table's own rows are the concern of LearnSelfReference.
bool TLearner::LearnParents() {
    if (FField.GenType != gtFromTable || !FField.LinkKey.IsEmpty() || FField.LinkOnce ||
        FField.LinkTable.ToStdString() == FSchema.Table || !AllValuesListed())
        return false;
    std::vector<std::pair<std::string, std::int64_t>> Lines;
    for (const auto& [Value, Count] : FSample.Values)
        if (const auto Line = ListLine(Value)) Lines.emplace_back(*Line, Count);
    if (!SetWeightedList(FField, Lines)) return false;
    AddNote("Learned: the " + std::to_string(Lines.size()) + " parents of " +
                FField.LinkTable.ToStdString() + " that have children now, each weighted by its " +
                "children in the sampled rows; one draw a record",
            TNoteTopic::Values);
    // Cleared after the note is made, because the note names the parent table.
    FField.LinkTable.Clear();
    FField.LinkField.Clear();
    return true;
}

// A nullable foreign key of one column that refers to the table itself is
// NULL by the schema's rule (the rows being made cannot be its parents).
// The rows already there can: with a sample that lists every parent it
// takes them, each weighing its children now, with the observed NULL share.
bool TLearner::LearnSelfReference() {
    // A NullPercent of 100 marks the schema's rule for such a key. Present() above zero also means
    // that Count is above zero, which the division below needs.
    if (!FColumn.Nullable || FField.NullPercent < 100 || Present() <= 0 || !AllValuesListed())
        return false;
    const bool Self =
        std::any_of(FSchema.ForeignKeys.begin(), FSchema.ForeignKeys.end(), [&](const auto& Key) {
            return Key.ParentTable == FSchema.Table && Key.Columns.size() == 1 &&
                   Key.Columns.front() == FColumn.Name;
        });
    if (!Self) return false;
    std::vector<std::pair<std::string, std::int64_t>> Lines;
    for (const auto& [Value, Count] : FSample.Values)
        if (const auto Line = ListLine(Value)) Lines.emplace_back(*Line, Count);
    // Stricter than LearnParents: one value that cannot be written as a line gives the whole
    // attempt up. The sizes are compared first, so the field is still unchanged then.
    if (Lines.size() != FSample.Values.size() || !SetWeightedList(FField, Lines)) return false;
    const auto Percent =
        std::int32_t(std::llround(100.0 * double(FSample.Nulls) / double(FSample.Count)));
    FField.NullPercent = Percent;
    // Filed under the Null topic so that it takes the place of the line saying that the field is
    // NULL by rule.
    Note("Learned: the " + std::to_string(Lines.size()) + " rows already there that have " +
             "children now, each weighted by its children, NULL in " + std::to_string(Percent) +
             " % of records (" + std::to_string(FSample.Nulls) + " of " +
             std::to_string(FSample.Count) + " sampled rows); " +
             (Percent > 0 ? "one draw for the NULL, then one for the row" : "one draw a record"),
         TNoteTopic::Null);
    return true;
}

// Gives the field a weighted list in one of two ways: the CHECK's own values with weights from the
// sample, or the sampled values themselves when they form a category. A prefix CHECK rules both
// out, since sampled values may not keep it.
bool TLearner::LearnCategories(const TBounds& Bounds) {
    if (FSample.Kind == "boolean" || Bounds.Prefix) return false;
    // A CHECK's list allows only its values, and they are the schema's, not
    // the rows': each weighs how often the sample holds it (0 for none).
    if (Bounds.List && FField.GenType == gtFromList && FField.ValueList && FField.Mask.IsEmpty() &&
        FField.Dictionary.IsEmpty()) {
        if (!AllValuesListed()) return false;
        std::vector<std::pair<std::string, std::int64_t>> Lines;
        std::int64_t Total = 0;
        // Walks the field's list and not the sample, so a sampled value the CHECK does not allow
        // cannot get in. With A, B and C allowed and A seen 6 times and B twice, the weights are
        // 6, 2 and 0.
        for (int I = 0; I < FField.ValueList->Count(); ++I) {
            const std::string Line = FField.ValueList->Strings(I).ToStdString();
            std::int64_t Weight = 0;
            // Compared as list lines, since the list is written in the regional settings. Several
            // sampled values may give one line, hence the sum.
            for (const auto& [Value, Count] : FSample.Values)
                if (ListLine(Value) == Line) Weight += Count;
            Total += Weight;
            Lines.emplace_back(Line, Weight);
        }
        // A total of 0 means that no sampled value matched the list, so there is nothing to weigh
        // by and the suggested list stays.
        if (Total == 0 || !SetWeightedList(FField, Lines)) return false;
        Note("Learned: the CHECK's " + std::to_string(Lines.size()) +
                 " values weighted by how often the " + std::to_string(Present()) +
                 " sampled values hold them; one draw a record",
             TNoteTopic::Values);
        return true;
    }
    if (!IsCategory()) return false;
    std::vector<std::pair<std::string, std::int64_t>> Lines;
    for (const auto& [Value, Count] : FSample.Values) {
        const auto Line = ListLine(Value);
        if (!Line) continue;
        // Sampled values outside the CHECK's range are left out with their weight: with Lo at 1, a
        // 0 seen 4 times is dropped. Text has no numeric value and passes.
        if (const auto V = Numeric(FSample, Value); V && (*V < Bounds.Lo || *V > Bounds.Hi))
            continue;
        Lines.emplace_back(*Line, Count);
    }
    if (!SetWeightedList(FField, Lines)) return false;
    Note("Learned: " + std::to_string(Lines.size()) + " values weighted by how often the " +
             std::to_string(Present()) + " sampled values hold them; one draw a record",
         TNoteTopic::Values);
    return true;
}

// Whether the deciles and the most frequent values all fall at midnight.
bool TLearner::AllAtMidnight(const std::vector<double>& Deciles) const {
    // Days are whole numbers, so a value equal to its floor has no time of day.
    auto Midnight = [](double Value) { return Value == std::floor(Value); };
    if (!std::all_of(Deciles.begin(), Deciles.end(), Midnight)) return false;
    // The deciles are eleven points and can miss a time between them, so the frequent values are
    // tested as well. One that cannot be read counts as not at midnight; with no values listed the
    // deciles decide alone.
    return std::all_of(FSample.Values.begin(), FSample.Values.end(), [&](const auto& Value) {
        const auto Read = Numeric(FSample, Value.first);
        return Read && Midnight(*Read);
    });
}

// Gives a random field the sample's range and the deciles that shape the draw in it. Every refusal
// comes before the field is changed, so false leaves the suggested range whole.
bool TLearner::LearnRange(const TBounds& Bounds) {
    const TFieldGenerator Generator = GeneratorFor(FField);
    if (FSample.Deciles.size() != 11 || FField.GenType != gtRandom) return false;
    if (Generator != TFieldGenerator::Integer && Generator != TFieldGenerator::Float &&
        Generator != TFieldGenerator::FixedFloat && Generator != TFieldGenerator::Date &&
        Generator != TFieldGenerator::Time)
        return false;
    std::vector<double> Deciles;
    for (const std::string& Text : FSample.Deciles) {
        const auto V = Numeric(FSample, Text);
        if (!V) return false;
        // Points outside the CHECK's range are moved to its edge, not dropped, because all eleven
        // are needed. With Lo at 1, the points 0, 0, 3 become 1, 1, 3, still in order.
        Deciles.push_back(std::clamp(*V, Bounds.Lo, Bounds.Hi));
    }
    // Deciles out of order, or not finite, are no column's: nothing is
    // learned from them (a host's text may say anything).
    if (Bounds.Lo > Bounds.Hi ||
        !std::all_of(Deciles.begin(), Deciles.end(), [](double D) { return std::isfinite(D); }) ||
        !std::is_sorted(Deciles.begin(), Deciles.end()))
        return false;
    std::string Range;
    switch (Generator) {
    case TFieldGenerator::Integer: {
        // Whole values within the type's range; a scaled integer column
        // (NUMERIC stored as an integer) is drawn as a number with decimals.
        const double TypeLo = DefaultMinInt(FField.FieldType, FField.SubType);
        // The type's upper limit is exclusive, as MaxInt is, so the largest value to draw is one
        // less. This also leaves room for the + 1 below.
        const double TypeHi = double(DefaultMaxInt(FField.FieldType, FField.SubType)) - 1;
        for (double& D : Deciles)
            D = std::round(D);
        if (Deciles.front() < TypeLo || Deciles.back() > TypeHi) return false;
        // MaxInt is exclusive: deciles from 1 to 9 give MinInt 1 and MaxInt 10, and the note says
        // "1 to 9".
        FField.MinInt = std::int32_t(Deciles.front());
        FField.MaxInt = std::int32_t(Deciles.back()) + 1;
        Range = std::to_string(FField.MinInt) + " to " + std::to_string(FField.MaxInt - 1);
        break;
    }
    case TFieldGenerator::Float:
    case TFieldGenerator::FixedFloat: {
        // A value is carried as a count of ten-thousandths in 64 bits.
        constexpr double CarriedLimit = 9.2e18 / 10000;
        // A signed 64-bit count ends near 9.22e18, so the limit, about 9.2e14 as a value, stays
        // just inside it.
        if (Deciles.front() <= -CarriedLimit || Deciles.back() >= CarriedLimit) return false;
        FField.FixedFloat = false;
        char Text[64];
        // snprintf cuts off what the buffer cannot hold, and the rounding to Precision affects the
        // note alone: the deciles are kept as they are.
        std::snprintf(Text, sizeof Text, "%.*f to %.*f", int(FField.Precision), Deciles.front(),
                      int(FField.Precision), Deciles.back());
        Range = Text;
        break;
    }
    case TFieldGenerator::Date:
        // Whole days with an exclusive end: deciles from day 100.25 to day 103.5 give 100 and 104,
        // so day 103 can still be drawn. The note takes the 1 off again.
        FField.MinDate = std::floor(Deciles.front());
        FField.MaxDate = std::floor(Deciles.back()) + 1;
        Range = FormatDateTime(NoteDateFormat, FField.MinDate).ToStdString() + " to " +
                FormatDateTime(NoteDateFormat, FField.MaxDate - 1).ToStdString();
        // A timestamp column that holds dates (every sampled value at
        // midnight) gets dates: no time of day, and no draw for one.
        if (FField.IncludeTime && AllAtMidnight(Deciles)) {
            // Must be cleared before the note is made below, which reads it to tell whether a time
            // is drawn too.
            FField.IncludeTime = false;
            Range += " at midnight";
        }
        break;
    default:
        FField.MinTime = Deciles.front();
        FField.MaxTime = LearnedTimeBound(Deciles.back());
        Range = TimeToStr(Deciles.front()).ToStdString() + " to " +
                TimeToStr(Deciles.back()).ToStdString();
        break;
    }
    // Moved last, as the cases above still read the deciles; the local vector must not be used
    // after this.
    FField.LearnedDeciles = std::move(Deciles);
    Note("Learned: " + Range +
             " as in the sampled rows, shaped by their deciles: one draw "
             "for the decile, then " +
             (Generator == TFieldGenerator::Float || Generator == TFieldGenerator::FixedFloat
                  ? std::string("one for the value in it")
              : Generator == TFieldGenerator::Date && FField.IncludeTime
                  ? std::string("the day's and the time's")
                  : std::string("the value's")),
         TNoteTopic::Range);
    return true;
}

// The built-in dictionaries a column's values may come from, with the list
// each is made of.
struct TListDictionary {
    // The name written to the field and shown in its note.
    const char* Dictionary;
    // The name BuiltinList knows the entries by, used for the comparison with the sample.
    const char* List;
};
// The order matters, because LearnDictionary takes the first entry that fits enough: the general
// lists of names, cities and regions are tried before those of one language.
constexpr TListDictionary ListDictionaries[] = {
    {"first-name", "first-names"},
    {"last-name", "last-names"},
    {"city", "cities"},
    {"country", "countries"},
    {"country-code", "country-codes-2"},
    {"country-code3", "country-codes-3"},
    {"currency", "currencies"},
    {"currency-code", "currency-codes"},
    {"region", "regions"},
    {"colour", "colours"},
    {"time-zone", "time-zones"},
    {"mime-type", "mime-types"},
    {"language", "languages"},
    {"language-code", "language-codes"},
    {"locale", "locales"},
    {"first-name-pt", "first-names-pt"},
    {"last-name-pt", "last-names-pt"},
    {"city-pt", "cities-pt"},
    {"region-pt", "regions-pt"},
    {"first-name-es", "first-names-es"},
    {"last-name-es", "last-names-es"},
    {"city-es", "cities-es"},
    {"region-es", "regions-es"},
};

// Looks for a built-in dictionary that covers enough of the sampled values. Each value counts by
// its rows, so a frequent one outside the list weighs more than several rare ones in it.
bool TLearner::LearnDictionary() {
    std::int64_t Listed = 0;
    for (const auto& Entry : FSample.Values)
        Listed += Entry.second;
    // With nothing listed, the comparison below would be 0 < 0 and the first dictionary would be
    // taken without evidence.
    if (Listed == 0) return false;
    for (const TListDictionary& Candidate : ListDictionaries) {
        const TDictionary& List = BuiltinList(Candidate.List);
        std::unordered_set<std::string_view> Entries;
        // The set holds views and not copies, so it relies on the entries' text staying in place
        // while the candidate is tested. The match is exact, letter case included.
        for (int I = 0; I < List.Count(); ++I)
            Entries.insert(List.Entry(I));
        std::int64_t Found = 0;
        for (const auto& [Value, Count] : FSample.Values)
            if (Entries.count(Value)) Found += Count;
        // Multiplied out to stay in whole numbers. If the limit were 80, 45 of 50 rows would pass,
        // as 4500 is not below 4000.
        if (Found * 100 < Listed * LearnedDictionaryPercent) continue;
        FField.GenType = gtFromList;
        FField.Dictionary = AnsiString(Candidate.Dictionary);
        FField.Mask.Clear();
        FField.WeightedList = false;
        if (!FField.ValueList) FField.ValueList = std::make_unique<TStringList>();
        Note(std::string("Learned: values from the dictionary ") + Candidate.Dictionary + " (" +
                 std::to_string(Found) + " of the " + std::to_string(Listed) +
                 " most frequent sampled values are its entries; none is copied); one draw",
             TNoteTopic::Values);
        return true;
    }
    return false;
}

void TLearner::LearnTextShape() {
    if (FSample.MaxLength <= 0 || GeneratorFor(FField) != TFieldGenerator::String) return;
    // Without a declared length the longest sampled text sets the room. Both are above zero here,
    // so the clamps below have a valid range.
    const std::int32_t Room = FColumn.CharLength > 0 ? FColumn.CharLength : FSample.MaxLength;
    // Empty texts in the sample do not lead to empty values: lengths 0 to 12 in a column of 10
    // become 1 to 10.
    const std::int32_t Lo = std::clamp(FSample.MinLength, 1, Room);
    const std::int32_t Hi = std::clamp(FSample.MaxLength, Lo, Room);
    // Short codes of upper-case letters and digits: a mask of those classes
    // (too short for a run of consonants that reads as noise).
    const bool Code = !FSample.Classes.empty() &&
                      FSample.Classes.find_first_not_of("UD") == std::string::npos && Hi <= 5;
    if (Code) {
        // Classes "UD" with lengths 2 to 4 give [A-Z0-9]{2,4}, and "D" with length 3 alone gives
        // [0-9]{3}.
        std::string Mask = "[";
        if (FSample.Classes.find('U') != std::string::npos) Mask += "A-Z";
        if (FSample.Classes.find('D') != std::string::npos) Mask += "0-9";
        Mask += "]{" + std::to_string(Lo) + (Lo == Hi ? "" : "," + std::to_string(Hi)) + "}";
        FField.GenType = gtFromList;
        FField.Mask = AnsiString(Mask);
        FField.Dictionary.Clear();
        FField.WeightedList = false;
        if (!FField.ValueList) FField.ValueList = std::make_unique<TStringList>();
        Note("Learned: codes of the sampled rows' shape, mask " + Mask + " (" +
                 (Lo == Hi ? "no draw" : "one draw") + " for the length, one per character)",
             TNoteTopic::Values);
        return;
    }
    // A random text takes over the lengths, whereas a field whose suggested rule makes readable
    // values keeps it and just gets a line about the sample.
    if (FField.GenType == gtRandom) {
        FField.MinLen = Lo;
        FField.MaxLen = Hi;
        Note("Learned: lengths " + std::to_string(Lo) + " to " + std::to_string(Hi) +
                 " as in the sampled rows",
             TNoteTopic::Range);
        return;
    }
    // Added beside the suggested note, not in its place, and with the lengths as sampled, before
    // they are fitted to the column.
    AddNote("Sampled rows: lengths " + std::to_string(FSample.MinLength) + " to " +
                std::to_string(FSample.MaxLength) + "; the suggested readable values are kept",
            TNoteTopic::Other);
}

// Tries the rules from the most specific to the most general and stops at the first that settles
// the field.
void TLearner::Learn() {
    if (FSample.Count <= 0) return;
    // Comes first and ends the work, because it sets the share of NULL itself; LearnNulls
    // afterwards could replace its note with a plainer one.
    if (LearnSelfReference()) return;
    // Runs before the exits below, so keys, blobs and booleans also get the observed share of NULL
    // even though their values are not learned.
    LearnNulls();
    // A foreign key that is part of a key keeps every parent: the key's
    // combinations must stay new.
    if (FField.GenType == gtFromTable) {
        if (!InKey()) LearnParents();
        return;
    }
    if (FSample.Kind == "blob") return;
    // Keys and sequences keep the schema's rule: their values must be new.
    if (InKey() || FField.FieldType == ftBoolean || FSample.Kind == "boolean") return;
    const TBounds Limits = Bounds();
    // Tried before the dictionary, text shape and range, so those see just the columns whose
    // values are too many or too seldom repeated, or could not be listed.
    if (LearnCategories(Limits)) return;
    if (FSample.Kind == "text") {
        // A CHECK's list or prefix decides a text's values.
        if (Limits.List || Limits.Prefix) return;
        if (!LearnDictionary()) LearnTextShape();
        return;
    }
    // With a CHECK's list in force a range could draw values between the listed ones, which the
    // CHECK would refuse.
    if (!Limits.List) LearnRange(Limits);
}

// Looks at the schema's keys alone; unlike InKey it does not ask whether the field is a sequence
// or unique.
bool InAnyKey(const TTableSchema& Schema, const std::string& Column) {
    return std::any_of(Schema.Keys.begin(), Schema.Keys.end(), [&](const TSchemaKey& Key) {
        return std::find(Key.Columns.begin(), Key.Columns.end(), Column) != Key.Columns.end();
    });
}

// The parents of each foreign key of several columns, weighted by their
// children, for the key's ticked fields that take it from its parent.
void LearnKeyRows(const TTableSchema& Schema, const TTableSample& Sample,
                  std::span<TTestField* const> Fields, const std::vector<bool>& Ticked) {
    for (const auto& [Name, Key] : Sample.KeyRows) {
        // As with single columns, every distinct parent row must be listed; a list cut at the
        // limit would leave parents out of the draw.
        if (Key.Distinct <= 0 || std::int64_t(Key.Rows.size()) != Key.Distinct) continue;
        std::vector<TTestField*> Taking;
        // Collects the ticked fields that still draw from this key's parent. Stopping at the
        // shorter of the two lists keeps both indexes in range.
        for (std::size_t I = 0; I < Fields.size() && I < Ticked.size(); ++I) {
            TTestField& Field = *Fields[I];
            if (Ticked[I] && Field.GenType == gtFromTable && Field.LinkKey.ToStdString() == Name)
                Taking.push_back(&Field);
        }
        // All of the key's columns must take part. If one were unticked or had another rule, the
        // others could form a combination that no parent has.
        if (Taking.size() != Key.Columns.size() ||
            std::any_of(Taking.begin(), Taking.end(), [&](const TTestField* Field) {
                return Field->LinkOnce || Field->LinkTable.ToStdString() == Schema.Table ||
                       InAnyKey(Schema, Field->Name.ToStdString());
            }))
            continue;
        // One object shared by all the key's fields, so that they can take their values from the
        // same parent row.
        auto Rows = std::make_shared<TLearnedKeyRows>();
        Rows->Key = Name;
        Rows->ParentTable = Taking.front()->LinkTable.ToStdString();
        Rows->Columns = Key.Columns;
        for (const auto& [Values, Count] : Key.Rows) {
            if (Values.size() != Key.Columns.size()) return;
            // Rows and Weights run in parallel: the weight of a row has the same index.
            Rows->Rows.push_back(Values);
            Rows->Weights.push_back(Count);
        }
        for (TTestField* Field : Taking) {
            Field->LearnedKeyRows = Rows;
            AddNote(*Field, TNoteTopic::Values,
                    "Learned: the " + std::to_string(Rows->Rows.size()) + " parent rows of " +
                        Rows->ParentTable +
                        " that have children now, each weighted by its children in the sampled "
                        "rows; one draw a record for all the key's columns");
        }
    }
}

} // namespace

// Drops the learned data itself. Ranges, lists, notes and the share of NULL set while learning
// stay on the field, and key rows shared with other fields live on until the last of them lets go.
void ForgetLearnedRules(TTestField& Field) noexcept {
    Field.LearnedDeciles.clear();
    Field.LearnedKeyRows.reset();
}

// Ticked goes with Fields by position, and fields beyond the shorter of the two are left alone. So
// is a field whose name the schema or the sample does not have.
void LearnRules(const TTableSchema& Schema, const TTableSample& Sample,
                std::span<TTestField* const> Fields, const std::vector<bool>& Ticked) {
    if (!HasRowsToLearn(Sample)) return;
    for (std::size_t I = 0; I < Fields.size() && I < Ticked.size(); ++I) {
        if (!Ticked[I]) continue;
        TTestField& Field = *Fields[I];
        const auto Column =
            std::find_if(Schema.Columns.begin(), Schema.Columns.end(),
                         [&](const TSchemaColumn& C) { return Field.Name == C.Name; });
        const auto Found = Sample.Columns.find(Field.Name.ToStdString());
        if (Column == Schema.Columns.end() || Found == Sample.Columns.end()) continue;
        TLearner(Schema, *Column, Found->second, Field).Learn();
    }
    // Follows the loop safely for its own input: LearnParents refuses fields with a LinkKey, so
    // those of a key of several columns still draw from their table here.
    LearnKeyRows(Schema, Sample, Fields, Ticked);
}

} // namespace zv
