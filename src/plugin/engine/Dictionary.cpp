/*
 * Turns the text of a word list into entries packed by length, then draws from them under a length
 * limit. Parse cleans and converts each line, then places the entries with a counting sort that
 * fills a few tables indexed by length. Lookups and picks only read those tables, so nothing is
 * searched or allocated per draw. LoadFromFile reads a whole file and hands it to Parse in strict
 * mode.
 */
#include "Dictionary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Cp1252.h"
#include "RandomSource.h"
#include "rtl/CodePage.h"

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
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const bool utf8 = IsValidUtf8(text);
    const TCodePage& page = DefaultCodePage();
    std::string read;                // the entries in source order
    std::vector<std::uint32_t> ends; // where each entry of Read ends
    int lineNumber = 0;
    while (!text.empty()) {
        // The last line may have no line end: find_first_of then gives npos, and both min calls
        // clamp to the text that is left, so the loop ends.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view line = Trim(text.substr(0, end));
        const bool crlf = text.substr(end).starts_with("\r\n");
        text.remove_prefix(std::min(end + (crlf ? 2 : 1), text.size()));
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        // A refused line leaves Read as it was, so the offsets in Ends stay contiguous and a
        // skipped entry leaves no stray bytes.
        if (!AppendInCodePage(line, utf8, page, read)) {
            if (strict)
                throw EDictionaryError("The dictionary " + d.FName + " has a character outside " +
                                       "the " + page.Name() + " code page or a control character in " +
                                       "line " + std::to_string(lineNumber));
            ++d.FSkipped;
            continue;
        }
        ends.push_back(static_cast<std::uint32_t>(read.size()));
    }
    if (ends.empty()) throw EDictionaryError("The dictionary " + d.FName + " has no entries");
    // Count the entries of each length, then place them by length, keeping
    // the source order within one length.
    std::uint32_t longest = 0;
    for (std::size_t i = 0; i < ends.size(); ++i)
        longest = std::max(longest, ends[i] - (i == 0 ? 0 : ends[i - 1]));
    std::vector<int> perLength(longest + 1, 0);
    for (std::size_t i = 0; i < ends.size(); ++i)
        ++perLength[ends[i] - (i == 0 ? 0 : ends[i - 1])];
    d.FFitting.assign(longest + 1, 0);
    d.FStart.assign(longest + 1, 0);
    // Rio, Bo, Ana have lengths 3, 2, 3: FFitting becomes 0, 0, 1, 3 and FStart 0, 0, 0, 2, for
    // the text BoRioAna.
    for (std::uint32_t n = 1; n <= longest; ++n) {
        d.FFitting[n] = d.FFitting[n - 1] + perLength[n];
        d.FStart[n] = d.FStart[n - 1] + (n - 1) * static_cast<std::uint32_t>(perLength[n - 1]);
    }
    d.FLength.reserve(ends.size());
    for (std::uint32_t n = 1; n <= longest; ++n)
        d.FLength.insert(d.FLength.end(), static_cast<std::size_t>(perLength[n]), n);
    d.FText.resize(read.size());
    // A write position for each length, advanced as entries are placed; a copy, because Entry
    // needs FStart unchanged.
    std::vector<std::uint32_t> next = d.FStart;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
        const std::uint32_t length = ends[i] - begin;
        read.copy(d.FText.data() + next[length], length, begin);
        next[length] += length;
    }
    return d;
}

TDictionary TDictionary::LoadFromFile(const std::string& path) {
    std::error_code error;
    std::ifstream in;
    // Opening a directory can succeed on some platforms, so the stream is left closed for one and
    // the is_open test below reports it.
    if (!std::filesystem::is_directory(path, error)) in.open(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in.is_open() || in.bad())
        throw EDictionaryError("Cannot read the dictionary file " + path);
    return Parse(path, text.view(), true);
}

int TDictionary::Count() const noexcept {
    return FFitting.empty() ? 0 : FFitting.back();
}

// Index must be from 0 to Count() - 1; it is not checked. In BoRioAna, index 2 has length 3 and
// one entry of that length before it, so it starts at 2 + 1 * 3 = 5: Ana. The view points into
// FText and must not outlive the dictionary.
std::string_view TDictionary::Entry(int index) const noexcept {
    const std::uint32_t length = FLength[static_cast<std::size_t>(index)];
    const auto before = static_cast<std::uint32_t>(index - FFitting[length - 1]);
    return std::string_view(FText).substr(FStart[length] + before * length, length);
}

int TDictionary::ShortestLength() const noexcept {
    if (FFitting.empty()) return 0;
    // FFitting never decreases, so its first value above 0 stands at the shortest length.
    return static_cast<int>(std::upper_bound(FFitting.begin(), FFitting.end(), 0) -
                            FFitting.begin());
}

int TDictionary::LongestLength() const noexcept {
    return FFitting.empty() ? 0 : static_cast<int>(FFitting.size() - 1);
}

int TDictionary::CountFitting(std::int32_t maxLength) const noexcept {
    // A limit at or past the longest length admits every entry, and returning here also keeps the
    // index below inside the table.
    if (maxLength <= 0 || static_cast<std::size_t>(maxLength) >= FFitting.size()) return Count();
    return FFitting[static_cast<std::size_t>(maxLength)];
}

int TDictionary::PickIndex(std::int32_t maxLength) const noexcept {
    const int fitting = CountFitting(maxLength);
    return RandomInt(fitting > 0 ? fitting : Count());
}

} // namespace zv
