// A dictionary: a list of values to pick from, kept in order of length so a
// pick can choose among the entries that fit a column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exception.h"

namespace zv {

// A dictionary file or text that cannot be used, with the reason and, where
// there is one, the line.
class EDictionaryError : public Exception {
public:
    using Exception::Exception;
};

// The entries of one dictionary in Windows-1252, ordered by length (entries of
// one length keep their order in the source).
//
// Source format, shared by the built-in lists and a user's own files: one
// entry a line (lines end at LF, CR LF or CR); blanks around an entry are dropped; blank lines
// and lines whose first non-blank character is '#' are skipped. A text that is
// well-formed UTF-8 is read as UTF-8 (a leading byte-order mark is skipped),
// any other text as Windows-1252 already.
class TDictionary {
public:
    TDictionary() = default;

    // Reads Text. Name names the dictionary in messages. With Strict an entry
    // with a character outside Windows-1252 (or a control character) raises
    // EDictionaryError naming Name and the line; without it the entry is left
    // out and counted in Skipped(). A text without entries raises
    // EDictionaryError in both modes.
    static TDictionary Parse(std::string_view name, std::string_view text, bool strict);
    // Reads the file at Path strictly; EDictionaryError when it cannot be read.
    static TDictionary LoadFromFile(const std::string& path);

    const std::string& Name() const noexcept { return FName; }
    int Count() const noexcept;
    int Skipped() const noexcept { return FSkipped; }
    // The entry at Index, counted in length order from 0.
    std::string_view Entry(int index) const noexcept;
    int ShortestLength() const noexcept;
    int LongestLength() const noexcept;

    // The number of entries of at most MaxLength characters; every entry when
    // MaxLength is 0 or less (no limit).
    int CountFitting(std::int32_t maxLength) const noexcept;

    // One draw, RandomInt(n), where n is CountFitting(MaxLength) or, when no
    // entry fits, Count(); the entry at the drawn index. So a pick is always
    // among the entries that fit, when there are any; the caller cuts an entry
    // that does not. Returns the index; Pick returns the entry.
    int PickIndex(std::int32_t maxLength) const noexcept;
    std::string_view Pick(std::int32_t maxLength) const noexcept {
        return Entry(PickIndex(maxLength));
    }

private:
    // Entries of one length lie side by side in FText, shortest first, so an
    // entry's place follows from its index alone and a pick reads only the
    // entry itself (a large list stays out of the cache otherwise).
    std::string FName;
    std::string FText;                  // the entries in length order, no separators
    std::vector<int> FFitting;          // [n]: entries of length <= n, n to the longest
    std::vector<std::uint32_t> FStart;  // [n]: offset in FText of the first entry of length n
    std::vector<std::uint32_t> FLength; // [i]: the length of entry i, read without a search
    int FSkipped = 0;
};

} // namespace zv
