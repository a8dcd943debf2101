// The reader of CHECK texts from the schema (a database is outside input):
// tokens, the reading of a condition and of one of its alternatives, with a
// domain's VALUE when the first byte is odd, the text as a SIMILAR TO and a
// LIKE pattern, the reading of a NOT (A = 'v' AND ...) and of a CHECK
// asking for one case (X = UPPER(X)). Besides crashes
// and sanitizer reports: the token list ends with one End token, a reading
// that is not supported says why, a pattern's mask compiles and gives
// values no longer than the column, and a NOT that reads has terms.
#include "CheckRules.h"
#include "CheckTokens.h"
#include "FuzzSupport.h"
#include "RandomSource.h"
#include "SuggestExclusion.h"
#include "SuggestRules.h"
#include "ValueMask.h"

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    const std::string_view domain = data[0] & 1 ? "VALUE_COLUMN" : "";
    const std::vector<TToken> tokens = Tokenize(text);
    fuzz::Require(!tokens.empty() && tokens.back().Kind == TTokenKind::End);
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
        fuzz::Require(tokens[i].Kind != TTokenKind::End);
    ReadCheck(text, domain);
    ReadCheckAlternative(text, domain);
    const std::int32_t length = data[0] >> 2; // 0 to 63 characters
    for (const auto& mask : {SimilarToMask(text, length), LikeMask(text, length)}) {
        if (!mask) continue;
        const TValueMask compiled = TValueMask::Compile(*mask);
        fuzz::Require(compiled.MaxLength() <= length);
        RandomSeed = data[0];
        fuzz::Require(compiled.Generate(length).Length() <= length);
    }
    std::vector<TRowCondition> terms;
    if (ReadNotAllOf(std::string(text), "T", terms)) fuzz::Require(!terms.empty());
    ReadTextCase(text, "X", !domain.empty());
    return 0;
}
