// The run-time state of the sequence and unique rules of a run's ticked
// fields, read from the host once before the run's first record.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ParamValue.h"
#include "SequenceRule.h"
#include "UniqueRule.h"
#include "ZVIntf.h"

namespace zv {

struct TTestField;
class TFieldSelection;

class TFieldRunRules {
public:
    // For each field of Fields with a sequence (an integer field generated at
    // random with Sequence set) reads its column's maximum when it starts
    // from it; for each with Unique (random or list generation) reads its
    // column's values and checks that the rule has Count free values. Reads
    // nothing for fields with neither, so a run without them makes no call
    // beyond the defined ones. Raises the host's error or the rule's
    // message (TUniqueValues::CheckEnough).
    void Prepare(const THostExtensions* Extensions, std::int32_t Db, const char* Table,
                 const TFieldSelection& Fields, std::int32_t Count);

    // Field J's value for the next record: the sequence's next value (no
    // draw), a value not seen before (TUniqueValues::Produce), or
    // ProduceParam's (with the field's plan made by Prepare).
    void Produce(int J, const TTestField& Field, TParamVariant& Param, AnsiString& Held);

    void Clear() noexcept {
        FFields.clear();
        FPlans.clear();
    }

private:
    struct TState {
        std::unique_ptr<TSequence> Sequence;
        std::unique_ptr<TUniqueValues> Unique;
    };
    std::vector<TState> FFields; // by field index; empty when no field has a rule
    // Every field's generator and variant kind, read from the type table once
    // for the run instead of per record.
    std::vector<TParamPlan> FPlans;
};

// Whether the field's rules make it a sequence, or a unique value, in a run.
bool IsSequenceField(const TTestField& Field) noexcept;
bool IsUniqueField(const TTestField& Field) noexcept;

} // namespace zv
