// The column each marker of an INSERT fills, as named in error messages.
#include "InsertTargets.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(InsertTargetsTest, EachMarkerGetsItsColumn) {
    struct TCase {
        const char* Sql;
        const char* Table;
        std::vector<std::string> Columns;
    };
    const TCase cases[] = {
        {"INSERT INTO T (A, b_2) VALUES (?, ?)", "T", {"A", "B_2"}},
        {"insert into \"My \"\"T\"\"\" (\"low\", X) values (?, ?) returning X",
         "My \"T\"",
         {"low", "X"}},
        // Literals, comments and expressions: only lone markers name a column.
        {"INSERT /* c, d */ INTO T (A, B, C, D) -- x\n VALUES ('?,)', ? + 1, F(?, ?), ?)",
         "T",
         {"", "", "", "D"}},
        {"INSERT INTO T VALUES (?)", "", {}},
        {"UPDATE T SET A = ?", "", {}},
        {"INSERT INTO T (A, B) VALUES (?, ?, ?)", "", {}}, // more values than columns
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        const TInsertTargets targets = InsertTargets(c.Sql);
        EXPECT_EQ(targets.Table, c.Table);
        EXPECT_EQ(targets.Columns, c.Columns);
    }
}

} // namespace
} // namespace zv
