/*
 * Turns a statement's named placeholders into positional markers in one pass from left to right.
 * At each position SkipOpaque is asked first whether a literal, quoted identifier or comment
 * starts there; such a run is copied whole, so a colon or question mark inside it is not taken for
 * a parameter. Other characters are examined singly, and each marker enters the text, the offsets
 * and the count together, which keeps the three in step.
 */
#include "StatementText.h"

#include "HostError.h"

#include <limits>

namespace zv {
namespace {

// Positions are stored in 16 bits: with at most 65535 markers the highest is 65534, so addMarker's
// cast loses nothing.
constexpr std::size_t MaxMarkers = std::numeric_limits<std::uint16_t>::max();

// Bytes from 0x80 up count too, so a UTF-8 letter after the digits makes the name longer than a
// placeholder.
bool IsIdentifierChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char ClosingDelimiter(char open) {
    switch (open) {
    case '(':
        return ')';
    case '[':
        return ']';
    case '{':
        return '}';
    case '<':
        return '>';
    default:
        return open;
    }
}

// Index just past a quoted run that starts at begin with the quote character
// quote; a doubled quote inside stays part of the run. An unterminated run
// ends with the text.
std::size_t SkipQuoted(std::string_view sql, std::size_t begin, char quote) {
    // In 'it''s' the pair at 3 and 4 is stepped over and the quote at 6 ends the run: the result
    // is 7.
    std::size_t i = begin + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

// Index just past the construct that starts at i if it is a literal, a quoted
// identifier or a comment; i itself otherwise.
std::size_t SkipOpaque(std::string_view sql, std::size_t i) {
    char c = sql[i];
    char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
    if (c == '\'' || c == '"') return SkipQuoted(sql, i, c);
    if (c == '-' && next == '-') {
        std::size_t end = sql.find('\n', i);
        return end == std::string_view::npos ? sql.size() : end + 1;
    }
    if (c == '/' && next == '*') {
        std::size_t end = sql.find("*/", i + 2);
        return end == std::string_view::npos ? sql.size() : end + 2;
    }
    // A q that ends a longer word introduces no literal.
    if ((c == 'q' || c == 'Q') && next == '\'' && i + 2 < sql.size() &&
        (i == 0 || !IsIdentifierChar(sql[i - 1]))) {
        char close = ClosingDelimiter(sql[i + 2]);
        for (std::size_t j = i + 3; j + 1 < sql.size(); ++j)
            if (sql[j] == close && sql[j + 1] == '\'') return j + 2;
        return sql.size();
    }
    return i;
}

} // namespace

TStatementText RewritePlaceholders(std::string_view sql) {
    TStatementText result;
    result.Text.reserve(sql.size());
    std::size_t i = 0;
    auto addMarker = [&result]() -> std::uint16_t {
        if (result.MarkerCount >= MaxMarkers)
            throw EHostError("The statement has more parameters than the host can hold (" +
                             std::to_string(MaxMarkers) + ")");
        // Taken before the "?" is appended, so the offset is that of the marker itself.
        result.Offsets.push_back(result.Text.size());
        result.Text += '?';
        return static_cast<std::uint16_t>(result.MarkerCount++);
    };
    while (i < sql.size()) {
        std::size_t skipped = SkipOpaque(sql, i);
        if (skipped != i) {
            result.Text.append(sql.substr(i, skipped - i));
            i = skipped;
            continue;
        }
        char c = sql[i];
        if (c == '?') {
            addMarker();
            ++i;
            continue;
        }
        if (c == ':' && i + 2 < sql.size() && sql[i + 1] == '_' && IsDigit(sql[i + 2])) {
            std::size_t end = i + 2;
            while (end < sql.size() && IsDigit(sql[end]))
                ++end;
            if (end == sql.size() || !IsIdentifierChar(sql[end])) {
                std::string_view digits = sql.substr(i + 2, end - i - 2);
                std::size_t number = 0;
                for (char d : digits) {
                    number = number * 10 + std::size_t(d - '0');
                    // Tested after each digit, so a long run of digits cannot overflow number, and
                    // the resize below stays bounded.
                    if (number >= MaxMarkers)
                        throw EHostError("Parameter :_" + std::string(digits) +
                                         " is beyond the numbers the host can hold");
                }
                // Numbers may come in any order: ":_1, :_0, :_1" gives {1} for 0 and {0, 2} for 1.
                if (result.Positions.size() <= number) result.Positions.resize(number + 1);
                result.Positions[number].push_back(addMarker());
                i = end;
                continue;
            }
        }
        result.Text += c;
        ++i;
    }
    return result;
}

} // namespace zv
