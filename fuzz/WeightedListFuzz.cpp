// Weighted value lists (a user's or a profile's lines): built or refused with
// EWeightError; a pick is a line of the list that weighs more than 0, and a
// line's weight is at least 0. The first byte is the seed.
#include "FuzzSupport.h"
#include "RandomSource.h"
#include "WeightedList.h"
#include "rtl/StringList.h"

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    TStringList lines;
    lines.SetText(fuzz::Text(data + 1, size - 1));
    try {
        const TWeightedList list = TWeightedList::Build(lines);
        fuzz::Require(list.Count() == lines.Count());
        for (int i = 0; i < list.Count(); ++i)
            fuzz::Require(list.Weight(i) >= 0);
        if (list.Count() == 0) return 0;
        RandomSeed = data[0];
        for (int i = 0; i < 4; ++i) {
            const int picked = list.PickIndex();
            fuzz::Require(picked >= 0 && picked < list.Count() && list.Weight(picked) > 0);
        }
    } catch (const EWeightError&) {
    }
    return 0;
}
