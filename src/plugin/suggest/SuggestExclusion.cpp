/*
 * Turns a CHECK of the form NOT (a AND b ...) into an exclusion on one field: a value it must not
 * take where the other terms hold. TNotReader goes through the CHECK's tokens once and gives a
 * list of conditions or refuses the text; SuggestExclusions then picks one condition as the target
 * and hands the rest over as When. Steering one field is enough, because such a CHECK fails only
 * when all its terms are true. A text not read to its end is left alone, as a dropped term would
 * forbid the value in rows the CHECK allows.
 */
#include "SuggestExclusion.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "CheckTokens.h"
#include "FieldTypes.h"

namespace zv {

namespace {

// A column's name, with the table (or alias) it is qualified by.
struct TName {
    std::string Qualifier, Column;
};

// Good for one Read: FAt only moves forward and is not set back after a failure, so a false from
// any step ends the whole attempt.
class TNotReader {
public:
    TNotReader(const std::string& Text, std::string Table)
        : FTokens(Tokenize(Text)), FTable(std::move(Table)) {}

    bool Read(std::vector<TRowCondition>& Terms) {
        // CHECK and the outer parentheses are optional, but as many must close as were opened:
        // CHECK (NOT (A = 'x')) gives Open = 1. The parenthesis after NOT is not counted there and
        // is required, since a bare NOT would cover the first comparison alone.
        if (IsWord(Peek(), "CHECK")) ++FAt;
        int Open = 0;
        while (IsSymbol(Peek(), "(")) {
            ++FAt;
            ++Open;
        }
        if (!IsWord(Peek(), "NOT")) return false;
        ++FAt;
        if (!Take("(") || !AllOf(Terms) || !Take(")")) return false;
        for (; Open > 0; --Open)
            if (!Take(")")) return false;
        // Anything after the last parenthesis, such as an OR with more terms, refuses the CHECK.
        return Peek().Kind == TTokenKind::End && !Terms.empty();
    }

private:
    // Past the end the last token is given again, so looking ahead needs no test of its own; this
    // counts on at least one token being there.
    const TToken& Peek(std::size_t Ahead = 0) const {
        return FTokens[std::min(FAt + Ahead, FTokens.size() - 1)];
    }
    bool Take(std::string_view Symbol) {
        if (!IsSymbol(Peek(), Symbol)) return false;
        ++FAt;
        return true;
    }
    bool TakeWord(std::string_view Word) {
        if (!IsWord(Peek(), Word)) return false;
        ++FAt;
        return true;
    }
    // A quoted name counts even when spelled like a keyword; a bare keyword does not, so it is not
    // read as a column or an alias.
    static bool IsName(const TToken& T) {
        return T.Kind == TTokenKind::QuotedName ||
               (T.Kind == TTokenKind::Word && !IsKeyword(T.Text));
    }
    std::optional<TName> Name() {
        if (!IsName(Peek())) return std::nullopt;
        TName Result{"", Peek().Text};
        ++FAt;
        // The dot is taken only with a name behind it: T.K first puts T in Column, then moves it
        // to Qualifier and reads K.
        if (IsSymbol(Peek(), ".") && IsName(Peek(1))) {
            Result.Qualifier = Result.Column;
            Result.Column = Peek(1).Text;
            FAt += 2;
        }
        return Result;
    }
    std::optional<std::string> Text() {
        // Only string literals are read, so a comparison with a number refuses the CHECK.
        if (Peek().Kind != TTokenKind::String) return std::nullopt;
        return FTokens[FAt++].Text;
    }

    // Term AND Term ...; a parenthesised AND is read in place.
    bool AllOf(std::vector<TRowCondition>& Terms) {
        // Nested terms go into the same list, as a AND (b AND c) is just 3 terms. An OR ends the
        // loop without an error here; the caller then misses its closing parenthesis and refuses.
        do {
            if (Take("(")) {
                if (!AllOf(Terms) || !Take(")")) return false;
            } else if (!Term(Terms)) {
                return false;
            }
        } while (TakeWord("AND"));
        return true;
    }

    static TRowCondition Of(TRowCondition::TKind Kind, std::string Field, std::string Value) {
        TRowCondition Condition;
        Condition.Kind = Kind;
        Condition.Field = std::move(Field);
        Condition.Value = std::move(Value);
        return Condition;
    }

