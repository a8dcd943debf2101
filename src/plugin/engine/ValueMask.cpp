#include "ValueMask.h"

#include <algorithm>
#include <bitset>

#include "RandomSource.h"

namespace zv {

namespace {

// Also keeps a count within the std::uint16_t fields it is stored in.
constexpr int MaxCount = 10000;

using TCharSet = std::bitset<256>;

// Index counts from 0, as the parser does; the message counts from 1.
[[noreturn]] void Fail(std::size_t index, const std::string& reason) {
    throw EMaskError("Invalid mask at position " + std::to_string(index + 1) + ": " + reason);
}

void AddRange(TCharSet& set, unsigned char first, unsigned char last) {
    // The counter is wider than unsigned char so that a range ending at 255 still ends the loop.
    // With first above last nothing is added.
    for (unsigned c = first; c <= last; ++c)
        set.set(c);
}

// The class of escape letter E, or false when E names none.
bool EscapeClass(char e, TCharSet& set) {
    switch (e) {
    case 'd':
        AddRange(set, '0', '9');
        return true;
    case 'u':
        AddRange(set, 'A', 'Z');
        return true;
    case 'l':
        AddRange(set, 'a', 'z');
        return true;
    case 'a':
        AddRange(set, 'A', 'Z'), AddRange(set, 'a', 'z');
        return true;
    case 'w':
        AddRange(set, '0', '9'), AddRange(set, 'A', 'Z'), AddRange(set, 'a', 'z');
        return true;
    case 'h':
        AddRange(set, '0', '9'), AddRange(set, 'A', 'F');
        return true;
    default:
        return false;
    }
}

bool IsAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The set drops duplicates, so "[AAB]" gives "AB" and each of the two is drawn with the same
// weight.
std::string Members(const TCharSet& set) {
    std::string chars;
    for (unsigned c = 0; c < 256; ++c)
        if (set.test(c)) chars += static_cast<char>(c);
    return chars;
}

class TParser {
public:
    explicit TParser(std::string_view p) : P(p) {}

    // The class at P[I] == '[', I moved past its ']'.
    std::string Class() {
        // Kept so that a missing ']' or an empty class is reported at the '[' rather than where
        // reading stopped.
        const std::size_t open = I++;
        TCharSet set;
        bool empty = true;
        while (true) {
            if (I >= P.size()) Fail(open, "'[' has no closing ']'");
            // An escaped "\]" does not end the class here, because Member takes the backslash and
            // the bracket together.
            if (P[I] == ']') break;
            const std::size_t at = I;
            TCharSet single;
            int first = Member(single);
            empty = false;
            // After an escaped class first is -1, so the '-' in "[\d-x]" is read as an ordinary
            // member next time round.
            if (first >= 0 && I + 1 < P.size() && P[I] == '-' && P[I + 1] != ']') {
                ++I;
                // Member needs a set to write to, but AddRange already covers the end of the
                // range.
                TCharSet unused;
                const int last = Member(unused);
                if (last < 0) Fail(at, "a range must end in a single character");
                if (last < first) Fail(at, "the range runs backwards");
                AddRange(set, static_cast<unsigned char>(first), static_cast<unsigned char>(last));
            } else {
                set |= single;
            }
        }
        ++I;
        if (empty) Fail(open, "the class [] is empty");
        return Members(set);
    }

    // One member of a class into Set; its code, or -1 for an escaped class.
    int Member(TCharSet& set) {
        char c = P[I++];
        if (c == '\\') {
            if (I >= P.size()) Fail(I - 1, "'\\' at the end of the mask");
            c = P[I++];
            if (EscapeClass(c, set)) return -1;
            if (IsAlnum(c)) Fail(I - 2, std::string("unknown escape \\") + c);
        }
        set.set(static_cast<unsigned char>(c));
        // The cast keeps bytes above 127 positive, so -1 can only mean an escaped class and ranges
        // compare by byte code.
        return static_cast<unsigned char>(c);
    }

    // A count {n} or {m,n} at P[I] == '{' into Min and Max.
    void Count(std::uint16_t& min, std::uint16_t& max) {
        const std::size_t open = I;
        const std::size_t close = P.find('}', I);
        if (close == std::string_view::npos) Fail(open, "'{' has no closing '}'");
        const std::string_view inside = P.substr(I + 1, close - I - 1);
        const std::size_t comma = inside.find(',');
        // Without a comma the substring runs to the end of the text, and that number serves as
        // both bounds.
        const int lo = Number(inside.substr(0, comma), open);
        const int hi =
            comma == std::string_view::npos ? lo : Number(inside.substr(comma + 1), open);
        if (hi < lo) Fail(open, "the count runs backwards");
        min = static_cast<std::uint16_t>(lo);
        max = static_cast<std::uint16_t>(hi);
        I = close + 1;
    }

