#include "FieldRunRules.h"

#include <algorithm>
#include <cstring>

#include "FieldTypes.h"
#include "ParamValue.h"
#include "RandomSource.h"
#include "TableSchema.h"
#include "TestField.h"
#include "rtl/Exception.h"

namespace zv {

bool IsSequenceField(const TTestField& Field) noexcept {
    return Field.Sequence && Field.GenType == gtRandom &&
           GeneratorFor(Field) == TFieldGenerator::Integer;
}

bool IsUniqueField(const TTestField& Field) noexcept {
    return Field.Unique && !IsSequenceField(Field) &&
           (Field.GenType == gtRandom || Field.GenType == gtFromList);
}

void TFieldRunRules::Prepare(const THostExtensions* Extensions, std::int32_t Db, const char* Table,
                             const TFieldSelection& Fields, std::int32_t Count) {
    FFields.clear();
    FPlans.clear();
    for (int J = 0; J < Fields.Count(); ++J)
        FPlans.push_back(PlanParam(Fields[J]));
    std::vector<TState> States(static_cast<std::size_t>(Fields.Count()));
    FLinks.Prepare(Fields, Extensions, Db, Table, Count);
    bool Any = !FLinks.Empty();
    for (int J = 0; J < Fields.Count(); ++J) {
        const TTestField& Field = Fields[J];
        TState& State = States[static_cast<std::size_t>(J)];
        State.NullPercent = Field.NullPercent > 0 ? std::min(Field.NullPercent, 100) : 0;
        // NULL parameters came with the entry that tries a record; an older
        // host would take the variant for a malformed one.
        if (State.NullPercent > 0 && !CanTryExecute(Extensions))
            throw Exception("The field " + Field.Name.ToStdString() +
                            " has a NULL share, but this host cannot send NULL values");
        State.Link = FLinks.LinkOf(J);
        State.RandomBoolean =
            Field.RandomBoolean && Field.FieldType == ftBoolean && Field.GenType == gtRandom;
        Any = Any || State.NullPercent > 0 || State.RandomBoolean;
        if (State.Link >= 0) continue;
        if (IsSequenceField(Field)) {
            std::optional<std::int64_t> Maximum;
            if (Field.SequenceFromMax)
                Maximum = ReadColumnMaximum(Extensions, Db, Table, Field.Name.c_str());
            State.Sequence = std::make_unique<TSequence>(Field, Maximum);
            Any = true;
        } else if (IsUniqueField(Field)) {
            std::vector<std::string> Values;
            if (const auto Rows = ReadTableRows(Extensions, Db, Table, {Field.Name.ToStdString()}))
                for (const auto& Row : *Rows)
                    if (!Row.empty()) Values.push_back(Row.front());
            State.Unique = std::make_unique<TUniqueValues>(Field, Values);
            State.Unique->CheckEnough(Count);
            Any = true;
        }
    }
    if (Any) FFields = std::move(States);
}

void TFieldRunRules::Produce(int J, const TTestField& Field, TParamVariant& Param,
                             AnsiString& Held) {
    if (!FFields.empty()) {
        TState& State = FFields[static_cast<std::size_t>(J)];
        // Each value below as ProduceParam sets one: the previous string
        // released, the value's bytes zeroed, then the value and its kind.
        // A link whose parent has no rows sends NULL after the field's NULL
        // draw, so that the draws stay those of a run with the NULL share.
        if ((State.NullPercent > 0 && RandomInt(100) < State.NullPercent) ||
            (State.Link >= 0 && FLinks.NoRows(State.Link))) {
            Held.Clear();
            std::memset(Param.VBytes, 0, sizeof(Param.VBytes));
            Param.VType = pkNull;
            return;
        }
        if (State.Link >= 0) {
            // The parent's value as text, which the host converts to the
            // column's type as it does a list's line.
            Held = Field.LinkValues[FLinks.Row(State.Link)];
            std::memset(Param.VBytes, 0, sizeof(Param.VBytes));
            Param.VString = Held.Data();
            Param.VType = pkString;
            return;
        }
        if (State.RandomBoolean) {
            Held.Clear();
            std::memset(Param.VBytes, 0, sizeof(Param.VBytes));
            Param.VInteger = RandomInt(2);
            Param.VType = VariantKindFor(Field);
            return;
        }
        if (State.Sequence) {
            Held.Clear();
            std::memset(Param.VBytes, 0, sizeof(Param.VBytes));
            Param.VInteger = State.Sequence->Next();
            Param.VType = VariantKindFor(Field);
            return;
        }
        if (State.Unique) return State.Unique->Produce(Param, Held);
    }
    if (static_cast<std::size_t>(J) < FPlans.size())
        ProduceParam(Field, FPlans[static_cast<std::size_t>(J)], Param, Held);
    else
        ProduceParam(Field, Param, Held);
}

} // namespace zv
