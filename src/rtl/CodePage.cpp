/*
 * Converts text between 8-bit code pages and Unicode through lookup arrays filled once per page.
 * Each constructor expands its table into code points, ready-made UTF-8 sequences and a sorted
 * reverse list, so encoding indexes by byte and decoding searches by character. The pages live in
 * one shared collection built on first use, and the free functions at the end work on whichever
 * page an atomic pointer names, Windows-1252 while it is null.
 */
#include "rtl/CodePage.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "rtl/CodePageTables.h"
#include "rtl/Utf8.h"

namespace zv {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// One object per table, built on first use.
struct TCodePages {
    // Held by pointer so that a page's address stays valid while the vector grows; Windows1252 and
    // the results of Find rely on it.
    std::vector<std::unique_ptr<TCodePage>> Pages;
    const TCodePage* Windows1252 = nullptr;

    TCodePages() {
        for (std::size_t i = 0; i < CodePageTableCount; ++i) {
            Pages.push_back(std::make_unique<TCodePage>(CodePageTables[i]));
            if (CodePageTables[i].Number == 1252) Windows1252 = Pages.back().get();
        }
    }
};

const TCodePages& AllCodePages() {
    static const TCodePages pages;
    return pages;
}

std::atomic<const TCodePage*> Default{nullptr};

} // namespace

TCodePage::TCodePage(const TCodePageTable& table) noexcept : FNumber(table.Number) {
    for (unsigned b = 0; b < 256; ++b) {
        char32_t c = b < 0x80 ? char32_t(b) : table.High[b - 0x80];
        // A zero in the table marks an undefined byte: 0x81 would become U+0081, but 0xD2 would
        // become U+FFFD.
        if (c == 0) c = b < 0xA0 ? char32_t(b) : Replacement;
        FPoints[b] = c;
        std::string utf8;
        AppendUtf8(utf8, c);
        TUtf8Char& e = FUtf8[b];
        e.Length = static_cast<std::uint8_t>(utf8.size());
        // Bytes has room for three, which is enough up to U+FFFF, so a table must hold no
        // character beyond that.
        std::copy(utf8.begin(), utf8.end(), e.Bytes);
        // U+FFFD stays out of the reverse list, since several undefined bytes may share it and
        // none of them should be its encoding.
        if (b >= 0x80 && c != Replacement)
            FBytes[FByteCount++] = {c, static_cast<std::uint8_t>(b)};
    }
    std::sort(FBytes, FBytes + FByteCount,
              [](const TByte& a, const TByte& b) { return a.Point < b.Point; });
}

std::string TCodePage::Name() const {
    return "Windows-" + std::to_string(FNumber);
}

bool TCodePage::IsDefined(unsigned char byte) const noexcept {
    const char32_t c = FPoints[byte];
    if (byte < 0x80) return true;
    // An undefined byte in this range was mapped to its own value, so equality means undefined.
    if (byte < 0xA0) return c != byte;
    return c != Replacement;
}

int TCodePage::ByteOf(char32_t c) const noexcept {
    if (c < 0x80) return static_cast<int>(c);
    const TByte* end = FBytes + FByteCount;
    const TByte* at = std::lower_bound(FBytes, end, c,
                                       [](const TByte& e, char32_t p) { return e.Point < p; });
    return at != end && at->Point == c ? at->Byte : -1;
}

char TCodePage::FromCodePoint(char32_t c) const noexcept {
    const int byte = ByteOf(c);
    return byte < 0 ? '?' : static_cast<char>(byte);
}

std::size_t TCodePage::ToUtf8(const char* text, std::size_t length, char* dest,
                              std::size_t capacity) const noexcept {
    std::size_t out = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const TUtf8Char& e = FUtf8[static_cast<unsigned char>(text[i])];
        // A character is written whole or not at all. Once one does not fit, out exceeds capacity
        // and nothing later is written: lengths 3 and 3 with capacity 4 write three bytes and
        // return 6.
        if (out + e.Length <= capacity) {
            for (unsigned k = 0; k < e.Length; ++k)
                dest[out + k] = e.Bytes[k];
        }
        out += e.Length;
    }
    return out;
}

std::string TCodePage::ToUtf8(std::string_view text) const {
    // The first pass, with no capacity, only measures, so the null dest is not written to.
    std::string result(ToUtf8(text.data(), text.size(), nullptr, 0), '\0');
    ToUtf8(text.data(), text.size(), result.data(), result.size());
    return result;
}

std::string TCodePage::FromUtf8(std::string_view text) const {
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::int32_t c = ReadUtf8(text, pos);
        result += c < 0 ? '?' : FromCodePoint(static_cast<char32_t>(c));
    }
    return result;
}

bool TCodePage::FromUtf8Exactly(std::string_view text, std::string& out) const {
    out.clear();
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::int32_t c = ReadUtf8(text, pos);
        const int byte = c < 0 ? -1 : ByteOf(static_cast<char32_t>(c));
        if (byte < 0) return false;
        out += static_cast<char>(byte);
    }
    return true;
}

const TCodePage* TCodePage::Find(unsigned number) noexcept {
    for (const auto& page : AllCodePages().Pages)
        if (page->Number() == number) return page.get();
    return nullptr;
}

const TCodePage& TCodePage::Windows1252() noexcept {
    // Needs a table numbered 1252; without one the pointer is null.
    return *AllCodePages().Windows1252;
}

std::vector<unsigned> TCodePage::Numbers() {
    std::vector<unsigned> numbers;
    for (const auto& page : AllCodePages().Pages)
        numbers.push_back(page->Number());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

const TCodePage& DefaultCodePage() noexcept {
    const TCodePage* page = Default.load(std::memory_order_acquire);
    return page ? *page : TCodePage::Windows1252();
}

void SetDefaultCodePage(const TCodePage& page) noexcept {
    // Only the address is kept, so the page must outlive its use as default. The release pairs
    // with the acquire in DefaultCodePage, so a reader on another thread sees a fully built page.
    Default.store(&page, std::memory_order_release);
}

std::string AnsiToUtf8(std::string_view text) {
    return DefaultCodePage().ToUtf8(text);
}

std::size_t AnsiToUtf8(const char* text, std::size_t length, char* dest,
                       std::size_t capacity) noexcept {
    return DefaultCodePage().ToUtf8(text, length, dest, capacity);
}

std::string Utf8ToAnsi(std::string_view text) {
    return DefaultCodePage().FromUtf8(text);
}

} // namespace zv
