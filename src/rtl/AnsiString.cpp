/*
 * Keeps byte strings whose copies share one heap block until one of them changes. Blocks come from
 * Allocate with a count of 1; copying adds one, and Release takes one off and frees the block when
 * the last holder goes. Members that change the text build a new block from the old characters,
 * release the old block only after copying, and then take the new address. An empty string is a
 * null FData, so no path may leave a block of length zero behind.
 */
#include "rtl/AnsiString.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

namespace zv {

namespace {

// The two 32-bit words in front of the characters.
struct TBlockHeader {
    std::int32_t RefCount;
    std::int32_t Length;
};
// HeaderOf steps back by this size, and the host finds the count and length at fixed offsets, so
// padding or a wider field would break both.
static_assert(sizeof(TBlockHeader) == 8);

TBlockHeader* HeaderOf(char* data) noexcept {
    return reinterpret_cast<TBlockHeader*>(data - sizeof(TBlockHeader));
}

std::atomic_ref<std::int32_t> CountOf(char* data) noexcept {
    return std::atomic_ref<std::int32_t>(HeaderOf(data)->RefCount);
}

// The largest length whose header, characters and final zero still add up to a signed 32-bit size:
// 2147483647 - 8 - 1 = 2147483638.
constexpr std::size_t MaxLength =
    static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) - sizeof(TBlockHeader) - 1;

} // namespace

// Returns the address of the characters, not of the block, so it must be freed through HeaderOf.
// The characters are left uninitialized for the caller to fill; only the final zero is set.
char* AnsiString::Allocate(std::size_t length) {
    if (length > MaxLength) throw std::length_error("string too long");
    void* block = std::malloc(sizeof(TBlockHeader) + length + 1);
    if (!block) throw std::bad_alloc();
    auto* header = static_cast<TBlockHeader*>(block);
    // A plain write is enough here, since no other holder can know the block yet.
    header->RefCount = 1;
    header->Length = static_cast<std::int32_t>(length);
    char* data = static_cast<char*>(block) + sizeof(TBlockHeader);
    data[length] = '\0';
    return data;
}

AnsiString::AnsiString(const char* text) : AnsiString(text, text ? std::strlen(text) : 0) {}

AnsiString::AnsiString(std::string_view text) : AnsiString(text.data(), text.size()) {}

AnsiString::AnsiString(const char* text, std::size_t length) {
    // Leaves FData null, which is what IsEmpty tests. It also keeps a null text away from memcpy.
    if (length == 0) return;
    FData = Allocate(length);
    std::memcpy(FData, text, length);
}

AnsiString::AnsiString(const AnsiString& other) noexcept : FData(other.FData) {
    // Relaxed order suffices: the other string holds a reference, so the count cannot reach zero
    // meanwhile.
    if (FData) CountOf(FData).fetch_add(1, std::memory_order_relaxed);
}

AnsiString::AnsiString(AnsiString&& other) noexcept : FData(other.FData) {
    other.FData = nullptr;
}

AnsiString::~AnsiString() {
    Release();
}

AnsiString& AnsiString::operator=(const AnsiString& other) noexcept {
    // Counted before the old block is released, which may be the same one.
    char* data = other.FData;
    if (data) CountOf(data).fetch_add(1, std::memory_order_relaxed);
    Release();
    FData = data;
    return *this;
}

AnsiString& AnsiString::operator=(AnsiString&& other) noexcept {
    // Without this test a self-move would release the block and then lose the text.
    if (this != &other) {
        Release();
        FData = other.FData;
        other.FData = nullptr;
    }
    return *this;
}

void AnsiString::Release() noexcept {
    if (!FData) return;
    // fetch_sub gives the count before the subtraction, so 1 means this was the last holder. The
    // acquire-release order makes the other holders' earlier accesses finish before the block is
    // freed.
    if (CountOf(FData).fetch_sub(1, std::memory_order_acq_rel) == 1) std::free(HeaderOf(FData));
    FData = nullptr;
}

