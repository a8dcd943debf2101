// Field rules read from the text of a CHECK constraint: the forms a value
// generator can honour (a range, a comparison, a list of allowed values, an
// OR of equalities) and, for anything else, the reason it cannot.
//
// Pure code: no toolkit, no host. Texts are taken as bytes (UTF-8 or 8-bit
// alike); only ASCII letters are folded when keywords and unquoted names are
// compared.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CheckTokens.h"
#include "TextCase.h"

namespace zv {

enum class TCheckLiteralKind {
    Number,    // Text as written, with its sign: "-50", "1.5", "2E3"
    String,    // Text is the content: quotes removed, doubled quotes undone
    Date,      // DATE '...': Text is the quoted content
    Time,      // TIME '...'
    Timestamp, // TIMESTAMP '...'
    Boolean,   // TRUE or FALSE: Text is the upper-case word
    // CURRENT_DATE, CURRENT_TIMESTAMP, CURRENT_TIME, LOCALTIMESTAMP,
    // LOCALTIME: Text is the word; Days what "+ n" or "- n" after it adds.
    Current,
};

struct TCheckLiteral {
    TCheckLiteralKind Kind = TCheckLiteralKind::Number;
    std::string Text;
    double Days = 0; // Current only
    bool operator==(const TCheckLiteral&) const = default;
};

enum class TCheckRuleKind {
    // Min and/or Max set: X BETWEEN a AND b, X >= a AND X < b, X > 0, ...
    Range,
    // Values holds every value allowed: X IN (...), X = 'A' OR X = 'B', X = 1.
    List,
    // Values holds every value refused: X <> '', X NOT IN (...).
    Excluded,
};

// One rule for one column. A constraint may give several rules (conditions
// on several columns joined by AND); a column has at most one Range rule.
struct TCheckRule {
    std::string Column; // unquoted names in upper case, quoted ones as written
    TCheckRuleKind Kind = TCheckRuleKind::Range;
    std::optional<TCheckLiteral> Min, Max;
    bool MinInclusive = true, MaxInclusive = true;
    std::vector<TCheckLiteral> Values;
    // The condition was joined with "X IS NULL OR ...": the column may be
    // NULL. (A CHECK lets NULL through anyway; the flag only says that the
    // constraint spelt it out.)
    bool NullAllowed = false;
};

// A condition that links two columns of one row: Column Comparison Other +
// Offset ("END_DT >= START_DT", "A < B + 10", "A BETWEEN B AND C" as two
// links). Offset is a number as written after the other column (for a date,
// days); a "+ n" on Column's side moves to Other's as "- n".
struct TCheckLink {
    std::string Column;
    TComparison Comparison = TComparison::Equal;
    std::string Other;
    double Offset = 0;
    // The condition was joined with "Column IS NULL OR" or "Other IS NULL
    // OR" (a NULL passes the comparison anyway).
    bool NullAllowed = false;
    // Other is a column of a row of ParentTable: the one whose columns
    // ParentKey[i].first equal this row's ParentKey[i].second ("SALARY >=
    // (SELECT MIN_SALARY FROM JOB WHERE JOB.JOB_CODE = EMPLOYEE.JOB_CODE
    // AND ...)"). Empty: Other is a column of this row.
    std::string ParentTable;
    std::vector<std::pair<std::string, std::string>> ParentKey;
    bool operator==(const TCheckLink&) const = default;
};

struct TCheckReading {
    bool Supported = false;
    std::vector<TCheckRule> Rules; // empty when not supported
    std::vector<TCheckLink> Links; // empty when not supported
    // Not supported: why, in words the dialog can show after the
    // constraint's text, e.g. "it compares two columns".
    std::string Reason;
};

// Reads the condition of a CHECK constraint. text is the condition or the
// constraint's source as the engine keeps it ("CHECK (...)", "check(...)"),
// comments allowed. Keywords are matched in any case; parentheses may wrap
// any part. domainColumn, when not empty, is the column a domain's check
// applies to: the word VALUE stands for it.
//
// Supported: comparisons of a column with a literal on either side (=, <>,
// !=, ^=, ~=, <, <=, >, >=, !<, !>); comparisons of two columns, either
// side with "+ n" or "- n" (Links); [NOT] BETWEEN a AND b, a and b literals
// or columns (NOT only as unsupported); [NOT] IN (literals); conditions
// joined by AND (a column's comparisons merge into one range; a bound stays
// only when the merge can compare it); equalities and IN lists of one
// column joined by OR; and any of these joined with "X IS NULL OR" (for a
// link, X either of its columns). Literals: numbers with a sign, quoted
// strings, DATE/TIME/TIMESTAMP '...', TRUE, FALSE, and CURRENT_DATE,
// CURRENT_TIMESTAMP, CURRENT_TIME (and LOCAL...) with an optional "+ n" or
// "- n" of days. A condition that only asks for a value ("X IS NOT NULL")
// reads as supported, with no rules. Parentheses nested deeper than
// CheckNestingLimit are not supported (the reading would run out of stack).
inline constexpr int CheckNestingLimit = 64;
TCheckReading ReadCheck(std::string_view text, std::string_view domainColumn = {});

// For a condition ReadCheck does not read whose top level is an OR
// ("X = '000' OR (X > '0' AND X <= '999') OR X IS NULL"): the reading of
// one of its alternatives, which every value it allows also satisfies the
// whole condition with. The first alternative that reads as a range wins
// (it allows the most values), else the first that reads at all; one that
// only lets NULL through never does. Not supported (Reason as ReadCheck's)
// when the condition has no such OR or no alternative reads.
TCheckReading ReadCheckAlternative(std::string_view text, std::string_view domainColumn = {});

// The case a CHECK that is exactly "X = UPPER(X)" or "UPPER(X) = X" (LOWER
// alike) asks column's letters to be in, also joined with "X IS NULL OR",
// any part in parentheses; Any for every other condition. column is the
// column's name as the system tables hold it (an unquoted name in upper
// case); domain: the condition is a domain's, VALUE standing for it.
TTextCase ReadTextCase(std::string_view text, std::string_view column, bool domain = false);

} // namespace zv
