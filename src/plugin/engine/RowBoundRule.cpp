#include "RowBoundRule.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

#include "FieldRunRules.h"
#include "FieldTypes.h"
#include "RandomSource.h"
#include "TableSchema.h"
#include "TestField.h"
#include "rtl/Conversions.h"
#include "rtl/FormatSettings.h"

namespace zv {

namespace {

// Values the host may round (a timestamp keeps a ten-thousandth of a
// second) are compared with this margin, in the field's own steps.
constexpr long double Margin = 1e-6L;

const TFormatSettings& IsoDates() {
    static const TFormatSettings Settings = [] {
        TFormatSettings S;
        S.DateSeparator = '-';
        S.ShortDateFormat = "yyyy/mm/dd";
        S.TimeSeparator = ':';
        return S;
    }();
    return Settings;
}

std::int64_t Power10(int N) {
    std::int64_t P = 1;
    for (int I = 0; I < N; ++I)
        P *= 10;
    return P;
}

} // namespace

TRowBoundRule::TRowBoundRule(const TTestField& Field, std::vector<TBound> Bounds)
    : FField(Field), FBounds(std::move(Bounds)), FPlan(PlanParam(Field)) {}

bool TRowBoundRule::Applies(const TTestField& Field) noexcept {
    // A string's own values may also come from the list (a dictionary):
    // the rule only reshapes them.
    const bool Listed =
        Field.GenType == gtFromList && GeneratorFor(Field) == TFieldGenerator::String;
    if ((Field.GenType != gtRandom && !Listed) || IsSequenceField(Field) || IsUniqueField(Field) ||
        (Field.RandomBoolean && Field.FieldType == ftBoolean) || Field.FieldType == ftBlob)
        return false;
    switch (GeneratorFor(Field)) {
    case TFieldGenerator::Integer:
    case TFieldGenerator::Float:
    case TFieldGenerator::Date:
    case TFieldGenerator::Time:
    case TFieldGenerator::String:
        return true;
    default:
        return false;
    }
}

std::vector<TRowBoundRule::TBound>
TRowBoundRule::Resolve(const TTestField& Field, const std::vector<TTestField>& Fields,
                       const THostExtensions* Extensions, std::int32_t Db) {
    std::vector<TBound> Bounds;
    if (Field.RowBounds.empty() || !Applies(Field)) return Bounds;
    auto IndexOf = [&](const std::string& Name) {
        for (std::size_t J = 0; J < Fields.size(); ++J)
            if (Fields[J].Name.View() == Name && &Fields[J] != &Field) return int(J);
        return -1;
    };
    for (const TRowBound& Bound : Field.RowBounds) {
        int Index = -1;
        if (!Bound.ParentTable.empty()) {
            if (GeneratorFor(Field) == TFieldGenerator::String) continue;
            TBound Resolved;
            Resolved.Comparison = Bound.Comparison;
            Resolved.Offset = Bound.Offset;
            Resolved.Soft = Bound.Soft;
            for (const std::string& Name : Bound.Key)
                Resolved.Keys.push_back(IndexOf(Name));
            if (Resolved.Keys.empty() ||
                std::find(Resolved.Keys.begin(), Resolved.Keys.end(), -1) != Resolved.Keys.end())
                continue; // a key field not in the run: the retry settles it
            std::vector<std::string> Columns = Bound.ParentKey;
            Columns.push_back(Bound.Other);
            const auto Rows = ReadTableRows(Extensions, Db, Bound.ParentTable.c_str(), Columns);
            if (!Rows) continue;
            auto Parent = std::make_shared<std::map<std::string, std::string>>();
            for (const auto& Row : *Rows) {
                if (Row.size() != Columns.size()) continue;
                std::string Key;
                for (std::size_t C = 0; C + 1 < Row.size(); ++C)
                    Key += Row[C] + '\x1f';
                Parent->emplace(std::move(Key), Row.back());
            }
            Resolved.Parent = std::move(Parent);
            Bounds.push_back(std::move(Resolved));
            continue;
        }
        if (!Bound.Other.empty()) {
            for (std::size_t J = 0; J < Fields.size(); ++J)
                if (Fields[J].Name.View() == Bound.Other && &Fields[J] != &Field)
                    Index = static_cast<int>(J);
            if (Index < 0) continue; // not in the run: the retry settles it
        } else if (GeneratorFor(Field) == TFieldGenerator::String) {
            continue;
        }
        TBound Resolved;
        Resolved.Index = Index;
        Resolved.Comparison = Bound.Comparison;
        Resolved.Offset = Bound.Offset;
        Resolved.Soft = Bound.Soft;
        Bounds.push_back(std::move(Resolved));
    }
    return Bounds;
}

std::vector<int> TRowBoundRule::Reads() const {
    std::vector<int> Indexes;
    for (const TBound& Bound : FBounds) {
        if (Bound.Index >= 0) Indexes.push_back(Bound.Index);
        Indexes.insert(Indexes.end(), Bound.Keys.begin(), Bound.Keys.end());
    }
    return Indexes;
}

void TRowBoundRule::Produce(const TRecordContext& Record, TParamVariant& Param,
                            AnsiString& Held) {
    if (FPlan.Generator == TFieldGenerator::String)
        ProduceString(Record, Param, Held);
    else
        ProduceNumber(Record, Param, Held);
}

namespace {

// A value of the record as a number: an integer, a number, a date or a time
// (days, with the time of day as the fraction); a string (a parent's value
// in the dialog's text form) read as the field's kind asks.
std::optional<long double> NumberOf(const TRecordContext& Record, int J, TFieldGenerator As) {
    const TParamVariant& Value = Record.Value(J);
    switch (Value.VType) {
    case pkInteger:
        return Value.VInteger;
    case pkCurrency:
        return static_cast<long double>(Value.VCurrency) / 10000;
    case pkDouble:
        return Value.VDouble;
    case pkDate:
        return Value.VDate;
    case pkString: {
        const std::string_view Text = Record.Text(J);
        TDateTime Read = 0;
        double Number = 0;
        if (As == TFieldGenerator::Date && TryStrToDateTime(Text, Read)) return Read;
        if (As == TFieldGenerator::Time && TryStrToTime(Text, Read)) return Read;
        if (As != TFieldGenerator::Date && As != TFieldGenerator::Time &&
            TryStrToFloat(Text, Number))
            return Number;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// Every kind counts in whole steps K: integers, the field's decimals, days,
// or seconds (a timestamp, a time). The bounds give a lowest and a highest
// K; the one draw picks a K between them.
void TRowBoundRule::ProduceNumber(const TRecordContext& Record, TParamVariant& Param,
                                  AnsiString& Held) {
    const TFieldGenerator Generator = FPlan.Generator;
    long double Scale = 1; // steps a value unit
    std::int64_t OwnLo = 0, OwnHi = 0;
    std::optional<std::int64_t> TypeLo, TypeHi;
    switch (Generator) {
    case TFieldGenerator::Integer:
        OwnLo = FField.MinInt;
        OwnHi = std::int64_t(FField.MaxInt) - 1;
        if (DefaultMinInt(FField.FieldType, FField.SubType) <
            DefaultMaxInt(FField.FieldType, FField.SubType)) {
            TypeLo = DefaultMinInt(FField.FieldType, FField.SubType);
            TypeHi = std::int64_t(DefaultMaxInt(FField.FieldType, FField.SubType)) - 1;
        }
        if (FField.FieldType == ftInt64) {
            TypeLo = INT32_MIN;
            TypeHi = INT32_MAX;
        }
        break;
    case TFieldGenerator::Float:
        Scale = static_cast<long double>(Power10(FField.Precision));
        OwnHi = Power10(FField.Digits) - 1;
        break;
    case TFieldGenerator::Date:
        Scale = FField.IncludeTime ? 86400 : 1;
        OwnLo = std::int64_t(std::trunc(FField.MinDate) * Scale);
        OwnHi = std::int64_t(std::trunc(FField.MaxDate) * Scale) - 1;
        break;
    case TFieldGenerator::Time:
        Scale = 86400;
        OwnLo = std::llround(std::fmod(FField.MinTime, 1.0) * 86400);
        OwnHi = std::llround(std::fmod(FField.MaxTime, 1.0) * 86400) - 1;
        TypeLo = 0;
        TypeHi = 86399;
        break;
    default:
        break;
    }
    std::optional<std::int64_t> Lo, Hi, Equal, SoftLo, SoftHi;
    std::vector<std::int64_t> Refused;
    for (const TBound& Bound : FBounds) {
        long double X = 0;
        if (Bound.Parent) {
            // The parent row of the key the record holds.
            // (A key's value as text: a parent's, or an integer a learned
            // list of the parent's values gave.)
            std::string Key;
            bool Known = true;
            for (const int K : Bound.Keys) {
                Known = Known && Record.Drawn(K) &&
                        (Record.Value(K).VType == pkString || Record.Value(K).VType == pkInteger);
                if (!Known) break;
                Key += (Record.Value(K).VType == pkString ? std::string(Record.Text(K))
                                                          : std::to_string(Record.Value(K).VInteger)) +
                       '\x1f';
            }
            const auto Found = Known ? Bound.Parent->find(Key) : Bound.Parent->end();
            double Value = 0;
            TDateTime Date = 0;
            if (Found == Bound.Parent->end()) continue;
            // A parent's date as the engine writes it (YYYY-MM-DD[ hh:mm:ss]),
            // or in the regional form.
            if (Generator == TFieldGenerator::Date &&
                (TryStrToDateTime(Found->second, Date, IsoDates()) ||
                 TryStrToDateTime(Found->second, Date)))
                Value = Date;
            else if (!TryStrToFloat(Found->second, Value))
                continue;
            X = (static_cast<long double>(Value) + Bound.Offset) * Scale;
        } else if (Bound.Index >= 0) {
            if (!Record.Drawn(Bound.Index) || Record.IsNull(Bound.Index)) continue;
            const auto Value = NumberOf(Record, Bound.Index, Generator);
            if (!Value) continue;
            // A time's offset counts seconds; every other one the value's
            // own units (days for a date).
            X = Generator == TFieldGenerator::Time
                    ? std::fmod(*Value, 1.0L) * Scale + Bound.Offset
                    : (*Value + Bound.Offset) * Scale;
        } else {
            X = static_cast<long double>(Bound.Offset) * Scale;
        }
        std::optional<std::int64_t>& Low = Bound.Soft ? SoftLo : Lo;
        std::optional<std::int64_t>& High = Bound.Soft ? SoftHi : Hi;
        auto Above = [&](std::int64_t K) { Low = Low ? std::max(*Low, K) : K; };
        auto Below = [&](std::int64_t K) { High = High ? std::min(*High, K) : K; };
        switch (Bound.Comparison) {
        case TComparison::Greater:
            Above(std::int64_t(std::floor(X + Margin)) + 1);
            break;
        case TComparison::GreaterOrEqual:
            Above(std::int64_t(std::ceil(X - Margin)));
            break;
        case TComparison::Less:
            Below(std::int64_t(std::ceil(X - Margin)) - 1);
            break;
        case TComparison::LessOrEqual:
            Below(std::int64_t(std::floor(X + Margin)));
            break;
        case TComparison::Equal:
            Equal = std::llround(X);
            break;
        case TComparison::NotEqual:
            Refused.push_back(std::llround(X));
            break;
        }
    }
    // Within the field's own range where the bounds leave some of it; else
    // what the bounds leave, over a span as wide as the field's own.
    std::int64_t From = Lo ? std::max(*Lo, OwnLo) : OwnLo;
    std::int64_t To = Hi ? std::min(*Hi, OwnHi) : OwnHi;
    if (From > To) {
        const std::int64_t Span = std::max<std::int64_t>(OwnHi - OwnLo, 0);
        if (Lo && Hi) {
            From = *Lo;
            To = std::max(*Lo, *Hi);
        } else if (Lo) {
            From = *Lo;
            To = *Lo + Span;
        } else {
            To = *Hi;
            From = *Hi - Span;
        }
        if (TypeLo) From = std::clamp(From, *TypeLo, *TypeHi);
        if (TypeHi) To = std::clamp(To, From, *TypeHi);
    }
    if (SoftLo) From = std::min(std::max(From, *SoftLo), To);
    if (SoftHi) To = std::max(std::min(To, *SoftHi), From);
    const long double Draw = RandomFloat();
    std::int64_t K = Equal ? *Equal
                           : From + std::min<std::int64_t>(
                                        std::int64_t(Draw * (static_cast<long double>(To) - From + 1)),
                                        To - From);
    if (std::find(Refused.begin(), Refused.end(), K) != Refused.end() && From < To)
        K = K < To ? K + 1 : K - 1;

    Held.Clear();
    std::memset(Param.VBytes, 0, sizeof(Param.VBytes));
    Param.VType = FPlan.Kind;
    switch (Generator) {
    case TFieldGenerator::Integer:
        Param.VInteger = static_cast<std::int32_t>(K);
        break;
    case TFieldGenerator::Float:
        // The field's steps as ten-thousandths.
        Param.VCurrency = FField.Precision <= 4
                              ? K * Power10(4 - FField.Precision)
                              : std::llround(static_cast<long double>(K) /
                                             Power10(FField.Precision - 4));
        break;
    case TFieldGenerator::Date:
        Param.VDate = static_cast<double>(static_cast<long double>(K) / Scale);
        break;
    case TFieldGenerator::Time:
        Param.VDouble = static_cast<double>(static_cast<long double>(K) / Scale);
        break;
    default:
        break;
    }
}

// The drawn text, then the other field's text made to compare as the bound
// asks: the first bound whose field is drawn and not NULL decides.
void TRowBoundRule::ProduceString(const TRecordContext& Record, TParamVariant& Param,
                                  AnsiString& Held) {
    ProduceParam(FField, FPlan, Param, Held);
    const int MaxLen = FField.MaxLen > 0 ? FField.MaxLen : 0;
    for (const TBound& Bound : FBounds) {
        if (Bound.Index < 0 || !Record.Drawn(Bound.Index) || Record.IsNull(Bound.Index) ||
            Record.Value(Bound.Index).VType != pkString)
            continue;
        const std::string Other(Record.Text(Bound.Index));
        const std::string Drawn(Held.View());
        std::string Text = Drawn;
        switch (Bound.Comparison) {
        case TComparison::Equal:
            Text = Other;
            break;
        case TComparison::NotEqual:
            if (Text == Other) Text = Other.empty() ? "A" : Other.substr(0, Other.size() - 1);
            break;
        case TComparison::GreaterOrEqual:
        case TComparison::Greater: {
            // A longer text that starts with the other's is greater under
            // any collation; the suffix ends in a letter, so that trailing
            // blanks cannot make the two equal.
            if (int(Other.size()) >= MaxLen) {
                Text = Other;
                break;
            }
            std::string Suffix = Drawn.substr(0, std::size_t(MaxLen) - Other.size());
            if (Suffix.empty()) Suffix.push_back('A');
            const unsigned char Last = static_cast<unsigned char>(Suffix.back());
            if (!std::isalnum(Last)) Suffix.back() = 'A';
            Text = Other + Suffix;
            break;
        }
        case TComparison::Less:
        case TComparison::LessOrEqual: {
            // A text cut short of the other's, of the drawn length at most.
            std::size_t Length = std::min(Drawn.size(), Other.size());
            if (Bound.Comparison == TComparison::Less && Length == Other.size() && Length > 0)
                --Length;
            Text = Other.substr(0, Length);
            break;
        }
        }
        Held = AnsiString(std::string_view(Text));
        Param.VString = Held.Data();
        break;
    }
}

} // namespace zv
