// Masks: patterns such as "###-####", "[A-Z]{3}-\d{4}" or "V######" that
// describe a value character by character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/AnsiString.h"
#include "rtl/Exception.h"

namespace zv {

// A pattern that is no mask: "Invalid mask at position <n>: <reason>", n
// counting the pattern's characters from 1.
class EMaskError : public Exception {
public:
    using Exception::Exception;
};

// A compiled mask. The syntax, read left to right:
//
//   #          a digit 0-9 (the same as \d)
//   \d \u \l   a digit; an upper-case letter A-Z; a lower-case letter a-z
//   \a \w \h   a letter A-Z or a-z; a letter or a digit; a hex digit 0-9A-F
//   [...]      one character of a class: characters, ranges such as A-Z,
//              the escapes above, and \ before any other character for that
//              character (\] \\ \-); a '-' first or last is itself; no
//              negation ('^' is an ordinary character)
//   {n} {m,n}  after a character, an escape or a class: it repeats n times,
//              or a number of times from m to n (n at most 10000)
//   \c         any other non-alphanumeric character c as itself (\# \[ \{ \\)
//   any other  itself, such as V - ( ) space; also a ']' or '}' that closes
//              nothing
//
// Letters and digits after \ other than those above are refused, so they stay
// free for later classes. An empty pattern is refused too.
class TValueMask {
public:
    // Raises EMaskError for a pattern that breaks the syntax above.
    static TValueMask Compile(std::string_view pattern);

    const std::string& Pattern() const noexcept { return FPattern; }
    // The shortest and the longest value the mask can give.
    int MinLength() const noexcept { return FMinLength; }
    int MaxLength() const noexcept { return FMaxLength; }

    // One value. Draws, item by item in the pattern's order: for a count
    // {m,n} with m < n one draw, RandomInt(n - m + 1), for the number of
    // repeats beyond m; then, for a class (also \d, # and the like), one draw
    // per character, RandomInt(size of the class), which picks the class's
    // characters in code order. Literal characters draw nothing. A value
    // longer than MaxLength (when that is positive) is cut to it; the draws
    // are the same either way.
    AnsiString Generate(std::int32_t maxLength) const;
    // Appends one value, uncut, with the same draws.
    void AppendTo(std::string& out) const;

private:
    struct TItem {
        std::string Chars; // a literal's text, or a class's characters in code order
        bool Class = false;
        std::uint16_t MinCount = 1;
        std::uint16_t MaxCount = 1;
    };
    std::string FPattern;
    std::vector<TItem> FItems;
    int FMinLength = 0;
    int FMaxLength = 0;
};

} // namespace zv
