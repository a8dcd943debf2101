// The library's menu image: a 16 x 16, 16-colour bitmap (a database drum with
// a green plus), stored as the complete BMP file in the ELF section PLUGIMAGE
// so that a host can read it by name from the file without loading the
// library (see PlugImage.h). The library's own code never reads it.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zv {
namespace {

constexpr int ImageSize = 16;
constexpr std::size_t HeaderBytes = 14 + 40;
constexpr std::size_t PaletteBytes = 16 * 4;
constexpr std::size_t RowBytes = ImageSize / 2; // two 4-bit pixels per byte, already 4-aligned
constexpr std::size_t PixelBytes = RowBytes * ImageSize;
constexpr std::size_t BitmapBytes = HeaderBytes + PaletteBytes + PixelBytes;

// The standard 16-colour palette as 0xRRGGBB; the pixel map below indexes it
// with one hexadecimal digit per pixel (F white, 4 navy, C blue, E aqua,
// 2 green, A lime).
constexpr std::uint32_t Palette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Top row first, as the image is seen.
constexpr const char* Pixels[ImageSize] = {
    "FFFFFFFFFFFFFFFF", //
    "FFF4444444FFFFFF", //
    "FF4EEEEEEE4FFFFF", //
    "F4EEEEEEEEE4FFFF", //
    "F44EEEEEEE44FFFF", //
    "F4C4444444C4FFFF", //
    "F4CCCCCCCCC4FFFF", //
    "F4CCCCCCCCC4FFFF", //
    "F4C4444444C4FFFF", //
    "F4CCCCCCCCC222FF", //
    "F4CCCCCCCCC2A2FF", //
    "F4C444444222A222", //
    "F4CCCCCCC2AAAAA2", //
    "F44CCCCCC222A222", //
    "FF4CCCCCCC42A2FF", //
    "FFF4444444F222FF", //
};

constexpr int HexDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1);
}

constexpr bool PixelMapIsValid() {
    for (const char* row : Pixels) {
        int n = 0;
        for (; row[n] != 0; ++n)
            if (HexDigit(row[n]) < 0) return false;
        if (n != ImageSize) return false;
    }
    return true;
}
static_assert(PixelMapIsValid(), "every row holds 16 hexadecimal palette indices");

constexpr void Put16(std::array<std::uint8_t, BitmapBytes>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

constexpr void Put32(std::array<std::uint8_t, BitmapBytes>& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

constexpr std::array<std::uint8_t, BitmapBytes> MakeBitmap() {
    std::array<std::uint8_t, BitmapBytes> b{};
    // File header.
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, BitmapBytes);
    Put32(b, 10, HeaderBytes + PaletteBytes);
    // Information header: bottom-up rows, 4 bits per pixel, uncompressed.
    Put32(b, 14, 40);
    Put32(b, 18, ImageSize);
    Put32(b, 22, ImageSize);
    Put16(b, 26, 1);
    Put16(b, 28, 4);
    Put32(b, 30, 0);
    Put32(b, 34, PixelBytes);
    Put32(b, 38, 2835); // 72 dots per inch
    Put32(b, 42, 2835);
    Put32(b, 46, 16);
    Put32(b, 50, 0);
    // Palette entries are stored blue, green, red, zero.
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t at = HeaderBytes + i * 4;
        b[at] = static_cast<std::uint8_t>(Palette[i]);
        b[at + 1] = static_cast<std::uint8_t>(Palette[i] >> 8);
        b[at + 2] = static_cast<std::uint8_t>(Palette[i] >> 16);
    }
    for (int y = 0; y < ImageSize; ++y) {
        const char* row = Pixels[ImageSize - 1 - y];
        for (int x = 0; x < ImageSize; x += 2) {
            const std::size_t at = HeaderBytes + PaletteBytes + y * RowBytes + x / 2;
            b[at] = static_cast<std::uint8_t>(HexDigit(row[x]) << 4 | HexDigit(row[x + 1]));
        }
    }
    return b;
}

// Kept by "used" although nothing refers to it; the section name is what a
// host looks for.
[[gnu::section("PLUGIMAGE"), gnu::used]] const std::array<std::uint8_t, BitmapBytes>
    PlugImageBitmap = MakeBitmap();

} // namespace
} // namespace zv
