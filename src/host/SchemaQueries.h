// Shared pieces of the files that read schema facts from the system tables.
#pragma once

#include <optional>
#include <string>

namespace zv {

class TFbAttachment;
struct TTableFacts;

// A number the engine wrote as text; 0 for a null.
long long SchemaInt(const std::optional<std::string>& text);

// Fills facts.Keys, facts.ForeignKeys and facts.Checks of the table named
// facts.Name.
void ReadConstraints(TFbAttachment& attachment, TTableFacts& facts);

} // namespace zv
