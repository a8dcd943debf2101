// The words and symbols of a CHECK condition, for the reader in
// CheckRules.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

enum class TTokenKind {
    Word,       // an unquoted name or keyword, ASCII letters in upper case
    QuotedName, // "Name": Text is the name, doubled quotes undone
    String,     // 'text': Text is the content, doubled quotes undone
    Number,     // digits with an optional fraction and exponent, no sign
    Symbol,     // ( ) , . and the operators
    Invalid,    // text that cannot be read (an unclosed quote, a stray byte)
    End,
};

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    std::string Text;
};

// Splits text into tokens, skipping blanks and /* */ and -- comments. The
// list always ends with one End token; reading stops at the first Invalid.
std::vector<TToken> Tokenize(std::string_view text);

bool IsWord(const TToken& token, std::string_view word);
bool IsSymbol(const TToken& token, std::string_view symbol);
// + - * / ||: the start of an expression the reader does not follow.
bool IsArithmetic(const TToken& token);
// Words that cannot name a column unquoted (AND, OR, SELECT, ...).
bool IsKeyword(std::string_view word);

enum class TComparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// The comparison a symbol stands for: = <> != ^= ~= < <= > >= and the
// negated forms !< ^< ~< (not less: >=) and !> ^> ~> (not greater: <=).
std::optional<TComparison> ComparisonOf(std::string_view symbol);
// The comparison with its sides swapped: a < X is X > a.
TComparison Flipped(TComparison comparison);

} // namespace zv
