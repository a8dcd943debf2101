// Values that agree with the rest of their record (engine/AgreementRule.h)
// in a run against the recording host: drawn after the fields they read,
// with the draws the rules document, an e-mail address kept unique by a
// number, a place's parts of one country, an age of its birth date.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "GenerationRun.h"
#include "PlaceTable.h"
#include "RandomSource.h"
#include "RecordingHost.h"
#include "TestField.h"
#include "rtl/DateTime.h"

namespace zv {
namespace {

TTestField Text(const char* Name, std::int32_t Length, const char* Dictionary = "") {
    TTestField Field;
    Field.Name = Name;
    Field.FieldType = ftVarChar;
    Field.MinLen = 1;
    Field.MaxLen = Length;
    if (*Dictionary) {
        Field.GenType = gtFromList;
        Field.Dictionary = Dictionary;
        Field.ValueList = std::make_unique<TStringList>();
    }
    return Field;
}

TTestField Listed(const char* Name, std::int32_t Length, std::vector<const char*> Lines) {
    TTestField Field = Text(Name, Length);
    Field.GenType = gtFromList;
    Field.ValueList = std::make_unique<TStringList>();
    for (const char* Line : Lines)
        Field.ValueList->Add(Line);
    return Field;
}

TTestField Integer(const char* Name, std::int32_t Min, std::int32_t Max) {
    TTestField Field;
    Field.Name = Name;
    Field.FieldType = ftInteger;
    Field.MinInt = Min;
    Field.MaxInt = Max;
    return Field;
}

TRowAgreement Names(TAgreementKind Kind) {
    TRowAgreement Agreement;
    Agreement.Kind = Kind;
    Agreement.First = "FIRST";
    Agreement.Last = "LAST";
    return Agreement;
}

TRowAgreement Place(TPlacePart Part, std::string Leader = "", std::vector<std::string> Anchors = {}) {
    TRowAgreement Agreement;
    Agreement.Kind = TAgreementKind::Place;
    Agreement.Part = Part;
    Agreement.Leader = std::move(Leader);
    Agreement.Anchors = std::move(Anchors);
    return Agreement;
}

std::string Lower(std::string Text) {
    for (char& C : Text)
        C = char(std::tolower(static_cast<unsigned char>(C)));
    return Text;
}

class AgreementRunTest : public ::testing::Test {
protected:
    AgreementRunTest() {
        TFakeTable Customer{"CUSTOMER",
                            {{"CUST_NO", 8, 4, 0, "INTEGER"}, {"ON_HOLD", 14, 1, 0, "CHAR(1)"}}};
        Host.Databases = {{"Main", "/data/main.fdb", true, {{"C", {}}, Customer}}};
        Extensions = Host.Extensions();
    }

    // The rows of Count records of Fields into table C from seed Seed, each
    // value as text (NULL as "NULL"), and the run's draw order.
    std::vector<std::vector<std::string>> Run(const std::vector<TTestField>& Fields, int Count,
                                              std::uint32_t Seed,
                                              std::vector<int>* Order = nullptr) {
        TGlobalRandomSource Random;
        RandomSeed = Seed;
        TGenerationRun Run(Host.Services(), &Extensions, 0, "C", Random);
        for (const TTestField& Field : Fields)
            Run.AddField(Field);
        TRunSettings Settings;
        Settings.Count = Count;
        Run.Prepare(Settings);
        Run.BuildStatement();
        if (Order) *Order = Run.DrawOrder();
        const std::size_t First = Host.Rows().size();
        TPlainRunObserver Observer;
        Run.Execute(Observer);
        std::vector<std::vector<std::string>> Rows;
        for (std::size_t R = First; R < Host.Rows().size(); ++R) {
            Rows.emplace_back();
            for (const TParamCopy& Value : Host.Rows()[R])
                Rows.back().push_back(Value.Kind == pkNull     ? "NULL"
                                      : Value.Kind == pkString ? Value.Text
                                      : Value.Kind == pkDate
                                          ? std::to_string(std::int64_t(Value.Double()))
                                          : std::to_string(Value.Integer()));
        }
        return Rows;
    }

