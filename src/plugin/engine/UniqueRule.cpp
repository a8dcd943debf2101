/*
 * Makes a field's values distinct by turning each into a text key and holding the keys in one set.
 * The constructor puts the column's present values into that set and, where the rule's values can
 * be counted, works out how many of them the column already takes. CheckEnough compares the rest
 * with the size of the run, and Produce draws until a key goes into the set as new. Keys come from
 * two sides, the host's text and the produced parameter, and both must give the same text for the
 * same value, or a value in the column would not be recognised when drawn.
 */
#include "UniqueRule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "FieldTypes.h"
#include "ListSource.h"
#include "ParamValue.h"
#include "TableSchema.h"
#include "TestField.h"
#include "WeightedList.h"
#include "rtl/Conversions.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"

namespace zv {

namespace {

// Removes blanks only, not tabs or line ends, and returns a view into the caller's text, which
// must outlive it.
std::string_view TrimRight(std::string_view Text) {
    while (!Text.empty() && Text.back() == ' ')
        Text.remove_suffix(1);
    return Text;
}

std::string_view TrimBoth(std::string_view Text) {
    Text = TrimRight(Text);
    while (!Text.empty() && Text.front() == ' ')
        Text.remove_prefix(1);
    return Text;
}

// Takes the text only when the number fills it after trimming: " 42 " gives 42, while "42x", an
// empty text and a number beyond 64 bits give nullopt.
std::optional<std::int64_t> ReadInteger(std::string_view Text) {
    Text = TrimBoth(Text);
    std::int64_t Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Error != std::errc() || End != Text.data() + Text.size() || Text.empty())
        return std::nullopt;
    return Value;
}

std::optional<long double> ReadNumber(std::string_view Text) {
    std::string Copy(TrimBoth(Text));
    // Accepts a decimal comma as well as a point, so "12,5" and "12.5" read alike.
    for (char& C : Copy)
        if (C == ',') C = '.';
    if (Copy.empty()) return std::nullopt;
    char* End = nullptr;
    const long double Value = std::strtold(Copy.c_str(), &End);
    if (*End) return std::nullopt;
    return Value;
}

// Dates and times compare in whole seconds: finer than any two values a
// rule draws apart, coarser than the engine keeps them.
std::string SecondsKey(TDateTime Value) {
    // Rounds to the nearest second, so small floating-point differences between a parsed and a
    // drawn value do not split the key: 1.5 days becomes "129600".
    return std::to_string(std::llround(static_cast<long double>(Value) * 86400));
}

// Tries year-month-day first, with an optional time, and falls back to the library's own date
// formats. The seconds are read as a fraction and added apart, since TryEncodeTime gets only hours
// and minutes here.
std::optional<TDateTime> ReadDateTime(std::string_view Text) {
    const std::string Copy(TrimBoth(Text));
    int Y = 0, M = 0, D = 0, H = 0, N = 0;
    double S = 0;
    TDateTime Date = 0, Time = 0;
    const int Read = std::sscanf(Copy.c_str(), "%d-%d-%d %d:%d:%lf", &Y, &M, &D, &H, &N, &S);
    // Three numbers read make a date alone; the time counts only from five, when hours and minutes
    // are both there. Missing seconds stay 0.
    if (Read >= 3 && TryEncodeDate(Y, M, D, Date)) {
        if (Read >= 5 && TryEncodeTime(H, N, 0, 0, Time)) Time += S / 86400;
        return Date + Time;
    }
    TDateTime Value = 0;
    if (TryStrToDateTime(Copy, Value) || TryStrToDate(Copy, Value)) return Value;
    return std::nullopt;
}

std::optional<TDateTime> ReadTime(std::string_view Text) {
    const std::string Copy(TrimBoth(Text));
    int H = 0, N = 0;
    double S = 0;
    TDateTime Time = 0;
    if (std::sscanf(Copy.c_str(), "%d:%d:%lf", &H, &N, &S) >= 2 && TryEncodeTime(H, N, 0, 0, Time))
        return Time + S / 86400;
    return TryStrToTime(Copy, Time) ? std::optional<TDateTime>(Time) : std::nullopt;
}

// The number of values RandomBetween(Min, Max) takes.
std::uint64_t IntegerCount(const TTestField& Field) {
    // Unsigned subtraction gives the right distance even from INT32_MIN to INT32_MAX, where a
    // signed one would overflow. The upper bound is not counted: 1 to 10 gives 9 values, and equal
    // bounds give 1.
    const std::uint32_t Range =
        static_cast<std::uint32_t>(Field.MaxInt) - static_cast<std::uint32_t>(Field.MinInt);
    return Range == 0 ? 1 : Range;
}

bool IntegerProducible(const TTestField& Field, std::int64_t Value) {
    if (Value < INT32_MIN || Value > INT32_MAX) return false;
    // One comparison checks both ends, as a value below MinInt wraps to a large offset. With
    // bounds -5 and 10 the count is 15: -5 has offset 0 and passes, 10 has offset 15 and fails, -6
    // wraps and fails.
    const std::uint32_t Offset =
        static_cast<std::uint32_t>(Value) - static_cast<std::uint32_t>(Field.MinInt);
    return Offset < IntegerCount(Field);
}

} // namespace

