// The table of the host's field type codes: for each code the constraint
// panel the dialog shows, the generator and the variant kind of its values.
// NUMERIC and DECIMAL columns, which the engine keeps as SMALLINT, INTEGER or
// BIGINT with a sub type other than 0, share one row of their own: the float
// panel and its generators, so their settings have effect and their values
// carry decimals.
// The plug-in and the host (batch mode checks options against the panel)
// both read this one table; it knows nothing of the forms toolkit.
#pragma once

#include <charconv>
#include <cstdint>
#include <span>
#include <string_view>

#include "ZVIntf.h"

namespace zv {

// The host's field type codes (the engine's system codes).
enum TFieldTypeCode : std::int32_t {
    ftSmallInt = 7,
    ftInteger = 8,
    ftQuad = 9,
    ftFloat = 10,
    ftDFloat = 11,
    ftDate = 12,
    ftTime = 13,
    ftChar = 14,
    ftInt64 = 16,
    ftBoolean = 23,
    ftDouble = 27,
    ftTimestamp = 35,
    ftVarChar = 37,
    ftBlob = 261,
};

// The generation type of a field (the items of rgGenType).
enum TGenType : std::int32_t {
    gtRandom = 0,   // "Generate &randomly"
    gtFromList = 1, // "Get from &list"
    // "Get from &table": a value of another table's column (offered only
    // with our host's extension table, which reads the rows).
    gtFromTable = 2,
};

// The character combos offer the codes FirstCharCode .. LastCharCode: the
// item with index i stands for the code i + FirstCharCode.
inline constexpr std::int32_t FirstCharCode = 32;
inline constexpr std::int32_t LastCharCode = 255;

// The constraint group box shown for a field while GenType is gtRandom.
enum class TConstraintPanel : std::uint8_t {
    None,    // no panel (BLOB and codes outside the table)
    IntCon,  // gbIntCon " Integer Constraints  "
    FltCon,  // gbFltCon " Float Constraints "
    DatCon,  // gbDatCon " Date Constraints  "
    TimeCon, // gbTimeCon " Time Constraints  "
    StrCon,  // gbStrCon " String Constraints  "
    // Groups of the editor that no type code names; only settings use them.
    GenType, // rgGenType " Data Generation Type  ", shown for every field
    List,    // gbList " Get From List  ", shown instead of a panel with gtFromList
    Link,    // gbLink " Get from table  ", shown instead of a panel with gtFromTable
};

// The generator that produces a field's value.
enum class TFieldGenerator : std::uint8_t {
    None,       // no generator: the integer 0
    Integer,    // GenInteger
    Float,      // GenFloat (currency)
    FixedFloat, // GenFixedFloat (double)
    Date,       // GenDate
    Time,       // GenTime
    String,     // GenString
};

struct TFieldTypeInfo {
    std::int32_t Code;
    const char* TypeName;
    TConstraintPanel Panel;
    TFieldGenerator Generator;           // with FixedFloat clear
    TParamKind Variant;                  // the kind of Generator's values
    TFieldGenerator FixedFloatGenerator; // with FixedFloat set
    TParamKind FixedFloatVariant;        // the kind of FixedFloatGenerator's values
};

namespace FieldTypeRows {

using P = TConstraintPanel;
using G = TFieldGenerator;
inline constexpr TParamKind I = pkInteger;

// The rows in ascending code order. The last two columns hold the generator
// and variant used while FixedFloat is set; they differ from the others only
// for the float codes.
inline constexpr TFieldTypeInfo Table[] = {
    {ftSmallInt, "SMALLINT", P::IntCon, G::Integer, I, G::Integer, I},
    {ftInteger, "INTEGER", P::IntCon, G::Integer, I, G::Integer, I},
    {ftQuad, "QUAD", P::FltCon, G::None, I, G::None, I},
    {ftFloat, "FLOAT", P::FltCon, G::Float, pkCurrency, G::FixedFloat, pkDouble},
    {ftDFloat, "D_FLOAT", P::FltCon, G::Float, pkCurrency, G::FixedFloat, pkDouble},
    {ftDate, "DATE", P::DatCon, G::Date, pkDate, G::Date, pkDate},
    {ftTime, "TIME", P::TimeCon, G::Time, pkDouble, G::Time, pkDouble},
    {ftChar, "CHAR", P::StrCon, G::String, pkString, G::String, pkString},
    {ftInt64, "INT64", P::IntCon, G::Integer, I, G::Integer, I},
    {ftDouble, "DOUBLE", P::FltCon, G::Float, pkCurrency, G::FixedFloat, pkDouble},
    {ftTimestamp, "TIMESTAMP", P::DatCon, G::Date, pkDate, G::Date, pkDate},
    {ftVarChar, "VARCHAR", P::StrCon, G::String, pkString, G::String, pkString},
    {ftBlob, "BLOB", P::None, G::String, pkString, G::String, pkString},
};

// NUMERIC and DECIMAL: codes 7, 8 and 16 with a sub type other than 0.
inline constexpr TFieldTypeInfo Decimal = {0,          "NUMERIC",     P::FltCon, G::Float,
                                           pkCurrency, G::FixedFloat, pkDouble};

// The row every code outside the table shares.
inline constexpr TFieldTypeInfo Other = {0, "", P::None, G::None, I, G::None, I};
// BOOLEAN is a code outside the table (its value the constant 0); this row
// only names it. A host with extensions offers a random true/false
// (RandomBoolean).
inline constexpr TFieldTypeInfo Boolean = {ftBoolean, "BOOLEAN", P::None, G::None, I, G::None, I};

} // namespace FieldTypeRows

// The rows of the table, in ascending code order.
constexpr std::span<const TFieldTypeInfo> FieldTypeTable() noexcept {
    return FieldTypeRows::Table;
}

// Whether a column of the code and sub type is a NUMERIC or DECIMAL.
constexpr bool IsDecimal(std::int32_t code, std::int32_t subType) noexcept {
    return subType != 0 && (code == ftSmallInt || code == ftInteger || code == ftInt64);
}

// The row of Code with SubType: the decimal row for NUMERIC and DECIMAL
// columns; codes outside the table share one row: no panel, no generator, the
// integer kind.
constexpr const TFieldTypeInfo& FieldTypeInfo(std::int32_t code,
                                              std::int32_t subType = 0) noexcept {
    if (IsDecimal(code, subType)) return FieldTypeRows::Decimal;
    for (const TFieldTypeInfo& row : FieldTypeRows::Table)
        if (row.Code == code) return row;
    return code == ftBoolean ? FieldTypeRows::Boolean : FieldTypeRows::Other;
}

// The integer bounds of a new record of the dialog: 7 (ftSmallInt) gives
// -32768 .. 32767; 8 with SubType 0 the full 32-bit range; every other case
// 0 .. 0.
constexpr std::int32_t DefaultMinInt(std::int32_t fieldType, std::int32_t subType) noexcept {
    if (fieldType == ftSmallInt) return -32768;
    if (fieldType == ftInteger && subType == 0) return INT32_MIN;
    return 0;
}

constexpr std::int32_t DefaultMaxInt(std::int32_t fieldType, std::int32_t subType) noexcept {
    if (fieldType == ftSmallInt) return 32767;
    if (fieldType == ftInteger && subType == 0) return INT32_MAX;
    return 0;
}

// The currency variant counts ten-thousandths in 64 bits, so it holds values
// below 10^14 whole; GenFloat draws a 64-bit integer of up to 18 digits.
inline constexpr std::int32_t MaxCurrencyDigits = 14;
inline constexpr std::int32_t MaxDrawnDigits = 18;

// The Digits of a new record of a NUMERIC(Precision, Scale) column (its
// Precision setting is Scale): the column's digits, at most Scale + 14 so
// that the currency variant holds every value and at most 18 so that
// GenFloat's draw fits 64 bits.
constexpr std::int32_t DefaultDecimalDigits(std::int32_t precision, std::int32_t scale) noexcept {
    const std::int32_t digits =
        precision < scale + MaxCurrencyDigits ? precision : scale + MaxCurrencyDigits;
    return digits < MaxDrawnDigits ? digits : MaxDrawnDigits;
}

// The precision p and scale s of a type name that ends in "(p,s)", with
// 0 <= s <= p <= 38; false for any other name.
inline bool DecimalOfTypeName(const char* typeName, std::int32_t& precision,
                              std::int32_t& scale) noexcept {
    if (!typeName) return false;
    const std::string_view name(typeName);
    const std::size_t open = name.rfind('(');
    const std::size_t comma = name.rfind(',');
    if (open == std::string_view::npos || comma == std::string_view::npos || comma < open ||
        name.back() != ')')
        return false;
    std::int32_t p = 0, s = 0;
    const char* last = name.data() + name.size() - 1;
    const auto [pEnd, pError] = std::from_chars(name.data() + open + 1, name.data() + comma, p);
    const auto [sEnd, sError] = std::from_chars(name.data() + comma + 1, last, s);
    if (pError != std::errc() || pEnd != name.data() + comma || sError != std::errc() ||
        sEnd != last || s < 0 || s > p || p > 38)
        return false;
    precision = p;
    scale = s;
    return true;
}

// The panel shown for a field with GenType gtRandom.
constexpr TConstraintPanel PanelFor(std::int32_t fieldType, std::int32_t subType) noexcept {
    return FieldTypeInfo(fieldType, subType).Panel;
}

// The column kinds that show Panel, as batch mode names them to a user.
constexpr const char* PanelKinds(TConstraintPanel panel) noexcept {
    switch (panel) {
    case TConstraintPanel::IntCon:
        return "SMALLINT, INTEGER and BIGINT";
    case TConstraintPanel::FltCon:
        return "FLOAT, DOUBLE PRECISION, NUMERIC and DECIMAL";
    case TConstraintPanel::DatCon:
        return "DATE and TIMESTAMP";
    case TConstraintPanel::TimeCon:
        return "TIME";
    case TConstraintPanel::StrCon:
        return "CHAR and VARCHAR";
    default:
        return "no";
    }
}

static_assert(PanelFor(ftInteger, 1) == TConstraintPanel::FltCon);
static_assert(PanelFor(ftInt64, 2) == TConstraintPanel::FltCon);
static_assert(PanelFor(ftBlob, 1) == TConstraintPanel::None);
static_assert(PanelFor(15, 0) == TConstraintPanel::None);

} // namespace zv
