/*
 * Pins how a column's type code, sub type and FixedFloat setting select its constraint panel, its
 * generator and the kind of parameter that carries its value. Tables of cases run through
 * PanelFor, which takes the code and sub type, and through GeneratorFor and VariantKindFor, which
 * take a whole field. The three answers have to agree with each other, since the panel edits the
 * limits that the generator then uses. Codes outside the table fall back to no panel, no generator
 * and pkInteger, and the last test sweeps a wide range of codes for that.
 */
#include "FieldTypes.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "TestField.h"

namespace zv {
namespace {

using P = TConstraintPanel;
using G = TFieldGenerator;

TEST(FieldTypes, PanelByCodeAndSubType) {
    struct Case {
        std::int32_t Code, SubType;
        P Panel;
    };
    // For 7 and 8 any sub type other than 0, negative ones included, moves the column from the
    // integer to the float panel. For 261 the sub type makes no difference.
    const std::vector<Case> cases = {
        {7, 0, P::IntCon},  {16, 0, P::IntCon}, {8, 0, P::IntCon},   {8, 1, P::FltCon},
        {8, -2, P::FltCon}, {7, 1, P::FltCon},  {14, 0, P::StrCon},  {37, 0, P::StrCon},
        {12, 0, P::DatCon}, {35, 0, P::DatCon}, {9, 0, P::FltCon},   {10, 0, P::FltCon},
        {11, 0, P::FltCon}, {27, 0, P::FltCon}, {13, 0, P::TimeCon}, {261, 0, P::None},
        {261, 1, P::None},  {0, 0, P::None},    {15, 0, P::None},    {36, 0, P::None},
        {38, 0, P::None},   {300, 0, P::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelFor(c.Code, c.SubType), c.Panel) << c.Code << "/" << c.SubType;
}

TEST(FieldTypes, GeneratorAndVariantByCodeAndFixedFloat) {
    struct Case {
        std::int32_t Code;
        bool FixedFloat;
        G Generator;
        TParamKind Kind;
    };
    // FixedFloat matters for 10, 11 and 27 only, where it switches from Float with pkCurrency to
    // FixedFloat with pkDouble. Code 9 has no generator with either setting, although PanelFor
    // gives it the float panel.
    const std::vector<Case> cases = {
        {7, false, G::Integer, pkInteger},   {8, false, G::Integer, pkInteger},
        {16, true, G::Integer, pkInteger},   {9, false, G::None, pkInteger},
        {9, true, G::None, pkInteger},       {10, false, G::Float, pkCurrency},
        {10, true, G::FixedFloat, pkDouble}, {11, false, G::Float, pkCurrency},
        {11, true, G::FixedFloat, pkDouble}, {27, false, G::Float, pkCurrency},
        {27, true, G::FixedFloat, pkDouble}, {12, false, G::Date, pkDate},
        {35, true, G::Date, pkDate},         {13, false, G::Time, pkDouble},
        {14, false, G::String, pkString},    {37, true, G::String, pkString},
        {261, false, G::String, pkString},   {0, false, G::None, pkInteger},
        {15, true, G::None, pkInteger},
    };
    for (const Case& c : cases) {
        // The sub type keeps its default, and the integer results for 7, 8 and 16 depend on that
        // being 0.
        TTestField field;
        field.FieldType = c.Code;
        field.FixedFloat = c.FixedFloat;
        EXPECT_EQ(GeneratorFor(field), c.Generator) << c.Code;
        EXPECT_EQ(VariantKindFor(field), c.Kind) << c.Code;
    }
}

// NUMERIC and DECIMAL columns (codes 7, 8 and 16 with a sub type other than
// 0) take the float panel and its generators, so their digits and precision
// have effect; the same codes with sub type 0 stay integers.
TEST(FieldTypes, NumericAndDecimalTakeTheFloatPanelAndItsGenerators) {
    struct Case {
        std::int32_t Code, SubType;
        bool FixedFloat;
        P Panel;
        G Generator;
        TParamKind Kind;
    };
    // Rows with sub type 0 and FixedFloat set show that the flag alone does not turn an integer
    // into a float. The rows for 261, 37 and 9 show codes whose sub type changes nothing.
    const std::vector<Case> cases = {
        {7, 1, false, P::FltCon, G::Float, pkCurrency},
        {8, 1, false, P::FltCon, G::Float, pkCurrency},
        {8, 2, true, P::FltCon, G::FixedFloat, pkDouble},
        {16, 1, false, P::FltCon, G::Float, pkCurrency},
        {16, 2, true, P::FltCon, G::FixedFloat, pkDouble},
        {16, -1, false, P::FltCon, G::Float, pkCurrency},
        {7, 0, true, P::IntCon, G::Integer, pkInteger},
        {8, 0, true, P::IntCon, G::Integer, pkInteger},
        {16, 0, false, P::IntCon, G::Integer, pkInteger},
        {261, 1, false, P::None, G::String, pkString},
        {37, 4, false, P::StrCon, G::String, pkString},
        {9, 1, false, P::FltCon, G::None, pkInteger},
    };
    for (const Case& c : cases) {
        TTestField field;
        field.FieldType = c.Code;
        field.SubType = c.SubType;
        field.FixedFloat = c.FixedFloat;
        EXPECT_EQ(PanelFor(c.Code, c.SubType), c.Panel) << c.Code << "/" << c.SubType;
        EXPECT_EQ(GeneratorFor(field), c.Generator) << c.Code << "/" << c.SubType;
        EXPECT_EQ(VariantKindFor(field), c.Kind) << c.Code << "/" << c.SubType;
    }
}

TEST(FieldTypes, CodesOutsideTheTableHaveNoPanelNorGenerator) {
    // Adding a type to the table means adding its code here as well, or both the comparison and
    // the sweep below fail.
    const std::set<std::int32_t> known = {7, 8, 9, 10, 11, 12, 13, 14, 16, 27, 35, 37, 261};
    std::set<std::int32_t> listed;
    for (const TFieldTypeInfo& row : FieldTypeTable())
        listed.insert(row.Code);
    EXPECT_EQ(listed, known);
    // The range passes 65535 on purpose: a code cut to 16 bits would wrap onto a known one, as
    // 65544 would onto 8.
    for (std::int32_t code = -5; code <= 70000; ++code) {
        if (known.count(code)) continue;
        TTestField field;
        field.FieldType = code;
        // Even codes get true and odd ones false, so the fallback is tried with both settings.
        field.FixedFloat = code % 2 == 0;
        // ASSERT stops at the first wrong code instead of reporting up to 70000 of them.
        ASSERT_EQ(PanelFor(code, 0), P::None) << code;
        ASSERT_EQ(GeneratorFor(field), G::None) << code;
        ASSERT_EQ(VariantKindFor(field), pkInteger) << code;
    }
}

} // namespace
} // namespace zv