    TRecordingHost Host;
    THostExtensions Extensions{};
};

// An e-mail takes one draw (its domain), a full name and a login none: a
// field after them draws what it draws after one integer's draw.
TEST_F(AgreementRunTest, NamesAgreeAfterTheirSourcesWithTheDocumentedDraws) {
    TTestField Email = Text("EMAIL", 40, "email");
    Email.Agreement = Names(TAgreementKind::Email);
    TTestField Full = Text("FULL", 61, "full-name");
    Full.Agreement = Names(TAgreementKind::FullName);
    TTestField Login = Text("LOGIN", 6);
    Login.Agreement = Names(TAgreementKind::Login);
    const std::vector<TTestField> Fields = {Email, Full, Login, Text("FIRST", 20, "first-name"),
                                            Text("LAST", 20, "last-name"),
                                            Integer("N", 0, 1000000)};
    std::vector<int> Order;
    const auto Rows = Run(Fields, 200, 11, &Order);
    EXPECT_EQ(Order, (std::vector<int>{3, 4, 0, 1, 2, 5}));
    const auto Plain =
        Run({Text("FIRST", 20, "first-name"), Text("LAST", 20, "last-name"), Integer("D", 0, 9),
             Integer("N", 0, 1000000)},
            200, 11);
    ASSERT_EQ(Rows.size(), 200u);
    for (std::size_t R = 0; R < Rows.size(); ++R) {
        const auto& Row = Rows[R];
        EXPECT_EQ(Row[3], Plain[R][0]);
        EXPECT_EQ(Row[5], Plain[R][3]) << "the same draws before N";
        EXPECT_EQ(Row[1], Row[3] + " " + Row[4]);
        const std::string Local = Row[0].substr(0, Row[0].find('@'));
        // The names of the lists are ASCII letters but for a few (O'Brien).
        std::string First, Last;
        for (const char C : Row[3])
            if (std::isalpha(static_cast<unsigned char>(C))) First += char(std::tolower(C));
        for (const char C : Row[4])
            if (std::isalpha(static_cast<unsigned char>(C))) Last += char(std::tolower(C));
        auto Ascii = [](const std::string& Name) {
            return std::all_of(Name.begin(), Name.end(),
                               [](char C) { return static_cast<unsigned char>(C) < 128; });
        };
        if (!Ascii(Row[3]) || !Ascii(Row[4])) continue; // spelt in ASCII: DictionaryValuesTest
        EXPECT_EQ(Local, First + "." + Last) << Row[0];
        EXPECT_EQ(Row[2], (First.substr(0, 1) + Last).substr(0, 6));
    }
}

// A unique address the run made, or its column holds (in another case),
// takes the run's next number before the '@'.
TEST_F(AgreementRunTest, AUniqueAddressOfTheSameNamesIsNumbered) {
    TTestField Email = Text("EMAIL", 40, "email");
    Email.Unique = true;
    Email.Agreement = Names(TAgreementKind::Email);
    Host.TableRows["C"] = {{"ANN.LEE@EXAMPLE.ORG"}, {"ann.lee@ok.test"}};
    const auto Rows =
        Run({Listed("FIRST", 10, {"Ann"}), Listed("LAST", 10, {"Lee"}), Email}, 60, 3);
    std::set<std::string> Seen;
    for (const auto& Row : Rows) {
        EXPECT_EQ(Row[2].rfind("ann.lee", 0), 0u) << Row[2];
        EXPECT_LE(Row[2].size(), 40u);
        EXPECT_NE(Lower(Row[2]), "ann.lee@example.org");
        EXPECT_NE(Row[2], "ann.lee@ok.test");
        EXPECT_TRUE(Seen.insert(Row[2]).second) << Row[2];
    }
}

TEST_F(AgreementRunTest, APlacesPartsBelongToTheCountryItsAnchorNames) {
    const TPlaceTable& Table = TPlaceTable::Builtin();
    TTestField City = Text("CITY", 30, "city");
    City.Agreement = Place(TPlacePart::City, "", {"COUNTRY"});
    City.NullPercent = 30; // the next field of the group draws the place
    TTestField Region = Text("REGION", 5, "region");
    Region.Agreement = Place(TPlacePart::Region, "CITY");
    TTestField Currency = Text("CUR", 3, "currency-code");
    Currency.Agreement = Place(TPlacePart::CurrencyCode, "CITY");
    std::vector<int> Order;
    const auto Rows = Run({Currency, Region, City, Listed("COUNTRY", 20, {"Austria", "Atlantis"})},
                          200, 5, &Order);
    EXPECT_EQ(Order, (std::vector<int>{3, 2, 0, 1}));
    int Austrian = 0;
    for (const auto& Row : Rows) {
        if (Row[3] != "Austria") continue; // Atlantis: each its own value
        ++Austrian;
        EXPECT_EQ(Row[0], "EUR");
        if (Row[2] == "NULL") continue;
        bool Found = false;
        for (const int P : Table.PlacesOf(Table.CountryNamed("Austria")))
            if (Table.Places()[std::size_t(P)].City == Row[2]) {
                Found = true;
                const TPlace& Of = Table.Places()[std::size_t(P)];
                EXPECT_TRUE(Row[1] == Of.Region || Row[1] == Of.RegionCode) << Row[1];
            }
        EXPECT_TRUE(Found) << Row[2];
    }
    EXPECT_GT(Austrian, 50);
}

TEST_F(AgreementRunTest, AnAgeIsTheWholeYearsSinceTheBirthDate) {
    TTestField Birth;
    Birth.Name = "BIRTH";
    Birth.FieldType = ftDate;
    Birth.MinDate = EncodeDate(1950, 1, 1);
    Birth.MaxDate = EncodeDate(2000, 1, 1);
    Birth.NullPercent = 20;
    TTestField Age = Integer("AGE", 0, 101);
    Age.Agreement.Kind = TAgreementKind::Age;
    Age.Agreement.Birth = "BIRTH";
    Age.Agreement.On = EncodeDate(2027, 1, 4);
    int Known = 0;
    for (const auto& Row : Run({Age, Birth}, 300, 8)) {
        if (Row[1] == "NULL") continue; // the age's own draw
        ++Known;
        const TDateTime Born = std::stod(Row[1]); // whole days
        int Y = 0, M = 0, D = 0;
        DecodeDate(Born, Y, M, D);
        const int Expected = 2027 - Y - ((1 < M || (M == 1 && 4 < D)) ? 1 : 0);
        EXPECT_EQ(std::stoi(Row[0]), Expected) << Row[1];
    }
    EXPECT_GT(Known, 200);
}

// NOT (STATUS = 'shipped' AND SHIP IS NULL), NOT (STATUS = 'shipped' AND
// the customer's ON_HOLD = '*'): the status is drawn after what the
// conditions read and is never 'shipped' while they hold.
TEST_F(AgreementRunTest, AnExcludedValueWhileItsConditionsHold) {
    TTestField Status = Listed("STATUS", 7, {"shipped", "new"});
    TRowCondition NoDate;
    NoDate.Kind = TRowCondition::TKind::IsNull;
    NoDate.Field = "SHIP";
    TRowCondition OnHold;
    OnHold.Kind = TRowCondition::TKind::ParentEquals;
    OnHold.Value = "*";
    OnHold.ParentTable = "CUSTOMER";
    OnHold.ParentColumn = "ON_HOLD";
    OnHold.Key = {"CUST"};
    OnHold.ParentKey = {"CUST_NO"};
    Status.Exclusions = {{"shipped", {NoDate}}, {"shipped", {OnHold}}};
    TTestField Ship;
    Ship.Name = "SHIP";
    Ship.FieldType = ftDate;
    Ship.MinDate = EncodeDate(2020, 1, 1);
    Ship.MaxDate = EncodeDate(2021, 1, 1);
    Ship.NullPercent = 40;
    Host.TableRows["CUSTOMER"] = {{"1", "*"}, {"2", ""}};
    std::vector<int> Order;
    const auto Rows = Run({Status, Ship, Listed("CUST", 3, {"1", "2"})}, 300, 4, &Order);
    EXPECT_EQ(Order, (std::vector<int>{1, 2, 0}));
    int Shipped = 0;
    for (const auto& Row : Rows) {
        if (Row[0] != "shipped") continue;
        ++Shipped;
        EXPECT_NE(Row[1], "NULL");
        EXPECT_EQ(Row[2], "2");
    }
    EXPECT_GT(Shipped, 40) << "shipped where nothing refuses it";
}

// A value a CHECK refuses outright (X <> 'b', X > 'b' of one character)
// is never sent, also by a unique field, which keeps its unique values.
TEST_F(AgreementRunTest, AValueRefusedOutrightNeverComes) {
    TTestField Plain = Listed("PLAIN", 1, {"a", "b", "c"});
    Plain.Exclusions = {{"b", {}}};
    TTestField Unique = Listed("UNIQUE", 1, {"a", "b", "c"});
    Unique.Unique = true;
    Unique.Exclusions = {{"b", {}}};
    std::set<std::string> Seen;
    for (const auto& Row : Run({Plain, Unique}, 2, 6)) {
        EXPECT_NE(Row[0], "b");
        EXPECT_NE(Row[1], "b");
        EXPECT_TRUE(Seen.insert(Row[1]).second) << Row[1];
    }
    int Plains = 0;
    for (const auto& Row : Run({Plain}, 200, 7)) {
        EXPECT_NE(Row[0], "b");
        Plains += Row[0] == "a";
    }
    EXPECT_GT(Plains, 60);
}

} // namespace
} // namespace zv
