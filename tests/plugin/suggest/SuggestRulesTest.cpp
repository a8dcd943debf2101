#include "SuggestRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "rtl/DateTime.h"

namespace zv {
namespace {

// A table's fields as the dialog makes them, with the schema the host
// reports for them.
class SuggestRulesTest : public ::testing::Test {
protected:
    TTestField& AddField(const char* Name, std::int32_t Type, std::int32_t SubType = 0,
                         std::int32_t Length = 0) {
        auto Field = std::make_unique<TTestField>();
        Field->Name = Name;
        Field->FieldType = Type;
        Field->SubType = SubType;
        Field->MinInt = DefaultMinInt(Type, SubType);
        Field->MaxInt = DefaultMaxInt(Type, SubType);
        Field->MaxLen = Field->Digits = Length;
        Fields.push_back(std::move(Field));
        return *Fields.back();
    }
    TSchemaColumn& AddColumn(const char* Name, bool Nullable = false) {
        TSchemaColumn& Column = Schema.Columns.emplace_back();
        Column.Name = Name;
        Column.Nullable = Nullable;
        return Column;
    }
    TSuggestedRules Suggest() {
        std::vector<TTestField*> Pointers;
        for (auto& Field : Fields)
            Pointers.push_back(Field.get());
        return SuggestRules(Schema, Pointers);
    }
    std::string Note(int Index) const { return Fields[Index]->SuggestNote.ToStdString(); }
    std::vector<std::string> Lines(int Index) const {
        std::vector<std::string> Result;
        const TStringList* List = Fields[Index]->ValueList.get();
        for (int I = 0; List && I < List->Count(); ++I)
            Result.push_back(List->Strings(I).ToStdString());
        return Result;
    }

