// Weighted value lists: a line may say how often it is picked relative to the
// others.
#pragma once

#include <cstdint>
#include <vector>

#include "rtl/AnsiString.h"
#include "rtl/Exception.h"

namespace zv {

class TStringList;

// A value list whose weights cannot be used (every line weighs 0, or the sum
// leaves 32 bits).
class EWeightError : public Exception {
public:
    using Exception::Exception;
};

// The lines of a value list with their weights, read once before a run.
//
// Line syntax: "value;weight", where weight is the text after the line's last
// ';', a whole number 0 .. 999999999 (blanks around it allowed). The value is
// everything before that ';', unchanged. A line without ';', or whose text
// after the last ';' is no such number, is all value and weighs 1; so
// "a;b" is the value "a;b", and a value that itself ends in ";3" is written
// "x;3;1". A line of weight 0 is never picked.
class TWeightedList {
public:
    // Reads Lines. Raises EWeightError when lines exist but every one weighs 0,
    // or when the weights add up to more than 2147483647. An empty list is
    // accepted; picking from it fails as picking from an empty value list does.
    static TWeightedList Build(const TStringList& lines);

    int Count() const noexcept { return static_cast<int>(FValues.size()); }
    std::int32_t TotalWeight() const noexcept { return FTotal; }
    const AnsiString& Value(int index) const { return FValues[static_cast<std::size_t>(index)]; }
    std::int32_t Weight(int index) const;

    // One draw: r := RandomInt(TotalWeight); the result is the first line
    // whose running sum of weights (its own included) exceeds r. With every
    // weight 1 that is line r, the very line PickFromList gives for the same
    // draw. Raises EListError "List index out of bounds (0)" after the draw
    // when the list is empty.
    int PickIndex() const;
    const AnsiString& Pick() const { return Value(PickIndex()); }

private:
    std::vector<AnsiString> FValues;
    std::vector<std::int32_t> FRunningSum; // [i]: weights of lines 0 .. i
    std::int32_t FTotal = 0;
};

} // namespace zv
