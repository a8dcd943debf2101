/*
 * Draws values that follow the shape of rows sampled earlier. AddLearnedRules goes over the run's
 * fields once: a field whose settings still match its deciles gets a range rule of its own, and
 * fields of one learned foreign key are gathered into a shared TKeyDraw. A second pass gives such
 * a key its rules when its fields are complete. While records are drawn, a range rule picks a
 * decile and narrows its own copy of the field for the ordinary generator, and the key rules pass
 * the chosen parent row among themselves through TKeyDraw::Current.
 */
#include "LearnedRange.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "FieldTypes.h"
#include "GenerationRun.h"
#include "Generators.h"
#include "ParamValue.h"
#include "RandomSource.h"
#include "TestField.h"

namespace zv {
namespace {

constexpr int Deciles = 10;

// Keeps its own copy of the field because Produce overwrites the bounds for each value; the run's
// field stays as it was set.
class TLearnedRangeRule : public TRecordRule {
public:
    TLearnedRangeRule(const TTestField& Field, std::vector<double> Deciles)
        : FField(Field), FPlan(PlanParam(Field)), FDeciles(std::move(Deciles)) {}

    void Produce(const TRecordContext&, TParamVariant& Param, AnsiString& Held) override {
        const auto I = std::size_t(RandomInt(Deciles));
        const double Lo = FDeciles[I], Hi = FDeciles[I + 1];
        switch (FPlan.Generator) {
        case TFieldGenerator::Integer:
            FField.MinInt = std::int32_t(Lo);
            // RandomBetween leaves out its upper bound, so 1 is added to keep Hi reachable: a
            // decile from 10 to 20 sets 10 and 21 and draws 10 to 20.
            FField.MaxInt = std::int32_t(Hi) + 1;
            break;
        case TFieldGenerator::Date:
            // GenDate works in whole days and stops the day before MaxDate's. Bounds of 45000.75
            // and 45010.5 become 45000 and 45011, which gives the days 45000 to 45010.
            FField.MinDate = std::floor(Lo);
            FField.MaxDate = std::floor(Hi) + 1;
            break;
        case TFieldGenerator::Time:
            FField.MinTime = Lo;
            FField.MaxTime = LearnedTimeBound(Hi);
            break;
        default: {
            // GenFloat has no lower bound: the value is drawn here, in
            // ten-thousandths as GenFloat gives it.
            if (!Held.IsEmpty()) Held.Clear();
            std::memset(Param.VBytes, 0, sizeof(Param.VBytes));
            const double Scale = std::pow(10.0, FField.Precision);
            // With Precision 2, a decile from 10 to 20 and a draw of 0.12345, 11.2345 is scaled to
            // 1123.45, rounded to 1123 and scaled back to 11.23; VCurrency then holds 112300.
            const double Value = std::round((Lo + RandomFloat() * (Hi - Lo)) * Scale) / Scale;
            Param.VCurrency = std::llround(Value * 10000);
            Param.VType = FPlan.Kind;
            return;
        }
        }
        ProduceParam(FField, FPlan, Param, Held);
    }

private:
    TTestField FField; // the run's rules with the decile's bounds
    TParamPlan FPlan;
    std::vector<double> FDeciles;
};

long long Milliseconds(double Time) {
    return std::llround(Time * 86400000.0);
}

} // namespace

// Noon, 43200/86400, gives 43201/86400. For 23:59:59 the sum would be a whole day, so the cap
// holds it at 86399/86400.
double LearnedTimeBound(double D) {
    return std::min(D + 1.0 / 86400, 86399.0 / 86400);
}

std::unique_ptr<TRecordRule> MakeLearnedRangeRule(const TTestField& Field) {
    const std::vector<double>& D = Field.LearnedDeciles;
    // Produce reads the bound after the chosen decile, so a vector of another length is refused
    // here and not checked again there.
    if (D.size() != Deciles + 1 || Field.GenType != gtRandom || Field.Sequence || Field.Unique)
        return nullptr;
    switch (GeneratorFor(Field)) {
    case TFieldGenerator::Integer:
        // The whole range is widened as Produce widens a decile, so the two must change together.
        // Deciles from 5 to 90 match a MinInt of 5 and a MaxInt of 91; a MaxInt of 50 gives null.
        if (Field.MinInt != std::int32_t(D.front()) || Field.MaxInt != std::int32_t(D.back()) + 1)
            return nullptr;
        break;
    case TFieldGenerator::Date:
        if (Field.MinDate != std::floor(D.front()) || Field.MaxDate != std::floor(D.back()) + 1)
            return nullptr;
        break;
    case TFieldGenerator::Time:
        // To the millisecond, the finest a profile writes a time in.
        if (Milliseconds(Field.MinTime) != Milliseconds(D.front()) ||
            Milliseconds(Field.MaxTime) != Milliseconds(LearnedTimeBound(D.back())))
            return nullptr;
        break;
    // GenFloat reads no minimum or maximum, so there is no range to compare and the deciles alone
    // set the limits.
    case TFieldGenerator::Float:
        break;
    default:
        return nullptr;
    }
    // D still refers to the deciles of Field, so clearing those of the copy does not empty the
    // vector handed to the rule.
    TTestField Copy = Field;
    Copy.LearnedDeciles.clear();
    Copy.ValueList.reset();
    Copy.ListSource.reset();
    return std::make_unique<TLearnedRangeRule>(Copy, D);
}

namespace {

// The row a foreign key's fields share in the current record.
struct TKeyDraw {
    std::shared_ptr<const TLearnedKeyRows> Rows;
    std::vector<std::int64_t> RunningSum;
    std::vector<int> Fields; // the run's fields of the key
    // Stays set between the fields of a record; the key's first field that is not NULL in the next
    // record replaces it.
    std::size_t Current = 0;
};

class TLearnedKeyRule : public TRecordRule {
public:
    TLearnedKeyRule(std::shared_ptr<TKeyDraw> Draw, int Field, std::size_t Column)
        : FDraw(std::move(Draw)), FField(Field), FColumn(Column) {}

