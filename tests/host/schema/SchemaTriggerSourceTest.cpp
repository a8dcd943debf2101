#include "SchemaTriggerSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv {
namespace {

// "COLUMN<-GENERATOR" for each assignment, "?" marking one that happens
// only for a NULL column, joined by spaces.
std::string Show(const std::vector<TGeneratorAssignment>& found) {
    std::string text;
    for (const TGeneratorAssignment& a : found)
        text +=
            (text.empty() ? "" : " ") + a.Column + "<-" + a.Generator + (a.OnlyWhenNull ? "?" : "");
    return text;
}

TEST(SchemaTriggerSource, FindsGeneratorAssignments) {
    struct Case {
        const char* Source;
        const char* Expected;
    };
    const std::vector<Case> cases = {
        {"AS BEGIN if (new.emp_no is null) then new.emp_no = gen_id(emp_no_gen, 1); END",
         "EMP_NO<-EMP_NO_GEN?"},
        {"AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR SEQ_ID; END", "ID<-SEQ_ID?"},
        {"AS BEGIN IF (NEW.ID IS NULL OR NEW.ID = 0) THEN BEGIN NEW.ID = GEN_ID(G, 1); END END",
         "ID<-G?"},
        {"AS BEGIN NEW.ID = GEN_ID(G, 1); END", "ID<-G"},
        {"AS BEGIN NEW.ID := NEXT VALUE FOR G; END", "ID<-G"},
        {"AS BEGIN NEW.ID = COALESCE(NEW.ID, GEN_ID(G, 1)); END", "ID<-G?"},
        {"AS BEGIN IF (NEW.\"Id\" IS NULL) THEN NEW.\"Id\" = GEN_ID(\"gen\"\"x\", 1); END",
         "Id<-gen\"x?"},
        // The guard tests another column: the assignment is unconditional
        // for this one.
        {"AS BEGIN IF (NEW.A IS NULL) THEN NEW.B = GEN_ID(G, 1); END", "B<-G"},
        {"AS BEGIN IF (INSERTING) THEN NEW.ID = GEN_ID(G, 1); END", "ID<-G"},
        {"AS BEGIN IF (NEW.ID IS NULL) THEN X = 1; NEW.ID = GEN_ID(G, 1); END", "ID<-G"},
        {"AS BEGIN IF (NEW.A IS NULL) THEN NEW.A = GEN_ID(GA, 1);\n"
         "  IF (NEW.B IS NULL) THEN NEW.B = NEXT VALUE FOR GB; END",
         "A<-GA? B<-GB?"},
        // Comments and strings are not code.
        {"AS BEGIN /* NEW.ID = GEN_ID(G, 1); */ -- NEW.ID = GEN_ID(H, 1);\n"
         " NEW.NOTE = 'NEW.ID = GEN_ID(K, 1)'; END",
         ""},
        // Other ways of filling a column are not reported.
        {"AS BEGIN NEW.ID = 5; NEW.B = NEW.A + 1; NEW.C = UPPER(NEW.C); END", ""},
        {"AS BEGIN NEW.ID = GEN_ID(G, 1) + 1000; END", "ID<-G"},
        {"", ""},
        {"AS BEGIN NEW.ID = GEN_ID(", ""},
        {"AS BEGIN NEW.", ""},
        // A quote left open, or empty, names no generator nor column.
        {"AS BEGIN NEW.ID := NEXT VALUE FOR \"", ""},
        {"AS BEGIN NEW.\"\" = GEN_ID(\"\", 1); END", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(FindGeneratorAssignments(c.Source)), c.Expected) << c.Source;
}

} // namespace
} // namespace zv
