/*
 * Checks how RewritePlaceholders turns each :_N into a ? marker and records which markers take
 * value N. Text inside literals, quoted names and comments must come through unchanged and count
 * for nothing.
 */
#include "StatementText.h"
#include "HostError.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using TPositions = std::vector<std::vector<std::uint16_t>>;

struct TRewriteCase {
    const char* Sql;
    const char* Text;
    // Indexed by placeholder number; each entry lists the markers, counted from 0, that take that
    // value. A lone :_3 therefore gives three empty lists before {0}.
    TPositions Positions;
};

TEST(RewritePlaceholders, ReplacesPlaceholdersOutsideLiteralsNamesAndComments) {
    // A ? already in the text takes a marker number too, so in "X ? :_0" the placeholder is marker
    // 1. An unclosed literal or comment runs to the end of the text.
    const TRewriteCase cases[] = {
        {"INSERT INTO T (A,B) VALUES (:_0,:_1)", "INSERT INTO T (A,B) VALUES (?,?)", {{0}, {1}}},
        {"VALUES (:_1,:_0)", "VALUES (?,?)", {{1}, {0}}},
        {"VALUES (:_0,:_0)", "VALUES (?,?)", {{0, 1}}},
        {"VALUES (:_3)", "VALUES (?)", {{}, {}, {}, {0}}},
        {"X ':_0' :_0", "X ':_0' ?", {{0}}},
        {"X 'it''s :_0' :_0", "X 'it''s :_0' ?", {{0}}},
        {"X \":_0\" :_0", "X \":_0\" ?", {{0}}},
        {"X \"a\"\":_0\" :_0", "X \"a\"\":_0\" ?", {{0}}},
        {"X -- :_0\n:_0", "X -- :_0\n?", {{0}}},
        {"X /* :_0 */ :_0", "X /* :_0 */ ?", {{0}}},
        {"X q'{ :_0 '}' :_0", "X q'{ :_0 '}' ?", {{0}}},
        {"X Q'! :_0 !' :_0", "X Q'! :_0 !' ?", {{0}}},
        {"X :_0a :_x :_ :_0", "X :_0a :_x :_ ?", {{0}}},
        {"X ? :_0", "X ? ?", {{1}}},
        {"X ':_0", "X ':_0", {}},
        {"X /* :_0", "X /* :_0", {}},
        {":_0", "?", {{0}}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        const TStatementText result = RewritePlaceholders(c.Sql);
        EXPECT_EQ(result.Text, c.Text) << c.Sql;
        EXPECT_EQ(result.Positions, c.Positions) << c.Sql;
    }
}

TEST(RewritePlaceholders, CountsEveryMarker) {
    EXPECT_EQ(RewritePlaceholders("? :_0 ':_1' :_2 ?").MarkerCount, 4u);
}

// The batch of an INSERT puts a parameter name where each marker stands.
TEST(RewritePlaceholders, RecordsWhereEachMarkerStands) {
    const TStatementText result = RewritePlaceholders("? :_10 '?' /* ? */ :_2 ?");
    EXPECT_EQ(result.Text, "? ? '?' /* ? */ ? ?");
    // Offsets count in the rewritten text: :_2 stood at 19, but :_10 shrank by three characters,
    // so its marker is at 16.
    EXPECT_EQ(result.Offsets, (std::vector<std::size_t>{0, 2, 16, 18}));
}

TEST(RewritePlaceholders, RefusesNumbersBeyondItsRange) {
    EXPECT_THROW(RewritePlaceholders("VALUES (:_99999999999999999999)"), EHostError);
    // 65535 still fits in 16 bits but is refused as well.
    EXPECT_THROW(RewritePlaceholders("VALUES (:_65535)"), EHostError);
}

} // namespace
} // namespace zv
