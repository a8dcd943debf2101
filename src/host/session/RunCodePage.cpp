/*
 * Picks the 8-bit code page of a run and works out which table and column names it cannot
 * represent. UseRunCodePage comes first: it stores the chosen number in the session, and the later
 * checks on a session read it from there. FindNameOutsideCodePage is the one test behind those
 * checks; the other functions apply it to one table, a list of tables or the parents of foreign
 * keys, and turn its result into exceptions or messages.
 */
#include "RunCodePage.h"

#include "FbAttachment.h"
#include "FillableFields.h"
#include "HostError.h"
#include "HostSession.h"
#include "SchemaCache.h"
#include "SchemaFacts.h"
#include "rtl/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace zv {
namespace {

// Removes every space, inside the name as well as around it, so " win1251 " becomes "WIN1251". The
// cast matters because toupper is undefined for negative char values.
std::string Upper(std::string_view text) {
    std::string result;
    for (const char c : text)
        if (c != ' ') result += char(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The engine's character sets of the scripts the Windows code pages carry.
struct TCharacterSetPage {
    const char* Name;
    unsigned Page;
};
// Several sets share a page because the script decides, not the byte layout: KOI8R and DOS866 both
// give 1251. Names must stand here in capitals without spaces, since they are compared with the
// result of Upper.
constexpr TCharacterSetPage CharacterSetPages[] = {
    {"WIN1250", 1250},    {"WIN1251", 1251},   {"WIN1252", 1252},   {"WIN1253", 1253},
    {"WIN1254", 1254},    {"WIN1255", 1255},   {"WIN1256", 1256},   {"WIN1257", 1257},
    {"ISO8859_1", 1252},  {"ISO8859_2", 1250}, {"ISO8859_5", 1251}, {"ISO8859_6", 1256},
    {"ISO8859_7", 1253},  {"ISO8859_8", 1255}, {"ISO8859_9", 1254}, {"ISO8859_13", 1257},
    {"ISO8859_15", 1252}, {"KOI8R", 1251},     {"KOI8U", 1251},     {"CYRL", 1251},
    {"DOS866", 1251},     {"DOS852", 1250},    {"DOS737", 1253},    {"DOS869", 1253},
    {"DOS857", 1254},     {"DOS862", 1255},    {"DOS864", 1256},    {"DOS775", 1257},
    {"DOS850", 1252},     {"DOS437", 1252},
};

// Languages by the code page that writes them (ISO 639-1 codes).
struct TLanguagePage {
    const char* Language;
    unsigned Page;
};
// Matched exactly and in lower case; the locale's language is not folded first. The entry for sr
// serves Serbian without the @latin modifier, which CodePageOfLocale handles before it searches
// here.
constexpr TLanguagePage LanguagePages[] = {
    {"be", 1251}, {"bg", 1251}, {"kk", 1251}, {"ky", 1251}, {"mk", 1251}, {"mn", 1251},
    {"ru", 1251}, {"sr", 1251}, {"tg", 1251}, {"tt", 1251}, {"uk", 1251}, {"bs", 1250},
    {"cs", 1250}, {"hr", 1250}, {"hu", 1250}, {"pl", 1250}, {"ro", 1250}, {"sk", 1250},
    {"sl", 1250}, {"sq", 1250}, {"el", 1253}, {"az", 1254}, {"tr", 1254}, {"he", 1255},
    {"yi", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"et", 1257}, {"lt", 1257},
    {"lv", 1257},
};

} // namespace

unsigned CodePageOfCharacterSet(std::string_view name) {
    const std::string upper = Upper(name);
    for (const TCharacterSetPage& entry : CharacterSetPages)
        if (upper == entry.Name) return entry.Page;
    return 0;
}

// Cuts the language off at the first separator: "ru_RU.UTF-8" ends at 2 and leaves "ru". Without a
// separator find_first_of gives npos, which min limits to the whole length, so "C" is looked up as
// it is and yields 0.
unsigned CodePageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::size_t end = std::min(locale.find_first_of("_.@"), locale.size());
    const std::string_view language = locale.substr(0, end);
    // Serbian in Latin letters is written in Windows-1250.
    if (language == "sr" && locale.find("@latin") != std::string_view::npos) return 1250;
    for (const TLanguagePage& entry : LanguagePages)
        if (language == entry.Language) return entry.Page;
    return 0;
}

std::string UserLocale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

// A source whose number TCodePage::Find does not know is passed over, even the named one, so a
// page always results. With the sets UTF8 and WIN1251 the first yields 0 and the second decides
// for 1251, before the locale is looked at.
const TCodePage& ChooseCodePage(std::optional<unsigned> named,
                                const std::vector<std::string>& characterSets,
                                std::string_view locale) {
    if (named) {
        if (const TCodePage* page = TCodePage::Find(*named)) return *page;
    }
    for (const std::string& name : characterSets)
        if (const unsigned number = CodePageOfCharacterSet(name))
            if (const TCodePage* page = TCodePage::Find(number)) return *page;
    if (const unsigned number = CodePageOfLocale(locale))
        if (const TCodePage* page = TCodePage::Find(number)) return *page;
    return TCodePage::Windows1252();
}

const TCodePage& UseRunCodePage(THostSession& session, std::optional<unsigned> named) {
    std::vector<std::string> characterSets;
    // With a page named, the databases are not queried. Should that number be unknown, the list
    // stays empty and only the locale and then Windows-1252 remain.
    if (!named) {
        for (int db = 0; db < session.DatabaseCount(); ++db) {
            if (!session.Available(db)) continue;
            const TRowSet rows = session.Attachment(db).Query(
                "SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE");
            // A database that returns no row or a NULL name adds nothing and leaves the choice to
            // the others.
            if (!rows.Rows.empty() && rows.Rows[0][0]) characterSets.push_back(*rows.Rows[0][0]);
        }
    }
    const TCodePage& page = ChooseCodePage(named, characterSets, UserLocale());
    // Stores the number of the page actually chosen, not the requested one, so the session and the
    // process default agree after a fallback.
    session.CodePage = page.Number();
    SetDefaultCodePage(page);
    return page;
}

namespace {

// Gives checks and messages the same fallback for an unknown number, so a message names the page
// that was really tested.
const TCodePage& PageOrDefault(unsigned number) {
    const TCodePage* page = TCodePage::Find(number);
    return page ? *page : TCodePage::Windows1252();
}

} // namespace

std::optional<TNameOutsideCodePage> FindNameOutsideCodePage(
    unsigned codePage, const std::string& table, const std::vector<std::string>& columns) {
    // Pointers avoid copying the names. The table goes first, so its own name is reported ahead of
    // a column's.
    std::vector<const std::string*> names{&table};
    for (const std::string& column : columns)
        names.push_back(&column);
    // Scratch space for the conversions, reused between names; only the success of each conversion
    // counts.
    std::string bytes;
    auto outside = [&names, &bytes](const TCodePage& page) -> const std::string* {
        for (const std::string* name : names)
            if (!page.FromUtf8Exactly(*name, bytes)) return name;
        return nullptr;
    };
    const std::string* name = outside(PageOrDefault(codePage));
    if (!name) return std::nullopt;
    // The comparison is by address, so a column spelled like its table is still reported as a
    // column.
    TNameOutsideCodePage found{*name, name == &table, 0};
    // A candidate must hold all the names, not just the one that failed. The search stops at the
    // first match in the order of Numbers; without one Holder keeps its 0.
    for (const unsigned number : TCodePage::Numbers())
        if (const TCodePage* other = TCodePage::Find(number); other && !outside(*other)) {
            found.Holder = number;
            break;
        }
    return found;
}

void CheckNamesInCodePage(const THostSession& session, const std::string& table,
                          const std::vector<std::string>& columns) {
    const std::optional<TNameOutsideCodePage> outside =
        FindNameOutsideCodePage(session.CodePage, table, columns);
    if (!outside) return;
    std::string message = outside->OfTable
                              ? "The name of the table " + table
                              : "The name of the column " + outside->Name + " of " + table;
    message += " has characters that " + PageOrDefault(session.CodePage).Name() +
               ", the code page of this run, cannot hold, so the plug-in could not fill it; ";
    if (outside->Holder)
        throw EHostError(message + PageOrDefault(outside->Holder).Name() +
                         " holds every name of the table: name it with --code-page " +
                         std::to_string(outside->Holder));
    throw EHostError(message + "no 8-bit code page holds every name of the table");
}

// A table without an entry in columns is still tested by its own name, against the shared empty
// list.
std::vector<TTableOutsideCodePage> TablesOutsideCodePage(
    unsigned codePage, const std::vector<std::string>& tables,
    const std::map<std::string, std::vector<std::string>>& columns) {
    static const std::vector<std::string> none;
    std::vector<TTableOutsideCodePage> outside;
    for (const std::string& table : tables) {
        const auto found = columns.find(table);
        if (std::optional<TNameOutsideCodePage> name = FindNameOutsideCodePage(
                codePage, table, found == columns.end() ? none : found->second))
            outside.push_back({table, std::move(*name)});
    }
    return outside;
}

std::vector<TTableOutsideCodePage> TablesOutsideCodePage(THostSession& session, int db) {
    return TablesOutsideCodePage(session.CodePage, session.Tables(db), session.FieldNames(db));
}

std::vector<TTableOutsideCodePage> TablesOutsideCodePage(unsigned codePage,
                                                         TFbAttachment& attachment) {
    return TablesOutsideCodePage(codePage, attachment.UserTables(), FillableFieldNames(attachment));
}

// Ends without a period because callers embed the text: UnfillableOutsideCodePage adds the period,
// while CheckParentsInCodePage puts the text at the end of a longer sentence.
std::string OutsideCodePageReason(unsigned codePage, const TTableOutsideCodePage& table) {
    std::string text = PageOrDefault(codePage).Name() + ", this session's code page, cannot hold ";
    text += table.Outside.OfTable ? std::string("its name")
                                  : "the name of its column " + table.Outside.Name;
    if (table.Outside.Holder)
        return text + "; start zvhost with --code-page " + std::to_string(table.Outside.Holder) +
               " to fill it";
    return text + "; no 8-bit code page holds all its names";
}

std::vector<TUnfillableTable> UnfillableOutsideCodePage(
    unsigned codePage, const std::vector<TTableOutsideCodePage>& tables) {
    std::vector<TUnfillableTable> unfillable;
    for (const TTableOutsideCodePage& table : tables)
        unfillable.push_back({table.Table, OutsideCodePageReason(codePage, table) + "."});
    return unfillable;
}

// Only the columns passed in are tested, so another column of the parent with an unrepresentable
// name does not make it unreadable. The reason text is never empty, which lets callers take an
// empty result as readable.
std::string UnreadableParentReason(unsigned codePage, const std::string& parent,
                                   const std::vector<std::string>& parentColumns) {
    std::optional<TNameOutsideCodePage> outside =
        FindNameOutsideCodePage(codePage, parent, parentColumns);
    if (!outside) return {};
    return OutsideCodePageReason(codePage, {parent, std::move(*outside)});
}

void CheckParentsInCodePage(THostSession& session, int db, const std::string& table) {
    const TTableFacts facts = session.Schema.Table(db, session.Attachment(db), table);
    for (const TForeignKeyFacts& key : facts.ForeignKeys) {
        // One NOT NULL column is enough for the parent to be required: a key over a nullable and a
        // NOT NULL column is checked, one over two nullable columns is skipped. A column that the
        // facts do not list counts as nullable here.
        const bool notNull =
            std::any_of(key.Columns.begin(), key.Columns.end(), [&](const std::string& name) {
                const TColumnFacts* column = facts.Column(name);
                return column && !column->Nullable;
            });
        if (!notNull) continue;
        const std::string reason =
            UnreadableParentReason(session.CodePage, key.ParentTable, key.ParentColumns);
        // The first key with an unreadable parent ends the check, so the message names one key
        // even if several are affected.
        if (!reason.empty())
            throw EHostError("The table " + table + " cannot be filled: its NOT NULL foreign key " +
                             key.Name + " refers to " + key.ParentTable + ", and " + reason);
    }
}

std::string NotOfferedText(const THostSession& session, int db,
                           const TTableOutsideCodePage& table) {
    return "Not offered to the generator: " + table.Table + " of " + session.Database(db).Title +
           " — " + OutsideCodePageReason(session.CodePage, table);
}

} // namespace zv
