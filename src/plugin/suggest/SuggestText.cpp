#include "SuggestText.h"

#include <algorithm>

#include "BuiltinDictionaries.h"
#include "ColumnPatterns.h"
#include "ColumnWords.h"

namespace zv {

namespace {

using K = TDictionaryKind;

constexpr std::int32_t CharType = 14, VarCharType = 37, BlobType = 261;

// The kind in Language where a dictionary has it.
K InLanguage(K Kind, TNameLanguage Language) {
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

// Values separated by '|', each cut to Length (when positive), without
// repeats.
std::vector<std::string> SplitValues(const char* Text, std::int32_t Length) {
    std::vector<std::string> Values;
    std::string Value;
    for (const char* C = Text;; ++C) {
        if (*C && *C != '|') {
            Value += *C;
            continue;
        }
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
    if (FieldType == BlobType || Length <= 0 || Length >= 200) return K::Paragraph;
    if (Length > 40) return K::Sentence;
    if (Length > 10) return K::Title;
    if (Length > 3 && FieldType == VarCharType) return K::Word;
    return K::Code;
}

} // namespace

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
    const std::int32_t Length = FieldType == BlobType ? 0 : Column.CharLength;
    const TPatternMatch Match = MatchColumn(Schema.Table, Column.Name, FieldType, SubType, Length,
                                            TableHasAddress(Schema.Table, Names));
    std::string ByName = " (from the column's name): " + Match.Words;
    if (!Match.TablePrefix.empty())
        ByName += "; " + Match.TablePrefix + " read as the table's abbreviation";
    if (!Match.TableSuffix.empty()) ByName += "; " + Match.TableSuffix + " as the table's name";
    const TColumnPattern* Pattern = Match.Pattern;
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
        Result.Dictionary =
            DictionaryInfo(CheckLeftToRetry ? K::Code : BySize(FieldType, Length)).Name;
        Result.Note = "Values from the dictionary " + Result.Dictionary + ", sized to " +
                      (Length > 0 ? "the column's " + std::to_string(Length) + " characters"
                                  : std::string("a text BLOB")) +
                      " (the column's name says nothing of its values)";
        return Result;
    }
    Result.ByName = true;
    const TNameLanguage Language = ColumnsLanguage(Names);
    if (Pattern->Values) {
        // Brazil's states (UF) for Portuguese names.
        const bool BrazilianStates =
            Language == TNameLanguage::Portuguese && Pattern->Values == StateCodes();
        Result.Values = SplitValues(BrazilianStates ? "SP|RJ|MG|RS|PR|SC|BA|PE|CE|GO|DF|PA|ES|AM"
                                                    : Pattern->Values,
                                    Length);
        Result.Note = "Values from the list " + JoinValues(Result.Values) + ByName;
    } else if (Pattern->Dictionary) {
        const K Kind = InLanguage(*Pattern->Dictionary, Language);
        Result.Dictionary = DictionaryInfo(Kind).Name;
        Result.Note = "Values from the dictionary " + Result.Dictionary + ByName;
        if (Kind != *Pattern->Dictionary)
            Result.Note += std::string("; in ") + LanguageName(Language) +
                           ", the language of the table's column names";
    } else {
        Result.Mask = Pattern->Mask;
        // A Brazilian postcode (CEP) has a hyphen: 01310-100.
        if (Result.Mask == "#####" && Language == TNameLanguage::Portuguese &&
            (Length <= 0 || Length >= 9))
            Result.Mask = "#####-###";
        Result.Note = "Values from the mask " + Result.Mask + ByName;
    }
    return Result;
}

} // namespace zv
