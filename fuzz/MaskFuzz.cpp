// Masks (a user's or a profile's text): compiled or refused with EMaskError,
// and a compiled mask's values stay within its lengths. The first two bytes
// are the seed and the length limit, the rest the pattern.
#include "FuzzSupport.h"
#include "RandomSource.h"
#include "ValueMask.h"

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view pattern = fuzz::Text(data + 2, size - 2);
    const std::int32_t limit = data[1] % 40;
    try {
        const TValueMask mask = TValueMask::Compile(pattern);
        fuzz::Require(mask.MinLength() >= 0 && mask.MinLength() <= mask.MaxLength());
        // Masks whose values are huge are refused or bounded by Compile;
        // draw only a few values of a long one.
        RandomSeed = data[0];
        for (int i = 0; i < 3; ++i) {
            const AnsiString value = mask.Generate(limit);
            fuzz::Require(limit == 0 || value.Length() <= limit);
            if (limit == 0)
                fuzz::Require(value.Length() >= mask.MinLength() &&
                              value.Length() <= mask.MaxLength());
        }
    } catch (const EMaskError&) {
    }
    return 0;
}