    TTableSchema Schema{"ORDERS", {}, {}, {}, {}};
    std::vector<std::unique_ptr<TTestField>> Fields;
};

TEST_F(SuggestRulesTest, TicksOnlyTheFieldsAnInsertMaySet) {
    for (const char* Name : {"PLAIN", "IDENT", "BY_TRIGGER", "GRID", "CALC", "UNLISTED"})
        AddField(Name, ftInteger);
    AddColumn("PLAIN");
    AddColumn("IDENT").Identity = true;
    AddColumn("BY_TRIGGER").FilledByTrigger = true;
    AddColumn("GRID").Array = true;
    AddColumn("CALC").Computed = true;
    const TSuggestedRules Rules = Suggest();
    EXPECT_EQ(Rules.Ticked, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_TRUE(Rules.RetryRejected);
    EXPECT_NE(Note(1).find("identity"), std::string::npos);
    EXPECT_NE(Note(2).find("trigger"), std::string::npos);
    EXPECT_NE(Note(3).find("ARRAY"), std::string::npos);
    EXPECT_TRUE(Fields[5]->SuggestNote.IsEmpty());
}

TEST_F(SuggestRulesTest, ForeignKeysTakeTheirParentsValues) {
    AddField("CUST_NO", ftInteger);
    AddField("JOB_CODE", ftVarChar, 0, 5);
    AddField("JOB_GRADE", ftSmallInt);
    AddColumn("CUST_NO", true);
    AddColumn("JOB_CODE");
    AddColumn("JOB_GRADE");
    Schema.ForeignKeys = {{"FK_CUST", {"CUST_NO"}, "CUSTOMER", {"ID"}},
                          {"FK_JOB", {"JOB_GRADE", "JOB_CODE"}, "JOB", {"GRADE", "CODE"}}};
    const TSuggestedRules Rules = Suggest();
    EXPECT_EQ(Rules.Ticked, (std::vector<bool>{true, true, true}));
    const TTestField& Cust = *Fields[0];
    EXPECT_EQ(Cust.GenType, gtFromTable);
    EXPECT_EQ(Cust.LinkTable, "CUSTOMER");
    EXPECT_EQ(Cust.LinkField, "ID");
    EXPECT_TRUE(Cust.LinkKey.IsEmpty());
    EXPECT_FALSE(Cust.LinkOnce);
    EXPECT_EQ(Cust.NullPercent, SuggestedNullPercent);
    // A composite key: each column its own parent column, one row for all.
    EXPECT_EQ(Fields[1]->LinkField, "CODE");
    EXPECT_EQ(Fields[2]->LinkField, "GRADE");
    EXPECT_EQ(Fields[1]->LinkKey, "FK_JOB");
    EXPECT_EQ(Fields[2]->LinkKey, "FK_JOB");
    EXPECT_EQ(Fields[2]->NullPercent, 0);
    EXPECT_NE(Note(1).find("JOB.CODE (foreign key FK_JOB"), std::string::npos) << Note(1);
}

TEST_F(SuggestRulesTest, AKeyWithinAForeignKeyTakesEachParentRowOnce) {
    AddField("EMP_NO", ftInteger);
    AddColumn("EMP_NO");
    Schema.Keys = {{"PK_BADGE", true, {"EMP_NO"}}};
    Schema.ForeignKeys = {{"FK_EMP", {"EMP_NO"}, "EMPLOYEE", {"EMP_NO"}}};
    Suggest();
    EXPECT_EQ(Fields[0]->GenType, gtFromTable);
    EXPECT_TRUE(Fields[0]->LinkOnce);
    EXPECT_FALSE(Fields[0]->Sequence);
    EXPECT_FALSE(Fields[0]->Unique);
    EXPECT_NE(Note(0).find("at most once (primary key PK_BADGE)"), std::string::npos);
}

// A key whose parent the host cannot hand over (its name does not reach the
// 8-bit text): a nullable column stays NULL with the host's reason, a NOT
// NULL one keeps its link (the host refuses the run).
TEST_F(SuggestRulesTest, AKeyToAParentTheHostCannotReadStaysNullWhereItMay) {
    AddField("ID", ftInteger);
    AddField("CUSTOMER", ftInteger);
    AddField("OWNER", ftInteger);
    AddColumn("ID");
    AddColumn("CUSTOMER", true);
    AddColumn("OWNER");
    Schema.Table = "NOTES";
    Schema.Keys = {{"PK_NOTES", true, {"ID"}}};
    const std::string reason = "Windows-1252, this session's code page, cannot hold its name";
    Schema.ForeignKeys = {{"FK_CUSTOMER", {"CUSTOMER"}, "???????", {"ID"}, {}, reason},
                          {"FK_OWNER", {"OWNER"}, "???????", {"ID"}, {}, reason}};
    Suggest();
    EXPECT_EQ(Fields[1]->GenType, gtRandom);
    EXPECT_EQ(Fields[1]->NullPercent, 100);
    EXPECT_EQ(Note(1), "NULL: the parent of foreign key FK_CUSTOMER cannot be read (" + reason + ")");
    EXPECT_EQ(Fields[2]->GenType, gtFromTable);
    EXPECT_EQ(Fields[2]->NullPercent, 0);
}

TEST_F(SuggestRulesTest, SelfReferences) {
    AddField("ID", ftInteger);
    AddField("PARENT", ftInteger);
    AddField("ROOT", ftInteger);
    AddColumn("ID");
    AddColumn("PARENT", true);
    AddColumn("ROOT");
    Schema.Table = "NODE";
    Schema.Keys = {{"PK_NODE", true, {"ID"}}};
    Schema.ForeignKeys = {{"FK_PARENT", {"PARENT"}, "NODE", {"ID"}},
                          {"FK_ROOT", {"ROOT"}, "NODE", {"ID"}}};
    Suggest();
    EXPECT_TRUE(Fields[0]->Sequence);
    // Nullable: left NULL, as an empty table has no parent rows.
    EXPECT_EQ(Fields[1]->GenType, gtRandom);
    EXPECT_EQ(Fields[1]->NullPercent, 100);
    // NOT NULL: from the table itself, with a note that its rows come first.
    EXPECT_EQ(Fields[2]->GenType, gtFromTable);
    EXPECT_EQ(Fields[2]->NullPercent, 0);
    EXPECT_NE(Note(2).find("refers to this table"), std::string::npos);
}

TEST_F(SuggestRulesTest, KeysBecomeSequencesOrUniqueValues) {
    AddField("ID", ftInteger);
    AddField("CODE", ftVarChar, 0, 10);
    AddField("ORDER_ID", ftInteger);
    AddField("LINE_NO", ftSmallInt);
    AddField("BATCH_NO", ftInteger);
    for (const char* Name : {"ID", "CODE", "ORDER_ID", "LINE_NO", "BATCH_NO"})
        AddColumn(Name);
    Schema.Keys = {{"PK_ORDERS", true, {"ID"}},
                   {"UQ_CODE", false, {"CODE"}},
                   {"UQ_LINE", false, {"ORDER_ID", "LINE_NO"}},
                   {"UQ_PAIR", false, {"ORDER_ID", "BATCH_NO"}}};
    Schema.ForeignKeys = {{"FK_ORDER", {"ORDER_ID"}, "ORDER_HEAD", {"ID"}}};
    Schema.Checks = {{"C_BATCH", "CHECK (BATCH_NO >= 1993)"}};
    Suggest();
    EXPECT_TRUE(Fields[0]->Sequence);
    EXPECT_TRUE(Fields[0]->SequenceFromMax);
    EXPECT_EQ(Fields[0]->SequenceStart, 1);
    EXPECT_EQ(Fields[0]->SequenceStep, 1);
    EXPECT_TRUE(Fields[1]->Unique);
    EXPECT_FALSE(Fields[1]->Sequence);
    // The one column of a composite key that no foreign key gives.
    EXPECT_TRUE(Fields[3]->Sequence);
    EXPECT_NE(Note(3).find("unique key UQ_LINE"), std::string::npos);
    // An empty table's sequence starts at the CHECK's lower bound.
    EXPECT_TRUE(Fields[4]->Sequence);
    EXPECT_EQ(Fields[4]->SequenceStart, 1993);
}

// A number whose name bounds it, beside the foreign keys of its key (the
// sample's PROJ_DEPT_BUDGET): years within the name's and the CHECK's range,
// unique as a combination, never a sequence that runs past them. Alone in
// its key it is a sequence still.
TEST_F(SuggestRulesTest, AYearInACompositeKeyKeepsItsRange) {
    AddField("FISCAL_YEAR", ftInteger);
    AddField("PROJ_ID", ftChar, 0, 5);
    AddField("DEPT_NO", ftChar, 0, 3);
    for (const char* Name : {"FISCAL_YEAR", "PROJ_ID", "DEPT_NO"})
        AddColumn(Name);
    Schema.Keys = {{"PK_BUDGET", true, {"FISCAL_YEAR", "PROJ_ID", "DEPT_NO"}}};
    Schema.ForeignKeys = {{"FK_PROJ", {"PROJ_ID"}, "PROJECT", {"PROJ_ID"}},
                          {"FK_DEPT", {"DEPT_NO"}, "DEPARTMENT", {"DEPT_NO"}}};
    Schema.Checks = {{"C_YEAR", "CHECK (FISCAL_YEAR >= 1993)"}};
    Suggest();
    EXPECT_FALSE(Fields[0]->Sequence);
    EXPECT_EQ(Fields[0]->MinInt, 1993);
    EXPECT_EQ(Fields[0]->MaxInt, 2027) << "the maximum is never produced";
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(Fields[I]->UniqueTuple, "PK_BUDGET") << Fields[I]->Name.ToStdString();

    Schema.Keys = {{"PK_YEAR", true, {"FISCAL_YEAR"}}};
    Schema.ForeignKeys.clear();
    Suggest();
    EXPECT_TRUE(Fields[0]->Sequence);
    EXPECT_EQ(Fields[0]->SequenceStart, 1993);
}

TEST_F(SuggestRulesTest, AKeyOfForeignKeysOnlyIsLeftToTheRetry) {
    AddField("EMP_NO", ftInteger);
    AddField("PROJ_ID", ftChar, 0, 5);
    AddColumn("EMP_NO");
    AddColumn("PROJ_ID");
    Schema.Keys = {{"PK_EP", true, {"EMP_NO", "PROJ_ID"}}};
    Schema.ForeignKeys = {{"FK_EMP", {"EMP_NO"}, "EMPLOYEE", {"EMP_NO"}},
                          {"FK_PROJ", {"PROJ_ID"}, "PROJECT", {"PROJ_ID"}}};
    Suggest();
    for (int I = 0; I < 2; ++I) {
        EXPECT_EQ(Fields[I]->GenType, gtFromTable);
        EXPECT_FALSE(Fields[I]->LinkOnce);
        EXPECT_FALSE(Fields[I]->Unique);
    }
}

TEST_F(SuggestRulesTest, TypesGetValuesThatFitTheColumn) {
    AddField("MEASURE", ftInteger, 1); // names that suggest no bounds
    AddField("RATIO", ftDouble);
    AddField("NAME", ftVarChar, 0, 20);
    AddField("DAY", ftDate); // a name that suggests no bounds
    AddField("SEEN", ftTimestamp);
    AddField("BIG", ftInt64);
    AddField("FLAG", 23);
    AddColumn("MEASURE");
    AddColumn("RATIO");
    AddColumn("NAME").CharLength = 20;
    AddColumn("DAY", true);
    AddColumn("SEEN");
    AddColumn("BIG");
    AddColumn("FLAG");
    Schema.Columns[0].Precision = 9;
    Schema.Columns[0].Scale = 2;
    Suggest();
    EXPECT_EQ(Fields[0]->Digits, 9);
    EXPECT_EQ(Fields[0]->Precision, 2);
    EXPECT_FALSE(Fields[0]->FixedFloat);
    EXPECT_FALSE(Fields[1]->FixedFloat);
    EXPECT_EQ(Fields[2]->MaxLen, 20);
    EXPECT_EQ(Fields[2]->MinLen, 1);
    EXPECT_EQ(Fields[3]->MinDate, EncodeDate(1980, 1, 1));
    EXPECT_EQ(Fields[3]->MaxDate, EncodeDate(2030, 1, 1));
    EXPECT_FALSE(Fields[3]->IncludeTime);
    EXPECT_EQ(Fields[3]->NullPercent, SuggestedNullPercent);
    EXPECT_TRUE(Fields[4]->IncludeTime);
    EXPECT_EQ(Fields[4]->NullPercent, 0);
    EXPECT_EQ(Fields[5]->MinInt, INT32_MIN);
    EXPECT_EQ(Fields[5]->MaxInt, INT32_MAX);
    EXPECT_TRUE(Fields[6]->RandomBoolean);
}

TEST_F(SuggestRulesTest, ACompositeKeyIsCarriedByItsColumnWithTheMostValues) {
    AddField("JOB_CODE", ftVarChar, 0, 5);
    AddField("JOB_GRADE", ftSmallInt);
    AddField("JOB_COUNTRY", ftVarChar, 0, 15);
    AddColumn("JOB_CODE");
    AddColumn("JOB_GRADE").DomainCheck = "CHECK (VALUE BETWEEN 0 AND 6)";
    AddColumn("JOB_COUNTRY");
    Schema.Keys = {{"PK_JOB", true, {"JOB_CODE", "JOB_GRADE", "JOB_COUNTRY"}}};
    Schema.ForeignKeys = {{"FK_COUNTRY", {"JOB_COUNTRY"}, "COUNTRY", {"COUNTRY"}}};
    Suggest();
    EXPECT_TRUE(Fields[0]->Unique);
    EXPECT_FALSE(Fields[1]->Unique || Fields[1]->Sequence);
    EXPECT_EQ(Fields[1]->MaxInt, 7);
    EXPECT_FALSE(Fields[2]->Unique);
}

TEST_F(SuggestRulesTest, APrefixCheckGivesAMask) {
    AddField("PO_NUMBER", ftChar, 0, 8);
    AddColumn("PO_NUMBER").DomainCheck = "CHECK (VALUE STARTING WITH 'V')";
    AddField("REF", ftVarChar, 0, 4);
    AddColumn("REF");
    Schema.Checks = {{"C_REF", "check (ref starting 'A#')"}};
    Suggest();
    EXPECT_EQ(Fields[0]->GenType, gtFromList);
    EXPECT_EQ(Fields[0]->Mask, "V\\u{3}\\d{1,4}");
    EXPECT_EQ(Fields[1]->Mask, "A\\#\\w{1,2}");
    EXPECT_NE(Note(1).find("(CHECK C_REF)"), std::string::npos) << Note(1);
}

// A simple SIMILAR TO or LIKE pattern becomes a mask of the same values;
// anything else (and a pattern longer than the column) gives none.
TEST(PatternMask, TurnsSimplePatternsIntoMasks) {
    struct TCase {
        const char* Pattern;
        std::int32_t MaxLength;
        std::optional<std::string> Mask;
    };
    const TCase Cases[] = {
        {"[A-Z]{3}[0-9]{2}", 10, "[A-Z]{3}[0-9]{2}"},
        {"[A-Z]{2} [0-9]{1,4}", 7, "[A-Z]{2} [0-9]{1,4}"},
        {"x__", 3, "x\\w\\w"},
        {"INV.[0-9a-f]{4}", 8, "INV\\.[0-9a-f]{4}"},
        {"[0-9]{5}", 4, std::nullopt},
        {"(ab|cd)+", 10, std::nullopt},
        {"A%", 10, std::nullopt},
        {"[^0-9]", 10, std::nullopt},
        {"[a-]", 10, std::nullopt},
        {"[z-a]", 10, std::nullopt},
        {"a{2,}", 10, std::nullopt},
        {"a{0}", 10, std::nullopt},
        {"a-b", 10, std::nullopt},
        {"a*", 10, std::nullopt},
        {"", 10, std::nullopt},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(SimilarToMask(Case.Pattern, Case.MaxLength), Case.Mask) << Case.Pattern;
    // LIKE: "_" and one "%" at the end, which becomes a code filling the column.
    const TCase Likes[] = {
        {"N%", 10, "N\\u{3}\\d{1,6}"},
        {"AB_-_", 5, "AB\\w\\-\\w"},
        {"AB%", 4, "AB\\w{1,2}"},
        {"ABCD%", 4, "ABCD"},
        {"A%B", 10, std::nullopt},
        {"%x", 10, std::nullopt},
        {"ABCDE", 4, std::nullopt},
        {"caf\xE9", 10, std::nullopt},
    };
    for (const TCase& Case : Likes)
        EXPECT_EQ(LikeMask(Case.Pattern, Case.MaxLength), Case.Mask) << Case.Pattern;
}

// A CHECK that is exactly a simple SIMILAR TO gives its mask; one that does
// not read is left to the retry, and on a nullable column the suggestion
// warns that NULL will fill most records (it alone always passes).
TEST_F(SuggestRulesTest, ASimilarToCheckGivesAMaskAndANullableRetriedCheckAWarning) {
    AddField("CODE", ftVarChar, 0, 10);
    AddColumn("CODE", true);
    AddField("ZIP", ftVarChar, 0, 5);
    AddColumn("ZIP").DomainCheck = "CHECK (VALUE SIMILAR TO '[0-9]{5}')";
    AddField("HARD", ftVarChar, 0, 5);
    AddColumn("HARD", true);
    AddField("KEPT", ftVarChar, 0, 5);
    AddColumn("KEPT");
    Schema.Checks = {{"CODE_FORM", "CHECK (CODE SIMILAR TO '[A-Z]{3}[0-9]{2}')"},
                     {"HARD_FORM", "CHECK (HARD SIMILAR TO '(ab|cd)+')"},
                     {"KEPT_FORM", "CHECK (KEPT SIMILAR TO '(ab|cd)+')"}};
    const TSuggestedRules Rules = Suggest();
    EXPECT_EQ(Fields[0]->GenType, gtFromList);
    EXPECT_EQ(Fields[0]->Mask, "[A-Z]{3}[0-9]{2}");
    EXPECT_NE(Note(0).find("Values from the mask [A-Z]{3}[0-9]{2} (CHECK CODE_FORM)"),
              std::string::npos)
        << Note(0);
    EXPECT_EQ(Fields[1]->Mask, "[0-9]{5}");
    EXPECT_NE(Note(2).find("CHECK HARD_FORM left to the retry"), std::string::npos) << Note(2);
    ASSERT_EQ(Rules.Warnings.size(), 1u) << "the NOT NULL column fails the run instead";
    EXPECT_EQ(Rules.Warnings[0],
              "Field HARD: CHECK HARD_FORM (it uses SIMILAR) cannot be read, and the column is "
              "nullable: a value it refuses is drawn again, and a NULL always passes, so the "
              "column may hold NULL in most or all records");
}

// One CHECK per case, on a column of the given type.
struct TCheckCase {
    const char* Check;
    std::int32_t Type;
    std::int32_t SubType;
    std::int32_t GenType;
    std::vector<std::string> Lines; // the value list, for gtFromList
    std::int32_t MinInt = 0, MaxInt = 0;
    const char* NotePart = "";
};

class SuggestCheckTest : public SuggestRulesTest,
                         public ::testing::WithParamInterface<TCheckCase> {};

TEST_P(SuggestCheckTest, TurnsTheCheckIntoARule) {
    const TCheckCase& Case = GetParam();
    AddField("X", Case.Type, Case.SubType, 10);
    AddColumn("X").CharLength = 10;
    Schema.Columns[0].Precision = 9;
    Schema.Columns[0].Scale = 2;
    Schema.Checks = {{"C_X", Case.Check}};
    EXPECT_TRUE(Suggest().Ticked[0]);
    EXPECT_EQ(Fields[0]->GenType, Case.GenType);
    EXPECT_EQ(Lines(0), Case.Lines);
    if (Case.GenType == gtRandom && Case.Type == ftInteger && Case.SubType == 0) {
        EXPECT_EQ(Fields[0]->MinInt, Case.MinInt);
        EXPECT_EQ(Fields[0]->MaxInt, Case.MaxInt);
    }
    EXPECT_NE(Note(0).find(Case.NotePart), std::string::npos) << Note(0);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SuggestCheckTest,
    ::testing::Values(
        // The maximum of GenInteger is never produced: an inclusive bound + 1.
        TCheckCase{"CHECK (X BETWEEN 0 AND 6)", ftInteger, 0, gtRandom, {}, 0, 7, "CHECK C_X"},
        TCheckCase{"check (x > 1000)", ftInteger, 0, gtRandom, {}, 1001, INT32_MAX, ">"},
        TCheckCase{"CHECK (X >= -50 AND X < 50)", ftInteger, 0, gtRandom, {}, -50, 50, "< 50"},
        TCheckCase{"CHECK (X IN ('software', 'hardware', 'N/A'))",
                   ftVarChar,
                   0,
                   gtFromList,
                   {"software", "hardware", "N/A"},
                   0,
                   0,
                   "list of CHECK C_X"},
        TCheckCase{"CHECK (X IS NULL OR X = '*')", ftChar, 0, gtFromList, {"*"}},
        TCheckCase{"CHECK (X = 'y' OR X = 'n')", ftChar, 0, gtFromList, {"y", "n"}},
        TCheckCase{"CHECK (X IN (1, 2, 3))", ftInteger, 0, gtFromList, {"1", "2", "3"}},
        // NUMERIC(9,2) below 2000000: six whole digits.
        TCheckCase{
            "CHECK (X > 0 AND X <= 2000000)", ftInteger, 1, gtRandom, {}, 0, 0, "<= 2000000"},
        TCheckCase{"CHECK (X < Y)",
                   ftInteger,
                   0,
                   gtRandom,
                   {},
                   INT32_MIN,
                   INT32_MAX,
                   "CHECK C_X left to the retry: it compares two columns"},
        // A text CHECK left to the retry: upper-case codes, which pass the
        // usual ones, for a name that says nothing.
        TCheckCase{
            "CHECK (X <> '')", ftVarChar, 0, gtFromList, {}, 0, 0, "Never '' (CHECK C_X)"},
        TCheckCase{
            "CHECK (X = UPPER(X))", ftVarChar, 0, gtFromList, {}, 0, 0, "dictionary code"}));

// A text column's name chooses a dictionary or a mask, unless a constraint
// has decided its values already. One column per case, in a table of its own.
struct TNameCase {
    const char* Table;
    const char* Column;
    std::int32_t Type;
    std::int32_t SubType;
    std::int32_t Length;
    const char* Key;        // "": in no key; "PK": the primary key; else a unique key
    const char* ForeignKey; // "": none; else the parent table (column ID)
    const char* Check;      // "": none; else the column's domain CHECK
    // The rule: GenType, Dictionary, Mask, Unique, a part of the note.
    std::int32_t GenType;
    const char* Dictionary;
    const char* Mask;
    bool Unique;
    const char* NotePart;
    const char* CharSet = ""; // "": the column's is left empty
};

void PrintTo(const TNameCase& Case, std::ostream* Out) {
    *Out << Case.Table << "." << Case.Column << " " << Case.Check;
}

class SuggestNameTest : public SuggestRulesTest, public ::testing::WithParamInterface<TNameCase> {};

TEST_P(SuggestNameTest, ChoosesValuesFromTheColumnsName) {
    const TNameCase& Case = GetParam();
    Schema.Table = Case.Table;
    AddField(Case.Column, Case.Type, Case.SubType, Case.Length);
    TSchemaColumn& Column = AddColumn(Case.Column, true);
    Column.CharLength = Case.Length;
    Column.DomainCheck = Case.Check;
    Column.CharSet = Case.CharSet;
    if (*Case.Key)
        Schema.Keys = {{std::string(Case.Key), std::string(Case.Key) == "PK", {Case.Column}}};
    if (*Case.ForeignKey) Schema.ForeignKeys = {{"FK_X", {Case.Column}, Case.ForeignKey, {"ID"}}};
    ASSERT_TRUE(Suggest().Ticked[0]);
    const TTestField& Field = *Fields[0];
    EXPECT_EQ(Field.GenType, Case.GenType);
    EXPECT_EQ(Field.Dictionary, Case.Dictionary);
    EXPECT_EQ(Field.Mask, Case.Mask);
    EXPECT_EQ(Field.Unique, Case.Unique);
    // The list panel's invariant: a field drawing from the list has one.
    EXPECT_TRUE(Field.GenType != gtFromList || Field.ValueList);
    // The name changes only where the values come from.
    EXPECT_EQ(Field.NullPercent, SuggestedNullPercent);
    EXPECT_NE(Note(0).find(Case.NotePart), std::string::npos) << Note(0);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SuggestNameTest,
    ::testing::Values(
        TNameCase{"CUSTOMER", "NAME", ftVarChar, 0, 30, "", "", "", gtFromList, "full-name", "",
                  false, "Values from the dictionary full-name (from the column's name)"},
        TNameCase{"CUSTOMER", "CITY", ftVarChar, 0, 20, "", "", "", gtFromList, "city", "", false,
                  "the dictionary city"},
        TNameCase{"CUSTOMER", "COUNTRY", ftChar, 0, 2, "", "", "", gtFromList, "country-code", "",
                  false, "country-code"},
        // A unique e-mail column: addresses, redrawn when seen before.
        TNameCase{"CUSTOMER", "EMAIL", ftVarChar, 0, 40, "UQ_EMAIL", "", "", gtFromList, "email",
                  "", true, "Unique values (unique key UQ_EMAIL)"},
        TNameCase{"EMPLOYEE", "PHONE_EXT", ftVarChar, 0, 4, "", "", "", gtFromList, "", "####",
                  false, "Values from the mask #### (from the column's name)"},
        TNameCase{"ADDRESS", "PostalCode", ftChar, 0, 5, "", "", "", gtFromList, "", "#####", false,
                  "mask #####"},
        TNameCase{"CUSTOMER", "NOTES", ftBlob, 1, 0, "", "", "", gtFromList, "paragraph", "", false,
                  "paragraph"},
        // A key needs more values than a list of a few hundred names has:
        // codes numbered for it.
        TNameCase{"PERSON", "FIRST_NAME", ftVarChar, 0, 15, "PK", "", "", gtFromList, "key-code",
                  "", true,
                  "Values from the dictionary key-code, numbered so that each is new for the "
                  "primary key PK: what the column's name suggests has too few values (from the "
                  "column's name): FIRST NAME"},
        TNameCase{"COUNTRY", "COUNTRY", ftVarChar, 0, 15, "PK", "", "", gtFromList, "key-code", "",
                  true, "too few values"},
        TNameCase{"ORDERS", "LABEL", ftChar, 0, 8, "PK", "", "", gtFromList, "key-code", "",
                  true, "the column's name says nothing of its values"},
        // A foreign key, a CHECK list and a CHECK prefix win over the name.
        TNameCase{"CUSTOMER", "COUNTRY", ftVarChar, 0, 15, "", "COUNTRY", "", gtFromTable, "", "",
                  false, "Values of COUNTRY.ID"},
        TNameCase{"CUSTOMER", "CITY", ftVarChar, 0, 20, "", "", "CHECK (VALUE IN ('Oslo', 'Rome'))",
                  gtFromList, "", "", false, "Values from the list of the domain's CHECK"},
        TNameCase{"CUSTOMER", "PHONE", ftVarChar, 0, 20, "", "", "CHECK (VALUE STARTING WITH '+')",
                  gtFromList, "", "\\+\\u{3}\\d{1,16}", false, "(the domain's CHECK)"},
        // A CHECK the rules cannot read keeps the name's values and the retry.
        TNameCase{"CUSTOMER", "CITY", ftVarChar, 0, 20, "", "", "CHECK (VALUE <> '')", gtFromList,
                  "city", "", false, "Never '' (the domain's CHECK)"},
        // Not text, or no pattern: the type's defaults.
        TNameCase{"CUSTOMER", "CITY", ftInteger, 0, 0, "", "", "", gtRandom, "", "", false,
                  "NULL in 10 %"},
        // A name that says nothing: readable text sized to the column.
        TNameCase{"ORDERS", "NAME", ftVarChar, 0, 20, "", "", "", gtFromList, "title", "", false,
                  "Values from the dictionary title (from the column's name): NAME"},
        TNameCase{"ORDERS", "LABEL", ftVarChar, 0, 20, "", "", "", gtFromList, "title", "", false,
                  "Values from the dictionary title, sized to the column's 20 characters (the "
                  "column's name says nothing of its values)"},
        TNameCase{"ORDERS", "X", ftChar, 0, 3, "", "", "", gtFromList, "code", "", false,
                  "sized to the column's 3 characters"},
        TNameCase{"ORDERS", "X", ftVarChar, 0, 8, "", "", "", gtFromList, "word", "", false,
                  "Values from the dictionary word"},
        TNameCase{"ORDERS", "X", ftVarChar, 0, 80, "", "", "", gtFromList, "sentence", "", false,
                  "Values from the dictionary sentence"},
        TNameCase{"ORDERS", "X", ftBlob, 1, 0, "", "", "", gtFromList, "paragraph", "", false,
                  "sized to a text BLOB"},
        // Column names in other languages, the values in theirs where a
        // dictionary has it, and which words chose them.
        TNameCase{"CLIENTE", "CIDADE", ftVarChar, 0, 30, "", "", "", gtFromList, "city-br", "",
                  false,
                  "Values from the dictionary city-br (from the column's name): CIDADE "
                  "(Portuguese for CITY); of Brazil, as the table's column names are "
                  "Portuguese"},
        TNameCase{"CLIENTE", "NM_CLIENTE", ftVarChar, 0, 40, "", "", "", gtFromList,
                  "full-name-pt", "", false, "in Portuguese, the language of the table's"},
        // Brazil's numbers and places where the names are Portuguese.
        TNameCase{"CLIENTE", "CPF", ftVarChar, 0, 14, "", "", "", gtFromList, "cpf", "", false,
                  "Values from the dictionary cpf (from the column's name): CPF"},
        TNameCase{"CLIENTE", "CPF_CNPJ", ftVarChar, 0, 18, "", "", "", gtFromList, "cnpj", "",
                  false, "(from the column's name): CNPJ"},
        TNameCase{"EMPRESA", "NR_CGC", ftChar, 0, 14, "UQ_CGC", "", "", gtFromList, "cnpj", "",
                  true, "CGC (Portuguese for CNPJ)"},
        TNameCase{"CLIENTE", "CELULAR", ftVarChar, 0, 20, "", "", "", gtFromList, "mobile-br", "",
                  false, "CELULAR (Portuguese for MOBILE); of Brazil"},
        TNameCase{"CLIENTE", "FONE", ftVarChar, 0, 14, "", "", "", gtFromList, "phone-br", "",
                  false, "FONE (Portuguese for PHONE); of Brazil"},
        TNameCase{"FORNECEDOR", "RAZAO_SOCIAL", ftVarChar, 0, 60, "", "", "", gtFromList,
                  "company-br", "", false, "RAZAO (Portuguese for COMPANY)"},
        TNameCase{"CLIENTE", "BAIRRO", ftVarChar, 0, 40, "", "", "", gtFromList, "district-br", "",
                  false, "BAIRRO (Portuguese for DISTRICT)"},
        TNameCase{"CLIENTE", "REGIAO", ftVarChar, 0, 20, "", "", "", gtFromList, "", "", false,
                  "Values from the list Sudeste, Sul, Nordeste, Norte, Centro-Oeste"},
        TNameCase{"CLIENTE", "CEP", ftVarChar, 0, 9, "", "", "", gtFromList, "", "#####-###",
                  false, "CEP (Portuguese for POSTCODE); of Brazil"},
        TNameCase{"CLIENTE", "CEP", ftChar, 0, 8, "", "", "", gtFromList, "", "########", false,
                  "mask ########"},
        // A Spanish or English table keeps its own places.
        TNameCase{"PROVEEDOR", "CIUDAD", ftVarChar, 0, 30, "", "", "", gtFromList, "city-es", "",
                  false, "in Spanish"},
        TNameCase{"CUSTOMER", "PHONE", ftVarChar, 0, 20, "", "", "", gtFromList, "phone", "",
                  false, "(from the column's name): PHONE"},
        // A CHAR(16) CHARACTER SET OCTETS GUID: its 16 bytes.
        TNameCase{"SESSAO", "ID", ftChar, 0, 16, "PK", "", "", gtFromList, "guid-bytes", "", true,
                  "guid-bytes, a GUID's 16 bytes for a CHAR(16) CHARACTER SET OCTETS column "
                  "(from the column's name): ID",
                  "OCTETS"},
        TNameCase{"T", "TOKEN_UUID", ftChar, 0, 16, "", "", "", gtFromList, "guid-bytes", "", false,
                  "(from the column's name): UUID", "OCTETS"},
        TNameCase{"T", "X", ftChar, 0, 16, "", "", "", gtFromList, "guid-bytes", "", false,
                  "(the column's name says nothing else)", "OCTETS"},
        TNameCase{"T", "UUID", ftChar, 0, 16, "", "", "", gtFromList, "guid", "", false,
                  "the dictionary guid", "WIN1252"},
        TNameCase{"PRODUTO", "PROD_NM_PRODUTO", ftVarChar, 0, 40, "", "", "", gtFromList, "title",
                  "", false,
                  "(from the column's name): NM (Portuguese for NAME); PROD read as the table's "
                  "abbreviation; PRODUTO as the table's name"},
        TNameCase{"CLIENTE", "UF", ftChar, 0, 2, "", "", "", gtFromList, "", "", false,
                  "Values from the list SP, RJ, MG"},
        TNameCase{"KUNDE", "PLZ", ftChar, 0, 5, "", "", "", gtFromList, "", "#####", false,
                  "Values from the mask ##### (from the column's name): PLZ (German for "
                  "POSTCODE)"},
        TNameCase{"JOBS", "JOB_STATUS", ftVarChar, 0, 12, "", "", "", gtFromList, "", "", false,
                  "Values from the list Active, Pending, Closed, Cancelled (from the column's "
                  "name): STATUS"},
        TNameCase{"JOBS", "TIME_ZONE_ID", ftVarChar, 0, 40, "", "", "", gtFromList, "time-zone",
                  "", false, "(from the column's name): TIME ZONE"}));

// An integer's or a date's name narrows the type's range, unless a key, a
// foreign key or a CHECK decides. One column per case, in CUSTOMER.
struct TRangeCase {
    const char* Column;
    std::int32_t Type;
    const char* Key;        // "": in no key; else the primary key
    const char* ForeignKey; // "": none; else the parent table (column ID)
    const char* Check;      // "": none; else the column's domain CHECK
    std::int32_t GenType;
    // The values, both bounds produced; a date as YYYYMMDD.
    std::int64_t Min;
    std::int64_t Max;
    const char* NotePart;
};

void PrintTo(const TRangeCase& Case, std::ostream* Out) {
    *Out << Case.Column << " " << Case.Check;
}

class SuggestRangeTest : public SuggestRulesTest,
                         public ::testing::WithParamInterface<TRangeCase> {};

TEST_P(SuggestRangeTest, NarrowsTheRangeByTheColumnsName) {
    const TRangeCase& Case = GetParam();
    Schema.Table = "CUSTOMER";
    AddField(Case.Column, Case.Type);
    AddColumn(Case.Column, true).DomainCheck = Case.Check;
    if (*Case.Key) Schema.Keys = {{Case.Key, true, {Case.Column}}};
    if (*Case.ForeignKey) Schema.ForeignKeys = {{"FK_X", {Case.Column}, Case.ForeignKey, {"ID"}}};
    ASSERT_TRUE(Suggest().Ticked[0]);
    const TTestField& Field = *Fields[0];
    EXPECT_EQ(Field.GenType, Case.GenType);
    if (Case.Type == ftDate || Case.Type == ftTimestamp) {
        auto Day = [](std::int64_t Ymd) {
            return EncodeDate(int(Ymd / 10000), int(Ymd / 100 % 100), int(Ymd % 100));
        };
        EXPECT_EQ(Field.MinDate, Day(Case.Min));
        EXPECT_EQ(Field.MaxDate, Day(Case.Max) + 1);
        EXPECT_EQ(Field.IncludeTime, Case.Type == ftTimestamp);
    } else if (Case.Min <= Case.Max) {
        EXPECT_EQ(Field.MinInt, Case.Min);
        EXPECT_EQ(Field.MaxInt, Case.Max + 1);
    }
    EXPECT_NE(Note(0).find(Case.NotePart), std::string::npos) << Note(0);
    // The type's range is named only where it is used.
    const bool ByName = Note(0).find("(from the column's name)") != std::string::npos;
    EXPECT_FALSE(ByName && Note(0).find("1980-01-01") != std::string::npos) << Note(0);
    EXPECT_FALSE(ByName && Note(0).find("32-bit") != std::string::npos) << Note(0);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SuggestRangeTest,
    ::testing::Values(
        // The demo database's customers.
        TRangeCase{"BORN", ftDate, "", "", "", gtRandom, 19400101, 20081231,
                   "Dates from 1940-01-01 to 2008-12-31 (from the column's name)"},
        TRangeCase{"JOINED", ftTimestamp, "", "", "", gtRandom, 20000101, 20261231,
                   "Dates from 2000-01-01 to 2026-12-31 with times of day (from the column's "
                   "name)"},
        TRangeCase{"VISITS", ftSmallInt, "", "", "", gtRandom, 0, 999,
                   "Values from 0 to 999 (from the column's name)"},
        // Within the type's range.
        TRangeCase{"AGE", ftInt64, "", "", "", gtRandom, 0, 100, "Values from 0 to 100"},
        TRangeCase{"PRICE", ftSmallInt, "", "", "", gtRandom, 0, 32766, "Values from 0 to 32766"},
        // A CHECK narrows the name's range further, or overrules a bound.
        TRangeCase{"VISITS", ftSmallInt, "", "", "CHECK (VALUE > 0)", gtRandom, 1, 999,
                   "Values > 0 (the domain's CHECK)"},
        TRangeCase{"BORN", ftDate, "", "", "CHECK (VALUE >= DATE '1900-01-01')", gtRandom, 19000101,
                   20081231, "Values >= 1900-01-01"},
        // A CHECK that leaves none of the name's values wins.
        TRangeCase{"VISITS", ftSmallInt, "", "", "CHECK (VALUE >= 5000)", gtRandom, 5000, 32766,
                   "Not the values the column's name suggests: the domain's CHECK leaves none"},
        TRangeCase{"BORN", ftDate, "", "", "CHECK (VALUE > DATE '2010-01-01')", gtRandom, 20100102,
                   20291231, "Values > 2010-01-01 (the domain's CHECK)"},
        // A CHECK list, a key and a foreign key decide the values.
        TRangeCase{"VISITS", ftSmallInt, "", "", "CHECK (VALUE IN (1, 2))", gtFromList, 1, 0,
                   "Values from the list of the domain's CHECK"},
        TRangeCase{"VISITS", ftInteger, "PK", "", "", gtRandom, INT32_MIN, INT32_MAX - 1,
                   "Sequence from the column's maximum + 1"},
        TRangeCase{"BORN", ftDate, "PK", "", "", gtRandom, 19800101, 20291231,
                   "Unique values (primary key PK)"},
        TRangeCase{"VISITS", ftInteger, "", "VISIT", "", gtFromTable, 1, 0, "Values of VISIT.ID"},
        // No row: the type's range.
        TRangeCase{"SCORE", ftSmallInt, "", "", "", gtRandom, -32768, 32766, "NULL in 10 %"},
        TRangeCase{"DUE", ftDate, "", "", "", gtRandom, 19800101, 20291231,
                   "Dates from 1980-01-01 to 2029-12-31"}));

TEST_F(SuggestRulesTest, SuggestingAgainDropsADictionaryAConstraintOverrules) {
    AddField("CITY", ftVarChar, 0, 20);
    AddColumn("CITY");
    Schema.Table = "CUSTOMER";
    Fields[0]->Dictionary = "first-name";
    Fields[0]->Mask = "###";
    Fields[0]->WeightedList = true;
    Schema.Checks = {{"C_CITY", "CHECK (CITY IN ('Oslo;2', 'Rome'))"}};
    Suggest();
    EXPECT_EQ(Fields[0]->GenType, gtFromList);
    EXPECT_TRUE(Fields[0]->Dictionary.IsEmpty());
    EXPECT_TRUE(Fields[0]->Mask.IsEmpty());
    EXPECT_FALSE(Fields[0]->WeightedList) << "'Oslo;2' is a value, not a weighted line";
    EXPECT_EQ(Lines(0), (std::vector<std::string>{"Oslo;2", "Rome"}));
}

TEST_F(SuggestRulesTest, NumericUpperBoundsLimitTheWholeDigits) {
    AddField("BUDGET", ftInt64, 1);
    AddColumn("BUDGET").DomainCheck = "CHECK (VALUE > 10000 AND VALUE <= 2000000)";
    Schema.Columns[0].Precision = 12;
    Schema.Columns[0].Scale = 2;
    Suggest();
    EXPECT_EQ(Fields[0]->Precision, 2);
    EXPECT_EQ(Fields[0]->Digits, 8);
    // The lower bound is the row's rules' to keep (engine/RowBoundRule.h).
    EXPECT_EQ(Fields[0]->RowBounds, (std::vector<TRowBound>{{"", TComparison::Greater, 10000},
                                                         {"", TComparison::LessOrEqual, 2000000}}));
    EXPECT_EQ(Note(0).find("left to the retry"), std::string::npos) << Note(0);
}

// A number with decimals whose name suggests bounds keeps as many whole
// digits as the name's upper bound (SALARY: below 100000), so that a CHECK
// reading its bounds from another table (the sample employee database's
// salary within its job's) passes often; a CHECK range narrows further, or,
// leaving none of those values, gives the column's digits back.
TEST_F(SuggestRulesTest, MoneyNamesLimitTheWholeDigitsOfNumbers) {
    struct TCase {
        const char* Column;
        std::int32_t Type;
        const char* Check;
        bool Key;
        std::int32_t Digits;
        const char* NotePart;
    };
    const TCase Cases[] = {
        {"SALARY", ftInteger, "", false, 7, "Values below 100000 (from the column's name)"},
        {"SALARY", ftInteger, "CHECK (VALUE > 0)", false, 7, "Values below 100000"},
        {"SALARY", ftInteger, "CHECK (VALUE <= 5000)", false, 5, "Values below 100000"},
        {"SALARY", ftInteger, "CHECK (VALUE >= 200000)", false, 10,
         "Not the values the column's name suggests: >= 200000 leaves none of them"},
        {"SALARY", ftInteger, "", true, 10, "Digits 10, decimals 2"},
        {"PRICE", ftDouble, "", false, 7, "Values below 100000"},
        {"MEASURE", ftInteger, "", false, 10, "Digits 10, decimals 2"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Column) + " " + Case.Check);
        Fields.clear();
        Schema = {};
        Schema.Table = "EMPLOYEE";
        AddField(Case.Column, Case.Type, Case.Type == ftInteger ? 1 : 0);
        TSchemaColumn& Column = AddColumn(Case.Column);
        Column.DomainCheck = Case.Check;
        Column.Precision = 10;
        Column.Scale = 2;
        if (Case.Key) Schema.Keys = {{"PK", true, {Case.Column}}};
        Suggest();
        EXPECT_EQ(Fields[0]->Precision, 2);
        EXPECT_EQ(Fields[0]->Digits, Case.Digits);
        EXPECT_NE(Note(0).find(Case.NotePart), std::string::npos) << Note(0);
        // The note's digits are the field's, and it names no others.
        const std::string Digits = "igits " + std::to_string(Case.Digits) + ", decimals 2";
        EXPECT_NE(Note(0).find(Digits), std::string::npos) << Note(0);
        EXPECT_EQ(Note(0).find("igits "), Note(0).rfind("igits ")) << Note(0);
    }
}

// The line of a number's digits says what the field holds and which values
// that gives, after every rule narrowed them.
TEST_F(SuggestRulesTest, TheDigitsLineSaysTheValuesTheFieldGives) {
    struct TCase {
        const char* Column;
        std::int32_t Precision, Scale;
        const char* Check;
        const char* Line;
    };
    const TCase Cases[] = {
        {"PRICE", 9, 2, "", "Digits 7, decimals 2: values from 0 to 99999.99"},
        {"MEASURE", 9, 2, "",
         "Digits 9, decimals 2: values from 0 to 9999999.99 (the column's "
         "precision and scale)"},
        {"MEASURE", 9, 2, "CHECK (VALUE <= 500)", "Digits 4, decimals 2: values from 0 to 99.99"},
        {"MEASURE", 4, 4, "", "Digits 4, decimals 4: values from 0 to 0.9999"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Column) + " " + Case.Check);
        Fields.clear();
        Schema = {};
        Schema.Table = "ITEM";
        AddField(Case.Column, ftInteger, 1);
        TSchemaColumn& Column = AddColumn(Case.Column);
        Column.DomainCheck = Case.Check;
        Column.Precision = Case.Precision;
        Column.Scale = Case.Scale;
        Suggest();
        EXPECT_NE(Note(0).find(Case.Line), std::string::npos) << Note(0);
    }
}

// A string's bounds choose its characters: from the lower bound's first to
// the upper bound's first (EndChar is never produced). An OR gives one
// alternative's rule, and the note says so.
TEST_F(SuggestRulesTest, StringBoundsChooseTheCharacters) {
    struct TCase {
        const char* Check;
        int StartChar, EndChar;
        const char* NotePart;
    };
    const TCase Cases[] = {
        {"CHECK (VALUE = '000' OR (VALUE > '0' AND VALUE <= '999') OR VALUE IS NULL)", '0', '9' + 1,
         "Values > 0 and <= 999 (one alternative of the domain's CHECK)"},
        {"CHECK (VALUE > '99999')", '9', DefaultEndChar, "Values > 99999 (the domain's CHECK)"},
        {"CHECK (VALUE BETWEEN 'A' AND 'Z')", 'A', 'Z' + 1, "Values >= A and <= Z"},
        // Left to the retry: the characters stay; the name that says nothing
        // gets upper-case codes.
        {"CHECK (VALUE < '')", FirstCharCode, DefaultEndChar, "left to the retry"},
        {"CHECK (VALUE BETWEEN 'z' AND 'a')", FirstCharCode, DefaultEndChar, "left to the retry"},
    };
    for (const TCase& Case : Cases) {
        Fields.clear();
        Schema.Columns.clear();
        AddField("LABEL", ftVarChar, 0, 20);
        AddColumn("LABEL").DomainCheck = Case.Check;
        Schema.Columns[0].CharLength = 20;
        Suggest();
        const bool Retry = std::string(Case.NotePart) == "left to the retry";
        EXPECT_EQ(Fields[0]->GenType, Retry ? gtFromList : gtRandom) << Case.Check;
        EXPECT_EQ(Fields[0]->StartChar, Case.StartChar) << Case.Check;
        EXPECT_EQ(Fields[0]->EndChar, Case.EndChar) << Case.Check;
        EXPECT_NE(Note(0).find(Case.NotePart), std::string::npos) << Case.Check << "\n" << Note(0);
    }
}

// A code the name asks for keeps to a CHECK's string bounds where its
// upper-case letters lie within them (the employee database's JOB_CODE);
// elsewhere the bounds' random characters stay.
TEST_F(SuggestRulesTest, CodesWithinAStringsBoundsAndRandomCharactersOutside) {
    const struct {
        const char* Column;
        const char* Check;
        std::int32_t GenType;
    } Cases[] = {
        {"JOB_CODE", "CHECK (VALUE > '99999')", gtFromList},
        {"JOB_CODE", "CHECK (VALUE BETWEEN 'A' AND 'Z')", gtRandom},
        {"CITY", "CHECK (VALUE > '99999')", gtRandom},
    };
    for (const auto& Case : Cases) {
        Fields.clear();
        Schema.Columns.clear();
        AddField(Case.Column, ftVarChar, 0, 5);
        AddColumn(Case.Column).DomainCheck = Case.Check;
        Schema.Columns[0].CharLength = 5;
        Suggest();
        EXPECT_EQ(Fields[0]->GenType, Case.GenType) << Case.Column << " " << Case.Check;
        if (Case.GenType == gtFromList) {
            EXPECT_EQ(Fields[0]->Dictionary, "code") << Note(0);
        }
    }
}

TEST_F(SuggestRulesTest, ChecksOfOtherColumnsAreNotNamed) {
    AddField("A", ftInteger);
    AddField("AB", ftInteger);
    AddColumn("A");
    AddColumn("AB");
    Schema.Checks = {{"C_AB", "CHECK (ab < ab * 2)"}};
    Suggest();
    EXPECT_EQ(Note(0).find("C_AB"), std::string::npos) << Note(0);
    EXPECT_NE(Note(1).find("C_AB left to the retry"), std::string::npos) << Note(1);
}

TEST_F(SuggestRulesTest, SuggestingTwiceGivesTheSameRules) {
    AddField("ID", ftInteger);
    AddField("KIND", ftSmallInt);
    AddColumn("ID");
    AddColumn("KIND", true).DomainCheck = "CHECK (VALUE BETWEEN 1 AND 5)";
    Schema.Keys = {{"PK", true, {"ID"}}};
    Suggest();
    const std::string First = Note(0) + "|" + Note(1);
    Suggest();
    EXPECT_EQ(Note(0) + "|" + Note(1), First);
    EXPECT_EQ(Fields[1]->MinInt, 1);
    EXPECT_EQ(Fields[1]->MaxInt, 6);
    EXPECT_EQ(Fields[1]->NullPercent, SuggestedNullPercent);
}

} // namespace
} // namespace zv

