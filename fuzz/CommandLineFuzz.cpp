// zvhost's command line: arguments (split at NUL bytes) are read into
// options or refused with EHostError naming the argument, never a crash or
// another exception. The --chars characters given in UTF-8 then take each
// known code page's codes, or are refused the same way; a code taken is one
// of the page's bytes beyond ASCII.
#include "CommandLine.h"
#include "FuzzSupport.h"
#include "HostError.h"
#include "rtl/CodePage.h"

#include <string>
#include <vector>

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"zvhost"};
    std::string current;
    for (const char c : fuzz::Text(data, size)) {
        if (c == '\0') {
            arguments.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    arguments.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    THostOptions options;
    try {
        options = ParseCommandLine(int(arguments.size()), argv.data());
    } catch (const EHostError&) {
        return 0;
    }
    for (const unsigned number : TCodePage::Numbers()) {
        const TCodePage& page = *TCodePage::Find(number);
        try {
            for (const TFieldRules& rules : WithCharactersIn(options, page).Fields)
                for (const std::optional<std::int32_t>& code : {rules.StartChar, rules.EndChar})
                    fuzz::Require(!code || (*code >= 32 && *code <= 255));
        } catch (const EHostError&) {
        }
    }
    return 0;
}
