/*
 * Hands out a field's sequence values from a 64-bit counter, wider than the 32-bit values it
 * returns, so leaving the range is noticed before the cast.
 */
#include "SequenceRule.h"

#include <limits>

#include "TestField.h"
#include "rtl/Exception.h"

namespace zv {

TSequence::TSequence(const TTestField& Field, std::optional<std::int64_t> ColumnMaximum)
    : FName(Field.Name), FNext(Field.SequenceStart), FStep(Field.SequenceStep) {
    // A maximum at the top of 64 bits has no successor; Next reports it.
    if (Field.SequenceFromMax && ColumnMaximum)
        FNext = *ColumnMaximum == std::numeric_limits<std::int64_t>::max() ? *ColumnMaximum
                                                                           : *ColumnMaximum + 1;
}

std::int32_t TSequence::Next() {
    // The check precedes the step: with 2147483647 next and step 1, this call succeeds and the
    // following one throws, leaving the counter unchanged.
    if (FNext < std::numeric_limits<std::int32_t>::min() ||
        FNext > std::numeric_limits<std::int32_t>::max())
        throw Exception("The sequence of field " + FName.ToStdString() + " has reached " +
                        std::to_string(FNext) +
                        ", beyond the integers it can send (-2147483648 to 2147483647).");
    const auto Value = static_cast<std::int32_t>(FNext);
    FNext += FStep;
    return Value;
}

} // namespace zv
