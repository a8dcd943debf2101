// Sequences: an integer field takes Start, Start + Step, Start + 2 Step, ...
// one value a record, with no draw from the random source.
#pragma once

#include <cstdint>
#include <optional>

#include "rtl/AnsiString.h"

namespace zv {

struct TTestField;

class TSequence {
public:
    // The sequence of Field for one run. With SequenceFromMax it starts at
    // ColumnMaximum + 1, read once when the run starts; at SequenceStart
    // when the column has no rows (ColumnMaximum empty) or without it.
    TSequence(const TTestField& Field, std::optional<std::int64_t> ColumnMaximum);

    std::int64_t Start() const noexcept { return FNext; }
    // The next value. Raises Exception naming the field when it leaves the
    // 32-bit range of the integer parameter.
    std::int32_t Next();

private:
    AnsiString FName;
    std::int64_t FNext;
    std::int32_t FStep;
};

} // namespace zv