namespace zv {
namespace {

// CHECKs that link two columns become a bound of one on the other: the
// column the comparison is about, unless only the other is drawn at
// random, or that would close a cycle of bounds.
TEST_F(SuggestRulesTest, ChecksThatLinkColumnsBecomeBoundsOfOneOnTheOther) {
    for (const char* Name : {"LO", "MID", "HI", "PARENT", "A", "B", "C"}) {
        AddField(Name, ftInteger);
        AddColumn(Name);
    }
    Schema.ForeignKeys = {{"FK_P", {"PARENT"}, "P", {"ID"}}};
    Schema.Checks = {{"C_MID", "CHECK (MID BETWEEN LO AND HI)"},
                     {"C_HI", "CHECK (HI > LO + 100)"},
                     {"C_P", "CHECK (PARENT < LO)"},
                     {"C_AB", "CHECK (A < B)"},
                     {"C_BC", "CHECK (B < C)"},
                     {"C_CA", "CHECK (C < A)"}};
    Suggest();
    using B = TRowBound;
    EXPECT_EQ(Fields[0]->RowBounds, (std::vector<B>{{"PARENT", TComparison::Greater, 0}}));
    EXPECT_EQ(Fields[1]->RowBounds, (std::vector<B>{{"LO", TComparison::GreaterOrEqual, 0},
                                                    {"HI", TComparison::LessOrEqual, 0}}));
    EXPECT_EQ(Fields[2]->RowBounds, (std::vector<B>{{"LO", TComparison::Greater, 100}}));
    EXPECT_TRUE(Fields[3]->RowBounds.empty()) << "a parent's values take no bound";
    EXPECT_NE(Note(2).find("Values > LO + 100 (CHECK C_HI), drawn after LO"), std::string::npos)
        << Note(2);
    // C < A would close the cycle A, B, C: A takes it as A > C instead.
    EXPECT_EQ(Fields[4]->RowBounds,
              (std::vector<B>{{"B", TComparison::Less, 0}, {"C", TComparison::Greater, 0}}));
    EXPECT_EQ(Fields[5]->RowBounds, (std::vector<B>{{"C", TComparison::Less, 0}}));
    EXPECT_TRUE(Fields[6]->RowBounds.empty());
    // Suggesting again starts from no bounds.
    Suggest();
    EXPECT_EQ(Fields[1]->RowBounds.size(), 2u);
}

// Dates that only their names order: the later takes the earlier as its
// lower bound (eighteen years after a birth for a hiring), unless a CHECK
// names both.
TEST_F(SuggestRulesTest, DatesInTheOrderTheirNamesSay) {
    struct TCase {
        const char* Early;
        const char* Late;
        double Days; // -1: no bound
    };
    const TCase Cases[] = {
        {"START_DT", "END_DT", 0},          {"VALID_FROM", "VALID_TO", 0},
        {"ORDER_DATE", "SHIP_DATE", 0},     {"CreatedAt", "UpdatedAt", 0},
        {"BIRTH_DATE", "HIRE_DATE", 6575},  {"OPENED_ON", "CLOSED_ON", 0},
        {"START_DT", "FINISH_DT", -1},      {"ORDER_DATE", "CREATED", -1},
        {"LAST_START", "FIRST_END", -1},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Early) + " " + Case.Late);
        Fields.clear();
        Schema.Columns.clear();
        AddField(Case.Late, ftDate);
        AddColumn(Case.Late);
        AddField(Case.Early, ftDate);
        AddColumn(Case.Early);
        Suggest();
        if (Case.Days < 0) {
            EXPECT_TRUE(Fields[0]->RowBounds.empty());
        } else {
            EXPECT_EQ(Fields[0]->RowBounds, (std::vector<TRowBound>{{Case.Early,
                                                                     TComparison::GreaterOrEqual,
                                                                     Case.Days, true}}));
        }
        EXPECT_TRUE(Fields[1]->RowBounds.empty());
    }
    Schema.Checks = {{"C_ORDER", "CHECK (HIRE_DATE > BIRTH_DATE OR HIRE_DATE IS NULL)"}};
    Fields.clear();
    Schema.Columns.clear();
    AddField("BIRTH_DATE", ftDate);
    AddColumn("BIRTH_DATE");
    AddField("HIRE_DATE", ftDate);
    AddColumn("HIRE_DATE");
    Suggest();
    EXPECT_EQ(Fields[1]->RowBounds,
              (std::vector<TRowBound>{{"BIRTH_DATE", TComparison::Greater, 0}}))
        << "the CHECK speaks, not the names";
}

} // namespace
} // namespace zv

