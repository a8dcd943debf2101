// The order in which to fill the tables of a database so that every
// foreign key finds its parent rows: parents first.
#pragma once

#include "SchemaFacts.h"

#include <string>
#include <vector>

namespace zv {

struct TUnfillableTable {
    std::string Table;
    std::string Reason; // a sentence, e.g. "Its NOT NULL foreign keys form a cycle with B."
};

struct TFillOrder {
    std::vector<std::string> Tables;          // parents before children
    std::vector<TUnfillableTable> Unfillable; // by name
};

// Orders tables by their foreign keys. A foreign key whose columns are all
// NOT NULL binds: its parent comes first. One with a nullable column only
// prefers it: such a key may stay NULL, so where those preferences form a
// cycle the first table by name (among those whose binding parents are
// placed) goes first. A self-reference binds nothing when nullable. Foreign
// keys to tables outside the list are ignored.
//
// A table that cannot be filled from empty tables: one whose binding
// foreign key refers to itself, one in a cycle of binding foreign keys, and
// one whose binding parent cannot be filled. A global temporary table is
// not filled either: its rows are gone when the run commits or ends. Ties go by name, so the order
// is the same for the same schema.
//
// The caller may name tables of the list it cannot fill for a reason of its
// own (excluded, e.g. a name its text cannot carry): each is unfillable with
// that reason, before any other, and its children follow the rule for a
// child of an unfillable table. A name outside the list is ignored.
TFillOrder ForeignKeyOrder(const std::vector<TTableFacts>& tables,
                           const std::vector<TUnfillableTable>& excluded = {});

} // namespace zv
