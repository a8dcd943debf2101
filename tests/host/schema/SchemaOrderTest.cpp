/*
 * Checks the order in which tables are to be filled so that a row's parents exist before it, and
 * the reasons given for tables that cannot be filled. Each case is a small schema written as text,
 * which Build turns into table facts; ForeignKeyOrder works on those facts alone, so no database
 * is needed. Show flattens the result into one line, so a single string comparison covers the
 * order, the unfillable tables and the wording of their reasons.
 */
#include "SchemaOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv {
namespace {

// A foreign key written "CHILD_COLUMNS>PARENT" with columns joined by ',';
// a column written with a '!' is NOT NULL.
struct TSketch {
    std::string Name;
    std::vector<std::string> Keys;
};

// A table gets just the columns its keys mention, so one without keys has none. Each key text
// needs a '>' and no empty column name, since the last character of every name is read.
std::vector<TTableFacts> Build(const std::vector<TSketch>& sketches) {
    std::vector<TTableFacts> tables;
    for (const TSketch& sketch : sketches) {
        TTableFacts& table = tables.emplace_back();
        table.Table = sketch.Name;
        for (const std::string& text : sketch.Keys) {
            TForeignKeyFacts key;
            // Numbered from 1 within the table, before the key is added: the first key of A is
            // FK_A_1, a name the self-reference case expects in its reason.
            key.Name = "FK_" + sketch.Name + "_" + std::to_string(table.ForeignKeys.size() + 1);
            const std::size_t arrow = text.find('>');
            key.ParentTable = text.substr(arrow + 1);
            // The added comma ends the last column like the others: "X!,Y>B" becomes "X!,Y,",
            // which the loop cuts into X, NOT NULL, and Y, nullable.
            std::string columns = text.substr(0, arrow) + ",";
            for (std::size_t start = 0, comma;
                 (comma = columns.find(',', start)) != std::string::npos; start = comma + 1) {
                std::string name = columns.substr(start, comma - start);
                const bool notNull = name.back() == '!';
                if (notNull) name.pop_back();
                key.Columns.push_back(name);
                key.ParentColumns.push_back("ID");
                // A column shared by several keys is added once, and its first mention decides
                // whether it is nullable.
                if (!table.Column(name)) {
                    TColumnFacts& column = table.Columns.emplace_back();
                    column.Name = name;
                    column.Nullable = !notNull;
                }
            }
            table.ForeignKeys.push_back(std::move(key));
        }
    }
    return tables;
}

std::string Show(const TFillOrder& order) {
    std::string text;
    for (const std::string& table : order.Tables)
        text += (text.empty() ? "" : " ") + table;
    // Nothing is sorted here, so the expected texts also fix the order of the unfillable tables.
    // With no fillable table the text starts with " | ".
    for (const TUnfillableTable& table : order.Unfillable)
        text += " | " + table.Table + ": " + table.Reason;
    return text;
}

TEST(SchemaOrder, ParentsComeFirst) {
    struct Case {
        const char* What;
        std::vector<TSketch> Tables;
        const char* Expected;
    };
    // Sketches are often listed children first, so that merely keeping the input order would fail.
    // In the composite case with X!,Y the nullable Y frees A from waiting for B, while Z! still
    // holds B back until A is placed.
    const std::vector<Case> cases = {
        {"no keys: by name", {{"B", {}}, {"A", {}}, {"C", {}}}, "A B C"},
        {"a chain", {{"A", {"P!>B"}}, {"B", {"P!>C"}}, {"C", {}}}, "C B A"},
        {"a diamond",
         {{"A", {"X!>B", "Y!>C"}}, {"B", {"P!>D"}}, {"C", {"P!>D"}}, {"D", {}}},
         "D B C A"},
        {"composite key, all NOT NULL", {{"A", {"X!,Y!>B"}}, {"B", {}}}, "B A"},
        {"nullable keys still put parents first", {{"A", {"P>B"}}, {"B", {}}}, "B A"},
        {"nullable self-reference", {{"A", {"PARENT>A"}}}, "A"},
        {"a cycle with a nullable key is broken there",
         {{"DEPARTMENT", {"MNGR>EMPLOYEE", "HEAD>DEPARTMENT"}}, {"EMPLOYEE", {"DEPT!>DEPARTMENT"}}},
         "DEPARTMENT EMPLOYEE"},
        {"a cycle of nullable keys: first by name goes first",
         {{"B", {"P>A"}}, {"A", {"P>B"}}, {"C", {"P!>A"}}},
         "A B C"},
        {"a composite key with one nullable column does not bind",
         {{"A", {"X!,Y>B"}}, {"B", {"Z!>A"}}},
         "A B"},
        {"a key to a table outside the list is ignored", {{"A", {"P!>ELSEWHERE"}}}, "A"},
        {"a NOT NULL self-reference cannot be filled",
         {{"A", {"PARENT!>A"}}, {"B", {}}},
         "B | A: Its foreign key FK_A_1 refers to the table itself through NOT NULL columns."},
        {"a NOT NULL cycle and what hangs on it",
         {{"A", {"P!>B"}},
          {"B", {"P!>C"}},
          {"C", {"P!>A"}},
          {"D", {"P!>A"}},
          {"E", {"P>A"}},
          {"F", {}}},
         "E F | A: Its NOT NULL foreign keys form a cycle with B, C. | B: Its NOT NULL foreign "
         "keys form a cycle with A, C. | C: Its NOT NULL foreign keys form a cycle with A, B. | "
         "D: Its parent table A cannot be filled."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(ForeignKeyOrder(Build(c.Tables))), c.Expected) << c.What;
}

TEST(SchemaOrder, ATableTheCallerCannotFillTakesItsReasonAndItsChildrenFollow) {
    struct Case {
        const char* What;
        std::vector<TSketch> Tables;
        std::vector<TUnfillableTable> Excluded;
        const char* Expected;
    };
    // In the cycle case just A takes the caller's reason; B keeps the cycle as its own, not the
    // reason of a child whose parent cannot be filled.
    const std::vector<Case> cases = {
        {"a parent: its NOT NULL child cannot be filled, a nullable one can",
         {{"A", {}}, {"B", {"P!>A"}}, {"C", {"P>A"}}, {"D", {}}},
         {{"A", "Its name cannot be shown."}},
         "C D | A: Its name cannot be shown. | B: Its parent table A cannot be filled."},
        {"its reason goes before the one of its cycle",
         {{"A", {"P!>B"}}, {"B", {"P!>A"}}},
         {{"A", "Its name cannot be shown."}},
         " | A: Its name cannot be shown. | B: Its NOT NULL foreign keys form a cycle with A."},
        {"a name outside the list is ignored",
         {{"A", {}}},
         {{"ELSEWHERE", "Its name cannot be shown."}},
         "A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(ForeignKeyOrder(Build(c.Tables), c.Excluded)), c.Expected) << c.What;
}

} // namespace
} // namespace zv