namespace zv {
namespace {

// A composite key is unique as a tuple where no column of it can carry it
// alone: a link table's two foreign keys, a key whose free column has a
// short list. A key whose only free column is an integer stays a sequence.
TEST_F(SuggestRulesTest, CompositeKeysAreUniqueAsTuples) {
    AddField("ROOM_ID", ftInteger);
    AddColumn("ROOM_ID");
    AddField("KIND", ftChar, 0, 1);
    AddColumn("KIND");
    AddField("SEQ", ftInteger);
    AddColumn("SEQ");
    Schema.ForeignKeys = {{"FK_ROOM", {"ROOM_ID"}, "ROOM", {"ID"}}};
    Schema.Checks = {{"C_KIND", "CHECK (KIND IN ('A', 'B'))"}};
    Schema.Keys = {{"SLOT_ONCE", false, {"ROOM_ID", "KIND"}}};
    Suggest();
    EXPECT_EQ(Fields[0]->UniqueTuple, "SLOT_ONCE");
    EXPECT_EQ(Fields[1]->UniqueTuple, "SLOT_ONCE");
    EXPECT_FALSE(Fields[1]->Unique);
    EXPECT_NE(Note(1).find("Unique combinations of ROOM_ID, KIND"), std::string::npos) << Note(1);

    Schema.Keys = {{"PK_LINK", true, {"ROOM_ID", "SEQ"}}};
    Suggest();
    EXPECT_TRUE(Fields[0]->UniqueTuple.IsEmpty());
    EXPECT_TRUE(Fields[2]->Sequence);

    Schema.ForeignKeys.push_back({"FK_SEQ", {"SEQ"}, "OTHER", {"ID"}});
    Suggest();
    EXPECT_EQ(Fields[0]->UniqueTuple, "PK_LINK");
    EXPECT_EQ(Fields[2]->UniqueTuple, "PK_LINK");
    EXPECT_TRUE(Fields[1]->UniqueTuple.IsEmpty());
}

} // namespace
} // namespace zv
