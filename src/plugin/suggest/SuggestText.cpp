/*
 * Picks what a text column is filled with: a built-in dictionary, a mask or a short list, plus a
 * note saying why. SuggestText asks MatchColumn which pattern the column's name fits, then takes
 * the first case that applies: a 16-byte OCTETS column, a key, a name without a pattern, and last
 * the pattern's own list, dictionary or mask. In that last case the language of all the table's
 * column names can swap in Portuguese, Spanish or Brazilian values. The helpers above it depend on
 * their arguments and constant tables alone, so the order of the tests carries the logic.
 */
#include "SuggestText.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "BuiltinDictionaries.h"
#include "ColumnPatterns.h"
#include "ColumnWords.h"

namespace zv {

namespace {

using K = TDictionaryKind;

constexpr std::int32_t CharType = 14, VarCharType = 37, BlobType = 261;

// The kind in Language where a dictionary has it.
K InLanguage(K Kind, TNameLanguage Language) {
    // Looked up by the English kind alone. A kind without a row here, such as K::Company, comes
    // back unchanged whatever the language.
    static constexpr struct {
        K English, Portuguese, Spanish;
    } Kinds[] = {
        {K::FirstName, K::FirstNamePt, K::FirstNameEs},
        {K::LastName, K::LastNamePt, K::LastNameEs},
        {K::FullName, K::FullNamePt, K::FullNameEs},
        {K::City, K::CityPt, K::CityEs},
        {K::StreetAddress, K::StreetAddressPt, K::StreetAddressEs},
        {K::Region, K::RegionPt, K::RegionEs},
    };
    for (const auto& Row : Kinds)
        if (Row.English == Kind)
            return Language == TNameLanguage::Portuguese ? Row.Portuguese
                   : Language == TNameLanguage::Spanish  ? Row.Spanish
                                                         : Kind;
    return Kind;
}

// Brazil's states, by code and by name (states-br.txt), and its five
// regions: the places of a table whose column names are Portuguese.
constexpr const char* BrazilStateCodes =
    "SP|RJ|MG|RS|PR|SC|BA|PE|CE|GO|DF|PA|ES|AM|MA|PB|RN|AL|PI|MT|MS|SE|RO|TO|AC|AP|RR";
constexpr const char* BrazilRegions = "Sudeste|Sul|Nordeste|Norte|Centro-Oeste";

// Compares with the words of the pattern row, not with those found in the column's name
// (Match.Words), so a synonym or a translation that led to the same row counts too.
bool RowIs(const TColumnPattern& Row, std::string_view Words) {
    return Row.Words == Words;
}

// Where the column names are Portuguese, places and phone numbers are
// Brazil's (one country for the whole run, not a mix of Brazil and
// Portugal): the kind for Row's dictionary, or none to keep it.
std::optional<K> InBrazil(const TColumnPattern& Row) {
    // A row that gives a list or a mask has no dictionary to replace.
    if (!Row.Dictionary) return std::nullopt;
    switch (*Row.Dictionary) {
    case K::City:
        return K::CityBr;
    case K::Company:
        return K::CompanyBr;
    case K::Phone:
        // One dictionary serves several rows here, so the row's words decide between mobile and
        // other numbers, and below between districts and states.
        return RowIs(Row, "MOBILE") || RowIs(Row, "CELL") ? K::MobileBr : K::PhoneBr;
    case K::Region:
        return RowIs(Row, "DISTRICT") || RowIs(Row, "NEIGHBORHOOD") ||
                       RowIs(Row, "NEIGHBOURHOOD")
                   ? K::DistrictBr
                   : K::StateBr;
    // None sends the caller on to InLanguage, so K::FirstName still becomes K::FirstNamePt.
    default:
        return std::nullopt;
    }
}

// A postcode of Brazil (CEP): 01310-100, or its eight digits in a CHAR(8).
const char* BrazilPostcode(std::int32_t Length) {
    // The hyphenated form needs nine characters. A length of 0 means no limit, as for a BLOB.
    // Below eight characters neither form fits, and the null makes the caller keep the mask it
    // had.
    if (Length <= 0 || Length >= 9) return "#####-###";
    return Length == 8 ? "########" : nullptr;
}

// Values separated by '|', each cut to Length (when positive), without
// repeats.
std::vector<std::string> SplitValues(const char* Text, std::int32_t Length) {
    std::vector<std::string> Values;
    std::string Value;
    // The closing zero byte counts as a last separator, so the final value is stored before the
    // loop ends.
    for (const char* C = Text;; ++C) {
        if (*C && *C != '|') {
            Value += *C;
            continue;
        }
        // Cut first, then compared, because cutting can make two values equal: the regions of
        // Brazil cut to 2 characters give Su, No and Ce, three values out of five.
        if (Length > 0 && std::int32_t(Value.size()) > Length) Value.resize(std::size_t(Length));
        if (std::find(Values.begin(), Values.end(), Value) == Values.end())
            Values.push_back(Value);
        Value.clear();
        if (!*C) break;
    }
    return Values;
}

std::string JoinValues(const std::vector<std::string>& Values) {
    std::string Text;
    for (const std::string& Value : Values)
        Text += (Text.empty() ? "" : ", ") + Value;
    return Text;
}

// A name that says nothing: readable text by the column's length.
K BySize(std::int32_t FieldType, std::int32_t Length) {
    // Each test relies on the ones before it: VARCHAR(41) gives a sentence, VARCHAR(40) a title. A
    // CHAR of 4 to 10 characters fails the VARCHAR test and falls through to a code.
    if (FieldType == BlobType || Length <= 0 || Length >= 200) return K::Paragraph;
    if (Length > 40) return K::Sentence;
    if (Length > 10) return K::Title;
    if (Length > 3 && FieldType == VarCharType) return K::Word;
    return K::Code;
}

} // namespace

// Found stays false for a type that is not text. Otherwise one of Dictionary, Mask and Values is
// set, and Note names the choice and its reason. ByName is true only where the pattern decided the
// values, so key-code and text chosen by size leave it false.
TTextSuggestion SuggestText(const TTableSchema& Schema, const TSchemaColumn& Column,
                            std::int32_t FieldType, std::int32_t SubType,
                            const std::string& KeyName, bool CheckLeftToRetry) {
    TTextSuggestion Result;
    if (FieldType != CharType && FieldType != VarCharType && !(FieldType == BlobType && SubType == 1))
        return Result;
    Result.Found = true;
    std::vector<std::string> Names;
    for (const TSchemaColumn& Each : Schema.Columns)
        Names.push_back(Each.Name);
    // 0 stands for "no limit" in SplitValues, BySize and BrazilPostcode alike.
    const std::int32_t Length = FieldType == BlobType ? 0 : Column.CharLength;
    const TPatternMatch Match = MatchColumn(Schema.Table, Column.Name, FieldType, SubType, Length,
                                            TableHasAddress(Schema.Table, Names));
    // Built before the cases split, since several of them append it to their note.
    std::string ByName = " (from the column's name): " + Match.Words;
    if (!Match.TablePrefix.empty())
        ByName += "; " + Match.TablePrefix + " read as the table's abbreviation";
    if (!Match.TableSuffix.empty()) ByName += "; " + Match.TableSuffix + " as the table's name";
    const TColumnPattern* Pattern = Match.Pattern;
    // A CHAR(16) CHARACTER SET OCTETS column named for a GUID or an id (or
    // for nothing) holds a GUID's 16 bytes, as the engine's GEN_UUID()
    // gives them.
    if (Column.CharSet == "OCTETS" && FieldType == CharType && Length == 16 &&
        (!Pattern || (Pattern->Dictionary == K::Guid || RowIs(*Pattern, "ID")))) {
        // Decided before the key test, so such a column keeps GUID bytes in a key too instead of
        // getting key-code.
        Result.Dictionary = DictionaryInfo(K::GuidBytes).Name;
        Result.ByName = Pattern != nullptr;
        Result.Note = "Values from the dictionary guid-bytes, a GUID's 16 bytes for a CHAR(16) "
                      "CHARACTER SET OCTETS column" +
                      (Pattern ? ByName : std::string(" (the column's name says nothing else)"));
        return Result;
    }
    // Values in a key must differ, so a pattern stays in use here only if GivesManyValues accepts
    // it; it then goes on to the ordinary cases below. Pattern is tested for null before it is
    // dereferenced.
    if (!KeyName.empty() && (!Pattern || !GivesManyValues(*Pattern))) {
        Result.Dictionary = DictionaryInfo(K::KeyCode).Name;
        std::string Why = "the column's name says nothing of its values";
        if (Pattern)
            Why = "what the column's name suggests has too few values" + ByName;
        Result.Note = "Values from the dictionary key-code, numbered so that each is new for the " +
                      KeyName + ": " + Why;
        return Result;
    }
    if (!Pattern) {
        // Not in a key, as the case above has returned for a key column without a pattern. A CHECK
        // left to the retry overrides the size: VARCHAR(60) would get a sentence, but gets codes.
        Result.Dictionary =
            DictionaryInfo(CheckLeftToRetry ? K::Code : BySize(FieldType, Length)).Name;
        Result.Note = "Values from the dictionary " + Result.Dictionary + ", sized to " +
                      (Length > 0 ? "the column's " + std::to_string(Length) + " characters"
                                  : std::string("a text BLOB")) +
                      " (the column's name says nothing of its values)";
        return Result;
    }
    Result.ByName = true;
    // Judged from all the columns, not this one, so that the columns of one table agree on a
    // language and a country.
    const TNameLanguage Language = ColumnsLanguage(Names);
    const bool Brazil = Language == TNameLanguage::Portuguese;
    static const std::string InBrazilNote =
        "; of Brazil, as the table's column names are Portuguese";
    if (Pattern->Values) {
        // Brazil's states (UF) for Portuguese names.
        const bool BrazilianStates = Brazil && Pattern->Values == StateCodes();
        // Only the list of state codes has a Brazilian counterpart; other lists keep their values
        // in any language. The list is cut to the column's length, and the note shows it as cut.
        Result.Values =
            SplitValues(BrazilianStates ? BrazilStateCodes : Pattern->Values, Length);
        Result.Note = "Values from the list " + JoinValues(Result.Values) + ByName;
        if (BrazilianStates) Result.Note += InBrazilNote;
    } else if (Brazil && RowIs(*Pattern, "REGION")) {
        // Must come before the dictionary case, where InBrazil would turn a row with K::Region
        // into states instead of the five regions.
        Result.Values = SplitValues(BrazilRegions, Length);
        Result.Note = "Values from the list " + JoinValues(Result.Values) + ByName + InBrazilNote;
    } else if (Pattern->Dictionary) {
        // Brazil goes first and the language is the fallback: with Portuguese names K::City gives
        // K::CityBr, not K::CityPt, while K::LastName, which InBrazil does not know, gives
        // K::LastNamePt.
        const std::optional<K> Brazilian = Brazil ? InBrazil(*Pattern) : std::nullopt;
        const K Kind = Brazilian ? *Brazilian : InLanguage(*Pattern->Dictionary, Language);
        Result.Dictionary = DictionaryInfo(Kind).Name;
        Result.Note = "Values from the dictionary " + Result.Dictionary + ByName;
        // The note explains a swap only when there was one; a kind that InLanguage returned
        // unchanged adds nothing.
        if (Brazilian)
            Result.Note += InBrazilNote;
        else if (Kind != *Pattern->Dictionary)
            Result.Note += std::string("; in ") + LanguageName(Language) +
                           ", the language of the table's column names";
    } else {
        // The remaining case: a pattern with neither a list nor a dictionary.
        Result.Mask = Pattern->Mask;
        // A Brazilian postcode (CEP) has a hyphen: 01310-100. The word CEP
        // says Brazil whatever the other names.
        const bool Cep = Match.Words.starts_with("CEP");
        // Only a five-digit mask is replaced, and only if a Brazilian postcode fits: VARCHAR(9)
        // gets #####-###, CHAR(8) gets ########, and VARCHAR(5) keeps #####.
        if (Result.Mask == "#####" && (Brazil || Cep) && BrazilPostcode(Length)) {
            Result.Mask = BrazilPostcode(Length);
            Result.Note = "Values from the mask " + Result.Mask + ByName +
                          (Brazil ? InBrazilNote : "; a postcode of Brazil");
        } else {
            Result.Note = "Values from the mask " + Result.Mask + ByName;
        }
    }
    return Result;
}

} // namespace zv
