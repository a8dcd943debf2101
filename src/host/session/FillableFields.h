// The columns an insert can fill, as the field list offers them: no computed
// columns and no ARRAY columns (no generator makes an array). The host's
// browsing and the plug-in's field and table lists both read them here.
#pragma once

#include "FieldDescription.h"

#include <map>
#include <string>
#include <vector>

namespace zv {

class TFbAttachment;

// The ARRAY columns of a table, which FillableFields leaves out.
std::vector<std::string> ArrayFields(TFbAttachment& attachment, const std::string& table);
std::vector<TFieldDescription> FillableFields(TFbAttachment& attachment, const std::string& table);
// The names of the columns FillableFields gives, of every user table at
// once, by table.
std::map<std::string, std::vector<std::string>> FillableFieldNames(TFbAttachment& attachment);

} // namespace zv
