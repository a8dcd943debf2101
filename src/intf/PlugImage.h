// Reading the plug-in's menu image from the library file without loading it.
//
// zvDataGenerator.zvl carries a 16 x 16, 16-colour BMP file in its ELF section
// named PLUGIMAGE. A host reads it with ReadPlugImage(path): the file's
// section headers are parsed (32- and 64-bit ELF, either byte order), no code
// of the library runs. Header-only, standard library only, so any host can
// include it.
#pragma once

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

inline constexpr std::string_view PlugImageSection = "PLUGIMAGE";

namespace elf_detail {

// A bounds-checked view of a file read piecewise; every read past the end of
// the file fails with a message naming the file.
class TElfFile {
public:
    explicit TElfFile(const std::string& path) : FPath(path), FStream(path, std::ios::binary) {
        if (!FStream) Fail("cannot be opened");
        FStream.seekg(0, std::ios::end);
        FSize = static_cast<std::uint64_t>(FStream.tellg());
    }

    std::uint64_t Size() const { return FSize; }

    std::vector<std::uint8_t> Read(std::uint64_t offset, std::uint64_t count) {
        if (offset > FSize || count > FSize - offset)
            Fail("is damaged (a section lies outside it)");
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
        FStream.seekg(static_cast<std::streamoff>(offset));
        if (count > 0 && !FStream.read(reinterpret_cast<char*>(bytes.data()),
                                       static_cast<std::streamsize>(count)))
            Fail("cannot be read");
        return bytes;
    }

    [[noreturn]] void Fail(const char* what) const {
        throw std::runtime_error("The file \"" + FPath + "\" " + what + ".");
    }

private:
    std::string FPath;
    std::ifstream FStream;
    std::uint64_t FSize = 0;
};

// Reads an unsigned little- or big-endian number of `width` bytes at `at`.
inline std::uint64_t Number(const std::vector<std::uint8_t>& b, std::size_t at, int width,
                            bool bigEndian) {
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) {
        const std::uint8_t byte = b[at + (bigEndian ? i : width - 1 - i)];
        v = v << 8 | byte;
    }
    return v;
}

} // namespace elf_detail

// The bytes of the section `name` of the ELF file at `path`; empty when the
// file has no such section or the section occupies no file space. Throws
// std::runtime_error with a readable message when the file cannot be read or
// is no well-formed ELF file.
inline std::vector<std::uint8_t> ReadElfSection(const std::string& path, std::string_view name) {
    using elf_detail::Number;
    elf_detail::TElfFile file(path);
    if (file.Size() < 52) file.Fail("is not an ELF file");
    const std::vector<std::uint8_t> ident = file.Read(0, 16);
    if (ident[0] != 0x7F || ident[1] != 'E' || ident[2] != 'L' || ident[3] != 'F' ||
        (ident[4] != 1 && ident[4] != 2) || (ident[5] != 1 && ident[5] != 2))
        file.Fail("is not an ELF file");
    const bool is64 = ident[4] == 2;
    const bool big = ident[5] == 2;
    const int word = is64 ? 8 : 4; // width of addresses, offsets and sizes

    const std::vector<std::uint8_t> header = file.Read(0, is64 ? 64 : 52);
    const std::uint64_t shoff = Number(header, is64 ? 40 : 32, word, big);
    const std::uint64_t shentsize = Number(header, is64 ? 58 : 46, 2, big);
    std::uint64_t shnum = Number(header, is64 ? 60 : 48, 2, big);
    std::uint64_t shstrndx = Number(header, is64 ? 62 : 50, 2, big);
    if (shoff == 0) return {}; // no section table at all

    // Offsets within one section header.
    const std::size_t nameAt = 0, typeAt = 4;
    const std::size_t offsetAt = is64 ? 24 : 16, sizeAt = is64 ? 32 : 20, linkAt = is64 ? 40 : 24;
    if (shentsize < (is64 ? 64u : 40u)) file.Fail("has a damaged section table");

    // Section 0 carries the true count and string-table index when they do
    // not fit the file header (more than 65279 sections).
    const std::vector<std::uint8_t> first = file.Read(shoff, shentsize);
    if (shnum == 0) shnum = Number(first, sizeAt, word, big);
    if (shstrndx == 0xFFFF) shstrndx = Number(first, linkAt, 4, big);
    if (shnum > file.Size() / shentsize || shstrndx >= shnum)
        file.Fail("has a damaged section table");

    const std::vector<std::uint8_t> table = file.Read(shoff, shnum * shentsize);
    auto field = [&](std::uint64_t index, std::size_t at, int width) {
        return Number(table, static_cast<std::size_t>(index * shentsize + at), width, big);
    };
    const std::vector<std::uint8_t> names =
        file.Read(field(shstrndx, offsetAt, word), field(shstrndx, sizeAt, word));

    const std::uint32_t NoBits = 8;
    for (std::uint64_t i = 1; i < shnum; ++i) {
        const std::uint64_t at = field(i, nameAt, 4);
        if (at >= names.size() || names.size() - at <= name.size()) continue;
        if (std::string_view(reinterpret_cast<const char*>(names.data() + at), name.size()) !=
                name ||
            names[at + name.size()] != 0)
            continue;
        if (field(i, typeAt, 4) == NoBits) return {};
        return file.Read(field(i, offsetAt, word), field(i, sizeAt, word));
    }
    return {};
}

// The BMP file of the plug-in's menu image, or empty when the library has none.
inline std::vector<std::uint8_t> ReadPlugImage(const std::string& path) {
    return ReadElfSection(path, PlugImageSection);
}

} // namespace zv
