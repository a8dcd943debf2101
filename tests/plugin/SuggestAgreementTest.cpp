// Which fields "&Suggest rules" makes agree with the rest of their row
// (SuggestAgreement.h), from a table's schema and the fields' own
// suggestions: the sources each agreement reads, the place groups, and
// where an agreement is not given (a CHECK names the column, a key).
#include "SuggestRules.h"

#include <gtest/gtest.h>

#include "PlaceTable.h"
#include "rtl/DateTime.h"

namespace zv {
namespace {

class SuggestAgreementTest : public ::testing::Test {
protected:
    TTestField& Add(const char* Name, std::int32_t Type, std::int32_t Length = 0,
                    bool Nullable = true) {
        auto Field = std::make_unique<TTestField>();
        Field->Name = Name;
        Field->FieldType = Type;
        Field->MinInt = DefaultMinInt(Type, 0);
        Field->MaxInt = DefaultMaxInt(Type, 0);
        Field->MaxLen = Field->Digits = Length;
        Fields.push_back(std::move(Field));
        TSchemaColumn& Column = Schema.Columns.emplace_back();
        Column.Name = Name;
        Column.Nullable = Nullable;
        Column.CharLength = Type == ftVarChar ? Length : 0;
        return *Fields.back();
    }
    void Suggest() {
        std::vector<TTestField*> Pointers;
        for (auto& Field : Fields)
            Pointers.push_back(Field.get());
        SuggestRules(Schema, Pointers);
    }
    const TRowAgreement& Of(int I) const { return Fields[std::size_t(I)]->Agreement; }
    std::string Note(int I) const { return Fields[std::size_t(I)]->SuggestNote.ToStdString(); }

