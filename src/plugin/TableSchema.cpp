#include "TableSchema.h"

namespace zv {

// Until the host's schema entries are in the extension table, nothing is
// available and the dialog offers none of the rules that need it.
std::optional<TTableSchema> ReadTableSchema(const THostExtensions*, std::int32_t, const char*) {
    return std::nullopt;
}

std::optional<std::vector<std::vector<std::string>>>
ReadTableRows(const THostExtensions*, std::int32_t, const char*, const std::vector<std::string>&) {
    return std::nullopt;
}

std::optional<std::int64_t> ReadColumnMaximum(const THostExtensions*, std::int32_t, const char*,
                                              const char*) {
    return std::nullopt;
}

} // namespace zv