    bool Term(std::vector<TRowCondition>& Terms) {
        if (TakeWord("EXISTS")) return Exists(Terms);
        // 'w' = C is stored exactly as C = 'w' would be.
        if (const auto Value = Text()) {
            if (!Take("=")) return false;
            const auto Column = Name();
            if (!Column || !Own(*Column)) return false;
            Terms.push_back(Of(TRowCondition::TKind::Equals, Column->Column, *Value));
            return true;
        }
        const auto Column = Name();
        if (!Column || !Own(*Column)) return false;
        if (TakeWord("IS")) {
            // IS NOT NULL is refused here, since NOT stands where NULL is wanted.
            if (!TakeWord("NULL")) return false;
            Terms.push_back(Of(TRowCondition::TKind::IsNull, Column->Column, ""));
            return true;
        }
        if (!Take("=")) return false;
        const auto Value = Text();
        if (!Value) return false;
        Terms.push_back(Of(TRowCondition::TKind::Equals, Column->Column, *Value));
        return true;
    }
    bool Own(const TName& N) const { return N.Qualifier.empty() || N.Qualifier == FTable; }

    // EXISTS (SELECT ... FROM P [alias] WHERE P.K = T.K AND P.C = 'w' ...)
    bool Exists(std::vector<TRowCondition>& Terms) {
        if (!Take("(") || !TakeWord("SELECT")) return false;
        // Skips the select list up to the FROM outside parentheses; Depth passes over a FROM
        // inside a nested expression, and the test for End stops an unfinished text.
        for (int Depth = 0; Depth > 0 || !IsWord(Peek(), "FROM"); ++FAt) {
            if (Peek().Kind == TTokenKind::End) return false;
            if (IsSymbol(Peek(), "(")) ++Depth;
            if (IsSymbol(Peek(), ")")) --Depth;
        }
        ++FAt;
        const auto Parent = Name();
        // The table itself is refused as parent, because its name is what tells the record's side
        // from the parent's in the comparisons below.
        if (!Parent || !Parent->Qualifier.empty() || Parent->Column == FTable) return false;
        std::string Alias = Parent->Column;
        if (IsName(Peek())) Alias = FTokens[FAt++].Text;
        if (!TakeWord("WHERE")) return false;
        TRowCondition Row;
        Row.Kind = TRowCondition::TKind::ParentEquals;
        Row.ParentTable = Parent->Column;
        std::vector<std::pair<std::string, std::string>> Compared; // parent column, text
        // A bare name inside the subselect is taken as the parent's column.
        auto IsParent = [&](const TName& N) {
            return N.Qualifier.empty() || N.Qualifier == Alias || N.Qualifier == Parent->Column;
        };
        do {
            const auto Left = Name();
            if (!Left || !Take("=")) return false;
            if (const auto Value = Text()) {
                if (!IsParent(*Left)) return false;
                Compared.emplace_back(Left->Column, *Value);
                // In a do loop this goes on to the test for AND, not to the top, so a further
                // comparison still needs its AND.
                continue;
            }
            const auto Right = Name();
            if (!Right) return false;
            // One side the parent's column, the other the record's: a
            // qualified name of this table.
            const bool LeftOwn = Left->Qualifier == FTable, RightOwn = Right->Qualifier == FTable;
            // T.K = P.K is read in either order. Two columns of the same side are refused, and so
            // is a record's column without its qualifier, as neither side is then known to be the
            // record's.
            if (LeftOwn == RightOwn) return false;
            const TName& OwnSide = LeftOwn ? *Left : *Right;
            const TName& ParentSide = LeftOwn ? *Right : *Left;
            if (!IsParent(ParentSide)) return false;
            Row.Key.push_back(OwnSide.Column);
            Row.ParentKey.push_back(ParentSide.Column);
        } while (TakeWord("AND"));
        if (!Take(")") || Row.Key.empty() || Compared.empty()) return false;
        for (auto& [Column, Value] : Compared) {
            // Each comparison becomes its own term with the same key: P.C = 'a' AND P.D = 'b'
            // gives 2. Together they say what the EXISTS says when the key finds a single parent
            // row.
            TRowCondition Term = Row;
            Term.ParentColumn = Column;
            Term.Value = Value;
            Terms.push_back(std::move(Term));
        }
        return true;
    }

