// Which fields "&Suggest rules" makes agree with the rest of their row
// (SuggestAgreement.h), from a table's schema and the fields' own
// suggestions: the sources each agreement reads, the place groups, and
// where an agreement is not given (a CHECK names the column, a key).
#include "SuggestRules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BuiltinDictionaries.h"
#include "Dictionary.h"
#include "PlaceTable.h"
#include "SuggestExclusion.h"
#include "rtl/DateTime.h"

namespace zv {
namespace {

// Builds a made-up table column by column, runs SuggestRules over it and checks what that writes
// into the fields: agreements, exclusions, bounds and the notes that explain them. The fixture
// keeps the schema and the fields side by side. A test first adds columns and sets the keys,
// foreign keys and CHECKs it needs, and only then runs the rules, because the results depend on
// all of these. The place tables and the reader of CHECK (NOT (...)) are tested directly, without
// the fixture.
class SuggestAgreementTest : public ::testing::Test {
protected:
    // Adds a field and its schema column in one call, so that both have the same index; Of and
    // Note take that index, counted from 0 in the order of the calls. The reference returned stays
    // valid when more fields are added, as the vector moves only the pointers.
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
        // Only a VARCHAR column reports its length in the schema. For a CHAR such as UF the length
        // is in the field's MaxLen alone.
        Column.CharLength = Type == ftVarChar ? Length : 0;
        return *Fields.back();
    }
    // Hands the rules plain pointers, made anew for each call, while Fields keeps ownership. The
    // result of SuggestRules is dropped: these tests read what it left in the fields.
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
    // The flag marks the primary key. EMAIL gets a unique key of its own, to show below that a
    // column can be unique and agree with its row at once.
    Schema.Keys = {{"PK", true, {"ID"}}, {"UQ_EMAIL", false, {"EMAIL"}}};
    Suggest();
    EXPECT_EQ(Of(1).Kind, TAgreementKind::None);
    EXPECT_EQ(Of(2).Kind, TAgreementKind::None);
    EXPECT_EQ(Of(3).Kind, TAgreementKind::FullName);
    // First and Last hold the names of the source columns, not values.
    EXPECT_EQ(Of(3).First, "FIRST_NAME");
    EXPECT_EQ(Of(3).Last, "LAST_NAME");
    EXPECT_EQ(Of(4).Kind, TAgreementKind::Email);
    EXPECT_EQ(Of(4).First, "FIRST_NAME");
    EXPECT_TRUE(Fields[4]->Unique);
    EXPECT_NE(Note(4).find("Made of FIRST_NAME and LAST_NAME"), std::string::npos) << Note(4);
    EXPECT_EQ(Of(5).Kind, TAgreementKind::Login);
    EXPECT_EQ(Of(7).Kind, TAgreementKind::Age);
    EXPECT_EQ(Of(7).Birth, "BIRTH_DATE");
    // Compared with today's date rather than a constant, so that the expectation holds on whatever
    // day the test runs.
    EXPECT_EQ(Of(7).On, Today());
    // One place: the first of its fields draws it, the others follow.
    EXPECT_EQ(Of(8).Kind, TAgreementKind::Place);
    EXPECT_EQ(Of(8).Part, TPlacePart::City);
    // An empty Leader marks the field that draws the place; the followers carry the leader's name
    // instead.
    EXPECT_TRUE(Of(8).Leader.empty());
    EXPECT_EQ(Of(9).Part, TPlacePart::RegionCode);
    EXPECT_EQ(Of(10).Part, TPlacePart::Country);
    EXPECT_EQ(Of(11).Part, TPlacePart::CurrencyCode);
    for (const int I : {9, 10, 11})
        EXPECT_EQ(Of(I).Leader, "CITY") << I;
    // ADDRESS stands beside the place columns but takes no part in their agreement.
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
    // The table's name decides how NAME is read: in SuggestRulesTest.cpp CUSTOMER.NAME gets full
    // names, while ORDERS.NAME gets titles. Under another table name the e-mail below might have
    // no person to be made of.
    Schema.Table = "CUSTOMER";
    Schema.ForeignKeys = {{"FK_COUNTRY", {"COUNTRY"}, "COUNTRY", {"COUNTRY"}}};
    Schema.Checks = {{"LOGIN_LOWER", "CHECK (LOGIN = LOWER(LOGIN))"}};
    Suggest();
    EXPECT_EQ(Of(1).Kind, TAgreementKind::Email);
    // With one column for the entire name, Whole is set and First stays empty; the test above has
    // the opposite case, with First set from FIRST_NAME.
    EXPECT_EQ(Of(1).Whole, "NAME");
    EXPECT_TRUE(Of(1).First.empty());
    EXPECT_EQ(Of(2).Kind, TAgreementKind::Place);
    // COUNTRY takes its values from the foreign key's parent, so it cannot follow a place drawn by
    // CITY. The dependence is turned round: CITY names COUNTRY as its anchor and is drawn after
    // it.
    EXPECT_EQ(Of(2).Anchors, (std::vector<std::string>{"COUNTRY"}));
    EXPECT_EQ(Of(3).Kind, TAgreementKind::None);
    EXPECT_NE(Note(2).find("of the country of COUNTRY, drawn after COUNTRY"), std::string::npos)
        << Note(2);
    // NAME could serve as a source here as it does for EMAIL, but LOGIN_LOWER names the column,
    // and so no agreement is given.
    EXPECT_EQ(Of(4).Kind, TAgreementKind::None);
    EXPECT_EQ(Of(5).Part, TPlacePart::City);
    EXPECT_TRUE(Of(5).Leader.empty());
    // The SHIP_ columns follow their own leader, not the CITY of the unprefixed group.
    EXPECT_EQ(Of(6).Leader, "SHIP_CITY");
    // A group of one column has nothing to agree with, so BILL_CITY is no place although its name
    // says city.
    EXPECT_EQ(Of(7).Kind, TAgreementKind::None);
}

// A Portuguese table's CIDADE, ESTADO, UF and PAIS are one place of Brazil;
// another group of it (CIDADE_ENTREGA) is a place of its own.
TEST_F(SuggestAgreementTest, APortugueseTablesPlaceIsOneOfBrazil) {
    Schema.Table = "CLIENTE";
    Add("ID", ftInteger, 0, false);
    Add("NOME", ftVarChar, 60);            // 1
    Add("ENDERECO", ftVarChar, 60);        // 2
    Add("BAIRRO", ftVarChar, 40);          // 3
    Add("CIDADE", ftVarChar, 40);          // 4
    Add("ESTADO", ftVarChar, 30);          // 5
    Add("UF", ftChar, 2);                  // 6
    Add("PAIS", ftVarChar, 20);            // 7
    Add("CIDADE_ENTREGA", ftVarChar, 40);  // 8
    Add("UF_ENTREGA", ftChar, 2);          // 9
    Schema.Keys = {{"PK", true, {"ID"}}};
    Suggest();
    // The agreement is set beside the dictionary and does not clear it.
    EXPECT_EQ(Fields[4]->Dictionary.ToStdString(), "city-br");
    EXPECT_EQ(Of(4).Kind, TAgreementKind::Place);
    EXPECT_EQ(Of(4).Part, TPlacePart::City);
    EXPECT_TRUE(Of(4).Leader.empty());
    // ESTADO, 30 characters long, takes the region's name and UF its code; the STATE of 2
    // characters in the first test takes the code too.
    EXPECT_EQ(Of(5).Part, TPlacePart::Region);
    EXPECT_EQ(Of(6).Part, TPlacePart::RegionCode);
    EXPECT_EQ(Of(7).Part, TPlacePart::Country);
    for (const int I : {4, 5, 6, 7}) {
        EXPECT_EQ(Of(I).Kind, TAgreementKind::Place) << I;
        EXPECT_EQ(Of(I).Places, "br") << I;
        // CIDADE, at index 4, leads the group, and its empty Leader is checked above.
        if (I != 4) {
            EXPECT_EQ(Of(I).Leader, "CIDADE") << I;
        }
    }
    EXPECT_NE(Note(4).find("The city of a place of Brazil (the columns' names; 1 draw, the place)"),
              std::string::npos)
        << Note(4);
    EXPECT_EQ(Of(3).Kind, TAgreementKind::None);
    EXPECT_EQ(Of(8).Places, "br");
    EXPECT_TRUE(Of(8).Leader.empty());
    // Here the group is told by a suffix, _ENTREGA, where the SHIP_ columns of the test before
    // have a prefix.
    EXPECT_EQ(Of(9).Leader, "CIDADE_ENTREGA");
}

// Brazil's place list: every city the Portuguese tables draw (cities-br) with
// a state of states-br, its code among the UF values, and Brasil's currency.
TEST(PlaceTable, EveryBrazilianCityLiesInItsState) {
    const TPlaceTable& Brazil = TPlaceTable::Builtin("br");
    const TDictionary& Cities = BuiltinList("cities-br");
    const TDictionary& States = BuiltinList("states-br");
    // Without a minimum an empty list would pass, since the loop over the cities would then check
    // nothing.
    ASSERT_GT(Cities.Count(), 40);
    // Equal counts, together with the search for each city below, leave no room for a place whose
    // city is not in the list, as long as the list repeats none.
    ASSERT_EQ(Brazil.Places().size(), std::size_t(Cities.Count()));
    auto IsState = [&](std::string_view Name) {
        for (int S = 0; S < States.Count(); ++S)
            if (States.Entry(S) == Name) return true;
        return false;
    };
    for (int C = 0; C < Cities.Count(); ++C) {
        const auto Place = std::find_if(Brazil.Places().begin(), Brazil.Places().end(),
                                        [&](const TPlace& P) { return P.City == Cities.Entry(C); });
        // Must stop the test, not just record a failure, because the iterator is dereferenced
        // right after.
        ASSERT_NE(Place, Brazil.Places().end()) << Cities.Entry(C);
        EXPECT_TRUE(IsState(Place->Region)) << Place->City << ": " << Place->Region;
        EXPECT_EQ(Place->RegionCode.size(), 2u) << Place->City;
        // Part takes a place by its index. With -1 for the country, the country's name and
        // currency are found through the place.
        const int P = int(Place - Brazil.Places().begin());
        EXPECT_EQ(Brazil.Part(TPlacePart::Country, -1, P), "Brasil");
        EXPECT_EQ(Brazil.Part(TPlacePart::CurrencyCode, -1, P), "BRL");
    }
    // The accented letters are single bytes, as in Windows-1252 (\xe3 is an a with tilde); the
    // same names in UTF-8 would not match. Each escape ends at the next character that is no hex
    // digit, here o, m or the semicolon.
    for (const char* Case : {"Rio de Janeiro;Rio de Janeiro;RJ", "Salvador;Bahia;BA",
                             "Campinas;S\xe3o Paulo;SP", "Bel\xe9m;Par\xe1;PA"}) {
        // Counts instead of searching, so that a place listed twice fails as well as a missing
        // one.
        const auto Found = std::count_if(Brazil.Places().begin(), Brazil.Places().end(), [&](const TPlace& P) {
            return P.City + ';' + P.Region + ';' + P.RegionCode == Case;
        });
        EXPECT_EQ(Found, 1) << Case;
    }
    // The result is an index, so 0 is a country found and -1 means none.
    EXPECT_EQ(Brazil.CountryNamed("Brazil"), 0);
    EXPECT_EQ(Brazil.CountryNamed("BRASIL"), 0);
    EXPECT_EQ(Brazil.CountryNamed("Portugal"), -1);
    // Compares addresses: the empty name must give the very same table as the default, not an
    // equal copy.
    EXPECT_EQ(&TPlaceTable::Builtin(""), &TPlaceTable::Builtin());
}

TEST(PlaceTable, CountriesByAnyOfTheirNamesAndEveryPlaceOfAListedCountry) {
    const TPlaceTable& Table = TPlaceTable::Builtin();
    ASSERT_GT(Table.Places().size(), 100u);
    // Blanks around the name and its case do not matter.
    const int Us = Table.CountryNamed(" usa ");
    ASSERT_GE(Us, 0);
    EXPECT_EQ(Table.CountryNamed("United States"), Us);
    EXPECT_EQ(Table.CountryNamed("US"), Us);
    EXPECT_EQ(Table.CountryNamed("USA"), Us);
    EXPECT_EQ(Table.Part(TPlacePart::Currency, Us, -1), "US Dollar");
    // A country alone settles its currency but no city, so the city's text is empty.
    EXPECT_EQ(Table.Part(TPlacePart::City, Us, -1), "");
    std::string_view Region;
    const int Gb = Table.CountryNamed("England", &Region);
    EXPECT_EQ(Table.Part(TPlacePart::CountryCode3, Gb, -1), "GBR");
    EXPECT_EQ(Region, "England");
    EXPECT_EQ(Table.CountryNamed("UK", &Region), Gb);
    // Region still held "England" from the call before, so this shows that a name without a region
    // clears it.
    EXPECT_EQ(Region, "");
    EXPECT_EQ(Table.CountryNamed("Atlantis"), -1);
    EXPECT_EQ(Table.CountryNamed(""), -1);
    // Every country has places, every text is ASCII.
    for (std::size_t C = 0; C < Table.Countries().size(); ++C)
        EXPECT_FALSE(Table.PlacesOf(int(C)).empty()) << Table.Countries()[C].Name;
    // The cast below matters where char is signed: a byte above 127 would be negative there and
    // pass the comparison.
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
    // Only AA stays: the line with # and "bad line" give no country. Of the places only Town
    // stays, as ZZ is no listed country and "short;line" has too few parts.
    EXPECT_EQ(Small.Countries().size(), 1u);
    EXPECT_EQ(Small.Places().size(), 1u);
}

// CHECK NOT (A = 'v' AND ...): what reads, and what does not.
TEST(ReadNotAllOf, TheFormsThatRead) {
    using K = TRowCondition::TKind;
    std::vector<TRowCondition> Terms;
    ASSERT_TRUE(ReadNotAllOf("CHECK (NOT (order_status = 'shipped' AND ship_date IS NULL))",
                             "SALES", Terms));
    ASSERT_EQ(Terms.size(), 2u);
    EXPECT_EQ(Terms[0].Kind, K::Equals);
    // An unquoted name is read in upper case, while the text in quotes keeps its own.
    EXPECT_EQ(Terms[0].Field, "ORDER_STATUS");
    EXPECT_EQ(Terms[0].Value, "shipped");
    EXPECT_EQ(Terms[1].Kind, K::IsNull);
    EXPECT_EQ(Terms[1].Field, "SHIP_DATE");
    ASSERT_TRUE(ReadNotAllOf("CHECK (NOT (order_status = 'shipped' AND\n EXISTS (SELECT on_hold "
                             "FROM customer WHERE customer.cust_no = sales.cust_no AND "
                             "customer.on_hold = '*')))",
                             "SALES", Terms));
    // Terms still held the two terms of the first reading, so a count of two shows that a new
    // reading replaces them and does not append.
    ASSERT_EQ(Terms.size(), 2u);
    EXPECT_EQ(Terms[1].Kind, K::ParentEquals);
    EXPECT_EQ(Terms[1].ParentTable, "CUSTOMER");
    EXPECT_EQ(Terms[1].ParentColumn, "ON_HOLD");
    EXPECT_EQ(Terms[1].Value, "*");
    // Key holds this table's columns and ParentKey the parent's, pair by pair from the join. Both
    // are CUST_NO here; the next CHECK, joining ID to P_ID, tells them apart.
    EXPECT_EQ(Terms[1].Key, (std::vector<std::string>{"CUST_NO"}));
    EXPECT_EQ(Terms[1].ParentKey, (std::vector<std::string>{"CUST_NO"}));
    // Texts on the left, an alias, nested parentheses, a quoted name.
    ASSERT_TRUE(ReadNotAllOf("CHECK ((NOT ('x' = \"Kind\" AND (B = 'y' AND EXISTS (SELECT 1 "
                             "FROM P p1 WHERE p1.ID = T.P_ID AND p1.FLAG = 'n')))))",
                             "T", Terms));
    // The inner parentheses are flattened: the conditions on "Kind" and B and the EXISTS make
    // three terms of one list.
    ASSERT_EQ(Terms.size(), 3u);
    EXPECT_EQ(Terms[0].Field, "Kind");
    EXPECT_EQ(Terms[2].ParentTable, "P");
    EXPECT_EQ(Terms[2].Key, (std::vector<std::string>{"P_ID"}));
    for (const char* Text : {
             "CHECK (NOT (A = 'v' OR B IS NULL))",          // OR
             "CHECK (NOT (A = B))",                         // two columns
             "CHECK (A = 'v' AND B IS NULL)",               // no NOT
             "CHECK (NOT (A = 'v' AND B IS NOT NULL))",     // NOT NULL
             "CHECK (NOT (A = 'v' AND EXISTS (SELECT 1 FROM P WHERE P.C = 'w')))", // no join
             "CHECK (NOT (A = 'v')) AND B > 0",             // more after it
             "CHECK (NOT (A = 'v' AND UPPER(B) = 'X'))",     // a function
         }) {
        // Emptied before each case, so that the second expectation shows what the failed reading
        // itself left.
        Terms.clear();
        EXPECT_FALSE(ReadNotAllOf(Text, "T", Terms)) << Text;
        // A CHECK is read whole or not at all: A = 'v' would read alone, but beside UPPER(B) = 'X'
        // it must not be kept, or the exclusion would refuse rows the CHECK allows.
        EXPECT_TRUE(Terms.empty()) << Text;
    }
}

TEST_F(SuggestAgreementTest, TheSalesChecksGiveTheStatusItsExclusions) {
    Add("PO_NUMBER", ftVarChar, 8, false);
    Add("CUST_NO", ftInteger, 0, false);
    Add("ORDER_STATUS", ftVarChar, 7, false);
    Add("SHIP_DATE", ftTimestamp);
    Schema.Table = "SALES";
    Schema.ForeignKeys = {{"FK_CUST", {"CUST_NO"}, "CUSTOMER", {"CUST_NO"}}};
    Schema.Checks = {
        {"STATUS_LIST", "CHECK (order_status in ('new', 'open', 'shipped', 'waiting'))"},
        {"SHIPPED_DATE", "CHECK (NOT (order_status = 'shipped' AND ship_date IS NULL))"},
        {"SHIPPED_HOLD", "CHECK (NOT (order_status = 'shipped' AND EXISTS (SELECT on_hold FROM "
                         "customer WHERE customer.cust_no = sales.cust_no AND customer.on_hold = "
                         "'*')))"}};
    Suggest();
    const std::vector<TRowExclusion>& Exclusions = Fields[2]->Exclusions;
    // STATUS_LIST only lists the values, so the two exclusions come from the other two CHECKs, in
    // their order.
    ASSERT_EQ(Exclusions.size(), 2u);
    EXPECT_EQ(Exclusions[0].Value, "shipped");
    EXPECT_EQ(Exclusions[0].When.size(), 1u);
    EXPECT_EQ(Exclusions[1].When.front().ParentColumn, "ON_HOLD");
    // The status can be kept from 'shipped' only once the ship date of its row is known, hence the
    // order of drawing.
    EXPECT_NE(Note(2).find("Not 'shipped' where SHIP_DATE is NULL (CHECK SHIPPED_DATE), drawn "
                           "after SHIP_DATE"),
              std::string::npos)
        << Note(2);
    EXPECT_NE(Note(2).find("drawn after CUST_NO"), std::string::npos) << Note(2);
    for (const int I : {1, 2, 3})
        EXPECT_EQ(Note(I).find("left to the retry"), std::string::npos) << Note(I);
}

// A line's dates come on or after its order's, by the columns' names: a
// soft bound on the parent row drawn for the key.
TEST_F(SuggestAgreementTest, DatesAfterTheParentRowsDate) {
    Add("ID", ftInteger, 0, false);
    Add("PURCHASE_ID", ftInteger, 0, false);
    Add("SHIP_DATE", ftDate);
    Add("NOTE_DATE", ftDate); // names no later event
    Schema.Table = "PURCHASE_LINE";
    Schema.Keys = {{"PK", true, {"ID"}}};
    Schema.ForeignKeys = {{"FK_PURCHASE", {"PURCHASE_ID"}, "PURCHASE", {"ID"}}};
    TTableSchema Parent{"PURCHASE", {}, {}, {}, {}};
    // ORDERED_BY shares its first letters with ORDER_DATE but names no date; the bound must not
    // choose it.
    for (const char* Name : {"ID", "ORDER_DATE", "ORDERED_BY"})
        Parent.Columns.emplace_back().Name = Name;
    std::vector<TTestField*> Pointers;
    for (auto& Field : Fields)
        Pointers.push_back(Field.get());
    // Called directly because the fixture's Suggest passes no parent tables, and the bound needs
    // the parent's column names. The span only refers to Parent, which has to outlive the call.
    SuggestRules(Schema, Pointers, nullptr, std::span<const TTableSchema>(&Parent, 1));
    ASSERT_EQ(Fields[2]->RowBounds.size(), 1u);
    const TRowBound& Bound = Fields[2]->RowBounds.front();
    EXPECT_EQ(Bound.Other, "ORDER_DATE");
    EXPECT_EQ(Bound.ParentTable, "PURCHASE");
    EXPECT_EQ(Bound.Key, (std::vector<std::string>{"PURCHASE_ID"}));
    EXPECT_EQ(Bound.ParentKey, (std::vector<std::string>{"ID"}));
    EXPECT_EQ(Bound.Comparison, TComparison::GreaterOrEqual);
    EXPECT_TRUE(Bound.Soft);
    EXPECT_NE(Note(2).find("Values >= PURCHASE.ORDER_DATE of the row of PURCHASE drawn for "
                           "PURCHASE_ID (the columns' names), drawn after PURCHASE_ID"),
              std::string::npos)
        << Note(2);
    EXPECT_TRUE(Fields[3]->RowBounds.empty());
}

// The sample's DEPT_NO: CHAR(3) of the domain "VALUE = '000' OR (VALUE >
// '0' AND VALUE <= '999')": characters from '0', and '0' itself refused.
TEST_F(SuggestAgreementTest, TheOneValueAStringsCharactersMakeThatBreaksItsBound) {
    Add("DEPT_NO", ftChar, 3, false);
    // Add returns the field, not the column, so the domain's CHECK is set through the last column,
    // before the next Add puts another one there.
    Schema.Columns.back().DomainCheck =
        "CHECK (VALUE = '000' OR (VALUE > '0' AND VALUE <= '999') OR VALUE IS NULL)";
    Add("CODE", ftVarChar, 4);
    Schema.Checks = {{"CODE_SET", "CHECK (CODE NOT IN ('', 'NONE'))"}};
    Suggest();
    ASSERT_EQ(Fields[0]->Exclusions.size(), 1u);
    // Strings made of characters from '0' on sort after '0', as '01' does, except '0' itself: it
    // equals the bound and fails VALUE > '0'.
    EXPECT_EQ(Fields[0]->Exclusions.front().Value, "0");
    // No conditions: the value is refused in every row.
    EXPECT_TRUE(Fields[0]->Exclusions.front().When.empty());
    EXPECT_EQ(Fields[0]->StartChar, '0');
    ASSERT_EQ(Fields[1]->Exclusions.size(), 2u);
    EXPECT_EQ(Fields[1]->Exclusions[1].Value, "NONE");
    EXPECT_NE(Note(1).find("Never '', 'NONE' (CHECK CODE_SET)"), std::string::npos) << Note(1);
}

} // namespace
} // namespace zv
