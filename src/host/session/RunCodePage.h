// The code page of a run's 8-bit text, chosen here and nowhere else: the
// one named on the command line, else the one the database's default
// character set stands for (WIN1251 -> 1251), else the one of the user's
// locale (ru_RU -> 1251), else Windows-1252. The host converts in it, and
// the plug-in hears of it through the extension table (GetCodePage).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class TCodePage;
class THostSession;

// The Windows code page an engine character set stands for; 0 for one that
// names none (UTF8, NONE, OCTETS, ASCII, UNICODE_FSS, or one of another
// script). Case and blanks around the name do not matter.
unsigned CodePageOfCharacterSet(std::string_view name);

// The Windows code page of a locale's language ("ru_RU.UTF-8" -> 1251);
// 0 for C, POSIX, an empty name and languages written in Windows-1252.
unsigned CodePageOfLocale(std::string_view locale);

// The locale of the user's text: LC_ALL, else LC_CTYPE, else LANG (the first
// set and not empty), as the C library reads them.
std::string UserLocale();

// The choice itself, from what the run has: named, the default character
// sets of its databases (the first that names a code page wins) and the
// locale.
const TCodePage& ChooseCodePage(std::optional<unsigned> named,
                                const std::vector<std::string>& characterSets,
                                std::string_view locale);

// Chooses the run's code page for the session's available databases, keeps
// it in the session (what GetCodePage answers) and makes it the process's
// default code page.
const TCodePage& UseRunCodePage(THostSession& session, std::optional<unsigned> named);

// Raises EHostError when the table's name or a column's holds a character
// the session's code page cannot: the plug-in would see a question mark in
// its place and could neither show nor fill it. The message names the
// first name concerned and a code page that holds every name, if one does.
void CheckNamesInCodePage(const THostSession& session, const std::string& table,
                          const std::vector<std::string>& columns);

} // namespace zv
