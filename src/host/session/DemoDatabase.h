// The demo database: opened when no database is named, created on first use
// in the user's data folder.
#pragma once

#include "FbAttachment.h"

#include <memory>
#include <string>
#include <vector>

namespace zv {

// $XDG_DATA_HOME/zvDataGenerator/demo.fdb, or ~/.local/share/zvDataGenerator/
// demo.fdb when XDG_DATA_HOME is unset or not absolute. Raises EHostError
// when neither variable leads to a folder.
std::string DemoDatabasePath();

// The demo schema: a table for every field type code the generator knows
// (ALL_TYPES), one with a primary key (CUSTOMER), tables and columns whose
// names need quoting, a computed column and a view (neither offered to the
// plug-in).
const std::vector<std::string>& DemoSchema();

// Attaches the demo database at path, creating it (folder included) with the
// demo schema when it does not exist. A database is only ever put in place
// complete: it is built under a temporary name and then linked to path.
std::unique_ptr<TFbAttachment> OpenDemoDatabase(const std::string& path);

} // namespace zv
