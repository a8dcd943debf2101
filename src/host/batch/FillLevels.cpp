/*
 * Sorts the tables of a fill order into levels by turning names into places, foreign keys into
 * pairs of places, and the sorted pairs into one level number for each place.
 */
#include "FillLevels.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace zv {

std::vector<std::vector<std::size_t>> FillLevels(const std::vector<std::string>& order,
                                                 const std::vector<TTableFacts>& facts) {
    std::map<std::string, std::size_t> place;
    for (std::size_t at = 0; at < order.size(); ++at)
        place.emplace(order[at], at);
    // The pairs of places a foreign key joins, the earlier place first.
    std::set<std::pair<std::size_t, std::size_t>> joined;
    // A self-reference joins nothing, and two keys between the same tables count once.
    for (const TTableFacts& table : facts) {
        const auto child = place.find(table.Table);
        if (child == place.end()) continue;
        for (const TForeignKeyFacts& key : table.ForeignKeys) {
            const auto parent = place.find(key.ParentTable);
            if (parent == place.end() || parent->second == child->second) continue;
            joined.insert(std::minmax(parent->second, child->second));
        }
    }
    std::vector<std::size_t> level(order.size(), 0);
    // All pairs that end at a place sort before those that start there. Pairs (0,1) and (1,2) give
    // levels 0, 1 and 2.
    for (const auto& [earlier, later] : joined) // by the earlier place: its level is final
        level[later] = std::max(level[later], level[earlier] + 1);
    std::vector<std::vector<std::size_t>> levels;
    for (std::size_t at = 0; at < order.size(); ++at) {
        if (levels.size() <= level[at]) levels.resize(level[at] + 1);
        levels[level[at]].push_back(at);
    }
    return levels;
}

} // namespace zv
