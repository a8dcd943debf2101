/*
 * Turns text with one entry per line into a list that picks a random entry no longer than a given
 * limit. Parse keeps the entries back to back in one Windows-1252 string and sorts their offsets
 * and lengths by length. The entries that fit a limit are therefore the first ones, and FFitting
 * holds how many they are, so PickIndex needs one lookup and one draw. LoadFromFile hands a file's
 * bytes to Parse in strict mode.
 */
#include "Dictionary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Cp1252.h"
#include "RandomSource.h"

namespace zv {

namespace {

std::string_view Trim(std::string_view s) noexcept {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

TDictionary TDictionary::Parse(std::string_view name, std::string_view text, bool strict) {
    TDictionary d;
    d.FName = std::string(name);
    // Left in place, the byte order mark would join the first line and hide a leading '#'.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const bool utf8 = IsValidUtf8(text);
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        // A failed append leaves FText as it was, so a skipped line leaves no bytes behind.
        const std::size_t offset = d.FText.size();
        if (!AppendCp1252(line, utf8, d.FText)) {
            if (strict)
                throw EDictionaryError("The dictionary " + d.FName + " has a character outside " +
                                       "the Windows-1252 code page or a control character in " +
                                       "line " + std::to_string(lineNumber));
            ++d.FSkipped;
            continue;
        }
        d.FEntries.push_back({static_cast<std::uint32_t>(offset),
                              static_cast<std::uint32_t>(d.FText.size() - offset)});
    }
    if (d.FEntries.empty()) throw EDictionaryError("The dictionary " + d.FName + " has no entries");
    std::stable_sort(d.FEntries.begin(), d.FEntries.end(),
                     [](const TEntry& a, const TEntry& b) { return a.Length < b.Length; });
    d.FFitting.assign(d.FEntries.back().Length + 1, 0);
    for (const TEntry& e : d.FEntries)
        ++d.FFitting[e.Length];
    // Turns counts per length into running totals: lengths 2, 2 and 4 give 0 0 2 0 1, then 0 0 2 2
    // 3, so a limit of 3 fits two entries.
    for (std::size_t n = 1; n < d.FFitting.size(); ++n)
        d.FFitting[n] += d.FFitting[n - 1];
    return d;
}

TDictionary TDictionary::LoadFromFile(const std::string& path) {
    std::error_code error;
    std::ifstream in;
    if (!std::filesystem::is_directory(path, error)) in.open(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in.is_open() || in.bad())
        throw EDictionaryError("Cannot read the dictionary file " + path);
    return Parse(path, text.view(), true);
}

// The index is not checked, and the view points into FText, so it must not outlive the dictionary.
std::string_view TDictionary::Entry(int index) const noexcept {
    const TEntry& e = FEntries[static_cast<std::size_t>(index)];
    return std::string_view(FText).substr(e.Offset, e.Length);
}

int TDictionary::ShortestLength() const noexcept {
    return FEntries.empty() ? 0 : static_cast<int>(FEntries.front().Length);
}

int TDictionary::LongestLength() const noexcept {
    return FEntries.empty() ? 0 : static_cast<int>(FEntries.back().Length);
}

// A limit of 0 or less means no limit; one above the longest entry fits them all.
int TDictionary::CountFitting(std::int32_t maxLength) const noexcept {
    if (maxLength <= 0 || static_cast<std::size_t>(maxLength) >= FFitting.size()) return Count();
    return FFitting[static_cast<std::size_t>(maxLength)];
}

// When nothing fits, the draw is over the whole list, so the caller must cut or drop an entry that
// is too long.
int TDictionary::PickIndex(std::int32_t maxLength) const noexcept {
    const int fitting = CountFitting(maxLength);
    return RandomInt(fitting > 0 ? fitting : Count());
}

} // namespace zv
