// The counted 8-bit string of the run-time library.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace zv {

// A counted, reference-shared string of 8-bit characters.
//
// Memory layout (this block crosses to the host, so it is binding): one heap
// block holding a 32-bit reference count, a 32-bit length, the characters and
// a terminating zero byte. The object itself holds only the address of the
// first character, so the length lies at Data() - 4 and the reference count at
// Data() - 8. The empty string holds a null address and owns no block.
//
// Copies share the block and count it; a block is released when its last
// holder goes. Mutating members first make the block unique (copy on write).
// Counting is atomic, so holders on different threads are safe, but one object
// must not be written by two threads at once.
class AnsiString {
public:
    AnsiString() noexcept = default;
    // A null pointer gives the empty string.
    AnsiString(const char* text);
    AnsiString(std::string_view text);
    AnsiString(const char* text, std::size_t length);
    AnsiString(const AnsiString& other) noexcept;
    AnsiString(AnsiString&& other) noexcept;
    ~AnsiString();

    AnsiString& operator=(const AnsiString& other) noexcept;
    AnsiString& operator=(AnsiString&& other) noexcept;

    // A string of Count copies of Ch.
    static AnsiString StringOfChar(char ch, int count);

    int Length() const noexcept;
    bool IsEmpty() const noexcept { return FData == nullptr; }

    // The characters, zero-terminated; "" for the empty string.
    const char* c_str() const noexcept { return FData ? FData : ""; }
    // The address of the first character, null for the empty string. This is
    // the address handed to the host.
    const char* Data() const noexcept { return FData; }
    std::string_view View() const noexcept;
    std::string ToStdString() const { return std::string(View()); }

    // The reference count of the block, 0 for the empty string (for tests and
    // diagnostics).
    std::int32_t RefCount() const noexcept;

    // Sets the length, keeping the leading characters; new characters are
    // zero bytes. The block becomes unique. A length of 0 or less empties the
    // string.
    void SetLength(int newLength);
    // The characters for writing, after making the block unique; null when
    // empty.
    char* MutableData();

    // Releases the block and becomes the empty string.
    void Clear() noexcept;

    AnsiString& operator+=(const AnsiString& other);
    AnsiString& operator+=(std::string_view other);
    AnsiString& operator+=(const char* other);
    AnsiString& operator+=(char ch);

    friend bool operator==(const AnsiString& a, const AnsiString& b) noexcept {
        return a.View() == b.View();
    }
    friend bool operator==(const AnsiString& a, std::string_view b) noexcept {
        return a.View() == b;
    }
    friend bool operator==(const AnsiString& a, const char* b) noexcept {
        return a.View() == std::string_view(b ? b : "");
    }
    // Ordinal comparison of the unsigned character codes.
    friend std::strong_ordering operator<=>(const AnsiString& a, const AnsiString& b) noexcept {
        return a.View() <=> b.View();
    }

    friend AnsiString operator+(const AnsiString& a, const AnsiString& b);
    friend AnsiString operator+(const AnsiString& a, std::string_view b);
    friend AnsiString operator+(std::string_view a, const AnsiString& b);
    friend AnsiString operator+(const AnsiString& a, const char* b);
    friend AnsiString operator+(const char* a, const AnsiString& b);
    friend AnsiString operator+(const AnsiString& a, char b);

private:
    void Release() noexcept;
    static char* Allocate(std::size_t length);

    char* FData = nullptr;
};

std::ostream& operator<<(std::ostream& out, const AnsiString& s);

} // namespace zv
