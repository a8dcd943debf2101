/*
 * Settles once per run which rule, if any, gives each field its values, then applies that choice
 * record by record. Prepare builds one state per field beside a plain generator plan; Produce
 * tests the states in a fixed order and falls back to the plan. SetRecordRule has to come before
 * Prepare, because the states hold bare pointers to the rules it stores. Random draws follow the
 * order of the tests in Produce, so moving a test changes the values a seed gives.
 */
#include "FieldRunRules.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "FieldTypes.h"
#include "ParamValue.h"
#include "RandomSource.h"
#include "TableSchema.h"
#include "TestField.h"
#include "rtl/Exception.h"

namespace zv {

// The Sequence flag counts only with random generation and an integer generator; on a text or list
// field it has no effect.
bool IsSequenceField(const TTestField& Field) noexcept {
    return Field.Sequence && Field.GenType == gtRandom &&
           GeneratorFor(Field) == TFieldGenerator::Integer;
}

// A sequence wins over Unique: with both flags set, an integer field drawn at random gets no
// unique rule.
bool IsUniqueField(const TTestField& Field) noexcept {
    return Field.Unique && !IsSequenceField(Field) &&
           (Field.GenType == gtRandom || Field.GenType == gtFromList);
}

void TFieldRunRules::SetRecordRule(int J, std::unique_ptr<TRecordRule> Rule) {
    // Grows only up to the highest index given; the gaps hold null, which reads as no rule.
    if (FRecordRules.size() <= std::size_t(J)) FRecordRules.resize(std::size_t(J) + 1);
    FRecordRules[std::size_t(J)] = std::move(Rule);
}

void TFieldRunRules::Prepare(const THostExtensions* Extensions, std::int32_t Db, const char* Table,
                             std::vector<TTestField>& Fields, std::int32_t Count) {
    FFields.clear();
    FPlans.clear();
    const int FieldCount = static_cast<int>(Fields.size());
    for (const TTestField& Field : Fields)
        FPlans.push_back(PlanParam(Field));
    // Filled locally and moved to FFields at the end, so an exception on the way leaves FFields
    // empty.
    std::vector<TState> States(Fields.size());
    FLinks.Prepare(Fields, Extensions, Db, Table, Count);
    bool Any = !FLinks.Empty();
    for (int J = 0; J < FieldCount; ++J) {
        const TTestField& Field = Fields[static_cast<std::size_t>(J)];
        TState& State = States[static_cast<std::size_t>(J)];
        // A share of 150 acts as 100, and -5 as 0, which takes no draw.
        State.NullPercent = Field.NullPercent > 0 ? std::min(Field.NullPercent, 100) : 0;
        // NULL parameters came with the entry that tries a record; an older
        // host would take the variant for a malformed one.
        if (State.NullPercent > 0 && !CanTryExecute(Extensions))
            throw Exception("The field " + Field.Name.ToStdString() +
                            " has a NULL share, but this host cannot send NULL values");
        State.Link = FLinks.LinkOf(J);
        State.RandomBoolean =
            Field.RandomBoolean && Field.FieldType == ftBoolean && Field.GenType == gtRandom;
        if (std::size_t(J) < FRecordRules.size()) State.Record = FRecordRules[std::size_t(J)].get();
        State.Any = State.NullPercent > 0 || State.Link >= 0 || State.RandomBoolean || State.Record;
        Any = Any || State.Any;
        // A link or a record rule replaces sequence and unique values, so the column is not read
        // for them here.
        if (State.Link >= 0 || State.Record) continue;
        if (IsSequenceField(Field)) {
            std::optional<std::int64_t> Maximum;
            if (Field.SequenceFromMax)
                Maximum = ReadColumnMaximum(Extensions, Db, Table, Field.Name.c_str());
            State.Sequence = std::make_unique<TSequence>(Field, Maximum);
            State.Any = Any = true;
        } else if (IsUniqueField(Field)) {
            std::vector<std::string> Values;
            // Without a result Values stays empty, and the rule starts with no value taken.
            if (const auto Rows = ReadTableRows(Extensions, Db, Table, {Field.Name.ToStdString()}))
                for (const auto& Row : *Rows)
                    if (!Row.empty()) Values.push_back(Row.front());
            State.Unique = std::make_unique<TUniqueValues>(
                Field, Values, ColumnFold(Extensions, Db, Table, Field));
            State.Unique->CheckEnough(Count);
            State.Any = Any = true;
        }
    }
    // One field with a rule keeps the states of all, since Produce indexes them by field.
    if (Any) FFields = std::move(States);
}

void TFieldRunRules::Produce(int J, const TTestField& Field, const TRecordContext& Record,
                             TParamVariant& Param, AnsiString& Held) {
    if (!FFields.empty()) {
        TState& State = FFields[static_cast<std::size_t>(J)];
        // Each value below as ProduceParam sets one: the previous string
        // released, the value's bytes zeroed, then the value and its kind.
        // A link whose parent has no rows sends NULL after the field's NULL
        // draw, so that the draws stay those of a run with the NULL share.
        if ((State.NullPercent > 0 && RandomInt(100) < State.NullPercent) ||
            (State.Link >= 0 && FLinks.NoRows(State.Link))) {
            // With a share of 30, a draw of 29 ends here and a draw of 30 goes on.
            Held.Clear();
            std::memset(Param.VBytes, 0, sizeof(Param.VBytes));
            Param.VType = pkNull;
            return;
        }
        if (State.Record) return State.Record->Produce(Record, Param, Held);
        if (State.Link >= 0) {
            // The parent's value as text, which the host converts to the
            // column's type as it does a list's line.
            Held = Field.LinkValues[FLinks.Row(State.Link)];
            std::memset(Param.VBytes, 0, sizeof(Param.VBytes));
            // Points into Held's own buffer, so Held must stay unchanged until the host has read
            // the parameter.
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
    // Before Prepare or after Clear there are no plans, so the overload without one is used.
    if (static_cast<std::size_t>(J) < FPlans.size())
        ProduceParam(Field, FPlans[static_cast<std::size_t>(J)], Param, Held);
    else
        ProduceParam(Field, Param, Held);
}

} // namespace zv
