// Profiles (files someone else may have written): read or refused with
// EProfileError, and what was read writes out as text that reads back to the
// same profile.
#include "FuzzSupport.h"
#include "profile/Profile.h"

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TProfile profile;
    try {
        profile = ParseProfile(fuzz::Text(data, size), "fuzz.json");
    } catch (const EProfileError&) {
        return 0;
    }
    const std::string text = FormatProfile(profile);
    try {
        fuzz::Require(FormatProfile(ParseProfile(text, "again.json")) == text);
    } catch (const EProfileError&) {
        fuzz::Require(false);
    }
    return 0;
}
