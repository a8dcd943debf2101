/*
 * Splits SQL condition text into tokens and classifies them for a parser. Tokenize walks the text
 * once, dropping blanks and comments, and always ends its result with an End token; text it cannot
 * read gives one Invalid token just before that. Unquoted words come out in upper case, which the
 * exact comparisons in IsWord, IsArithmetic and IsKeyword depend on. ComparisonOf and Flipped turn
 * comparison symbols into operators and mirror them.
 */
#include "CheckTokens.h"

#include <algorithm>
#include <array>

namespace zv {
namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Bytes of 0x80 and above belong to names: UTF-8 and 8-bit letters alike.
bool IsNameByte(char c) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and fail
    // the comparison.
    return IsLetter(c) || IsDigit(c) || c == '_' || c == '$' || (unsigned char)c >= 0x80;
}
// Changes ASCII letters only, so the bytes of a UTF-8 sequence pass through intact.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Reads a quoted text starting at the opening quote; doubled quotes stand
// for one. Returns false when the quote is never closed.
bool ReadQuoted(std::string_view text, std::size_t& pos, std::string& content) {
    // On success pos ends just after the closing quote, on failure at the end of the text.
    // 'O''Brien' gives O'Brien.
    const char quote = text[pos++];
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c != quote) {
            content += c;
        } else if (pos < text.size() && text[pos] == quote) {
            content += quote;
            ++pos;
        } else {
            return true;
        }
    }
    return false;
}

// Returns the position after the number: digits, an optional point with or without digits after
// it, and an optional exponent. The first loop may read nothing, as in ".5".
std::size_t NumberEnd(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        // Looks ahead with a separate index, so an 'e' without digits after it is not swallowed:
        // "1.5e-3" is one number, while "2e" ends after the 2 and leaves "e" to be read as a word.
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        if (exponent < text.size() && IsDigit(text[exponent])) {
            pos = exponent;
            while (pos < text.size() && IsDigit(text[pos]))
                ++pos;
        }
    }
    return pos;
}

// Longest first, so "<=" is not read as "<" then "=".
constexpr std::array<std::string_view, 21> Symbols = {
    "<>", "!=", "^=", "~=", "<=", ">=", "!<", "^<", "~<", "!>", "^>",
    "~>", "||", "(",  ")",  ",",  ".",  "=",  "<",  ">",  "+",
};

std::size_t SymbolLength(std::string_view rest) {
    for (std::string_view symbol : Symbols)
        if (rest.starts_with(symbol)) return symbol.size();
    // Comments are recognised before symbols in Tokenize, so a '-' or '/' that gets here is an
    // operator.
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '*' || rest[0] == '/')) return 1;
    return 0;
}

} // namespace

std::vector<TToken> Tokenize(std::string_view text) {
    std::vector<TToken> tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            ++pos;
        } else if (text.substr(pos, 2) == "/*") {
            const std::size_t close = text.find("*/", pos + 2);
            if (close == std::string_view::npos) {
                tokens.push_back({TTokenKind::Invalid, std::string(text.substr(pos))});
                break;
            }
            pos = close + 2;
        } else if (text.substr(pos, 2) == "--") {
            const std::size_t lineEnd = text.find('\n', pos);
            // A line comment on the last line may lack a newline; it then ends the text.
            pos = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        } else if (c == '\'' || c == '"') {
            // ReadQuoted moves pos even when it fails, so the start is kept for the Invalid token.
            const std::size_t start = pos;
            std::string content;
            if (!ReadQuoted(text, pos, content)) {
                tokens.push_back({TTokenKind::Invalid, std::string(text.substr(start))});
                break;
            }
            // Content keeps its case, and a quoted name has a kind of its own, so "AND" in double
            // quotes is never taken for the keyword.
            tokens.push_back({c == '\'' ? TTokenKind::String : TTokenKind::QuotedName, content});
        } else if (IsDigit(c) || (c == '.' && pos + 1 < text.size() && IsDigit(text[pos + 1]))) {
            const std::size_t end = NumberEnd(text, pos);
            tokens.push_back({TTokenKind::Number, std::string(text.substr(pos, end - pos))});
            pos = end;
        } else if (IsNameByte(c) && !IsDigit(c)) {
            // Digits may follow the first character; a leading digit was already taken as a number
            // by the branch above.
            std::string word;
            while (pos < text.size() && IsNameByte(text[pos]))
                word += Upper(text[pos++]);
            tokens.push_back({TTokenKind::Word, std::move(word)});
        } else if (const std::size_t length = SymbolLength(text.substr(pos))) {
            tokens.push_back({TTokenKind::Symbol, std::string(text.substr(pos, length))});
            pos += length;
        } else {
            // There is no way to resume after an unknown character, so reading stops here.
            tokens.push_back({TTokenKind::Invalid, std::string(text.substr(pos, 1))});
            break;
        }
    }
    // Added after an Invalid token too, so the result is never empty and a reader can stop at End
    // without checking the size.
    tokens.push_back({TTokenKind::End, {}});
    return tokens;
}