void AnsiString::Clear() noexcept {
    Release();
}

AnsiString AnsiString::StringOfChar(char ch, int count) {
    AnsiString result;
    if (count > 0) {
        result.FData = Allocate(static_cast<std::size_t>(count));
        std::memset(result.FData, static_cast<unsigned char>(ch), static_cast<std::size_t>(count));
    }
    return result;
}

int AnsiString::Length() const noexcept {
    return FData ? HeaderOf(FData)->Length : 0;
}

std::string_view AnsiString::View() const noexcept {
    // The length comes from the header, so zero bytes inside the text are kept. The view does not
    // hold the block and ends with it.
    return FData ? std::string_view(FData, static_cast<std::size_t>(HeaderOf(FData)->Length))
                 : std::string_view();
}

std::int32_t AnsiString::RefCount() const noexcept {
    return FData ? std::atomic_ref<std::int32_t>(HeaderOf(FData)->RefCount)
                       .load(std::memory_order_relaxed)
                 : 0;
}

void AnsiString::SetLength(int newLength) {
    if (newLength <= 0) {
        Release();
        return;
    }
    const int oldLength = Length();
    // A shared block of the right length must still be copied; MutableData relies on this to get a
    // block of its own.
    if (newLength == oldLength && RefCount() == 1) return;
    char* data = Allocate(static_cast<std::size_t>(newLength));
    const int kept = oldLength < newLength ? oldLength : newLength;
    if (kept > 0) std::memcpy(data, FData, static_cast<std::size_t>(kept));
    // Only growth needs filling: from 3 to 5 characters, bytes 3 and 4 become zero.
    if (newLength > kept) std::memset(data + kept, 0, static_cast<std::size_t>(newLength - kept));
    Release();
    FData = data;
}

char* AnsiString::MutableData() {
    if (FData && RefCount() != 1) SetLength(Length());
    return FData;
}

AnsiString& AnsiString::operator+=(std::string_view other) {
    if (other.empty()) return *this;
    const std::size_t oldLength = static_cast<std::size_t>(Length());
    // Written as a subtraction so that the sum of the two lengths cannot wrap around. Every append
    // allocates an exact new block, so building a text by single characters copies it each time.
    if (other.size() > MaxLength - oldLength) throw std::length_error("string too long");
    char* data = Allocate(oldLength + other.size());
    if (oldLength > 0) std::memcpy(data, FData, oldLength);
    // Copied before the old block is released: Other may lie inside it.
    std::memcpy(data + oldLength, other.data(), other.size());
    Release();
    FData = data;
    return *this;
}

AnsiString& AnsiString::operator+=(const AnsiString& other) {
    // Appending to an empty string shares the other block instead of copying it.
    if (IsEmpty()) return *this = other;
    return *this += other.View();
}

AnsiString& AnsiString::operator+=(const char* other) {
    return *this += std::string_view(other ? other : "");
}

AnsiString& AnsiString::operator+=(char ch) {
    return *this += std::string_view(&ch, 1);
}

AnsiString operator+(const AnsiString& a, const AnsiString& b) {
    // Shares the block of the left operand for the moment; the append then builds the joined block
    // and leaves that operand unchanged.
    AnsiString result(a);
    result += b;
    return result;
}

AnsiString operator+(const AnsiString& a, std::string_view b) {
    AnsiString result(a);
    result += b;
    return result;
}

AnsiString operator+(std::string_view a, const AnsiString& b) {
    AnsiString result(a);
    result += b;
    return result;
}

AnsiString operator+(const AnsiString& a, const char* b) {
    return a + std::string_view(b ? b : "");
}

AnsiString operator+(const char* a, const AnsiString& b) {
    return std::string_view(a ? a : "") + b;
}

AnsiString operator+(const AnsiString& a, char b) {
    return a + std::string_view(&b, 1);
}

std::ostream& operator<<(std::ostream& out, const AnsiString& s) {
    return out << s.View();
}

} // namespace zv
