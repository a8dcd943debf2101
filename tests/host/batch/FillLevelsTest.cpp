// Which tables of a whole-database run may be filled side by side: no
// foreign key, in either direction, joins two tables of one level.
#include "FillLevels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv {
namespace {

using TLevels = std::vector<std::vector<std::size_t>>;

// Tables A, B, ... in that fill order; each key "CP" is a foreign key of
// table C to table P.
std::vector<TTableFacts> Tables(const std::vector<std::string>& order,
                                const std::vector<std::string>& keys) {
    std::vector<TTableFacts> tables;
    for (const std::string& name : order)
        tables.emplace_back().Table = name;
    for (const std::string& key : keys)
        for (TTableFacts& table : tables)
            if (table.Table == key.substr(0, 1))
                table.ForeignKeys.push_back({"FK_" + key, {"P"}, key.substr(1), {"ID"}});
    return tables;
}

TEST(FillLevels, TablesJoinedByAForeignKeyGoToLaterLevels) {
    const struct {
        const char* Name;
        std::vector<std::string> Order, Keys;
        TLevels Levels;
    } cases[] = {
        {"no keys: one level", {"A", "B", "C"}, {}, {{0, 1, 2}}},
        {"a chain", {"A", "B", "C"}, {"BA", "CB"}, {{0}, {1}, {2}}},
        {"two children of one parent", {"A", "B", "C"}, {"BA", "CA"}, {{0}, {1, 2}}},
        {"a diamond", {"A", "B", "C", "D"}, {"BA", "CA", "DB", "DC"}, {{0}, {1, 2}, {3}}},
        {"a child of the second level's table only", {"A", "B", "C", "D"}, {"CB", "DC"},
         {{0, 1}, {2}, {3}}},
        // A nullable key to a table filled later (a cycle broken): the later
        // table waits, so the earlier one finds it empty as when one after
        // the other.
        {"a key to a later table", {"A", "B"}, {"AB"}, {{0}, {1}}},
        {"a self-reference and a key outside the run", {"A", "B"}, {"AA", "BZ"}, {{0, 1}}},
    };
    for (const auto& each : cases) {
        const std::vector<TTableFacts> tables = Tables(each.Order, each.Keys);
        EXPECT_EQ(FillLevels(each.Order, tables), each.Levels) << each.Name;
    }
}

} // namespace
} // namespace zv