std::string UniqueKeyOfParam(const TTestField& Field, const TParamVariant& Param) {
    switch (GeneratorFor(Field)) {
    case TFieldGenerator::Integer:
        return std::to_string(Param.VInteger);
    case TFieldGenerator::Float:
        return std::to_string(Param.VCurrency);
    case TFieldGenerator::FixedFloat: {
        char Text[32];
        // Seventeen significant digits tell any two different doubles apart, and the longest such
        // text fits the buffer.
        std::snprintf(Text, sizeof Text, "%.17g", Param.VDouble);
        return Text;
    }
    case TFieldGenerator::Date:
        return SecondsKey(Param.VDate);
    case TFieldGenerator::Time:
        // Drops whole days, so only the time of day is compared: 45000.25 gives 0.25, key "21600".
        return SecondsKey(Param.VDouble - std::floor(Param.VDouble));
    case TFieldGenerator::String:
        // CHAR columns pad with blanks, so trailing blanks do not count.
        return std::string(TrimRight(Param.VString ? std::string_view(Param.VString) : ""));
    case TFieldGenerator::None:
        break;
    }
    return "0";
}

std::optional<std::string> UniqueKeyOfText(const TTestField& Field, std::string_view Text) {
    switch (GeneratorFor(Field)) {
    case TFieldGenerator::Integer:
    case TFieldGenerator::None:
        if (const auto Value = ReadInteger(Text)) return std::to_string(*Value);
        return std::nullopt;
    case TFieldGenerator::Float:
        if (const auto Value = ReadNumber(Text))
            return std::to_string(std::llround(*Value * 10000));
        return std::nullopt;
    case TFieldGenerator::FixedFloat:
        if (const auto Value = ReadNumber(Text)) {
            char Buffer[32];
            std::snprintf(Buffer, sizeof Buffer, "%.17g", double(*Value));
            return std::string(Buffer);
        }
        return std::nullopt;
    case TFieldGenerator::Date:
        if (const auto Value = ReadDateTime(Text)) return SecondsKey(*Value);
        return std::nullopt;
    case TFieldGenerator::Time:
        if (const auto Value = ReadTime(Text)) return SecondsKey(*Value);
        return std::nullopt;
    case TFieldGenerator::String:
        return std::string(TrimRight(Text));
    }
    return std::nullopt;
}

TCollationFold ColumnFold(const THostExtensions* Extensions, std::int32_t Db, const char* Table,
                          const TTestField& Field) {
    // Checked before the schema is read, so fields that are not text cost no call to the host.
    if (GeneratorFor(Field) != TFieldGenerator::String) return {};
    const auto Schema = ReadTableSchema(Extensions, Db, Table);
    if (!Schema) return {};
    for (const TSchemaColumn& Column : Schema->Columns)
        if (Column.Name == Field.Name.View())
            return {Column.CaseInsensitive, Column.AccentInsensitive};
    return {};
}

