// Text in the 8-bit code page of the plug-in's strings (Windows-1252 unless
// the host names another, rtl/CodePage.h): reading it from UTF-8 and folding
// its letters to plain ASCII.
#pragma once

#include <string>
#include <string_view>

#include "rtl/Utf8.h"

namespace zv {

class TCodePage;

// Appends Line to Out in Page. With FromUtf8 the line is read as UTF-8
// (well-formed, as IsValidUtf8 checks), otherwise as bytes of Page already.
// Returns false, leaving Out as it was, when a character has no form in
// Page, is a byte the code page leaves undefined, or is a control character
// (below 32, or 127).
bool AppendInCodePage(std::string_view line, bool fromUtf8, const TCodePage& page,
                      std::string& out);
// The same in Windows-1252.
bool AppendCp1252(std::string_view line, bool fromUtf8, std::string& out);

// Appends the letters and digits of Text (in the default code page) to Out
// as lower-case ASCII: accented letters lose their accents (é -> e), ß
// becomes ss, æ ae, œ oe, þ th; Cyrillic and Greek letters are spelt in
// Latin ones (Иван -> ivan, Γιώργος -> giorgos, ου -> ou); every other character is
// left out. For the local part of an e-mail address.
void AppendAsciiFold(std::string_view text, std::string& out);

// The upper-case form of the letter C in the default code page: a to z,
// the accented Latin letters, Cyrillic and Greek ones (ά -> Ά; in
// Windows-1254 i -> İ and ı -> I, as Turkish writes them); C itself for any
// other character and for a letter whose upper-case form the code page has
// not.
char UpperCaseLetter(char c);

// Text (in the default code page) with each letter beyond ASCII spelt in
// ASCII letters as AppendAsciiFold spells it, the first of them upper-case
// where the letter is (ИмяКлиента -> ImyaKlienta, MIĘSO -> MIESO); ASCII
// and other characters are kept. For reading names written in another
// script.
std::string LatinSpelling(std::string_view text);

} // namespace zv
