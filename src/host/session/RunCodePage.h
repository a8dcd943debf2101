// The code page of a run's 8-bit text, chosen here and nowhere else: the
// one named on the command line, else the one the database's default
// character set stands for (WIN1251 -> 1251), else the one of the user's
// locale (ru_RU -> 1251), else Windows-1252. The host converts in it, and
// the plug-in hears of it through the extension table (GetCodePage).
#pragma once

#include "SchemaOrder.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class TCodePage;
class TFbAttachment;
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

// The first of a table's names (its own, then its columns' in their order)
// that the code page cannot hold: the plug-in would see a question mark in
// its place and could neither show nor fill it.
struct TNameOutsideCodePage {
    std::string Name; // UTF-8
    bool OfTable = false; // the table's own name, else a column's
    // The first Windows code page that holds every name of the table; 0
    // when none does.
    unsigned Holder = 0;
};
// Nothing when the code page (a Windows code page number; an unknown one
// stands for Windows-1252) holds every name.
std::optional<TNameOutsideCodePage> FindNameOutsideCodePage(
    unsigned codePage, const std::string& table, const std::vector<std::string>& columns);

// Raises EHostError when the table's name or a column's holds a character
// the session's code page cannot (FindNameOutsideCodePage). The message
// names the first name concerned and a code page that holds every name, if
// one does.
void CheckNamesInCodePage(const THostSession& session, const std::string& table,
                          const std::vector<std::string>& columns);

// A user table the plug-in's table list (OpenTableList) leaves out because
// the session's code page cannot hold one of its names.
struct TTableOutsideCodePage {
    std::string Table; // UTF-8
    TNameOutsideCodePage Outside;
};
// Of tables (UTF-8), those the code page cannot hold a name of, in their
// order; columns holds each table's column names (a table missing there has
// none).
std::vector<TTableOutsideCodePage> TablesOutsideCodePage(
    unsigned codePage, const std::vector<std::string>& tables,
    const std::map<std::string, std::vector<std::string>>& columns);
// The user tables of database db that the table list leaves out: those the
// session's code page cannot hold a name of, their columns those
// THostSession::Fields gives (THostSession::FieldNames). Raises as the
// engine's queries do.
std::vector<TTableOutsideCodePage> TablesOutsideCodePage(THostSession& session, int db);
// The same of the database attachment reaches, for the plug-in's entries
// (the table list, the fill order): their columns those FillableFieldNames
// gives.
std::vector<TTableOutsideCodePage> TablesOutsideCodePage(unsigned codePage,
                                                         TFbAttachment& attachment);
// Why such a table is left out (UTF-8), e.g. "Windows-1250, this session's
// code page, cannot hold its name; start zvhost with --code-page 1253 to
// fill it".
std::string OutsideCodePageReason(unsigned codePage, const TTableOutsideCodePage& table);
// Such tables as the fill order takes them (ForeignKeyOrder's excluded):
// each unfillable with its reason as a sentence. The one rule for "Fill
// every table..." and batch mode's --all-tables.
std::vector<TUnfillableTable> UnfillableOutsideCodePage(
    unsigned codePage, const std::vector<TTableOutsideCodePage>& tables);
// Why the plug-in cannot read the rows a foreign key refers to: the code
// page cannot hold the parent's name or a name of the parent's columns it
// refers to (OutsideCodePageReason, of the parent); empty when it can.
std::string UnreadableParentReason(unsigned codePage, const std::string& parent,
                                   const std::vector<std::string>& parentColumns);
// Raises EHostError when a foreign key of table (of database db) with a NOT
// NULL column refers to a parent the plug-in cannot read
// (UnreadableParentReason): such a key can neither take the parent's values
// nor stay NULL.
void CheckParentsInCodePage(THostSession& session, int db, const std::string& table);
// What the user is told of such a table (UTF-8), e.g. "Not offered to the
// generator: ΠΕΛΑΤΕΣ of el.fdb — " and its reason (OutsideCodePageReason).
std::string NotOfferedText(const THostSession& session, int db,
                           const TTableOutsideCodePage& table);

} // namespace zv
