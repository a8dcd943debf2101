/*
 * Walks an INSERT statement once, left to right, and pairs its markers with column names by
 * position. InsertTargets pulls tokens from TTokens, checks the opening keywords, gathers the
 * column list, then steps through the values with an index into that list. The tokenizer's only
 * state is its position, so each Next call consumes input and the order of calls is the grammar.
 * An empty token stands for the end of the text, and both parsing loops give up on it.
 */
#include "InsertTargets.h"

#include <cctype>

namespace zv {
namespace {

// Splits the statement into the tokens the column list needs: names
// (unquoted in upper case, quoted as written), and single characters.
class TTokens {
public:
    explicit TTokens(std::string_view sql) : FSql(sql) {}

    // The next token; empty at the end. Quoted is set for a quoted name.
    std::string Next(bool* quoted = nullptr) {
        SkipBlank();
        if (quoted) *quoted = false;
        if (FPos >= FSql.size()) return {};
        const char c = FSql[FPos];
        if (c == '"') {
            std::string name;
            for (++FPos; FPos < FSql.size(); ++FPos) {
                if (FSql[FPos] == '"') {
                    // A doubled quote stands for one quote inside the name: "a""b" is read as a"b.
                    if (FPos + 1 < FSql.size() && FSql[FPos + 1] == '"') {
                        name += '"';
                        ++FPos;
                        continue;
                    }
                    ++FPos;
                    break;
                }
                name += FSql[FPos];
            }
            if (quoted) *quoted = true;
            return name;
        }
        if (IsNameChar(c)) {
            std::string name;
            // Digits count as name characters, so a number comes through here too; 1.5 gives three
            // tokens, which is enough for counting items.
            while (FPos < FSql.size() && IsNameChar(FSql[FPos]))
                name += char(std::toupper(static_cast<unsigned char>(FSql[FPos++])));
            return name;
        }
        if (c == '\'') {
            // A literal: its text does not matter, only that it ends.
            for (++FPos; FPos < FSql.size(); ++FPos)
                if (FSql[FPos] == '\'') {
                    if (FPos + 1 < FSql.size() && FSql[FPos + 1] == '\'') {
                        ++FPos;
                        continue;
                    }
                    ++FPos;
                    break;
                }
            // One token stands for the whole literal, so a question mark, comma or parenthesis
            // inside it is never taken for a marker or a separator.
            return "'";
        }
        ++FPos;
        return std::string(1, c);
    }

private:
    static bool IsNameChar(char c) {
        // The casts matter: isalnum is undefined for negative char values. Bytes from 0x80 up
        // count as name characters, which keeps a multi-byte character within one token.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
               static_cast<unsigned char>(c) >= 0x80;
    }
    void SkipBlank() {
        while (FPos < FSql.size()) {
            if (std::isspace(static_cast<unsigned char>(FSql[FPos]))) {
                ++FPos;
            } else if (FSql.substr(FPos, 2) == "--") {
                const std::size_t end = FSql.find('\n', FPos);
                FPos = end == std::string_view::npos ? FSql.size() : end + 1;
            } else if (FSql.substr(FPos, 2) == "/*") {
                const std::size_t end = FSql.find("*/", FPos + 2);
                FPos = end == std::string_view::npos ? FSql.size() : end + 2;
            } else {
                return;
            }
        }
    }

    // A view, not a copy: the statement text must outlive the tokenizer.
    std::string_view FSql;
    std::size_t FPos = 0;
};

} // namespace

TInsertTargets InsertTargets(std::string_view sql) {
    TTokens tokens(sql);
    bool quoted = false;
    if (tokens.Next(&quoted) != "INSERT" || quoted) return {};
    if (tokens.Next(&quoted) != "INTO" || quoted) return {};
    TInsertTargets result;
    result.Table = tokens.Next();
    if (result.Table.empty() || tokens.Next() != "(") return {};
    std::vector<std::string> columns;
    for (;;) {
        std::string name = tokens.Next(&quoted);
        // The quoted flag lets a column really named "," pass, while the bare character is
        // refused.
        if (name.empty() || (!quoted && (name == "," || name == ")" || name == "("))) return {};
        columns.push_back(std::move(name));
        const std::string separator = tokens.Next();
        if (separator == ")") break;
        if (separator != ",") return {};
    }
    if (tokens.Next(&quoted) != "VALUES" || quoted || tokens.Next() != "(") return {};
    // Each value: a lone marker names its column; markers inside a longer
    // expression are counted with no column.
    for (std::size_t i = 0;; ++i) {
        // For columns A, B, C and VALUES (?, UPPER(?), 5), the first value has one marker in one
        // item and gives "A"; the second has one marker in four items and gives an empty name; the
        // third adds nothing.
        int depth = 0, markers = 0, items = 0;
        std::string token;
        for (;;) {
            token = tokens.Next(&quoted);
            if (token.empty()) return {};
            // Only a separator outside nested parentheses ends a value, so the comma in
            // COALESCE(?, 0) does not advance the column index.
            if (!quoted && depth == 0 && (token == "," || token == ")")) break;
            if (!quoted && token == "(") ++depth;
            if (!quoted && token == ")") --depth;
            if (!quoted && token == "?") ++markers;
            ++items;
        }
        // More values than columns: drop the whole result, and keep the index below in range.
        if (i >= columns.size()) return {};
        for (int m = 0; m < markers; ++m)
            result.Columns.push_back(markers == 1 && items == 1 ? columns[i] : std::string());
        if (token == ")") break;
    }
    return result;
}

} // namespace zv