    std::vector<TToken> FTokens;
    std::size_t FAt = 0;
    std::string FTable;
};

} // namespace

bool ReadNotAllOf(const std::string& Text, const std::string& Table,
                  std::vector<TRowCondition>& Terms) {
    // Read into a separate list, because the reader may have added terms before it refuses; the
    // caller's Terms change only on success.
    std::vector<TRowCondition> Read;
    std::string Upper = Table; // unquoted names are read in upper case
    if (!TNotReader(Text, Upper).Read(Read)) return false;
    Terms = std::move(Read);
    return true;
}

void SuggestExclusions(const TTableSchema& Schema, std::vector<TRowField>& Fields) {
    // Names must match exactly, case included; -1 stands for a name that is no column of the
    // table.
    auto Position = [&](const std::string& Name) {
        for (std::size_t C = 0; C < Schema.Columns.size(); ++C)
            if (Schema.Columns[C].Name == Name) return int(C);
        return -1;
    };
    for (const TSchemaCheck& Check : Schema.Checks) {
        std::vector<TRowCondition> Terms;
        if (!ReadNotAllOf(Check.Text, Schema.Table, Terms)) continue;
        // The field that gives way: the first compared with a text whose
        // string is drawn freely.
        std::optional<std::size_t> Target;
        for (std::size_t T = 0; T < Terms.size() && !Target; ++T) {
            // Only an equality can be made false by drawing another string; the other kinds can
            // only serve as conditions. Target is an index into Terms, not a column's position.
            if (Terms[T].Kind != TRowCondition::TKind::Equals) continue;
            const int C = Position(Terms[T].Field);
            if (C >= 0 && Fields[std::size_t(C)].Field && Fields[std::size_t(C)].Free &&
                GeneratorFor(*Fields[std::size_t(C)].Field) == TFieldGenerator::String)
                Target = T;
        }
        if (!Target) {
            // No rule changes here; the note tells each column found that the CHECK is not covered
            // by its rule.
            for (const TRowCondition& Term : Terms)
                if (const int C = Position(Term.Field); C >= 0 && Fields[std::size_t(C)].Field)
                    Fields[std::size_t(C)].Notes.push_back(
                        "CHECK " + Check.Name +
                        " left to the retry: none of its columns compared with a text is drawn "
                        "freely");
            continue;
        }
        // For NOT (STATUS = 'open' AND CLOSED_BY IS NULL), with STATUS drawn freely, Value is open
        // and When holds the condition on CLOSED_BY; the note says Not 'open' where CLOSED_BY is
        // NULL, drawn after CLOSED_BY.
        TRowExclusion Exclusion;
        Exclusion.Value = Terms[*Target].Value;
        std::string When, After;
        for (std::size_t T = 0; T < Terms.size(); ++T) {
            if (T == *Target) continue;
            const TRowCondition& Term = Terms[T];
            Exclusion.When.push_back(Term);
            When += When.empty() ? "" : " and ";
            switch (Term.Kind) {
            case TRowCondition::TKind::IsNull:
                When += Term.Field + " is NULL";
                break;
            case TRowCondition::TKind::Equals:
                When += Term.Field + " = '" + Term.Value + "'";
                break;
            case TRowCondition::TKind::ParentEquals: {
                std::string Key;
                for (const std::string& K : Term.Key)
                    Key += (Key.empty() ? "" : ", ") + K;
                When += Term.ParentTable + "." + Term.ParentColumn + " = '" + Term.Value +
                        "' in the row of " + Term.ParentTable + " of " + Key;
                break;
            }
            }
            // A condition on a parent's row can be judged once the key columns are known, so those
            // are the names to wait for; other conditions wait for their own field.
            for (const std::string& Name :
                 Term.Kind == TRowCondition::TKind::ParentEquals ? Term.Key
                                                                 : std::vector<std::string>{Term.Field})
                if (After.find(Name) == std::string::npos)
                    After += (After.empty() ? "" : ", ") + Name;
        }
        // The search for Target accepted only a position of 0 or more, so the cast cannot meet -1.
        const std::size_t C = std::size_t(Position(Terms[*Target].Field));
        // Added to the list, so several CHECKs can each leave an exclusion on the same field.
        Fields[C].Field->Exclusions.push_back(std::move(Exclusion));
        // When is empty for a CHECK of a single term, and the value is then forbidden in every
        // row.
        Fields[C].Notes.push_back(
            When.empty() ? "Never '" + Terms[*Target].Value + "' (CHECK " + Check.Name + ")"
                         : "Not '" + Terms[*Target].Value + "' where " + When + " (CHECK " +
                               Check.Name + "), drawn after " + After);
    }
}

} // namespace zv
