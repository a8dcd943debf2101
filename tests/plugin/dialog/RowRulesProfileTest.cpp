// A field's row rules in a profile's "Row" (RowRulesProfile.h): every kind
// written and read back to the same rules (numbers to the same bits), none
// for a field without them, a mistake refused with its key and field while
// the field keeps its rules, and learned parent rows read apart shared again.
#include "LearnedRange.h"
#include "RowRulesProfile.h"
#include "TestField.h"
#include "profile/Profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace zv {
namespace {

// Rules travel from a TTestField to a JSON value, through text, back to a JSON value and into a
// fresh field, and the two ends are then compared member by member. The refusal cases start from
// JSON text instead, and look at the exception and at a rule set beforehand. The last test leaves
// JSON out and checks by address which fields hold one object of learned rows. Each test builds
// its own fields, so their order does not matter. A new kind of row rule needs a line in this
// comparison, or its loss on the way would go unnoticed.
void ExpectSameRowRules(const TTestField& A, const TTestField& B) {
    EXPECT_EQ(A.RowBounds, B.RowBounds);
    EXPECT_EQ(A.Agreement, B.Agreement);
    EXPECT_EQ(A.Exclusions, B.Exclusions);
    EXPECT_EQ(A.TextCase, B.TextCase);
    EXPECT_EQ(A.LinkKey, B.LinkKey);
    EXPECT_EQ(A.UniqueTuple, B.UniqueTuple);
    // The loop indexes both lists, so the sizes must agree first. A failed ASSERT leaves only this
    // function, and the calling test goes on with its next case.
    ASSERT_EQ(A.LearnedDeciles.size(), B.LearnedDeciles.size());
    // Bytes are stricter than ==: 0.0 and -0.0 differ here, while a NaN matches its own copy.
    for (std::size_t I = 0; I < A.LearnedDeciles.size(); ++I)
        EXPECT_EQ(std::memcmp(&A.LearnedDeciles[I], &B.LearnedDeciles[I], sizeof(double)), 0) << I;
    // Both set or both null; otherwise rows lost on reading would have the block below dereference
    // a null pointer.
    ASSERT_EQ(A.LearnedKeyRows == nullptr, B.LearnedKeyRows == nullptr);
    if (A.LearnedKeyRows) {
        EXPECT_EQ(A.LearnedKeyRows->Key, B.LearnedKeyRows->Key);
        EXPECT_EQ(A.LearnedKeyRows->ParentTable, B.LearnedKeyRows->ParentTable);
        EXPECT_EQ(A.LearnedKeyRows->Columns, B.LearnedKeyRows->Columns);
        EXPECT_EQ(A.LearnedKeyRows->Rows, B.LearnedKeyRows->Rows);
        EXPECT_EQ(A.LearnedKeyRows->Weights, B.LearnedKeyRows->Weights);
    }
}

// Enough for IsNull and Equals; a ParentEquals condition also needs a table, a column and keys,
// and is filled in member by member below.
TRowCondition Condition(TRowCondition::TKind Kind, const char* Field, const char* Value = "") {
    TRowCondition Condition;
    Condition.Kind = Kind;
    Condition.Field = Field;
    Condition.Value = Value;
    return Condition;
}

// The field's rules through the text of a profile and back.
TTestField ThroughText(const TTestField& Field) {
    // Going through real text, not handing the JSON value straight over, also tests how numbers
    // and 8-bit characters are spelt.
    const TJsonValue Row = ParseJson(WriteJson(RowRulesOf(Field)));
    TTestField Read;
    ApplyRowRules(Row, "F", Read);
    return Read;
}

TEST(RowRulesProfile, EveryKindOfRowRuleReadsBackAsItWasWritten) {
    std::vector<std::pair<const char*, TTestField>> Cases(7);
    Cases[0].first = "bounds on another field, a parent's column and a constant";
    // 1.0 / 3 has no finite decimal form, so a text cut to six digits would read back as another
    // number.
    Cases[0].second.RowBounds = {{"START_DT", TComparison::GreaterOrEqual, 1.0 / 3, true},
                                 {"", TComparison::Greater, 10000.005}};
    TRowBound Parent("MIN_SALARY", TComparison::LessOrEqual);
    Parent.ParentTable = "JOB";
    // Two columns on each side, JOB_CODE against CODE and JOB_GRADE against GRADE, so that
    // dropping one or changing their order can show.
    Parent.Key = {"JOB_CODE", "JOB_GRADE"};
    Parent.ParentKey = {"CODE", "GRADE"};
    Cases[0].second.RowBounds.push_back(Parent);
    Cases[1].first = "an e-mail of the row's names";
    Cases[1].second.Agreement.Kind = TAgreementKind::Email;
    Cases[1].second.Agreement.First = "FIRST_NAME";
    Cases[1].second.Agreement.Last = "LAST_NAME";
    Cases[2].first = "an age to a day, a place of its group";
    Cases[2].second.Agreement.Kind = TAgreementKind::Age;
    Cases[2].second.Agreement.Birth = "BORN";
    Cases[2].second.Agreement.On = 46391.0;
    Cases[3].first = "a place's part, its leader and anchors";
    Cases[3].second.Agreement.Kind = TAgreementKind::Place;
    Cases[3].second.Agreement.Part = TPlacePart::CurrencyCode;
    Cases[3].second.Agreement.Leader = "CITY";
    Cases[3].second.Agreement.Anchors = {"COUNTRY"};
    Cases[3].second.Agreement.Places = "br";
    Cases[4].first = "values refused outright and while conditions hold, in an 8-bit text";
    // Holds while the CUSTOMER row with the record's CUST_NO has '*' in ON_HOLD.
    TRowCondition OnHold;
    OnHold.Kind = TRowCondition::TKind::ParentEquals;
    OnHold.Field = "CUST_NO";
    OnHold.Value = "*";
    OnHold.ParentTable = "CUSTOMER";
    OnHold.ParentColumn = "ON_HOLD";
    OnHold.Key = {"CUST_NO"};
    OnHold.ParentKey = {"CUST_NO"};
    // An entry without conditions must stay an entry and not vanish. The byte \xDC is one
    // character in Windows-1252, and must come back as that single byte; the escape ends before
    // the r, which is no hex digit.
    Cases[4].second.Exclusions = {{"", {}},
                                  {"shipped", {Condition(TRowCondition::TKind::IsNull, "SHIP_DATE"), OnHold}},
                                  {"Z\xDCrich", {Condition(TRowCondition::TKind::Equals, "K", "v")}}};
    Cases[5].first = "a letter case, a shared parent row, a key unique together";
    Cases[5].second.TextCase = TTextCase::Lower;
    Cases[5].second.LinkKey = "FK_JOB";
    Cases[5].second.UniqueTuple = "PK_LINK";
    Cases[6].first = "learned deciles and weighted parent rows";
    // Eleven rising values, as the reader demands. 0.30000000000000004 is the double next above
    // 0.3, and fifteen digits would turn it into 0.3.
    Cases[6].second.LearnedDeciles = {0.1, 0.2, 0.30000000000000004, 1, 2, 3, 4, 5, 6, 7,
                                      46165.967835648145};
    auto Rows = std::make_shared<TLearnedKeyRows>();
    Rows->Key = "FK_JOB";
    Rows->ParentTable = "JOB";
    Rows->Columns = {"JOB_CODE", "JOB_GRADE"};
    Rows->Rows = {{"Eng", "3"}, {"Sales", "4"}};
    // One weight per row, by position: 7 belongs to Eng, 3 and 1 to Sales, 4.
    Rows->Weights = {7, 1};
    Cases[6].second.LearnedKeyRows = Rows;
    for (const auto& [Why, Field] : Cases) {
        SCOPED_TRACE(Why);
        // Asked of the original field, so a kind of rule that HasRowRules overlooks fails even if
        // it reads back right.
        EXPECT_TRUE(HasRowRules(Field));
        ExpectSameRowRules(ThroughText(Field), Field);
    }
    // None: no key, and reading none clears what the field had.
    EXPECT_EQ(RowRulesOf(TTestField()).Kind, TJsonValue::Null);
    TTestField Had = Cases[6].second;
    ApplyRowRules(TJsonValue(), "F", Had);
    EXPECT_FALSE(HasRowRules(Had));
}

TEST(RowRulesProfile, AMistakeIsRefusedWithItsKeyAndFieldAndChangesNothing) {
    const std::pair<const char*, const char*> Cases[] = {
        {"{\"Bound\": []}", "key \"Row\" \"Bound\" (field F): unknown key"},
        {"{\"Bounds\": [{\"Of\": \"A\"}]}", "key \"Row\" \"Bounds\" (field F): a bound "
                                            "needs \"Is\""},
        {"{\"Bounds\": [{\"Is\": \"=>\"}]}",
         "key \"Row\" \"Bounds.Is\" (field F): needs one of \"=\", \"<>\", \"<\", \"<=\", "
         "\">\", \">=\", not \"=>\""},
        {"{\"Case\": \"title\"}",
         "key \"Row\" \"Case\" (field F): needs one of \"upper\", \"lower\", not \"title\""},
        {"{\"Deciles\": [1, 2]}", "key \"Row\" \"Deciles\" (field F): needs a list of 11 "
                                  "numbers"},
        {"{\"Deciles\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0]}",
         "key \"Row\" \"Deciles\" (field F): the deciles go up"},
        {"{\"KeyRows\": {\"Columns\": [\"A\"], \"Rows\": [[\"1\"]], \"Weights\": []}}",
         "key \"Row\" \"KeyRows\" (field F): needs one weight per row"},
        {"{\"KeyRows\": {\"Columns\": [\"A\"], \"Rows\": [[\"1\"]], \"Weights\": [0]}}",
         "key \"Row\" \"KeyRows.Weights\" (field F): a weight is a whole number from 1"},
        {"{\"Agreement\": {\"Kind\": \"email\", \"Part\": 3}}",
         "key \"Row\" \"Agreement.Part\" (field F): needs a text"},
        {"{\"Refuses\": [{\"When\": []}]}",
         "key \"Row\" \"Refuses\" (field F): a refused value needs \"Value\""},
        {"{\"UniqueWith\": \"\\u0100\"}",
         "key \"Row\" \"UniqueWith\" (field F): the text has characters that "
         "Windows-1252 cannot hold"},
    };
    for (const auto& [Text, Message] : Cases) {
        TTestField Field;
        // No case holds a valid "Case", so finding Upper afterwards means the rule was neither
        // cleared nor replaced before the exception.
        Field.TextCase = TTextCase::Upper;
        try {
            ApplyRowRules(ParseJson(Text), "F", Field);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << Text;
        } catch (const EProfileError& Error) {
            // Compares characters; EXPECT_EQ on two const char* would compare addresses.
            EXPECT_STREQ(Error.what(), Message) << Text;
        }
        EXPECT_EQ(Field.TextCase, TTextCase::Upper) << Text;
    }
}

TEST(RowRulesProfile, LearnedParentRowsReadApartAreSharedAgain) {
    TTestField Code, Grade, Other;
    auto Rows = std::make_shared<TLearnedKeyRows>();
    Rows->Key = "FK";
    Rows->Columns = {"CODE", "GRADE"};
    Rows->Rows = {{"a", "1"}};
    Rows->Weights = {2};
    Code.LearnedKeyRows = Rows;
    // A copy has equal contents at another address, as when each field is read on its own.
    Grade.LearnedKeyRows = std::make_shared<TLearnedKeyRows>(*Rows);
    auto Another = std::make_shared<TLearnedKeyRows>(*Rows);
    // Key, columns and rows still agree; the weight alone, 3 against 2, must keep these rows
    // apart.
    Another->Weights = {3};
    Other.LearnedKeyRows = Another;
    ShareLearnedKeyRows({&Code, &Grade, &Other});
    // Shared pointers compare by address, so this tells one object from two equal ones. Which of
    // the two is kept is left open.
    EXPECT_EQ(Grade.LearnedKeyRows, Code.LearnedKeyRows);
    EXPECT_EQ(Other.LearnedKeyRows, Another);
}

} // namespace
} // namespace zv