// The comparison is exact: word must be given in upper case.
bool IsWord(const TToken& token, std::string_view word) {
    return token.Kind == TTokenKind::Word && token.Text == word;
}

bool IsSymbol(const TToken& token, std::string_view symbol) {
    return token.Kind == TTokenKind::Symbol && token.Text == symbol;
}

// Tells whether the token carries on a value's expression instead of ending it; COLLATE counts
// because it also follows an operand.
bool IsArithmetic(const TToken& token) {
    if (token.Kind == TTokenKind::Word) return token.Text == "COLLATE";
    return token.Kind == TTokenKind::Symbol &&
           (token.Text == "+" || token.Text == "-" || token.Text == "*" || token.Text == "/" ||
            token.Text == "||");
}

// Expects upper case, as Tokenize delivers words.
bool IsKeyword(std::string_view word) {
    static constexpr std::array<std::string_view, 20> Keywords = {
        "AND",      "BETWEEN", "CHECK",    "CONTAINING", "EXISTS",  "FALSE",  "IN",
        "IS",       "LIKE",    "NOT",      "NULL",       "OR",      "SELECT", "SIMILAR",
        "SINGULAR", "SOME",    "STARTING", "TRUE",       "UNKNOWN", "WHERE",
    };
    return std::find(Keywords.begin(), Keywords.end(), word) != Keywords.end();
}

// The negated forms map to their complement: "!>" (not greater) is LessOrEqual. Symbols that
// compare nothing, such as "||" or "(", give nullopt.
std::optional<TComparison> ComparisonOf(std::string_view symbol) {
    if (symbol == "=") return TComparison::Equal;
    if (symbol == "<>" || symbol == "!=" || symbol == "^=" || symbol == "~=")
        return TComparison::NotEqual;
    if (symbol == "<") return TComparison::Less;
    if (symbol == "<=" || symbol == "!>" || symbol == "^>" || symbol == "~>")
        return TComparison::LessOrEqual;
    if (symbol == ">") return TComparison::Greater;
    if (symbol == ">=" || symbol == "!<" || symbol == "^<" || symbol == "~<")
        return TComparison::GreaterOrEqual;
    return std::nullopt;
}

// The operator for swapped operands, not the negated one: 5 < X says the same as X > 5. Equal and
// NotEqual read the same from both sides and are returned unchanged.
TComparison Flipped(TComparison comparison) {
    switch (comparison) {
    case TComparison::Less:
        return TComparison::Greater;
    case TComparison::LessOrEqual:
        return TComparison::GreaterOrEqual;
    case TComparison::Greater:
        return TComparison::Less;
    case TComparison::GreaterOrEqual:
        return TComparison::LessOrEqual;
    default:
        return comparison;
    }
}

} // namespace zv
