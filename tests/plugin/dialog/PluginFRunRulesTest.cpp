// Sequences and unique values in a generation run: their values, their
// draws, and the runs they stop.
#include "PluginFormFixture.h"
#include "RandomSource.h"
#include "SuggestRules.h"
#include "UniqueRule.h"

namespace zv {
namespace {

// Drives the generator dialog against a recording host and checks the rows, commits and messages a
// run leaves behind. A test opens table T, writes the rule straight into the ticked field,
// generates, then reads back what the host received. The host keeps its rows across runs, and the
// random seed is shared state that draws advance, so a test that compares two runs sets it again
// before each. The last tests need no dialog: they check the counting of free values and the keys
// by which values are compared.
class PluginFRunRulesTest : public PluginFormTest {
protected:
    // Opens table T with field Index ticked (A INTEGER, B VARCHAR(20), C
    // SMALLINT), as our host hands it over.
    TTestField& OpenWith(int Index) {
        Open();
        // Set before the table is chosen; the visibility test likewise chooses T again after it
        // hands over the extensions.
        Form->FExtensions = &Table;
        ChooseTable("T");
        Tick(Index);
        return Field(Index);
    }
    // The first parameter of each record, from all runs so far. With one field ticked it is that
    // field's value, whatever the field's place in the table.
    std::vector<std::int32_t> Integers() const {
        std::vector<std::int32_t> Result;
        for (const auto& Row : Host.Rows())
            Result.push_back(Row[0].Integer());
        return Result;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> Result;
        for (const auto& Row : Host.Rows())
            Result.push_back(Row[0].Text);
        return Result;
    }
    // Gives an empty string when nothing was shown, since back() on an empty list is undefined.
    std::string LastMessage() const {
        return Shown().empty() ? std::string() : Shown().back().Text.ToStdString();
    }

