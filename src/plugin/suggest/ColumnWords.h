// The words of a column's name read in the languages of the databases we
// meet: English, Portuguese, Spanish, German, French, Italian and Russian in
// Latin letters, Polish, Greek and Turkish (names in Cyrillic and Greek
// letters, or with Polish and Turkish ones, read in their Latin spelling in
// a run of their code page, NameWords), with their usual abbreviations (NM, CD, DT, QTD, PLZ, ...),
// each brought to the English words the pattern tables are written in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

enum class TNameLanguage : std::uint8_t {
    Unknown, // a word several languages share, or one no table knows
    English,
    Portuguese,
    Spanish,
    German,
    French,
    Italian,
    Russian,
    Polish,
    Greek,
    Turkish,
};
inline constexpr std::size_t LanguageCount = std::size_t(TNameLanguage::Turkish) + 1;

// "Portuguese", ...; "" for Unknown.
const char* LanguageName(TNameLanguage language) noexcept;

// One word of a name as written, and what it means.
struct TNameWord {
    std::string Written;               // upper case, as split by NameWords
    std::vector<std::string> Meaning;  // English words; {Written} when unknown
    TNameLanguage Language = TNameLanguage::Unknown;
    bool Translated = false;           // Meaning differs from Written
};

struct TNameReading {
    std::vector<TNameWord> Words;
    // A first word dropped as the table's abbreviation (PROD in
    // PROD_NM_PRODUTO of PRODUTO); empty when there is none.
    std::string TablePrefix;
    // A last word dropped as the table's own name (CLIENTE in NM_CLIENTE of
    // CLIENTE, or of CLIENTES); empty when there is none.
    std::string TableSuffix;
    // The English words of all Words in order, and for each the index of the
    // word of Words it came from.
    std::vector<std::string> English;
    std::vector<std::size_t> From;
};

// Reads Column of Table: splits it into words (NameWords), drops a first
// word that abbreviates the table's name (a strict prefix of one of its
// words of 2 or more letters, or its initials) and a last word that repeats
// it, each only when other words remain, and translates each word by the
// word table (ColumnWords.cpp).
TNameReading ReadColumnName(std::string_view table, std::string_view column);

// The English words of a table's name, each translated as a column's word
// (CLIENTES -> CUSTOMER), so that a table of people or companies is known in
// every language.
std::vector<std::string> TableMeaning(std::string_view table);

// The language most of Columns' translated words belong to (Unknown when
// none or a tie): what a table's values should be written in.
TNameLanguage ColumnsLanguage(const std::vector<std::string>& columns);

// How the matched words Words[First .. Last] read in a note: "CIDADE
// (Portuguese for CITY)", "FIRST NAME", "NM (Portuguese for NAME) PRODUTO".
std::string ExplainWords(const TNameReading& reading, std::size_t first, std::size_t last);

} // namespace zv
