// Dictionary files (a user's or a profile's): read or refused with
// EDictionaryError, strictly when the first byte is odd; every entry read is
// not empty and holds no line break.
#include "Dictionary.h"
#include "FuzzSupport.h"

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    try {
        const TDictionary dictionary =
            TDictionary::Parse("fuzz.txt", fuzz::Text(data + 1, size - 1), data[0] & 1);
        fuzz::Require(dictionary.Count() > 0);
        for (int i = 0; i < dictionary.Count(); ++i) {
            const std::string_view entry = dictionary.Entry(i);
            fuzz::Require(!entry.empty() && entry.find('\n') == std::string_view::npos &&
                          entry.find('\r') == std::string_view::npos);
        }
    } catch (const EDictionaryError&) {
    }
    return 0;
}
