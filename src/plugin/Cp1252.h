// Text in the 8-bit code page of the plug-in's strings, Windows-1252: reading
// it from UTF-8 and folding its letters to plain ASCII.
#pragma once

#include <string>
#include <string_view>

namespace zv {

// Whether Text is well-formed UTF-8 (no overlong forms, no surrogates, nothing
// beyond U+10FFFF). Plain ASCII is.
bool IsValidUtf8(std::string_view text) noexcept;

// Appends Line to Out in Windows-1252. With FromUtf8 the line is read as
// UTF-8 (well-formed, as IsValidUtf8 checks), otherwise as Windows-1252
// bytes already. Returns false, leaving Out as it was, when a character has
// no Windows-1252 form, is one of the five codes the code page leaves
// undefined, or is a control character (below 32, or 127).
bool AppendCp1252(std::string_view line, bool fromUtf8, std::string& out);

// Appends the letters and digits of Text (Windows-1252) to Out as lower-case
// ASCII: accented letters lose their accents (é -> e), ß becomes ss, æ ae,
// œ oe, þ th; every other character is left out. For the local part of an
// e-mail address.
void AppendAsciiFold(std::string_view text, std::string& out);

} // namespace zv