    TTableSchema Schema{"MEMBER", {}, {}, {}, {}};
    std::vector<std::unique_ptr<TTestField>> Fields;
};

TEST_F(SuggestAgreementTest, NamesAgesAndAPlaceAgreeWithTheirRow) {
    Add("ID", ftInteger, 0, false);
    Add("FIRST_NAME", ftVarChar, 30);      // 1
    Add("LAST_NAME", ftVarChar, 30);       // 2
    Add("FULL_NAME", ftVarChar, 61);       // 3
    Add("EMAIL", ftVarChar, 60, false);    // 4, unique
    Add("USER_NAME", ftVarChar, 12);       // 5
    Add("BIRTH_DATE", ftDate);             // 6
    Add("AGE", ftSmallInt);                // 7
    Add("CITY", ftVarChar, 30);            // 8
    Add("STATE", ftVarChar, 2);            // 9
    Add("COUNTRY", ftVarChar, 30);         // 10
    Add("CURRENCY", ftVarChar, 3);         // 11
    Add("ADDRESS", ftVarChar, 60);         // 12
    Schema.Keys = {{"PK", true, {"ID"}}, {"UQ_EMAIL", false, {"EMAIL"}}};
    Suggest();
    EXPECT_EQ(Of(1).Kind, TAgreementKind::None);
    EXPECT_EQ(Of(2).Kind, TAgreementKind::None);
    EXPECT_EQ(Of(3).Kind, TAgreementKind::FullName);
    EXPECT_EQ(Of(3).First, "FIRST_NAME");
    EXPECT_EQ(Of(3).Last, "LAST_NAME");
    EXPECT_EQ(Of(4).Kind, TAgreementKind::Email);
    EXPECT_EQ(Of(4).First, "FIRST_NAME");
    EXPECT_TRUE(Fields[4]->Unique);
    EXPECT_NE(Note(4).find("Made of FIRST_NAME and LAST_NAME"), std::string::npos) << Note(4);
    EXPECT_EQ(Of(5).Kind, TAgreementKind::Login);
    EXPECT_EQ(Of(7).Kind, TAgreementKind::Age);
    EXPECT_EQ(Of(7).Birth, "BIRTH_DATE");
    EXPECT_EQ(Of(7).On, Today());
    // One place: the first of its fields draws it, the others follow.
    EXPECT_EQ(Of(8).Kind, TAgreementKind::Place);
    EXPECT_EQ(Of(8).Part, TPlacePart::City);
    EXPECT_TRUE(Of(8).Leader.empty());
    EXPECT_EQ(Of(9).Part, TPlacePart::RegionCode);
    EXPECT_EQ(Of(10).Part, TPlacePart::Country);
    EXPECT_EQ(Of(11).Part, TPlacePart::CurrencyCode);
    for (const int I : {9, 10, 11})
        EXPECT_EQ(Of(I).Leader, "CITY") << I;
    EXPECT_EQ(Of(12).Kind, TAgreementKind::None);
    EXPECT_NE(Note(9).find("drawn after it"), std::string::npos) << Note(9);
}

TEST_F(SuggestAgreementTest, AWholeNameAParentsCountryAndColumnsACheckNames) {
    Add("NAME", ftVarChar, 40, false);           // 0: a person's full name
    Add("EMAIL", ftVarChar, 40);                 // 1
    Add("CITY", ftVarChar, 25);                  // 2
    Add("COUNTRY", ftVarChar, 15);               // 3: from the parent
    Add("LOGIN", ftVarChar, 20);                 // 4: a CHECK names it
    Add("SHIP_CITY", ftVarChar, 25);             // 5: a place of its own...
    Add("SHIP_COUNTRY", ftVarChar, 25);          // 6
    Add("BILL_CITY", ftVarChar, 25);             // 7: ...alone in its group
    Schema.Table = "CUSTOMER";
    Schema.ForeignKeys = {{"FK_COUNTRY", {"COUNTRY"}, "COUNTRY", {"COUNTRY"}}};
    Schema.Checks = {{"LOGIN_LOWER", "CHECK (LOGIN = LOWER(LOGIN))"}};
    Suggest();
    EXPECT_EQ(Of(1).Kind, TAgreementKind::Email);
    EXPECT_EQ(Of(1).Whole, "NAME");
    EXPECT_TRUE(Of(1).First.empty());
    EXPECT_EQ(Of(2).Kind, TAgreementKind::Place);
    EXPECT_EQ(Of(2).Anchors, (std::vector<std::string>{"COUNTRY"}));
    EXPECT_EQ(Of(3).Kind, TAgreementKind::None);
    EXPECT_NE(Note(2).find("of the country of COUNTRY, drawn after COUNTRY"), std::string::npos)
        << Note(2);
    EXPECT_EQ(Of(4).Kind, TAgreementKind::None);
    EXPECT_EQ(Of(5).Part, TPlacePart::City);
    EXPECT_TRUE(Of(5).Leader.empty());
    EXPECT_EQ(Of(6).Leader, "SHIP_CITY");
    EXPECT_EQ(Of(7).Kind, TAgreementKind::None);
}

TEST(PlaceTable, CountriesByAnyOfTheirNamesAndEveryPlaceOfAListedCountry) {
    const TPlaceTable& Table = TPlaceTable::Builtin();
    ASSERT_GT(Table.Places().size(), 100u);
    const int Us = Table.CountryNamed(" usa ");
    ASSERT_GE(Us, 0);
    EXPECT_EQ(Table.CountryNamed("United States"), Us);
    EXPECT_EQ(Table.CountryNamed("US"), Us);
    EXPECT_EQ(Table.CountryNamed("USA"), Us);
    EXPECT_EQ(Table.Part(TPlacePart::Currency, Us, -1), "US Dollar");
    EXPECT_EQ(Table.Part(TPlacePart::City, Us, -1), "");
    const int Gb = Table.CountryNamed("England");
    EXPECT_EQ(Table.Part(TPlacePart::CountryCode3, Gb, -1), "GBR");
    EXPECT_EQ(Table.CountryNamed("Atlantis"), -1);
    EXPECT_EQ(Table.CountryNamed(""), -1);
    // Every country has places, every text is ASCII.
    for (std::size_t C = 0; C < Table.Countries().size(); ++C)
        EXPECT_FALSE(Table.PlacesOf(int(C)).empty()) << Table.Countries()[C].Name;
    for (const TPlace& Place : Table.Places())
        for (const std::string* Text : {&Place.City, &Place.Region, &Place.RegionCode})
            for (const char C : *Text)
                EXPECT_LT(static_cast<unsigned char>(C), 128) << *Text;
    const std::span<const int> Austria = Table.PlacesOf(Table.CountryNamed("AT"));
    ASSERT_FALSE(Austria.empty());
    EXPECT_EQ(Table.Part(TPlacePart::City, -1, Austria.front()), "Vienna");
    EXPECT_EQ(Table.Part(TPlacePart::CurrencyCode, -1, Austria.front()), "EUR");
    // Lines of the wrong shape and places of unknown countries are left out.
    const TPlaceTable Small =
        TPlaceTable::Parse("# c\nAA;AAA;Aland;AAD;A Dollar;\nbad line\n",
                           "Town;Shire;SH;AA\nElsewhere;X;X;ZZ\nshort;line\n");
    EXPECT_EQ(Small.Countries().size(), 1u);
    EXPECT_EQ(Small.Places().size(), 1u);
}

} // namespace
} // namespace zv
