/*
 * Recognises generator assignments by matching patterns of pieces, without parsing the statements
 * around them. Split turns the text into a flat list, and TScanner::Scan tries the pattern from
 * one position after another. The matching helpers take a position by reference and may leave it
 * advanced when a longer pattern fails halfway, so callers give them a copy. For a match without
 * COALESCE, GuardedByIsNull searches the same list backwards for an IF.
 */
#include "SchemaTriggerSource.h"

namespace zv {
namespace {

enum class TKind { Name, Symbol };

struct TPiece {
    TKind Kind;
    std::string Text; // names: upper case unless quoted; symbols as written
};

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (unsigned char)c >= 0x80;
}

bool IsNamePart(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '$';
}

// Splits PSQL source into names and one-character symbols (":=" kept
// whole); numbers count as names, blanks, comments and strings are dropped.
std::vector<TPiece> Split(std::string_view source) {
    std::vector<TPiece> pieces;
    std::size_t pos = 0;
    while (pos < source.size()) {
        const char c = source[pos];
        // Comments are tested before symbols, or the / and - that open them would come out as
        // pieces. A comment left unclosed swallows the rest of the source.
        if (source.substr(pos, 2) == "/*") {
            const std::size_t close = source.find("*/", pos + 2);
            pos = close == std::string_view::npos ? source.size() : close + 2;
        } else if (source.substr(pos, 2) == "--") {
            const std::size_t lineEnd = source.find('\n', pos);
            pos = lineEnd == std::string_view::npos ? source.size() : lineEnd + 1;
        } else if (c == '\'' || c == '"') {
            std::string content;
            ++pos;
            while (pos < source.size()) {
                if (source[pos] != c) {
                    content += source[pos++];
                } else if (pos + 1 < source.size() && source[pos + 1] == c) {
                    // A doubled quote is one quote inside the text: "A""B" gives the name A"B, and
                    // 'it''s' is passed over as one string.
                    content += c;
                    pos += 2;
                } else {
                    ++pos;
                    break;
                }
            }
            if (c == '"') pieces.push_back({TKind::Name, content});
        } else if (IsNamePart(c)) {
            std::string word;
            while (pos < source.size() && IsNamePart(source[pos])) {
                const char part = source[pos++];
                // Raises ASCII letters alone, whatever the locale; bytes from 0x80 up stay as
                // written.
                word += part >= 'a' && part <= 'z' ? char(part - 'a' + 'A') : part;
            }
            pieces.push_back({TKind::Name, word});
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++pos;
        } else if (source.substr(pos, 2) == ":=") {
            pieces.push_back({TKind::Symbol, ":="});
            pos += 2;
        } else {
            pieces.push_back({TKind::Symbol, std::string(1, c)});
            ++pos;
        }
    }
    return pieces;
}

class TScanner {
public:
    explicit TScanner(std::vector<TPiece> pieces) : FPieces(std::move(pieces)) {}

    std::vector<TGeneratorAssignment> Scan() {
        std::vector<TGeneratorAssignment> found;
        for (std::size_t i = 0; i < FPieces.size(); ++i) {
            std::string column;
            std::size_t at = i;
            if (!NewColumn(at, column)) continue;
            // The equals sign may also be a comparison: IF (NEW.ID = 0) gets this far and is
            // dropped by GeneratorCall, as 0 begins no generator call.
            if (!Symbol(at, "=") && !Symbol(at, ":=")) continue;
            TGeneratorAssignment assignment;
            assignment.Column = column;
            bool coalesce = false;
            if (Name(at, "COALESCE") && Symbol(at, "(")) {
                std::string same;
                // The first argument must be the assigned column itself; NEW.A = COALESCE(NEW.B,
                // GEN_ID(G, 1)) depends on another column and is not reported.
                if (!NewColumn(at, same) || same != column || !Symbol(at, ",")) continue;
                coalesce = true;
            }
            if (!GeneratorCall(at, assignment.Generator)) continue;
            assignment.OnlyWhenNull = coalesce || GuardedByIsNull(i, column);
            found.push_back(std::move(assignment));
            // The loop's own increment then resumes right after the generator's name. With NEW.ID
            // = GEN_ID(G, 1) at piece 0, G is piece 6, at is 7 and i becomes 6, so the next try
            // starts at the comma.
            i = at - 1;
        }
        return found;
    }

private:
    // Moves at on a match and leaves it alone otherwise, as Symbol does, which lets Scan try = and
    // then := at the same place.
    bool Name(std::size_t& at, std::string_view word) const {
        if (at >= FPieces.size() || FPieces[at].Kind != TKind::Name || FPieces[at].Text != word)
            return false;
        ++at;
        return true;
    }
    bool Symbol(std::size_t& at, std::string_view symbol) const {
        if (at >= FPieces.size() || FPieces[at].Kind != TKind::Symbol || FPieces[at].Text != symbol)
            return false;
        ++at;
        return true;
    }
    // A name; "" (or a quote the source leaves open) names nothing.
    bool AnyName(std::size_t& at, std::string& name) const {
        if (at >= FPieces.size() || FPieces[at].Kind != TKind::Name || FPieces[at].Text.empty())
            return false;
        name = FPieces[at++].Text;
        return true;
    }
    // NEW.X
    bool NewColumn(std::size_t& at, std::string& column) const {
        return Name(at, "NEW") && Symbol(at, ".") && AnyName(at, column);
    }
    // GEN_ID(G, ...) or NEXT VALUE FOR G
    bool GeneratorCall(std::size_t& at, std::string& generator) const {
        if (Name(at, "GEN_ID")) return Symbol(at, "(") && AnyName(at, generator);
        return Name(at, "NEXT") && Name(at, "VALUE") && Name(at, "FOR") && AnyName(at, generator);
    }

    // Whether the statement starting at start is the THEN branch (a single
    // statement or the first of a BEGIN block) of an IF whose condition
    // tests NEW.column IS NULL.
    bool GuardedByIsNull(std::size_t start, const std::string& column) const {
        std::size_t at = start;
        // A later statement of the block follows a semicolon instead of BEGIN, so it fails the
        // THEN test below.
        if (at > 0 && FPieces[at - 1].Kind == TKind::Name && FPieces[at - 1].Text == "BEGIN") --at;
        if (at == 0 || FPieces[at - 1].Kind != TKind::Name || FPieces[at - 1].Text != "THEN")
            return false;
        std::size_t condition = at - 1;
        while (condition > 0 && !(FPieces[condition - 1].Kind == TKind::Name &&
                                  FPieces[condition - 1].Text == "IF")) {
            if (FPieces[condition - 1].Kind == TKind::Symbol && FPieces[condition - 1].Text == ";")
                return false;
            --condition;
        }
        // The pattern NEW . ID IS NULL takes pieces i to i + 4; writing at - 4 instead would wrap
        // for a small at. In IF (NEW.ID IS NULL) THEN NEW.ID = ... the statement starts at piece
        // 9, the search at 1, and the match is at 2.
        for (std::size_t i = condition; i + 4 < at; ++i) {
            std::size_t probe = i;
            std::string tested;
            if (NewColumn(probe, tested) && tested == column && Name(probe, "IS") &&
                Name(probe, "NULL"))
                return true;
        }
        return false;
    }

    std::vector<TPiece> FPieces;
};

} // namespace

std::vector<TGeneratorAssignment> FindGeneratorAssignments(std::string_view source) {
    return TScanner(Split(source)).Scan();
}

} // namespace zv