// Applied to column texts, list lines and produced values alike; folding only some of them would
// let values the collation holds equal pass as different.
std::string TUniqueValues::Folded(std::string Key) const {
    if (!FFold.Folds() || GeneratorFor(FField) != TFieldGenerator::String) return Key;
    return FoldForCollation(Key, FFold);
}

// Field is kept by reference and must outlive this object. Countable rules get FValueCount here;
// for others it stays empty, which turns off the checks that rest on it.
TUniqueValues::TUniqueValues(const TTestField& Field, const std::vector<std::string>& ColumnValues,
                             TCollationFold Fold)
    : FField(Field), FFold(Fold) {
    const TFieldGenerator Generator = GeneratorFor(Field);
    // The values the rule can produce, where they can be counted: a plain
    // list by its lines' keys, random integers and whole days by their range.
    std::unordered_set<std::string> ListKeys;
    bool Countable = false;
    if (Field.GenType == gtFromList) {
        if (Field.Dictionary.IsEmpty() && Field.Mask.IsEmpty() && Field.ValueList &&
            (Generator == TFieldGenerator::Integer || Generator == TFieldGenerator::String)) {
            Countable = true;
            auto AddKey = [&](std::string_view Line) {
                // A line that is no number counts as 0, so the lines "x" and "0" make one value.
                ListKeys.insert(Generator == TFieldGenerator::Integer
                                    ? std::to_string(StrToIntDef(Line, 0))
                                    : Folded(std::string(TrimRight(Line))));
            };
            if (Field.WeightedList) {
                // The values as the weighted list reads them; a line of
                // weight 0 is never picked, so it is no value the rule has.
                try {
                    const TWeightedList List = TWeightedList::Build(*Field.ValueList);
                    for (int I = 0; I < List.Count(); ++I)
                        if (List.Weight(I) > 0) AddKey(List.Value(I).View());
                } catch (const EWeightError&) {
                    // Every line weighs 0: the list source refuses it first.
                }
            } else {
                for (int I = 0; I < Field.ValueList->Count(); ++I)
                    AddKey(Field.ValueList->Strings(I).View());
            }
            // Counts distinct keys, not lines: "Red" and "red " are one value in a column that
            // ignores case.
            FValueCount = ListKeys.size();
        }
    } else if (Generator == TFieldGenerator::Integer) {
        Countable = true;
        FValueCount = IntegerCount(Field);
    } else if (Generator == TFieldGenerator::Date && !Field.IncludeTime) {
        Countable = true;
        // The last day is not counted: day numbers 45000 to 45010 give 10 values, 45000 to 45009.
        // Equal or reversed bounds count as one.
        const std::int64_t Days = static_cast<std::int64_t>(std::trunc(Field.MaxDate)) -
                                  static_cast<std::int64_t>(std::trunc(Field.MinDate));
        FValueCount = Days > 0 ? std::uint64_t(Days) : 1;
    }
    for (const std::string& Text : ColumnValues) {
        auto Key = UniqueKeyOfText(Field, Text);
        if (Key) Key = Folded(std::move(*Key));
        // The insert comes before the Countable test, so column values are remembered even for
        // rules that cannot be counted. A repeated value stops here and is not counted twice in
        // FTakenInColumn.
        if (!Key || !FSeen.insert(*Key).second || !Countable) continue;
        bool Producible = false;
        if (Field.GenType == gtFromList) {
            Producible = ListKeys.count(*Key) != 0;
        } else if (Generator == TFieldGenerator::Integer) {
            Producible = IntegerProducible(Field, *ReadInteger(*Key));
        } else {
            const std::int64_t Seconds = *ReadInteger(*Key);
            const std::int64_t Lo = static_cast<std::int64_t>(std::trunc(Field.MinDate));
            // Only midnight values can come from a rule of whole days. The lower bound is tested
            // first, so the difference is not negative when it becomes unsigned. Key 3888000000 is
            // day 45000.
            Producible = Seconds % 86400 == 0 && Seconds / 86400 >= Lo &&
                         std::uint64_t(Seconds / 86400 - Lo) < *FValueCount;
        }
        FTakenInColumn += Producible;
    }
}