    void Produce(const TRecordContext& Record, TParamVariant& Param, AnsiString& Held) override {
        TKeyDraw& D = *FDraw;
        // True once another field of the key holds a value in this record, so Current is this
        // record's row. A field drawn as NULL does not count, since it chose no row.
        const bool Shared = std::any_of(D.Fields.begin(), D.Fields.end(), [&](int J) {
            return J != FField && Record.Drawn(J) && !Record.IsNull(J);
        });
        if (!Shared) {
            // The cast keeps the total because AddLearnedRules turns away sums above INT32_MAX or
            // not above 0. With sums 2, 2 and 5, an R of 0 or 1 gives row 0 and 2 to 4 give row 2;
            // a row of weight 0 is passed over.
            const auto R = std::int64_t(RandomInt(std::int32_t(D.RunningSum.back())));
            D.Current = std::size_t(std::upper_bound(D.RunningSum.begin(), D.RunningSum.end(), R) -
                                    D.RunningSum.begin());
        }
        // The parent's value as text, which the host converts to the
        // column's type as it does a parent row's.
        Held = AnsiString(D.Rows->Rows[D.Current][FColumn]);
        std::memset(Param.VBytes, 0, sizeof(Param.VBytes));
        // Param points into Held's characters, so Held must stay unchanged until the value has
        // been used.
        Param.VString = Held.Data();
        Param.VType = pkString;
    }

private:
    std::shared_ptr<TKeyDraw> FDraw;
    int FField;
    std::size_t FColumn;
};

} // namespace

void AddLearnedRules(TGenerationRun& Run) {
    std::vector<std::shared_ptr<TKeyDraw>> Draws;
    for (int J = 0; J < Run.FieldCount(); ++J) {
        const TTestField& Field = Run.Field(J);
        // Bounds from other fields of the record are the schema's, and
        // values that agree with them the row's: they win. A constant bound
        // (a CHECK's) narrowed the learned range already.
        if (std::any_of(Field.RowBounds.begin(), Field.RowBounds.end(),
                        [](const TRowBound& Bound) { return Bound.ReadsOther(); }) ||
            Field.Agreement.Kind != TAgreementKind::None)
            continue;
        if (auto Rule = MakeLearnedRangeRule(Field)) {
            Run.SetRecordRule(J, std::move(Rule));
            continue;
        }
        const auto& Rows = Field.LearnedKeyRows;
        if (!Rows || Rows->Rows.empty() || Field.GenType != gtFromTable ||
            Field.LinkKey.ToStdString() != Rows->Key ||
            Field.LinkTable.ToStdString() != Rows->ParentTable)
            continue;
        // Fields belong together when they point to the same TLearnedKeyRows object; equal
        // contents in two objects would make two incomplete keys.
        auto Draw = std::find_if(Draws.begin(), Draws.end(),
                                 [&](const auto& D) { return D->Rows == Rows; });
        if (Draw == Draws.end()) {
            auto New = std::make_shared<TKeyDraw>();
            New->Rows = Rows;
            std::int64_t Sum = 0;
            for (const std::int64_t W : Rows->Weights)
                New->RunningSum.push_back(Sum += W);
            Draw = Draws.insert(Draws.end(), std::move(New));
        }
        (*Draw)->Fields.push_back(J);
    }
    for (const auto& Draw : Draws) {
        // Every column of the key must be there: one left to the parent's
        // link would take another row.
        if (Draw->Fields.size() != Draw->Rows->Columns.size() || Draw->RunningSum.back() <= 0 ||
            Draw->RunningSum.back() > INT32_MAX)
            continue;
        for (const int J : Draw->Fields) {
            const auto& Columns = Draw->Rows->Columns;
            // The field's name gives its place in the parent rows, so the table's fields may stand
            // in another order than the key's columns.
            const auto At =
                std::find(Columns.begin(), Columns.end(), Run.Field(J).Name.ToStdString());
            if (At == Columns.end()) continue;
            Run.SetRecordRule(
                J, std::make_unique<TLearnedKeyRule>(Draw, J, std::size_t(At - Columns.begin())));
        }
    }
}

} // namespace zv