    // The recording host's own table: its schema entries read what the test
    // puts into Host.TableSchemas and Host.TableRows.
    THostExtensions Table = Host.Extensions();
};

TEST_F(PluginFRunRulesTest, ASequenceCountsFromItsStartWithoutADraw) {
    TTestField& A = OpenWith(0);
    A.Sequence = true;
    A.SequenceFromMax = false;
    A.SequenceStart = -4;
    A.SequenceStep = 3;
    RandomSeed = 77;
    Generate(4);
    // Record i gets start + i * step: -4, -4 + 3 = -1, then 2 and 5. The unchanged seed below
    // shows that no random number was drawn.
    EXPECT_EQ(Integers(), (std::vector<std::int32_t>{-4, -1, 2, 5}));
    EXPECT_EQ(RandomSeed, 77u);
    EXPECT_EQ(Host.Rows()[0][0].Kind, pkInteger);
    EXPECT_EQ(Host.Commits(), 1u);
}

TEST_F(PluginFRunRulesTest, ASequenceFromTheMaximumStartsAtItsStartWhenNoneIsKnown) {
    TTestField& A = OpenWith(0);
    A.Sequence = true;
    A.SequenceStart = 10;
    // The host was given no rows for T, so no maximum is found and the start of 10 is used, with
    // the default step of 1.
    Generate(2);
    EXPECT_EQ(Integers(), (std::vector<std::int32_t>{10, 11}));
}

TEST_F(PluginFRunRulesTest, ASequenceBeyondTheIntegersFailsTheRun) {
    TTestField& A = OpenWith(0);
    A.Sequence = true;
    A.SequenceFromMax = false;
    A.SequenceStart = 2147483646;
    // The records would get 2147483646, 2147483647 and 2147483648. The third no longer fits 32
    // bits, so two inserts are executed and the run ends without a commit.
    Generate(3);
    EXPECT_EQ(Host.Executed(), 2u);
    EXPECT_EQ(Host.Commits(), 0u);
    EXPECT_NE(LastMessage().find("The sequence of field A has reached 2147483648"),
              std::string::npos)
        << LastMessage();
    EXPECT_TRUE(Form->Enabled());
}

TEST_F(PluginFRunRulesTest, UniqueIntegersRedrawWhatWasSeenAndStayDetermined) {
    TTestField& A = OpenWith(0);
    A.Unique = true;
    A.MinInt = 0;
    // The upper bound is exclusive: the rule gives 0 to 4, exactly as many values as the run has
    // records, so each must turn up once.
    A.MaxInt = 5;
    RandomSeed = 3;
    Generate(5);
    std::vector<std::int32_t> First = Integers();
    std::vector<std::int32_t> Sorted = First;
    std::sort(Sorted.begin(), Sorted.end());
    EXPECT_EQ(Sorted, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    // More draws than records, in a fixed order: the same seed, the same rows.
    EXPECT_NE(RandomSeed, 3u);
    // The first run moved the seed on. Its values do not count as seen in the second run, which
    // would otherwise have none left.
    RandomSeed = 3;
    Generate(5);
    const std::vector<std::int32_t> Both = Integers();
    EXPECT_EQ(std::vector<std::int32_t>(Both.begin() + 5, Both.end()), First);
}

TEST_F(PluginFRunRulesTest, ACountableRuleWithTooFewValuesFailsBeforeTheRunStarts) {
    TTestField& A = OpenWith(0);
    A.Unique = true;
    A.MinInt = 0;
    A.MaxInt = 5;
    Generate(6);
    EXPECT_EQ(LastMessage(), "Field A can take only 5 distinct values, and the run asks for 6 "
                             "records. Nothing was inserted.");
    // The count is checked before a transaction is created, so there is nothing to roll back.
    EXPECT_EQ(Host.Count(THostEntry::CreateTransaction), 0u);
    EXPECT_TRUE(Form->Enabled());
}

TEST_F(PluginFRunRulesTest, AUniqueListCountsItsDistinctLines) {
    TTestField& B = OpenWith(1);
    Select(1);
    ASSERT_TRUE(TUserInput::ChooseItem(*Form->rgGenType, gtFromList));
    Type(Form->lvList, "x\r\ny\r\nx\r\n");
    // Moves the focus off the list, so that the edit is finished before the run uses it.
    Focus(Form->seNumGen);
    B.Unique = true;
    Generate(2);
    std::vector<std::string> Values = Texts();
    std::sort(Values.begin(), Values.end());
    EXPECT_EQ(Values, (std::vector<std::string>{"x", "y"}));
    // The list has three lines but x stands there twice, so two records fit and three do not.
    Generate(3);
    EXPECT_NE(LastMessage().find("can take only 2 distinct values"), std::string::npos);
}

TEST_F(PluginFRunRulesTest, AnUncountableRuleStopsAfterBoundedRedrawsAndCommitsNothing) {
    TTestField& B = OpenWith(1);
    B.Unique = true;
    B.MinLen = 1;
    B.MaxLen = 1;
    B.StartChar = 'a';
    B.EndChar = 'd'; // a, b or c
    // This rule is not counted beforehand, so the run starts. Three records use up a, b and c; the
    // fourth finds only seen values until the limit on redraws ends the run, and the three
    // executed inserts stay uncommitted.
    Generate(4);
    EXPECT_EQ(Host.Executed(), 3u);
    EXPECT_EQ(Host.Commits(), 0u);
    EXPECT_EQ(LastMessage(), "Field B has no new value after 3 distinct ones (10000 draws in a "
                             "row gave values seen before): its rule gives no more. Nothing was "
                             "inserted.");
}

TEST_F(PluginFRunRulesTest, TheControlsAreOnlyForAHostWithExtensions) {
    Open();
    ChooseTable("T");
    Select(0);
    for (TControl* Control : std::initializer_list<TControl*>{
             Form->buSuggest, Form->cbSequence, Form->cbSequenceFromMax, Form->seSequenceStart,
             Form->seSequenceStep, Form->pnUnique, Form->laSuggestNote})
        EXPECT_FALSE(Control->Visible()) << Control->Name();
    EXPECT_EQ(Form->gbIntCon->Height(), 57);

    Form->FExtensions = &Table;
    ChooseTable("T");
    Select(0);
    for (TControl* Control : std::initializer_list<TControl*>{
             Form->buSuggest, Form->cbSequence, Form->seSequenceStart, Form->pnUnique})
        EXPECT_TRUE(Control->Visible()) << Control->Name();
    EXPECT_EQ(Form->gbIntCon->Height(), 102);
    // The start is for a sequence that does not start from the maximum.
    EXPECT_FALSE(Form->seSequenceStart->Enabled());
    ASSERT_TRUE(TUserInput::Tick(*Form->cbSequence, true));
    ASSERT_TRUE(TUserInput::Tick(*Form->cbSequenceFromMax, false));
    Type(Form->seSequenceStart, "7");
    Type(Form->seSequenceStep, "-2");
    Focus(Form->seMinInt);
    ASSERT_TRUE(TUserInput::Tick(*Form->cbUnique, true));
    EXPECT_TRUE(Field(0).Sequence);
    EXPECT_FALSE(Field(0).SequenceFromMax);
    EXPECT_EQ(Field(0).SequenceStart, 7);
    EXPECT_EQ(Field(0).SequenceStep, -2);
    EXPECT_TRUE(Field(0).Unique);
    Tick(0);
    // Counts down by the step of -2 from 7: 7, 5, 3. Ticking Unique as well does not disturb a
    // sequence that never repeats.
    Generate(3);
    EXPECT_EQ(Integers(), (std::vector<std::int32_t>{7, 5, 3}));

    // A host whose table has no schema entries (version 1) has nothing to
    // suggest from.
    THostExtensions Older{};
    // Size and version both describe the shorter table; the braces above leave its other members
    // zero.
    Older.Size = static_cast<std::uint32_t>(HostExtensionsSize(1));
    Older.Version = 1;
    Form->FExtensions = &Older;
    ASSERT_TRUE(TUserInput::Click(*Form->buSuggest));
    EXPECT_EQ(LastMessage(), "The host cannot read the schema of table T.");
}

// "Suggest rules" on table T (A INTEGER key, B VARCHAR(20) nullable, C
// SMALLINT with a domain CHECK): each field ticked with its rule and its note;
// a run from the same seed twice gives the same rows.
TEST_F(PluginFRunRulesTest, SuggestedRulesAreAppliedWhenAskedAndRunDetermined) {
    // Tab-separated lines whose first word gives their kind. The N in B's third place marks it as
    // nullable; A and C leave it empty.
    Host.TableSchemas["T"] = "table\tT\n"
                             "column\tA\t\t0\t0\t0\t\t\n"
                             "column\tB\tN\t0\t0\t20\tNONE\t\n"
                             "column\tC\t\t0\t0\t0\t\tCHECK (VALUE BETWEEN 1 AND 3)\n"
                             "key\tPK_T\tprimary\tA\n";
    // The largest A is 41, so the suggested sequence begins at 42.
    Host.TableRows["T"] = {{"41", "x", "1"}};
    Open();
    Form->FExtensions = &Table;
    ChooseTable("T");
    Select(0);
    // Nothing changes until the button is pressed.
    EXPECT_FALSE(Item(0).Checked());
    EXPECT_FALSE(Field(0).Sequence);
    EXPECT_FALSE(Form->laSuggestNote->Visible());
    ASSERT_TRUE(TUserInput::Click(*Form->buSuggest));
    for (int I = 0; I < 3; ++I)
        EXPECT_TRUE(Item(I).Checked()) << I;
    EXPECT_TRUE(Field(0).Sequence);
    EXPECT_TRUE(Form->cbSequence->Checked());
    EXPECT_TRUE(Form->laSuggestNote->Visible());
    EXPECT_NE(Form->laSuggestNote->Caption().ToStdString().find(
                  "Sequence from the column's maximum + 1, or 1 on an empty table (primary key "
                  "PK_T)"),
              std::string::npos)
        << Form->laSuggestNote->Caption().ToStdString();
    EXPECT_EQ(Field(1).NullPercent, SuggestedNullPercent);
    EXPECT_EQ(Field(2).MinInt, 1);
    // BETWEEN 1 AND 3 includes 3, while MaxInt is exclusive, hence 4.
    EXPECT_EQ(Field(2).MaxInt, 4);

    RandomSeed = 5;
    Generate(20);
    const std::vector<std::vector<TParamCopy>> First = Host.Rows();
    ASSERT_EQ(First.size(), 20u);
    for (std::size_t R = 0; R < First.size(); ++R) {
        EXPECT_EQ(First[R][0].Integer(), 42 + std::int32_t(R));
        EXPECT_GE(First[R][2].Integer(), 1);
        EXPECT_LE(First[R][2].Integer(), 3);
    }
    RandomSeed = 5;
    Generate(20);
    // Rows 20 to 39 belong to the second run. Its sequence begins at 42 again, because the table's
    // rows set above still end at 41.
    ASSERT_EQ(Host.Rows().size(), 40u);
    for (std::size_t R = 0; R < First.size(); ++R)
        for (std::size_t J = 0; J < 3; ++J) {
            EXPECT_EQ(Host.Rows()[20 + R][J].Kind, First[R][J].Kind) << R << " " << J;
            if (First[R][J].Kind != pkString) { // a string's address differs
                EXPECT_EQ(Host.Rows()[20 + R][J].Value, First[R][J].Value) << R << " " << J;
            }
            EXPECT_EQ(Host.Rows()[20 + R][J].Text, First[R][J].Text) << R << " " << J;
        }
    // The streamed front() is evaluated only when the check fails, thus never on an empty list.
    EXPECT_TRUE(Host.Errors().empty()) << Host.Errors().front();
}

TEST(UniqueValuesTest, TheColumnsValuesCountAsSeen) {
    TTestField A;
    A.Name = "A";
    A.FieldType = ftInteger;
    A.MinInt = 0;
    A.MaxInt = 10;
    // " 3" and "3" are one value; 99 lies outside the rule's values.
    const TUniqueValues Values(A, {"1", " 3", "3", "99", "n/a"});
    EXPECT_EQ(Values.ValueCount(), 10u);
    // The rule gives 0 to 9. Of the column's texts only 1 and 3 take a value away, leaving 10 - 2
    // = 8; "n/a" is no integer and takes none.
    EXPECT_EQ(Values.FreeCount(), 8u);
    EXPECT_NO_THROW(Values.CheckEnough(8));
    EXPECT_THROW(Values.CheckEnough(9), Exception);
}

// A parameter and the column's text of the same value give the same key.
TEST(UniqueValuesTest, ParametersAndColumnTextsCompareAlike) {
    struct TCase {
        std::int32_t Type, SubType;
        bool FixedFloat;
        TParamVariant Param;
        const char* Text;
    };
    TParamVariant Integer{}, Money{}, Date{}, Time{}, Text{};
    Integer.VInteger = -42;
    // Currency is held in ten-thousandths: 125000 / 10000 = 12.5.
    Money.VCurrency = 125000; // 12.50
    // A date is a count of days and a time a fraction of a day, so their sum is the timestamp.
    Date.VDate = EncodeDate(2020, 1, 2) + EncodeTime(3, 4, 5, 0);
    Time.VDouble = EncodeTime(23, 59, 58, 0);
    Text.VString = "ab";
    // Each pair differs in form only: a leading blank, a decimal comma, trailing zeros of a
    // fraction, or the blanks that pad a CHAR.
    const TCase Cases[] = {
        {ftInteger, 0, false, Integer, " -42"},
        {ftInteger, 1, false, Money, "12.5"},
        {ftInteger, 1, false, Money, "12,50"},
        {ftTimestamp, 0, false, Date, "2020-01-02 03:04:05.0000"},
        {ftTime, 0, false, Time, "23:59:58"},
        {ftChar, 0, false, Text, "ab   "},
    };
    for (const TCase& Case : Cases) {
        TTestField Field;
        Field.FieldType = Case.Type;
        Field.SubType = Case.SubType;
        Field.FixedFloat = Case.FixedFloat;
        EXPECT_EQ(UniqueKeyOfText(Field, Case.Text), UniqueKeyOfParam(Field, Case.Param))
            << Case.Text;
    }
}

} // namespace
} // namespace zv