std::optional<std::uint64_t> TUniqueValues::FreeCount() const noexcept {
    if (!FValueCount) return std::nullopt;
    // Cannot drop below 0, since FTakenInColumn counts distinct keys that are among the rule's own
    // values.
    return *FValueCount - FTakenInColumn;
}

void TUniqueValues::CheckEnough(std::int32_t Records) const {
    const auto Free = FreeCount();
    if (!Free || *Free >= static_cast<std::uint64_t>(Records)) return;
    throw Exception(
        "Field " + FField.Name.ToStdString() + " can take only " + std::to_string(*Free) +
        " distinct values" + (FTakenInColumn ? " that its column does not hold yet" : "") +
        ", and the run asks for " + std::to_string(Records) + " records. Nothing was inserted.");
}

int TUniqueValues::DrawBound() const noexcept {
    if (!FValueCount) return MaxUniqueDraws;
    // A free value of N has a chance of at least 1/N a draw when the draws
    // are even, so 64 N draws in a row miss it with a chance below e^-64;
    // weights can make it rarer, and the cap keeps a loop to seconds.
    const std::uint64_t Bound = std::min<std::uint64_t>(*FValueCount * 64, MaxCountedDraws);
    return static_cast<int>(std::max<std::uint64_t>(Bound, MaxUniqueDraws));
}

// Each try builds a value, folds its key and offers it to FSeen; a key already there leads to
// another draw. Keys are not removed from FSeen afterwards, so a value once given stays taken for
// the life of this object.
void TUniqueValues::Produce(TParamVariant& Param, AnsiString& Held) {
    const bool Numbered = FField.GenType == gtFromList && FField.ListSource &&
                          FField.ListSource->TakesDiscriminator() &&
                          GeneratorFor(FField) == TFieldGenerator::String;
    // A key code is numbered from its first try: unique by construction.
    const bool EveryTry = Numbered && FField.ListSource->NumbersEveryValue();
    for (int Draw = 1;; ++Draw) {
        // Stops numbering at the largest discriminator instead of wrapping to numbers already
        // used; later tries then draw plainly.
        if (Numbered && (Draw > 1 || EveryTry) && FDiscriminator < UINT32_MAX) {
            // GenString's line with the same draws, numbered; Param keeps
            // the kind the first try gave it.
            Held = FField.ListSource->Line(++FDiscriminator);
            // On a first try that is numbered, ProduceParam has not run, so the value bytes and
            // the kind must be set here before the text pointer.
            if (Draw == 1) {
                std::memset(Param.VBytes, 0, sizeof(Param.VBytes));
                Param.VType = VariantKindFor(FField);
            }
            // Points into Held, which must stay alive and unchanged for as long as Param is read.
            Param.VString = Held.Data();
        } else {
            ProduceParam(FField, Param, Held);
        }
        if (FSeen.insert(Folded(UniqueKeyOfParam(FField, Param))).second) {
            ++FProduced;
            return;
        }
        // Ends the search at once when nothing is left: with 5 list values, 2 in the column and 3
        // produced, the next repeat raises the exception without going on to DrawBound.
        const bool AllTaken = FValueCount && FProduced + FTakenInColumn >= *FValueCount;
        if (AllTaken || Draw >= DrawBound())
            throw Exception("Field " + FField.Name.ToStdString() + " has no new value after " +
                            std::to_string(FProduced) + " distinct ones" +
                            (AllTaken ? ""
                                      : " (" + std::to_string(DrawBound()) +
                                            " draws in a row gave values seen before)") +
                            ": its rule gives no more. Nothing was inserted.");
    }
}

} // namespace zv
