// Shared pieces of the files that read schema facts from the system tables.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zv {

class TFbAttachment;
struct TTableFacts;

// A number the engine wrote as text; 0 for a null.
long long SchemaInt(const std::optional<std::string>& text);

// One pass over the system tables: one query per kind of fact, either for
// one named table or for every user table at once (no views, no system
// tables), so that reading a whole database costs the same few queries as
// reading one table. Every query of a pass names the relation in its first
// column; Find gives the facts its rows belong to.
class TSchemaPass {
public:
    // table: the one table to read; nullptr for every user table.
    explicit TSchemaPass(const std::string* table) : FTable(table) {}

    // The condition on the column that names the relation.
    std::string Where(const char* relationColumn) const;
    // The parameters Where's condition takes.
    std::vector<std::string> Params() const;
    bool OneTable() const { return FTable != nullptr; }

    // Set once the tables are read: the facts the other queries fill.
    void SetTables(std::vector<TTableFacts>& tables);
    // The facts of the relation a row names; nullptr for one not read (a
    // view, a system table in a pass over the user tables).
    TTableFacts* Find(const std::optional<std::string>& relation) const;

private:
    const std::string* FTable;
    std::map<std::string, TTableFacts*> FByName;
    TTableFacts* FOnly = nullptr;
};

// Fills Keys, ForeignKeys and Checks of the pass's tables.
void ReadConstraints(TFbAttachment& attachment, const TSchemaPass& pass);

} // namespace zv
