/*
 * Feeds CHECK constraint texts to ReadCheck, ReadCheckAlternative and ReadTextCase and compares
 * what comes back with a written expectation. The two Show overloads flatten a reading into one
 * line, column rules first and links between columns after them, so a whole result is compared as
 * a single string and a mismatch prints readably. Check runs a table of text and expectation pairs
 * through ReadCheck and Show. The expected strings depend on Show's exact format, so a change to
 * its brackets, separators or order has to be carried into the tables as well.
 */
#include "CheckRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv {
namespace {

// Text is printed as the reader stored it, with no quote doubled again: the SQL literal '''' holds
// one quote character and prints as three quotes in a row. The DATE, TIME and TIMESTAMP prefixes
// keep typed literals apart from plain strings of the same text.
std::string Show(const TCheckLiteral& literal) {
    switch (literal.Kind) {
    case TCheckLiteralKind::Number:
    case TCheckLiteralKind::Boolean:
        return literal.Text;
    case TCheckLiteralKind::String:
        return "'" + literal.Text + "'";
    case TCheckLiteralKind::Date:
        return "DATE'" + literal.Text + "'";
    case TCheckLiteralKind::Time:
        return "TIME'" + literal.Text + "'";
    case TCheckLiteralKind::Timestamp:
        return "TIMESTAMP'" + literal.Text + "'";
    case TCheckLiteralKind::Current:
        // A negative day count brings its own minus from to_string, so only a positive one needs a
        // sign added: Days of -30 gives CURRENT_DATE-30, 7 gives CURRENT_DATE+7, and 0 adds
        // nothing.
        return literal.Text + (literal.Days != 0 ? (literal.Days > 0 ? "+" : "") +
                                                       std::to_string(int(literal.Days))
                                                 : std::string());
    }
    // Reached only when Kind holds none of the values listed above. With no default label in the
    // switch, a compiler that checks enum coverage can point here when a kind is added.
    return "?";
}

// One line per rule: "X [0,100)", "X in 'A' 'B'", "X not 1 2", "| null"
// when the constraint lets NULL through by name; "unsupported: reason".
std::string Show(const TCheckReading& reading) {
    // A refused text shows its reason alone, so rules or links left in such a reading play no part
    // in the comparison.
    if (!reading.Supported) return "unsupported: " + reading.Reason;
    std::string text;
    for (const TCheckRule& rule : reading.Rules) {
        if (!text.empty()) text += "; ";
        text += rule.Column;
        switch (rule.Kind) {
        case TCheckRuleKind::Range:
            // A bound is dereferenced only when it is present. A missing one prints as a star with
            // a round bracket and its inclusive flag is ignored, so X > 0 gives "X (0,*)" and X <=
            // 1.5e2 gives "X (*,1.5e2]".
            text += rule.Min ? (rule.MinInclusive ? " [" : " (") + Show(*rule.Min) : " (*";
            text += ",";
            text += rule.Max ? Show(*rule.Max) + (rule.MaxInclusive ? "]" : ")") : "*)";
            break;
        case TCheckRuleKind::List:
        // Both kinds print their values in stored order, which makes the order and the removal of
        // repeats part of what is compared: IN (1, -2, 3.5, 1) must come out as 1 -2 3.5.
        case TCheckRuleKind::Excluded:
            text += rule.Kind == TCheckRuleKind::List ? " in" : " not";
            for (const TCheckLiteral& value : rule.Values)
                text += " " + Show(value);
            break;
        }
        // The flag belongs to each rule, not to the whole reading, so with several rules the mark
        // may follow some and not others.
        if (rule.NullAllowed) text += " | null";
    }
    // Indexed with the number behind link.Comparison, so these symbols must stand in the order of
    // the enumerators. Reordering the enum alone would print wrong operators, and a value past the
    // sixth would read beyond the array.
    static const char* const Symbols[] = {"=", "<>", "<", "<=", ">", ">="};
    for (const TCheckLink& link : reading.Links) {
        if (!text.empty()) text += "; ";
        text += link.Column + " " + Symbols[int(link.Comparison)] + " ";
        // An empty ParentTable means that Other is a column of the same row. Otherwise Other is a
        // column of that table, as in P.LO, and the key pairs that follow tell which of its rows
        // is meant.
        if (!link.ParentTable.empty()) text += link.ParentTable + ".";
        text += link.Other;
        // The first pair opens the parenthesis, later ones start with a comma and the last one
        // closes it; a single pair does both, giving (ID=P_ID). In each pair the parent's column
        // comes first and the checked row's column second. Without pairs nothing is printed.
        for (std::size_t i = 0; i < link.ParentKey.size(); ++i)
            text += (i == 0 ? "(" : ",") + link.ParentKey[i].first + "=" +
                    link.ParentKey[i].second + (i + 1 == link.ParentKey.size() ? ")" : "");
        // As with day counts, to_string supplies the minus: 10 prints as B+10 and -5 as B-5.
        if (link.Offset != 0)
            text += (link.Offset > 0 ? "+" : "") + std::to_string(int(link.Offset));
        if (link.NullAllowed) text += " | null";
    }
    // A supported reading without rules or links gives an empty string. X IS NOT NULL relies on
    // this: it is understood but puts no limit on the values.
    return text;
}

// Holds bare pointers and owns nothing, so strings built at run time must outlive the Check call
// that uses them.
struct TCase {
    const char* Text;
    const char* Expected;
};

// With the default empty domainColumn, VALUE is read as an ordinary column name. EXPECT_EQ lets
// the loop go on after a mismatch, and the streamed constraint text tells which row failed.
void Check(const std::vector<TCase>& cases, std::string_view domainColumn = {}) {
    for (const TCase& c : cases)
        EXPECT_EQ(Show(ReadCheck(c.Text, domainColumn)), c.Expected) << c.Text;
}

// A literal on the left turns the comparison round: 0 < X is a lower bound of X. The operators !<
// and ^> mean at least and at most, so both ends become inclusive. Numbers keep their source
// spelling except for the sign, where "- 3.25" closes up and "+.5" loses its plus. When bounds
// narrow, the larger minimum and smaller maximum win, and at equal values the exclusive one: X >=
// 5 AND X > 5 gives (5,*).
TEST(CheckRules, RangesAndComparisons) {
    Check({
        {"CHECK (X BETWEEN 0 AND 6)", "X [0,6]"},
        {"check (percent_change between -50 and 50)", "PERCENT_CHANGE [-50,50]"},
        {"CHECK (X >= 0 AND X <= 1)", "X [0,1]"},
        {"CHECK (X > 10000 AND X <= 2000000)", "X (10000,2000000]"},
        {"CHECK (X > 0)", "X (0,*)"},
        {"CHECK (X >= 1)", "X [1,*)"},
        {"CHECK (X < 100)", "X (*,100)"},
        {"CHECK (X <= 1.5e2)", "X (*,1.5e2]"},
        {"CHECK (0 < X)", "X (0,*)"},
        {"CHECK (100 >= X AND 0 <= X)", "X [0,100]"},
        {"CHECK (X !< 5 AND X ^> 9)", "X [5,9]"},
        {"CHECK (X > - 3.25)", "X (-3.25,*)"},
        {"CHECK (X > +.5)", "X (.5,*)"},
        {"CHECK (X > '99999')", "X ('99999',*)"},
        {"CHECK (D >= DATE '2000-01-01' AND D < date '2100-01-01')",
         "D [DATE'2000-01-01',DATE'2100-01-01')"},
        {"CHECK (T BETWEEN TIME '08:00' AND TIME '18:00')", "T [TIME'08:00',TIME'18:00']"},
        // Bounds of one column narrow to the tighter one.
        {"CHECK (X > 0 AND X >= 5 AND X < 10 AND X <= 10)", "X [5,10)"},
        {"CHECK (X >= 5 AND X > 5)", "X (5,*)"},
        {"CHECK (X > 0 AND Y < 9)", "X (0,*); Y (*,9)"},
    });
}

// An equality is a list of one value. OR joins such lists and drops repeats, while AND keeps what
// both have: 'a' 'b' 'c' with 'b' 'c' 'd' leaves 'b' 'c'. An exclusion is a rule of its own beside
// a range and does not cut it, so X > 0 AND X <> 5 gives two rules. IS NULL sets the null mark
// wherever it stands in the OR, also inside nested parentheses.
TEST(CheckRules, ListsAndExclusions) {
    Check({
        {"CHECK (X IN ('software', 'hardware', 'other', 'N/A'))",
         "X in 'software' 'hardware' 'other' 'N/A'"},
        {"CHECK (paid in ('y', 'n'))", "PAID in 'y' 'n'"},
        {"CHECK (X IN (1, -2, 3.5, 1))", "X in 1 -2 3.5"},
        {"CHECK (X = 'A' OR X = 'B')", "X in 'A' 'B'"},
        {"CHECK ((X = 'A') OR (X = 'B' OR X IN ('C', 'A')))", "X in 'A' 'B' 'C'"},
        {"CHECK (X = 1)", "X in 1"},
        {"CHECK (X = TRUE)", "X in TRUE"},
        {"CHECK (X <> '')", "X not ''"},
        {"CHECK (X != 0 AND X ~= 1)", "X not 0 1"},
        {"CHECK (X NOT IN ('a', 'b'))", "X not 'a' 'b'"},
        {"CHECK (X IN ('a', 'b', 'c') AND X IN ('b', 'c', 'd'))", "X in 'b' 'c'"},
        {"CHECK (X > 0 AND X <> 5)", "X (0,*); X not 5"},
        // NULL spelt out: the rule stays, the column may be NULL.
        {"CHECK (on_hold IS NULL OR on_hold = '*')", "ON_HOLD in '*' | null"},
        {"CHECK (X IS NULL OR X BETWEEN 1 AND 5)", "X [1,5] | null"},
        {"CHECK (X = 'a' OR X IS NULL OR X = 'b')", "X in 'a' 'b' | null"},
        {"CHECK (X IS NOT NULL AND X > 0)", "X (0,*)"},
        {"CHECK (X IS NOT NULL)", ""},
        {"CHECK ((X IS NULL OR X = 1) OR X = 2)", "X in 1 2 | null"},
    });
}

TEST(CheckRules, NamesKeywordsAndLayout) {
    Check({
        {"check(x between 1 and 2)", "X [1,2]"},
        {"  ChEcK  (  ( ( X >= 1 ) )  AnD  ( X <= 2 ) )  ", "X [1,2]"},
        {"X IN (1, 2)", "X in 1 2"},
        {"CHECK (\"Mixed Case\" > 0)", "Mixed Case (0,*)"},
        {"CHECK (\"a\"\"b\" IN ('x'))", "a\"b in 'x'"},
        {"CHECK (\"SELECT\" = 1)", "SELECT in 1"},
        {"CHECK (X /* not NULL */ > 0 -- positive\n)", "X (0,*)"},
        {"CHECK (X\n\tIN\r\n('a'))", "X in 'a'"},
        {"CHECK (NAME IN ('it''s', 'a AND b', 'x OR y', ')', '--', '/*'))",
         "NAME in 'it's' 'a AND b' 'x OR y' ')' '--' '/*'"},
        {"CHECK (X = '''')", "X in '''"},
        {"CHECK (X = '')", "X in ''"},
        {"CHECK (N\xC3\x84ME = 'caf\xC3\xA9')", "N\xC3\x84ME in 'caf\xC3\xA9'"},
    });
}

// In a domain's constraint the bare word VALUE, in either case, stands for the column passed in,
// here SALARY. In double quotes it is an ordinary name and is not replaced.
TEST(CheckRules, DomainValue) {
    Check({{"CHECK (VALUE > 0)", "SALARY (0,*)"},
           {"CHECK (value BETWEEN 0 AND 6)", "SALARY [0,6]"},
           {"CHECK (\"VALUE\" > 0)", "VALUE (0,*)"}},
          "SALARY");
    // Without a domain column the same word is simply a column called VALUE.
    Check({{"CHECK (VALUE IN ('a'))", "VALUE in 'a'"}});
}

// The constraints of the sample employee database, as the engine keeps
// their source.
TEST(CheckRules, EmployeeSampleTableChecks) {
    // Each salary subquery picks one JOB row by equalities with the checked row, so it can be read
    // as a link to a parent column, with the key pairs in the order of the WHERE clause. Line
    // breaks and runs of blanks in the stored source must not change the result. The last row
    // shows that a NOT refuses the whole constraint, even though its inner comparison would read
    // alone.
    Check({
        {"CHECK (on_hold IS NULL OR on_hold = '*')", "ON_HOLD in '*' | null"},
        {"CHECK ( salary >= (SELECT min_salary FROM job WHERE\n"
         "                        job.job_code = employee.job_code AND\n"
         "                        job.job_grade = employee.job_grade AND\n"
         "                        job.job_country = employee.job_country) AND\n"
         "            salary <= (SELECT max_salary FROM job WHERE\n"
         "                        job.job_code = employee.job_code AND\n"
         "                        job.job_grade = employee.job_grade AND\n"
         "                        job.job_country = employee.job_country))",
         "SALARY >= JOB.MIN_SALARY(JOB_CODE=JOB_CODE,JOB_GRADE=JOB_GRADE,JOB_COUNTRY=JOB_COUNTRY); "
         "SALARY <= JOB.MAX_SALARY(JOB_CODE=JOB_CODE,JOB_GRADE=JOB_GRADE,JOB_COUNTRY=JOB_COUNTRY)"},
        {"CHECK (min_salary < max_salary)", "MIN_SALARY < MAX_SALARY"},
        {"CHECK (FISCAL_YEAR >= 1993)", "FISCAL_YEAR [1993,*)"},
        {"CHECK (percent_change between -50 and 50)", "PERCENT_CHANGE [-50,50]"},
        {"CHECK (order_status in\n                            ('new', 'open', 'shipped', "
         "'waiting'))",
         "ORDER_STATUS in 'new' 'open' 'shipped' 'waiting'"},
        {"CHECK (ship_date >= order_date OR ship_date IS NULL)",
         "SHIP_DATE >= ORDER_DATE | null"},
        {"CHECK (paid in ('y', 'n'))", "PAID in 'y' 'n'"},
        {"CHECK (qty_ordered >= 1)", "QTY_ORDERED [1,*)"},
        {"CHECK (total_value >= 0)", "TOTAL_VALUE [0,*)"},
        {"CHECK (discount >= 0 AND discount <= 1)", "DISCOUNT [0,1]"},
        {"CHECK (NOT (order_status = 'shipped' AND ship_date IS NULL))",
         "unsupported: it uses NOT"},
    });
}

// COL takes the place of VALUE in the readable rows. The first text mixes an equality with a range
// under OR, which is neither one list nor one range, so it is refused whole. A bound such as
// '99999' stays a quoted string and is not turned into a number.
TEST(CheckRules, EmployeeSampleDomainChecks) {
    Check(
        {
            {"CHECK (VALUE = '000' OR (VALUE > '0' AND VALUE <= '999') OR VALUE IS NULL)",
             "unsupported: it joins with OR conditions that are not equalities of one column"},
            {"CHECK (VALUE = UPPER (VALUE))", "unsupported: it calls the function UPPER"},
            {"CHECK (VALUE > 1000)", "COL (1000,*)"},
            {"CHECK (VALUE > '99999')", "COL ('99999',*)"},
            {"CHECK (VALUE BETWEEN 0 AND 6)", "COL [0,6]"},
            {"CHECK (VALUE > 10000 AND VALUE <= 2000000)", "COL (10000,2000000]"},
            {"CHECK (VALUE IN ('software', 'hardware', 'other', 'N/A'))",
             "COL in 'software' 'hardware' 'other' 'N/A'"},
            {"CHECK (VALUE STARTING WITH 'V')", "unsupported: it uses STARTING"},
        },
        "COL");
}

// An OR the reader cannot take whole gives the values of one alternative:
// its first range, else its first readable alternative; never the one that
// only lets NULL through.
TEST(CheckRules, AnAlternativeOfAnOr) {
    // In the first row the equality with '000' comes first and is readable, but the range after it
    // is preferred. X = 1 OR Y = 2 has no range, so its first part is taken. An alternative made
    // of several conditions gives all its rules, as with X = 1 AND Y > 2, and carries no null
    // mark. An unclosed string refuses the whole text, whatever stands before it.
    const std::vector<TCase> cases = {
        {"CHECK (VALUE = '000' OR (VALUE > '0' AND VALUE <= '999') OR VALUE IS NULL)",
         "COL ('0','999']"},
        {"CHECK (X > 1 OR X < -1)", "X (1,*)"},
        {"check ((x = upper(x)) or (x between 'A' and 'Z'))", "X ['A','Z']"},
        {"CHECK (X = 1 OR Y = 2)", "X in 1"},
        {"CHECK ((X = 1 AND Y > 2) OR X IS NULL)", "X in 1; Y (2,*)"},
        // Read whole: the alternative is the whole condition's reading.
        {"CHECK (X = 'A' OR X = 'B')", "X in 'A' 'B'"},
        // No OR at the top, or none of its alternatives reads.
        {"CHECK ((X > 1 OR X < -1) AND Y = 2)",
         "unsupported: it joins with OR conditions that are not equalities of one column"},
        {"CHECK (X = UPPER(X) OR X IS NULL)", "unsupported: it calls the function UPPER"},
        {"CHECK (X IS NULL OR Y IS NULL)",
         "unsupported: it joins conditions on different columns with OR"},
        {"CHECK (X < Y OR X = 'open)", "unsupported: it cannot be read at \"'open)\""},
    };
    // COL is passed for each row but shows only where the text says VALUE; the other rows name
    // their own columns.
    for (const TCase& c : cases)
        EXPECT_EQ(Show(ReadCheckAlternative(c.Text, "COL")), c.Expected) << c.Text;
}

// Conditions that link two columns of a row, and comparisons with the
// current date and time.
TEST(CheckRules, LinksBetweenColumnsAndTheCurrentDate) {
    // Constants move to the right-hand side: A - 1 >= B becomes A >= B+1, and A + 2 <= B - 3
    // becomes A <= B-5. BETWEEN is split into its two ends, a literal end going to a range and a
    // column end to a link, which is why A BETWEEN B + 1 AND 100 prints the range first. IS NULL
    // on either linked column sets the null mark. In the subqueries a table alias is resolved to
    // the table's name, and the key equality may be written either way round.
    Check({
        {"CHECK (END_DT >= START_DT)", "END_DT >= START_DT"},
        {"CHECK (discount < price)", "DISCOUNT < PRICE"},
        {"CHECK (A <> B)", "A <> B"},
        {"CHECK (A = B)", "A = B"},
        {"CHECK (A > B + 10)", "A > B+10"},
        {"CHECK (A - 1 >= B)", "A >= B+1"},
        {"CHECK (A + 2 <= B - 3)", "A <= B-5"},
        {"CHECK (A BETWEEN B AND C)", "A >= B; A <= C"},
        {"CHECK (X BETWEEN 0 AND Y)", "X [0,*); X <= Y"},
        {"CHECK (A BETWEEN B + 1 AND 100)", "A (*,100]; A >= B+1"},
        {"CHECK (B IS NULL OR A > B)", "A > B | null"},
        {"CHECK (A > B OR A IS NULL)", "A > B | null"},
        {"CHECK (A > B AND B > C AND A < 100)", "A (*,100); A > B; B > C"},
        {"CHECK (START_DT > CURRENT_TIMESTAMP)", "START_DT (CURRENT_TIMESTAMP,*)"},
        {"CHECK (D <= CURRENT_DATE - 30)", "D (*,CURRENT_DATE-30]"},
        {"CHECK (D BETWEEN CURRENT_DATE AND CURRENT_DATE + 7)",
         "D [CURRENT_DATE,CURRENT_DATE+7]"},
        {"CHECK (T < CURRENT_TIME)", "T (*,CURRENT_TIME)"},
        {"CHECK (D >= 'TODAY')", "D ['TODAY',*)"},
        {"CHECK (S BETWEEN (SELECT LO FROM P WHERE ID = T.P_ID) AND (SELECT p.HI FROM P p "
         "WHERE T.P_ID = p.ID))",
         "S >= P.LO(ID=P_ID); S <= P.HI(ID=P_ID)"},
    });
}

// Each reason names the first thing that stopped the reader. For a syntax error it quotes the
// token, or the rest of the text when a string or comment is never closed. Parentheses may enclose
// a condition but not a single operand. Two string bounds on one side are refused because their
// order is not decided here, unlike numbers. A subquery is refused when it does not pick a parent
// row by key, as with MIN, IN and EXISTS.
TEST(CheckRules, UnsupportedFormsSayWhy) {
    Check({
        {"CHECK (X < Y OR X = 1)", "unsupported: it compares two columns"},
        {"CHECK (X + Y > 0)", "unsupported: it computes an expression"},
        {"CHECK (X > Y * 2)", "unsupported: it computes an expression"},
        {"CHECK (X > CURRENT_DATE * 2)", "unsupported: it computes an expression"},
        {"CHECK (A < B OR C IS NULL)",
         "unsupported: it joins conditions on different columns with OR"},
        {"CHECK (1 = 1)", "unsupported: it compares two values"},
        {"CHECK (VALUE = UPPER (VALUE))", "unsupported: it calls the function UPPER"},
        {"CHECK (VALUE STARTING WITH 'V')", "unsupported: it uses STARTING"},
        {"CHECK (X LIKE 'A%')", "unsupported: it uses LIKE"},
        {"CHECK (NOT (X = 1))", "unsupported: it uses NOT"},
        {"CHECK (X NOT BETWEEN 1 AND 2)", "unsupported: it uses NOT BETWEEN"},
        {"CHECK (X + 1 > 0)", "unsupported: it computes an expression"},
        {"CHECK (X > (1))", "unsupported: it computes an expression"},
        {"CHECK ((X) > 1)", "unsupported: it cannot be read at \")\""},
        {"CHECK (X > 0 + 1)", "unsupported: it computes an expression"},
        {"CHECK (X || 'a' = 'b')", "unsupported: it computes an expression"},
        {"CHECK (X = NULL)", "unsupported: it compares with NULL"},
        {"CHECK (X IS NULL)", "unsupported: it only lets NULL through"},
        {"CHECK (X IS NULL AND X > 0)",
         "unsupported: it asks for NULL together with other conditions"},
        {"CHECK (X = 1 OR Y = 2)",
         "unsupported: it joins with OR conditions that are not equalities of one column"},
        {"CHECK (X > 1 OR X < -1)",
         "unsupported: it joins with OR conditions that are not equalities of one column"},
        {"CHECK (VALUE = '000' OR (VALUE > '0' AND VALUE <= '999') OR VALUE IS NULL)",
         "unsupported: it joins with OR conditions that are not equalities of one column"},
        {"CHECK (Y IS NULL OR X = 1)",
         "unsupported: it joins conditions on different columns with OR"},
        {"CHECK (X IS NULL OR Y IS NULL)",
         "unsupported: it joins conditions on different columns with OR"},
        {"CHECK (X > 'a' AND X > 'b')",
         "unsupported: it gives X two lower bounds that cannot be compared"},
        {"CHECK (X IN (SELECT Y FROM T))", "unsupported: it reads other rows (a subquery)"},
        {"CHECK (X > (SELECT MIN(Y) FROM T))", "unsupported: it reads other rows (a subquery)"},
        {"CHECK (EXISTS (SELECT 1 FROM T))", "unsupported: it reads other rows (a subquery)"},
        {"CHECK (T.X > 0)", "unsupported: it names a column through its table"},
        {"CHECK (X = CURRENT_USER)", "unsupported: it compares with CURRENT_USER"},
        {"CHECK (X = 'open)", "unsupported: it cannot be read at \"'open)\""},
        {"CHECK (X > 0 /* open", "unsupported: it cannot be read at \"/* open\""},
        {"CHECK (X > 0", "unsupported: it ends too early"},
        {"CHECK (X > 0))", "unsupported: it cannot be read at \")\""},
        {"CHECK (X > 0 AND)", "unsupported: it cannot be read at \")\""},
        {"CHECK (X IN ())", "unsupported: it cannot be read at \")\""},
        {"CHECK (X IN (1,))", "unsupported: it cannot be read at \")\""},
        {"CHECK (X > 0 ; DROP TABLE T)", "unsupported: it cannot be read at \";\""},
        {"CHECK ()", "unsupported: it cannot be read at \")\""},
        {"CHECK", "unsupported: it has no condition"},
        {"", "unsupported: it has no condition"},
        {"CHECK (X 5)", "unsupported: it cannot be read at \"5\""},
    });
}

// A CHECK that asks for a text's letters in one case, and the conditions
// that only look like one.
TEST(CheckRules, TextCase) {
    // Hides the TCase of the enclosing namespace inside this test. Column is the stored name, so a
    // quoted "Code" keeps its mixed case, and Domain says that the text calls the column VALUE.
    struct TCase {
        const char* Text;
        const char* Column;
        bool Domain;
        TTextCase Case;
    };
    // The comparison may be written either way round and in extra parentheses, and an IS NULL on
    // the same column may stand before it with OR. The result is Any as soon as something else
    // takes part, including that IS NULL placed after the comparison or a text that cannot be
    // read.
    const TCase Cases[] = {
        {"CHECK (CODE = UPPER(CODE))", "CODE", false, TTextCase::Upper},
        {"check (upper(code) = code)", "CODE", false, TTextCase::Upper},
        {"CHECK (CODE IS NULL OR (CODE = LOWER(CODE)))", "CODE", false, TTextCase::Lower},
        {"CHECK ((LOWER(\"Code\")) = \"Code\")", "Code", false, TTextCase::Lower},
        {"CHECK (VALUE = UPPER(VALUE))", "PROJ_ID", true, TTextCase::Upper},
        // Another column, another function, more than the comparison.
        {"CHECK (CODE = UPPER(NAME))", "CODE", false, TTextCase::Any},
        {"CHECK (CODE = UPPER(CODE))", "NAME", false, TTextCase::Any},
        {"CHECK (CODE = TRIM(CODE))", "CODE", false, TTextCase::Any},
        {"CHECK (CODE <> UPPER(CODE))", "CODE", false, TTextCase::Any},
        {"CHECK (CODE = UPPER(CODE) AND CODE <> '')", "CODE", false, TTextCase::Any},
        {"CHECK (CODE = UPPER(CODE) OR CODE IS NULL)", "CODE", false, TTextCase::Any},
        {"CHECK (CODE = UPPER(CODE || 'x'))", "CODE", false, TTextCase::Any},
        {"CHECK (CODE = 'open)", "CODE", false, TTextCase::Any},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ReadTextCase(Case.Text, Case.Column, Case.Domain), Case.Case) << Case.Text;
}

// A database may hold any text: parentheses nested deeper than the reader
// follows are refused with a reason (they once ran the reader out of stack).
TEST(CheckRules, ParenthesesNestedBeyondTheLimitSayWhy) {
    // Opens and closes the same number of parentheses, so Nested(2) gives CHECK ((X > 0)). The
    // pair that belongs to CHECK itself counts as the first level.
    const auto Nested = [](int Depth) {
        return "CHECK " + std::string(std::size_t(Depth), '(') + "X > 0" +
               std::string(std::size_t(Depth), ')');
    };
    // This pair sits on both sides of the boundary: exactly CheckNestingLimit levels must still be
    // read, one more must be refused.
    const std::string Deepest = Nested(CheckNestingLimit);
    const std::string Deeper = Nested(CheckNestingLimit + 1);
    // Has neither CHECK nor a closing parenthesis. Expecting the nesting reason, not an early end,
    // shows that the depth is tested on the way in; this needs a limit below 2000.
    const std::string Unclosed(2000, '(');
    // Built from the constant, so the expected text follows when the limit changes.
    const std::string Refused = "unsupported: it nests parentheses more than " +
                                std::to_string(CheckNestingLimit) + " deep";
    // The c_str pointers stay valid because the strings are locals that live past this call.
    Check({
        {Deepest.c_str(), "X (0,*)"},
        {Deeper.c_str(), Refused.c_str()},
        {Unclosed.c_str(), Refused.c_str()},
    });
    // The other entry point must hold to the same limit and give the same reason.
    EXPECT_EQ(Show(ReadCheckAlternative(Unclosed)), Refused);
}

} // namespace
} // namespace zv
