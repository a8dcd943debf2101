/*
 * Splits each line of a value list into value and weight and keeps running sums of the weights, so
 * that one random number and a binary search pick a line. Build has to run first; Weight and
 * PickIndex only read what it stored.
 */
#include "WeightedList.h"

#include <algorithm>

#include "RandomSource.h"
#include "rtl/StringList.h"

namespace zv {

namespace {

// The weight written after the last ';' of Line, or -1 when there is none.
std::int32_t ReadWeight(std::string_view line, std::size_t& valueLength) {
    const std::size_t semicolon = line.rfind(';');
    if (semicolon == std::string_view::npos) return -1;
    std::string_view digits = line.substr(semicolon + 1);
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
        digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
        digits.remove_suffix(1);
    // Nine digits are at most 999999999, which fits the 32-bit weight.
    if (digits.empty() || digits.size() > 9) return -1;
    std::int32_t weight = 0;
    for (const char d : digits) {
        if (d < '0' || d > '9') return -1;
        weight = weight * 10 + (d - '0');
    }
    // Set only once the weight has proved valid.
    valueLength = semicolon;
    return weight;
}

} // namespace

TWeightedList TWeightedList::Build(const TStringList& lines) {
    TWeightedList list;
    std::int64_t total = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const AnsiString& line = lines.Strings(i);
        std::size_t valueLength = 0;
        std::int32_t weight = ReadWeight(line.View(), valueLength);
        if (weight < 0) {
            weight = 1;
            list.FValues.push_back(line);
        } else {
            list.FValues.emplace_back(line.View().substr(0, valueLength));
        }
        total += weight;
        // The sum is 64 bits wide, so it is tested before it is narrowed for FRunningSum.
        if (total > 2147483647)
            throw EWeightError("The weights of the value list add up to more than 2147483647");
        list.FRunningSum.push_back(static_cast<std::int32_t>(total));
    }
    if (!list.FValues.empty() && total == 0)
        throw EWeightError("Every line of the value list weighs 0");
    list.FTotal = static_cast<std::int32_t>(total);
    return list;
}

std::int32_t TWeightedList::Weight(int index) const {
    const auto i = static_cast<std::size_t>(index);
    // Undoes the running sum: sums 2, 2, 5 give weights 2, 0, 3.
    return FRunningSum[i] - (i == 0 ? 0 : FRunningSum[i - 1]);
}

int TWeightedList::PickIndex() const {
    const std::int32_t r = RandomInt(FTotal);
    if (FValues.empty()) throw EListError::IndexOutOfBounds(0);
    const auto it = std::upper_bound(FRunningSum.begin(), FRunningSum.end(), r);
    return static_cast<int>(it - FRunningSum.begin());
}

} // namespace zv
