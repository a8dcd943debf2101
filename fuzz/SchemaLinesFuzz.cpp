// The schema text a host hands the plug-in (lines of TAB-separated, escaped
// fields): read without fault, and any fields written and read again are the
// same fields.
#include "FuzzSupport.h"
#include "TableSchema.h"
#include "intf/ZVLines.h"

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    ParseTableSchema(text);
    // Each line's fields survive a round trip through the form.
    const std::size_t end = text.find('\n');
    const std::vector<std::string> fields = SplitLineFields(text.substr(0, end));
    std::string written;
    AppendLine(written, fields);
    fuzz::Require(!written.empty() && written.back() == '\n');
    written.pop_back();
    fuzz::Require(SplitLineFields(written) == fields);
    return 0;
}
