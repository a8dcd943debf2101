/*
 * Reads a CHECK condition into rules on single columns and links between two columns, or into a
 * reason why it cannot be followed. TCheckReader descends from OR through AND and factors to
 * predicates and operands, moving one shared position over the tokens; terms are merged on the way
 * back up. Whatever does not fit throws EUnsupported, which ReadCheck turns into the reason.
 * ReadCheckAlternative first tries the whole condition and then the branches of its OR one by one.
 * ReadTextCase works apart from the reader and matches a few fixed upper-case and lower-case
 * forms.
 */
#include "CheckRules.h"

#include "CheckTokens.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace zv {
namespace {

// Raised inside the reader when the text leaves the supported forms; what()
// is the reason shown to the user.
class EUnsupported : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a condition reads as: rules that all hold (a conjunction), or
// "Column IS NULL", which only an OR can use.
struct TTerm {
    // Rules and links hold together. When both are empty and NullColumn is too, the term sets no
    // bound, as "X IS NOT NULL" does.
    std::vector<TCheckRule> Rules;
    // Set only for an IS NULL test, whose Rules and Links stay empty.
    std::string NullColumn;
    std::vector<TCheckLink> Links;
    bool IsNull() const { return !NullColumn.empty(); }
};

TCheckRule NewRule(const std::string& column, TCheckRuleKind kind) {
    TCheckRule rule;
    rule.Column = column;
    rule.Kind = kind;
    return rule;
}

bool IsNumber(const TCheckLiteral& literal) {
    return literal.Kind == TCheckLiteralKind::Number;
}

// -1, 0 or 1 for two bounds of one column; nullopt when they cannot be
// compared here (texts follow the column's collation, which is not known).
std::optional<int> CompareBounds(const TCheckLiteral& a, const TCheckLiteral& b) {
    // Tested before the kinds, so that two equal dates or texts still compare although their order
    // is unknown.
    if (a == b) return 0;
    if (!IsNumber(a) || !IsNumber(b)) return std::nullopt;
    const double x = std::strtod(a.Text.c_str(), nullptr);
    const double y = std::strtod(b.Text.c_str(), nullptr);
    if (x == y) return 0;
    return x < y ? -1 : 1;
}

// Keeps the tighter of two bounds; tighterIs is the comparison result that
// makes candidate the tighter one (1 for a lower bound, -1 for an upper).
void MergeBound(std::optional<TCheckLiteral>& bound, bool& inclusive,
                const std::optional<TCheckLiteral>& candidate, bool candidateInclusive,
                int tighterIs, const std::string& column, const char* which) {
    if (!candidate) return;
    if (!bound) {
        bound = candidate;
        inclusive = candidateInclusive;
        return;
    }
    const std::optional<int> order = CompareBounds(*candidate, *bound);
    if (!order)
        throw EUnsupported("it gives " + column + " two " + which +
                           " bounds that cannot be compared");
    // For a lower bound of 5 and a candidate of 8 the order is 1, so 8 replaces 5. For an upper
    // bound of 8 and a candidate of 5 it is -1, and 5 wins.
    if (*order == tighterIs) {
        bound = candidate;
        inclusive = candidateInclusive;
    } else if (*order == 0) {
        // At the same value the strict bound wins: "A > 5 AND A >= 5" stays exclusive.
        inclusive = inclusive && candidateInclusive;
    }
}

bool Contains(const std::vector<TCheckLiteral>& values, const TCheckLiteral& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Adds rule to the conjunction rules, merging it with a rule of the same
// column and kind: ranges narrow, allowed lists intersect, refused lists
// join.
void AddRule(std::vector<TCheckRule>& rules, TCheckRule rule) {
    for (TCheckRule& kept : rules) {
        if (kept.Column != rule.Column || kept.Kind != rule.Kind) continue;
        // Both conditions must hold, so NULL passes only if both let it through.
        kept.NullAllowed = kept.NullAllowed && rule.NullAllowed;
        switch (rule.Kind) {
        case TCheckRuleKind::Range:
            MergeBound(kept.Min, kept.MinInclusive, rule.Min, rule.MinInclusive, 1, rule.Column,
                       "lower");
            MergeBound(kept.Max, kept.MaxInclusive, rule.Max, rule.MaxInclusive, -1, rule.Column,
                       "upper");
            return;
        case TCheckRuleKind::List:
            // "A IN (1, 2, 3) AND A IN (2, 3, 4)" leaves 2 and 3. The rule stays in place even
            // when no value is left.
            std::erase_if(kept.Values,
                          [&](const TCheckLiteral& v) { return !Contains(rule.Values, v); });
            return;
        case TCheckRuleKind::Excluded:
            for (TCheckLiteral& value : rule.Values)
                if (!Contains(kept.Values, value)) kept.Values.push_back(std::move(value));
            return;
        }
    }
    // Different kinds on one column stay side by side: "A > 0 AND A <> 5" gives a range and a
    // refused list.
    rules.push_back(std::move(rule));
}

class TCheckReader {
public:
    // The token list must close with an End token: the reader stops there, and Current does no
    // bounds check.
    TCheckReader(std::string_view text, std::string_view domainColumn)
        : FTokens(Tokenize(text)), FDomainColumn(domainColumn) {}
    TCheckReader(std::vector<TToken> tokens, std::string_view domainColumn)
        : FTokens(std::move(tokens)), FDomainColumn(domainColumn) {}

    TTerm Read() {
        if (AtWord("CHECK")) ++FPos;
        if (At(TTokenKind::End)) throw EUnsupported("it has no condition");
        TTerm term = ReadOr();
        // The whole text must be used up. A leftover such as a surplus ")" would mean that only
        // part of the condition had been understood.
        if (!At(TTokenKind::End)) throw Unreadable();
        if (term.IsNull()) throw EUnsupported("it only lets NULL through");
        return term;
    }

private:
    const TToken& Current() const { return FTokens[FPos]; }
    // Looking ahead from the last token gives that token again, so callers need no check of their
    // own.
    const TToken& Next() const { return FTokens[std::min(FPos + 1, FTokens.size() - 1)]; }
    bool At(TTokenKind kind) const { return Current().Kind == kind; }
    bool AtWord(std::string_view word) const { return IsWord(Current(), word); }
    bool AtSymbol(std::string_view symbol) const { return IsSymbol(Current(), symbol); }

    // Builds the exception but leaves the throw to the caller.
    EUnsupported Unreadable() const {
        if (At(TTokenKind::End)) return EUnsupported("it ends too early");
        return EUnsupported("it cannot be read at \"" + Current().Text + "\"");
    }

    void Expect(std::string_view symbol) {
        if (!AtSymbol(symbol)) throw Unreadable();
        ++FPos;
    }

    // Each operand is a complete ReadAnd, which is what makes AND bind tighter than OR. A single
    // term passes through unchanged, so an IS NULL test in parentheses still reaches the OR around
    // it.
    TTerm ReadOr() {
        std::vector<TTerm> terms;
        terms.push_back(ReadAnd());
        while (AtWord("OR")) {
            ++FPos;
            terms.push_back(ReadAnd());
        }
        return terms.size() == 1 ? std::move(terms.front()) : JoinOr(std::move(terms));
    }

    // An OR reads as "X IS NULL OR <rules on X>" or as equalities (and IN
    // lists) of one column, which join into one list.
    static TTerm JoinOr(std::vector<TTerm> terms) {
        // The NULL tests are split off first because they only loosen the remaining terms and may
        // stand anywhere in the OR.
        std::string nullColumn;
        std::vector<TTerm> others;
        for (TTerm& term : terms) {
            if (!term.IsNull()) {
                others.push_back(std::move(term));
            } else if (nullColumn.empty() || nullColumn == term.NullColumn) {
                nullColumn = term.NullColumn;
            } else {
                throw EUnsupported("it joins conditions on different columns with OR");
            }
        }
        // Still a NULL test, so an enclosing OR can use it.
        if (others.empty()) return TTerm{{}, nullColumn, {}};
        TTerm joined;
        if (others.size() == 1) {
            // A lone term keeps its whole conjunction, as in "A IS NULL OR (A > 0 AND A < 9)".
            joined = std::move(others.front());
        } else {
            for (const TTerm& term : others)
                if (!term.Links.empty()) throw EUnsupported("it compares two columns");
            TCheckRule list;
            for (TTerm& term : others) {
                // "A = 1 OR A IN (2, 3)" becomes the list 1, 2, 3. Ranges are refused, since one
                // rule cannot hold two separate ranges; a term without rules, such as "A IS NOT
                // NULL", is refused as well.
                if (term.Rules.size() != 1 || term.Rules[0].Kind != TCheckRuleKind::List ||
                    (!list.Column.empty() && list.Column != term.Rules[0].Column))
                    throw EUnsupported("it joins with OR conditions that are not equalities of "
                                       "one column");
                list.Column = term.Rules[0].Column;
                list.Kind = TCheckRuleKind::List;
                // One alternative that lets NULL through is enough here, the reverse of AddRule.
                list.NullAllowed = list.NullAllowed || term.Rules[0].NullAllowed;
                for (TCheckLiteral& value : term.Rules[0].Values)
                    if (!Contains(list.Values, value)) list.Values.push_back(std::move(value));
            }
            joined.Rules.push_back(std::move(list));
        }
        if (!nullColumn.empty()) {
            // Happens when the other term was an IS NOT NULL test, which leaves no rule or link to
            // mark.
            if (joined.Rules.empty() && joined.Links.empty())
                throw EUnsupported("it joins conditions on different columns with OR");
            // "B IS NULL OR A < B": a NULL in either column passes.
            for (TCheckLink& link : joined.Links) {
                if (link.Column != nullColumn && link.Other != nullColumn)
                    throw EUnsupported("it joins conditions on different columns with OR");
                link.NullAllowed = true;
            }
            for (TCheckRule& rule : joined.Rules) {
                // In "A IS NULL OR (A > 0 AND B > 0)" a NULL in A would lift the rule on B too,
                // which a flag on one column's rule cannot express.
                if (rule.Column != nullColumn)
                    throw EUnsupported("it joins conditions on different columns with OR");
                rule.NullAllowed = true;
            }
        }
        return joined;
    }

    TTerm ReadAnd() {
        TTerm term = ReadFactor();
        // A lone factor is returned as it is, so a NULL test can still reach ReadOr; joined by AND
        // it is refused below.
        if (!AtWord("AND")) return term;
        TTerm joined;
        for (;;) {
            // Stands at the head of the loop so that the first, the middle and the last factor all
            // pass through it before they are merged.
            if (term.IsNull())
                throw EUnsupported("it asks for NULL together with other conditions");
            for (TCheckRule& rule : term.Rules)
                AddRule(joined.Rules, std::move(rule));
            for (TCheckLink& link : term.Links)
                joined.Links.push_back(std::move(link));
            if (!AtWord("AND")) return joined;
            ++FPos;
            term = ReadFactor();
        }
    }

    TTerm ReadFactor() {
        if (AtWord("NOT")) throw EUnsupported("it uses NOT");
        if (AtWord("EXISTS") || AtWord("SINGULAR"))
            throw EUnsupported("it reads other rows (a subquery)");
        if (AtSymbol("(")) {
            ++FPos;
            if (AtWord("SELECT")) throw EUnsupported("it reads other rows (a subquery)");
            // Each parenthesis adds a round of recursion through ReadOr, so the limit also bounds
            // the use of the stack.
            if (FDepth == CheckNestingLimit)
                throw EUnsupported("it nests parentheses more than " +
                                   std::to_string(CheckNestingLimit) + " deep");
            ++FDepth;
            TTerm term = ReadOr();
            // A throw skips this line, which does not matter because the reader is dropped along
            // with the failed reading.
            --FDepth;
            Expect(")");
            // Another symbol after the group means that its result would be an operand, and a term
            // cannot stand for that.
            if (At(TTokenKind::Symbol) && !AtSymbol(")"))
                throw EUnsupported("it computes an expression");
            return term;
        }
        return ReadPredicate();
    }

    // A column or a literal; a column's name is returned in column.
    std::optional<TCheckLiteral> ReadOperand(std::string& column) {
        // The reference stays valid while FPos moves, since the reader does not change the token
        // list.
        const TToken& token = Current();
        if (AtSymbol("-") || AtSymbol("+")) {
            // A sign is taken only directly before a number: "-" and "5" become the literal "-5",
            // while a plus sign is dropped.
            if (Next().Kind != TTokenKind::Number) throw EUnsupported("it computes an expression");
            std::string text = token.Text == "-" ? "-" : "";
            FPos += 2;
            return TCheckLiteral{TCheckLiteralKind::Number, text + FTokens[FPos - 1].Text};
        }
        // A subquery returns nullopt just as a column does, with its selected column in column.
        // Callers tell the two apart by FSubquery.
        if (AtSymbol("(") && IsWord(Next(), "SELECT")) {
            ReadSubquery(column);
            return std::nullopt;
        }
        if (AtSymbol("(")) throw EUnsupported("it computes an expression");
        switch (token.Kind) {
        case TTokenKind::Number:
            ++FPos;
            return TCheckLiteral{TCheckLiteralKind::Number, token.Text};
        case TTokenKind::String:
            ++FPos;
            return TCheckLiteral{TCheckLiteralKind::String, token.Text};
        case TTokenKind::QuotedName:
            column = token.Text;
            ++FPos;
            break;
        case TTokenKind::Word:
            // Typed literals have to be tried first, because DATE or CURRENT_DATE is a word token
            // like a column name.
            if (auto typed = ReadWordLiteral()) return typed;
            column = ReadWordColumn();
            break;
        default:
            throw Unreadable();
        }
        if (AtSymbol(".")) throw EUnsupported("it names a column through its table");
        return std::nullopt;
    }

    // A name, quoted or not, and the name after a dot if one follows.
    std::pair<std::string, std::string> ReadQualifiedName() {
        auto Name = [&] {
            if (!At(TTokenKind::Word) && !At(TTokenKind::QuotedName))
                throw EUnsupported("it reads other rows (a subquery)");
            return FTokens[FPos++].Text;
        };
        std::string First = Name();
        // A plain name comes back with an empty first part: "K" gives ("", "K") and "P.K" gives
        // ("P", "K").
        if (!AtSymbol(".")) return {{}, First};
        ++FPos;
        return {First, Name()};
    }

    // (SELECT C FROM P [alias] WHERE P.K = T.K [AND ...]): a column of the
    // parent row whose key columns equal this row's; column becomes C, the
    // rest goes to FSubquery. Anything else reads as a subquery the rules
    // do not follow.
    void ReadSubquery(std::string& column) {
        const EUnsupported Other("it reads other rows (a subquery)");
        // ReadOperand has already checked both tokens.
        FPos += 2; // ( SELECT
        const auto [Qualifier, Selected] = ReadQualifiedName();
        if (!AtWord("FROM")) throw Other;
        ++FPos;
        const auto [Schema, Table] = ReadQualifiedName();
        if (!Schema.empty()) throw Other;
        std::string Alias = Table;
        // Once there is an alias, it alone is accepted as the parent's qualifier, in place of the
        // table name.
        if (!AtWord("WHERE")) Alias = ReadQualifiedName().second;
        if (!AtWord("WHERE") || (!Qualifier.empty() && Qualifier != Alias)) throw Other;
        TSubquery Subquery{Table, {}};
        do {
            ++FPos; // WHERE or AND
            const auto Left = ReadQualifiedName();
            if (!AtSymbol("=")) throw Other;
            ++FPos;
            const auto Right = ReadQualifiedName();
            // A name without a qualifier counts as the parent's, since the inner table's columns
            // are looked up first.
            const bool LeftParent = Left.first.empty() || Left.first == Alias;
            const bool RightParent = Right.first.empty() || Right.first == Alias;
            // One side has to be the parent's and the other this row's. "P.K = P.J" would compare
            // the parent with itself and say nothing about this row.
            if (LeftParent == RightParent) throw Other;
            // Stored parent first whichever way it was written: "P.K = T.ID" and "T.ID = P.K" both
            // give (K, ID).
            Subquery.Key.push_back(LeftParent ? std::pair{Left.second, Right.second}
                                              : std::pair{Right.second, Left.second});
        } while (AtWord("AND"));
        Expect(")");
        column = Selected;
        FSubquery = std::move(Subquery);
    }

    // "+ n" or "- n" after a column or CURRENT_DATE: the offset; nullopt for
    // none.
    std::optional<double> ReadOffset() {
        // If no number follows the sign, the position stays where it is and the caller still finds
        // the operator there.
        if (!(AtSymbol("+") || AtSymbol("-")) || Next().Kind != TTokenKind::Number)
            return std::nullopt;
        // The sign has to be read before FPos moves past it.
        const double sign = AtSymbol("-") ? -1 : 1;
        FPos += 2;
        return sign * std::strtod(FTokens[FPos - 1].Text.c_str(), nullptr);
    }

    std::optional<TCheckLiteral> ReadWordLiteral() {
        static const std::pair<std::string_view, TCheckLiteralKind> Typed[] = {
            {"DATE", TCheckLiteralKind::Date},
            {"TIME", TCheckLiteralKind::Time},
            {"TIMESTAMP", TCheckLiteralKind::Timestamp}};
        for (const auto& [word, kind] : Typed) {
            // The type word counts only with a string after it; otherwise it goes on to be read as
            // a column name.
            if (AtWord(word) && Next().Kind == TTokenKind::String) {
                FPos += 2;
                return TCheckLiteral{kind, FTokens[FPos - 1].Text};
            }
        }
        for (std::string_view word : {"CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP",
                                      "LOCALTIME", "LOCALTIMESTAMP"}) {
            if (!AtWord(word)) continue;
            ++FPos;
            TCheckLiteral current{TCheckLiteralKind::Current, std::string(word), 0};
            // "CURRENT_DATE - 30" gives -30 days, and no offset gives 0.
            current.Days = ReadOffset().value_or(0);
            return current;
        }
        if (AtWord("TRUE") || AtWord("FALSE")) {
            ++FPos;
            return TCheckLiteral{TCheckLiteralKind::Boolean, FTokens[FPos - 1].Text};
        }
        if (AtWord("NULL")) throw EUnsupported("it compares with NULL");
        return std::nullopt;
    }

    std::string ReadWordColumn() {
        const TToken& token = Current();
        // A name directly before "(" would be a call, so this comes before the word is accepted as
        // a column.
        if (IsSymbol(Next(), "("))
            throw EUnsupported(token.Text == "SELECT" ? "it reads other rows (a subquery)"
                                                      : "it calls the function " + token.Text);
        if (IsKeyword(token.Text)) throw Unreadable();
        for (std::string_view word : {"CURRENT_USER", "CURRENT_ROLE", "USER"})
            if (token.Text == word) throw EUnsupported("it compares with " + token.Text);
        ++FPos;
        // In a domain's condition VALUE stands for the column being checked. Without a domain
        // column the word is kept as a name.
        if (token.Text == "VALUE" && !FDomainColumn.empty()) return FDomainColumn;
        return token.Text;
    }

    TTerm ReadPredicate() {
        std::string leftColumn;
        // ReadOperand sets FSubquery but does not clear it, so it is cleared before each operand;
        // a leftover would be taken for this one's.
        FSubquery.reset();
        const std::optional<TCheckLiteral> left = ReadOperand(leftColumn);
        // A subquery is followed only on the right of a comparison or as a bound of BETWEEN.
        if (FSubquery) throw EUnsupported("it reads other rows (a subquery)");
        const std::optional<double> leftOffset = left ? std::nullopt : ReadOffset();
        if (IsArithmetic(Current())) throw EUnsupported("it computes an expression");
        if (AtWord("IS")) return ReadIsNull(leftColumn);
        // NOT at this place is accepted only before IN, where it turns the allowed list into a
        // refused one.
        const bool negated = AtWord("NOT");
        if (negated) ++FPos;
        if (AtWord("BETWEEN") || AtWord("IN")) {
            if (left) throw EUnsupported("it tests a value rather than a column");
            if (AtWord("BETWEEN")) {
                if (negated) throw EUnsupported("it uses NOT BETWEEN");
                return ReadBetween(leftColumn);
            }
            return ReadIn(leftColumn, negated);
        }
        if (negated) throw EUnsupported("it uses NOT");
        for (std::string_view word : {"LIKE", "STARTING", "CONTAINING", "SIMILAR"})
            if (AtWord(word)) throw EUnsupported("it uses " + std::string(word));
        if (!At(TTokenKind::Symbol) || !ComparisonOf(Current().Text)) throw Unreadable();
        TComparison comparison = *ComparisonOf(Current().Text);
        ++FPos;
        std::string rightColumn;
        FSubquery.reset();
        const std::optional<TCheckLiteral> right = ReadOperand(rightColumn);
        const std::optional<double> rightOffset = right ? std::nullopt : ReadOffset();
        if (IsArithmetic(Current())) throw EUnsupported("it computes an expression");
        if (!left && !right) {
            // A + a op B + b: A op B + (b - a).
            TTerm term;
            // "A + 2 < B + 5" is stored as A < B with the offset 5 - 2 = 3.
            term.Links.push_back({leftColumn, comparison, rightColumn,
                                  rightOffset.value_or(0) - leftOffset.value_or(0), false, {}, {}});
            TakeSubquery(term.Links.back());
            return term;
        }
        // An offset counts only between two columns.
        if (leftOffset || rightOffset) throw EUnsupported("it computes an expression");
        if (left && right) throw EUnsupported("it compares two values");
        // Rules have the column on the left, so "5 < A" becomes A > 5.
        if (left) comparison = Flipped(comparison);
        return TTerm{
            {ComparisonRule(left ? rightColumn : leftColumn, comparison, left ? *left : *right)},
            {},
            {}};
    }

    TTerm ReadIsNull(const std::string& column) {
        ++FPos;
        const bool notNull = AtWord("NOT");
        if (notNull) ++FPos;
        if (!AtWord("NULL")) throw Unreadable();
        ++FPos;
        // A literal operand leaves the column name empty, which is how "5 IS NULL" is caught.
        if (column.empty()) throw EUnsupported("it tests a value rather than a column");
        // "X IS NOT NULL" sets no bound on the values: no rule.
        return notNull ? TTerm{} : TTerm{{}, column, {}};
    }

    void TakeSubquery(TCheckLink& link) {
        if (!FSubquery) return;
        link.ParentTable = std::move(FSubquery->Table);
        link.ParentKey = std::move(FSubquery->Key);
        // The tables and keys have been moved out, so the emptied subquery must not remain set.
        FSubquery.reset();
    }

    TCheckLiteral ReadLiteral() {
        std::string column;
        FSubquery.reset();
        std::optional<TCheckLiteral> literal = ReadOperand(column);
        // Tested before the missing literal, since a subquery returns nullopt as well and would
        // otherwise be reported as a second column.
        if (FSubquery) throw EUnsupported("it reads other rows (a subquery)");
        if (!literal) throw EUnsupported("it compares two columns");
        if (IsArithmetic(Current())) throw EUnsupported("it computes an expression");
        return *literal;
    }

    // X BETWEEN a AND b, either bound a literal (a range) or a column with
    // an optional offset (a link).
    TTerm ReadBetween(const std::string& column) {
        ++FPos;
        TTerm term;
        TCheckRule rule = NewRule(column, TCheckRuleKind::Range);
        // Each bound goes its own way: "A BETWEEN 1 AND B + 2" puts 1 into the range and adds the
        // link A <= B + 2.
        auto Bound = [&](std::optional<TCheckLiteral>& literal, TComparison comparison) {
            std::string other;
            FSubquery.reset();
            literal = ReadOperand(other);
            if (!literal) {
                term.Links.push_back(
                    {column, comparison, other, ReadOffset().value_or(0), false, {}, {}});
                TakeSubquery(term.Links.back());
            }
            if (IsArithmetic(Current())) throw EUnsupported("it computes an expression");
        };
        Bound(rule.Min, TComparison::GreaterOrEqual);
        // This AND belongs to BETWEEN and is consumed here; ReadAnd sees only the one after the
        // second bound.
        if (!AtWord("AND")) throw Unreadable();
        ++FPos;
        Bound(rule.Max, TComparison::LessOrEqual);
        // With columns on both sides only links remain, and a range without bounds would add
        // nothing.
        if (rule.Min || rule.Max) term.Rules.push_back(std::move(rule));
        return term;
    }

    TTerm ReadIn(const std::string& column, bool negated) {
        ++FPos;
        Expect("(");
        if (AtWord("SELECT")) throw EUnsupported("it reads other rows (a subquery)");
        TCheckRule rule =
            NewRule(column, negated ? TCheckRuleKind::Excluded : TCheckRuleKind::List);
        for (;;) {
            // At least one value is needed: in "IN ()" the ")" is no operand and ends the reading.
            TCheckLiteral value = ReadLiteral();
            if (!Contains(rule.Values, value)) rule.Values.push_back(std::move(value));
            if (AtSymbol(")")) break;
            Expect(",");
        }
        ++FPos;
        return TTerm{{std::move(rule)}, {}, {}};
    }

    static TCheckRule ComparisonRule(const std::string& column, TComparison comparison,
                                     const TCheckLiteral& value) {
        TCheckRule rule = NewRule(column, TCheckRuleKind::Range);
        switch (comparison) {
        case TComparison::Equal:
            // An equality is a list of one value, so it can be merged with IN lists by AddRule and
            // JoinOr.
            rule.Kind = TCheckRuleKind::List;
            rule.Values.push_back(value);
            break;
        case TComparison::NotEqual:
            rule.Kind = TCheckRuleKind::Excluded;
            rule.Values.push_back(value);
            break;
        case TComparison::Less:
        case TComparison::LessOrEqual:
            rule.Max = value;
            rule.MaxInclusive = comparison == TComparison::LessOrEqual;
            break;
        case TComparison::Greater:
        case TComparison::GreaterOrEqual:
            rule.Min = value;
            rule.MinInclusive = comparison == TComparison::GreaterOrEqual;
            break;
        }
        return rule;
    }

    struct TSubquery {
        std::string Table;
        std::vector<std::pair<std::string, std::string>> Key; // (parent's, this row's)
    };
    std::vector<TToken> FTokens;
    std::size_t FPos = 0;
    int FDepth = 0; // parentheses open around the factor being read
    std::string FDomainColumn;
    // The subquery the operand just read was, if it was one.
    std::optional<TSubquery> FSubquery;
};

// The alternatives of a condition's top-level OR, each closed by an End
// token; one alternative when there is no such OR. Parentheses around the
// whole condition are looked through.
std::vector<std::vector<TToken>> OrAlternatives(std::vector<TToken> tokens) {
    std::size_t first = 0, last = tokens.size() - 1; // last: the End token
    if (first < last && IsWord(tokens[first], "CHECK")) ++first;
    // Drops a pair of parentheses that wraps everything from first to last.
    auto Wrapped = [&] {
        // A wrapping pair needs at least two tokens before the End token.
        if (last - first < 2 || !IsSymbol(tokens[first], "(") || !IsSymbol(tokens[last - 1], ")"))
            return false;
        int depth = 0;
        for (std::size_t i = first; i < last - 1; ++i) {
            if (IsSymbol(tokens[i], "(")) ++depth;
            // Depth 0 before the final ")" means that the first parenthesis closed early: "(A = 1)
            // OR (B = 2)" is not wrapped, although it begins and ends with parentheses.
            if (IsSymbol(tokens[i], ")") && --depth == 0) return false;
        }
        return true;
    };
    while (Wrapped()) {
        ++first;
        --last;
    }
    std::vector<std::vector<TToken>> alternatives(1);
    int depth = 0;
    for (std::size_t i = first; i < last; ++i) {
        // An empty result makes ReadCheckAlternative keep the reading it already has.
        if (tokens[i].Kind == TTokenKind::Invalid) return {};
        if (IsSymbol(tokens[i], "(")) ++depth;
        if (IsSymbol(tokens[i], ")")) --depth;
        // An OR inside parentheses stays within its alternative. Cutting at depth 0 breaks no AND
        // apart, because AND binds tighter.
        if (depth == 0 && IsWord(tokens[i], "OR")) {
            alternatives.back().push_back(TToken{TTokenKind::End, {}});
            alternatives.emplace_back();
        } else {
            alternatives.back().push_back(std::move(tokens[i]));
        }
    }
    alternatives.back().push_back(TToken{TTokenKind::End, {}});
    return alternatives;
}

} // namespace

TCheckReading ReadCheckAlternative(std::string_view text, std::string_view domainColumn) {
    // The whole condition comes first, as it describes all permitted values; an alternative covers
    // only some of them. Since an OR holds when one branch does, values that fit a single branch
    // still satisfy the condition.
    TCheckReading reading = ReadCheck(text, domainColumn);
    if (reading.Supported) return reading;
    const auto alternatives = OrAlternatives(Tokenize(text));
    // A single alternative is the same condition again and would fail for the same reason.
    if (alternatives.size() < 2) return reading;
    std::optional<TTerm> chosen;
    for (const std::vector<TToken>& tokens : alternatives) {
        // A branch that cannot be read is passed over, and the others still get their turn.
        try {
            TTerm term = TCheckReader(tokens, domainColumn).Read();
            // "X IS NOT NULL" says nothing of the values.
            if (term.Rules.empty() && term.Links.empty()) continue;
            const bool range =
                std::any_of(term.Rules.begin(), term.Rules.end(),
                            [](const TCheckRule& r) { return r.Kind == TCheckRuleKind::Range; });
            // The first branch with a range wins, otherwise the first readable one. "A = 5 AND B =
            // 1 OR A > 10 AND B = 2" fails as a whole; its second branch is then chosen for the
            // range on A.
            if (range) {
                chosen = std::move(term);
                break;
            }
            if (!chosen) chosen = std::move(term);
        } catch (const EUnsupported&) {
        }
    }
    // The reason reported is the one found for the whole condition.
    if (!chosen) return reading;
    return TCheckReading{true, std::move(chosen->Rules), std::move(chosen->Links), {}};
}

TCheckReading ReadCheck(std::string_view text, std::string_view domainColumn) {
    TCheckReading reading;
    try {
        // Only EUnsupported becomes a reason; other exceptions go on to the caller.
        TTerm term = TCheckReader(text, domainColumn).Read();
        reading.Rules = std::move(term.Rules);
        reading.Links = std::move(term.Links);
        reading.Supported = true;
    } catch (const EUnsupported& e) {
        reading.Rules.clear();
        reading.Links.clear();
        reading.Reason = e.what();
    }
    return reading;
}

TTextCase ReadTextCase(std::string_view text, std::string_view column, bool domain) {
    // The condition's tokens without parentheses: what is left must be
    // exactly one of the forms, so none of its parts can group otherwise.
    std::vector<TToken> tokens;
    for (TToken& token : Tokenize(text)) {
        if (token.Kind == TTokenKind::Invalid) return TTextCase::Any;
        // The End token is kept, so the list closes with it and next() can stop there.
        if (!IsSymbol(token, "(") && !IsSymbol(token, ")")) tokens.push_back(std::move(token));
    }
    std::size_t at = 0;
    auto next = [&]() -> const TToken& { return tokens[std::min(at, tokens.size() - 1)]; };
    auto isColumn = [&](const TToken& token) {
        if (domain) return IsWord(token, "VALUE");
        return (token.Kind == TTokenKind::Word || token.Kind == TTokenKind::QuotedName) &&
               token.Text == column;
    };
    // These helpers move on only when they match, so a failed test leaves the token for the next
    // one.
    auto columnHere = [&] { return isColumn(next()) ? (++at, true) : false; };
    auto word = [&](std::string_view w) { return IsWord(next(), w) ? (++at, true) : false; };
    auto function = [&]() -> TTextCase {
        const TTextCase found = word("UPPER")   ? TTextCase::Upper
                                : word("LOWER") ? TTextCase::Lower
                                                : TTextCase::Any;
        // The function must be applied to the column itself; "UPPER(B)" gives Any when the column
        // is A.
        return found != TTextCase::Any && columnHere() ? found : TTextCase::Any;
    };
    word("CHECK");
    // "X IS NULL OR" first, or not at all.
    const std::size_t start = at;
    // In "A = UPPER(A)" the first test consumes A before IS is found missing, so the position must
    // go back to start.
    if (!(columnHere() && word("IS") && word("NULL") && word("OR"))) at = start;
    auto equals = [&] { return IsSymbol(next(), "=") ? (++at, true) : false; };
    TTextCase found = TTextCase::Any;
    // Both orders are accepted: "A = UPPER(A)" here and "UPPER(A) = A" in the other branch.
    if (columnHere()) {
        if (!equals()) return TTextCase::Any;
        found = function();
    } else if ((found = function()) != TTextCase::Any) {
        if (!equals() || !columnHere()) return TTextCase::Any;
    }
    // Anything left over, such as a further AND, means that the condition says more than the form,
    // so no case is reported.
    return next().Kind == TTokenKind::End ? found : TTextCase::Any;
}

} // namespace zv