    int Number(std::string_view digits, std::size_t open) {
        // Five digits at most keep n below 100000, so the sum cannot overflow. The empty test
        // refuses "{}" and "{,5}"; a second comma fails as a non-digit.
        if (digits.empty() || digits.size() > 5)
            Fail(open, "a count is {n} or {m,n} with whole numbers up to 10000");
        int n = 0;
        for (const char d : digits) {
            if (d < '0' || d > '9')
                Fail(open, "a count is {n} or {m,n} with whole numbers up to 10000");
            n = n * 10 + (d - '0');
        }
        if (n > MaxCount) Fail(open, "a count is {n} or {m,n} with whole numbers up to 10000");
        return n;
    }

    std::string_view P;
    std::size_t I = 0;
};

} // namespace

TValueMask TValueMask::Compile(std::string_view pattern) {
    TValueMask mask;
    mask.FPattern = std::string(pattern);
    if (pattern.empty()) throw EMaskError("Invalid mask: the mask is empty");
    TParser p(pattern);
    while (p.I < pattern.size()) {
        TItem item;
        const char c = pattern[p.I];
        if (c == '#') {
            item.Class = true, item.Chars = "0123456789", ++p.I;
        } else if (c == '[') {
            item.Class = true, item.Chars = p.Class();
        } else if (c == '{') {
            // Reached by a leading count and also by a second one: in "A{2}{3}" the first is
            // consumed with its item, which leaves "{3}" here.
            Fail(p.I, "a count '{' must follow a character or a class");
        } else {
            TCharSet set;
            const int code = p.Member(set);
            item.Class = code < 0;
            item.Chars = Members(set);
        }
        if (p.I < pattern.size() && pattern[p.I] == '{') p.Count(item.MinCount, item.MaxCount);
        // Only literals without a count are joined. In "AB{2}" the B stays an item of its own,
        // since joining it to A would repeat both.
        const bool plain = !item.Class && item.MinCount == 1 && item.MaxCount == 1;
        if (plain && !mask.FItems.empty()) {
            TItem& last = mask.FItems.back();
            if (!last.Class && last.MinCount == 1 && last.MaxCount == 1) {
                last.Chars += item.Chars;
                continue;
            }
        }
        mask.FItems.push_back(std::move(item));
    }
    for (const TItem& item : mask.FItems) {
        // A class gives one character per repeat, a literal its whole text. "[A-Z]{3}-\d{4}" sums
        // to 3 + 1 + 4 = 8 for both lengths.
        const int width = item.Class ? 1 : static_cast<int>(item.Chars.size());
        mask.FMinLength += width * item.MinCount;
        mask.FMaxLength += width * item.MaxCount;
    }
    return mask;
}

void TValueMask::AppendTo(std::string& out) const {
    for (const TItem& item : FItems) {
        int count = item.MinCount;
        // A fixed count must not draw, or the random sequence would shift. "{2,5}" draws
        // RandomInt(4) and adds it to 2.
        if (item.MaxCount > item.MinCount) count += RandomInt(item.MaxCount - item.MinCount + 1);
        if (!item.Class) {
            for (int i = 0; i < count; ++i)
                out += item.Chars;
            continue;
        }
        const auto size = static_cast<std::int32_t>(item.Chars.size());
        for (int i = 0; i < count; ++i)
            out += item.Chars[static_cast<std::size_t>(RandomInt(size))];
    }
}

AnsiString TValueMask::Generate(std::int32_t maxLength) const {
    // Every item is at least one character wide, so equal sums mean that each item has MinCount
    // equal to MaxCount. The loop below can therefore use MinCount alone.
    if (FMinLength == FMaxLength) {
        // A fixed length: written in place, as GenString writes its characters.
        AnsiString result;
        // The size has to be set before the pointer is taken, as the loop writes exactly
        // FMaxLength characters through it.
        result.SetLength(FMaxLength);
        char* out = result.MutableData();
        for (const TItem& item : FItems) {
            const auto size = static_cast<std::int32_t>(item.Chars.size());
            for (int i = 0; i < item.MinCount; ++i) {
                if (!item.Class) {
                    out = std::copy(item.Chars.begin(), item.Chars.end(), out);
                    continue;
                }
                *out++ = item.Chars[static_cast<std::size_t>(RandomInt(size))];
            }
        }
        // Cut only after the loop, which needs room for the full value and makes all its draws.
        if (maxLength > 0 && FMaxLength > maxLength) result.SetLength(maxLength);
        return result;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(FMaxLength));
    AppendTo(text);
    if (maxLength > 0 && text.size() > static_cast<std::size_t>(maxLength))
        text.resize(static_cast<std::size_t>(maxLength));
    return AnsiString(text);
}

} // namespace zv
