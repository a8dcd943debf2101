// The tables of a whole-database run in levels whose tables may be filled
// side by side: no foreign key joins two tables of one level, so a table's
// run reads the same parent rows (and finds the same tables empty) as when
// the tables are filled one after the other.
#pragma once

#include "SchemaFacts.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zv {

// Levels of places in order (the fill order, parents first): a table's
// level is one past the highest level of the tables before it in order that
// a foreign key joins it to, in either direction (a parent it reads, or a
// table whose nullable key it leaves NULL because it comes later). Within a
// level the places keep their order. Foreign keys to tables outside order
// join nothing.
std::vector<std::vector<std::size_t>> FillLevels(const std::vector<std::string>& order,
                                                 const std::vector<TTableFacts>& facts);

} // namespace zv
