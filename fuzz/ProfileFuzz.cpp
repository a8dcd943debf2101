// Profiles (files someone else may have written): read or refused with
// EProfileError; the code page a profile notes is one the library knows, and
// the warning for another run's names it; what was read writes out as text
// that reads back to the same profile.
#include "FuzzSupport.h"
#include "profile/Profile.h"
#include "rtl/CodePage.h"

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TProfile profile;
    try {
        profile = ParseProfile(fuzz::Text(data, size), "fuzz.json");
    } catch (const EProfileError&) {
        return 0;
    }
    const unsigned codePage = ProfileCodePage(profile);
    fuzz::Require(TCodePage::Find(codePage) != nullptr);
    fuzz::Require(CodePageWarning(codePage, codePage).empty());
    const unsigned other = codePage == 1252 ? 1251 : 1252;
    fuzz::Require(CodePageWarning(codePage, other).find(TCodePage::Find(codePage)->Name()) !=
                  std::string::npos);
    const std::string text = FormatProfile(profile);
    try {
        fuzz::Require(FormatProfile(ParseProfile(text, "again.json")) == text);
    } catch (const EProfileError&) {
        fuzz::Require(false);
    }
    return 0;
}
