/*
 * Reads from Firebird's system tables which columns can be given values. For one table, the
 * attachment's field descriptions are fetched and the arrays found by a second query are taken
 * out; for the whole database, a single query gathers just the names, grouped by table.
 */
#include "FillableFields.h"

#include "FbAttachment.h"

#include <algorithm>

namespace zv {

// The table name is bound as a value, so it must be spelled as the engine stores it. TRIM removes
// the blank padding of the system columns, which would otherwise keep the names from matching in
// FillableFields.
std::vector<std::string> ArrayFields(TFbAttachment& attachment, const std::string& table) {
    std::vector<std::string> names;
    for (const auto& row :
         attachment
             .Query("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                    "WHERE RF.RDB$RELATION_NAME = ? AND COALESCE(F.RDB$DIMENSIONS, 0) > 0 "
                    "AND F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION",
                    {table})
             .Rows)
        names.push_back(row[0].value_or(std::string()));
    return names;
}

std::vector<TFieldDescription> FillableFields(TFbAttachment& attachment, const std::string& table) {
    std::vector<TFieldDescription> fields = attachment.Fields(table);
    const std::vector<std::string> arrays = ArrayFields(attachment, table);
    std::erase_if(fields, [&](const TFieldDescription& field) {
        return std::find(arrays.begin(), arrays.end(), field.Name) != arrays.end();
    });
    return fields;
}

std::map<std::string, std::vector<std::string>> FillableFieldNames(TFbAttachment& attachment) {
    // FillableFields' columns: no computed ones, no arrays.
    std::map<std::string, std::vector<std::string>> names;
    // A NULL dimension count is read as 0, a plain column. A table without a column that passes
    // the filter gets no entry in the map, not an empty list.
    for (const auto& row :
         attachment
             .Query("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) "
                    "FROM RDB$RELATION_FIELDS RF "
                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                    "WHERE F.RDB$COMPUTED_BLR IS NULL AND COALESCE(F.RDB$DIMENSIONS, 0) = 0 "
                    "AND COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0 "
                    "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION")
             .Rows)
        names[row[0].value_or(std::string())].push_back(row[1].value_or(std::string()));
    return names;
}

} // namespace zv
