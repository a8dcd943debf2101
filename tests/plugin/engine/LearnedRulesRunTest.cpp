// Rules learned from a table's rows, run against the recording host: the
// new rows' distributions against the sample's (total variation over
// categories, deciles as a share of the range, NULL shares), the schema's
// rules narrowing what was learned, and values of a column of many
// distinct values never copied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FieldPreview.h"
#include "GenerationRun.h"
#include "LearnedRange.h"
#include "LearnedRules.h"
#include "RandomSource.h"
#include "RecordingHost.h"
#include "SuggestRules.h"
#include "TestField.h"

namespace zv {
namespace {

TTestField Field(const char* Name, std::int32_t Type, std::int32_t Length) {
    TTestField F;
    F.Name = Name;
    F.FieldType = Type;
    F.MaxLen = Length;
    F.Digits = Length;
    F.MinTime = 0;
    F.MaxTime = 0.5;
    return F;
}

TSchemaColumn Column(const char* Name, bool Nullable, std::int32_t CharLength = 0) {
    TSchemaColumn C;
    C.Name = Name;
    C.Nullable = Nullable;
    C.CharLength = CharLength;
    return C;
}

// The rows already there: STATUS A, B, C in 6 : 3 : 1 and NULL in a fifth
// of them; QTY skewed towards small numbers; D all in 2020, most in its
// first months; NAME 900 distinct names; (PA, PB) three parents, one with
// most children.
const char* const SampleText =
    "sample\t1000\t1000\t1\n"
    "column\tID\tnumber\t1000\t0\t1000\n"
    "deciles\tID\t1\t100\t200\t300\t400\t500\t600\t700\t800\t900\t1000\n"
    "column\tSTATUS\ttext\t1000\t200\t3\n"
    "value\tSTATUS\tA\t480\n"
    "value\tSTATUS\tB\t240\n"
    "value\tSTATUS\tC\t80\n"
    "text\tSTATUS\t1\t1\tU\t\n"
    "column\tQTY\tnumber\t1000\t0\t400\n"
    "deciles\tQTY\t0\t1\t2\t4\t8\t16\t32\t64\t128\t256\t1000\n"
    "column\tD\tdate\t1000\t0\t300\n"
    "deciles\tD\t2020-01-01\t2020-01-05\t2020-01-10\t2020-01-20\t2020-02-01\t2020-02-15\t"
    "2020-03-01\t2020-04-01\t2020-06-01\t2020-09-01\t2020-12-31\n"
    "column\tNAME\ttext\t1000\t0\t900\n"
    "value\tNAME\tAda Lovelace\t3\n"
    "value\tNAME\tAlan Turing\t2\n"
    "text\tNAME\t5\t20\tULS\t\n"
    "column\tPA\tnumber\t1000\t0\t2\n"
    "value\tPA\t1\t900\n"
    "value\tPA\t2\t100\n"
    "column\tPB\ttext\t1000\t0\t2\n"
    "value\tPB\tx\t700\n"
    "value\tPB\ty\t300\n"
    "key-rows\tFK_T_P\t1000\t3\t2\tPA\tPB\n"
    "key-row\tFK_T_P\t600\t1\tx\n"
    "key-row\tFK_T_P\t300\t1\ty\n"
    "key-row\tFK_T_P\t100\t2\tx\n";

const std::vector<double> QtyDeciles = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 1000};

// The values at ranks i (n - 1) / 10 of the values in order.
std::vector<double> Deciles(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    std::vector<double> Result;
    for (std::size_t I = 0; I <= 10; ++I)
        Result.push_back(Values[I * (Values.size() - 1) / 10]);
    return Result;
}

double TotalVariation(const std::map<std::string, double>& Expected,
                      const std::map<std::string, int>& Got, int Count) {
    std::set<std::string> Keys;
    for (const auto& [K, V] : Expected)
        Keys.insert(K);
    for (const auto& [K, V] : Got)
        Keys.insert(K);
    double Sum = 0;
    for (const std::string& K : Keys) {
        const auto E = Expected.find(K);
        const auto G = Got.find(K);
        Sum += std::abs((E == Expected.end() ? 0 : E->second) -
                        (G == Got.end() ? 0 : double(G->second) / Count));
    }
    return Sum / 2;
}

class LearnedRulesRunTest : public ::testing::Test {
protected:
    LearnedRulesRunTest() {
        TFakeTable T{"T",
                     {{"ID", 8, 4, 0, "INTEGER"},
                      {"STATUS", 37, 10, 0, "VARCHAR(10)"},
                      {"QTY", 8, 4, 0, "INTEGER"},
                      {"D", 12, 4, 0, "DATE"},
                      {"NAME", 37, 20, 0, "VARCHAR(20)"},
                      {"PA", 8, 4, 0, "INTEGER"},
                      {"PB", 37, 2, 0, "VARCHAR(2)"}}};
        TFakeTable P{"P", {{"A", 8, 4, 0, "INTEGER"}, {"B", 37, 2, 0, "VARCHAR(2)"}}};
        Host.Databases = {{"Main", "/data/main.fdb", true, {T, P}}};
        Host.TableRows["P"] = {{"1", "x"}, {"1", "y"}, {"2", "x"}, {"2", "y"}, {"3", "z"}};
        Extensions = Host.Extensions();

        Schema.Table = "T";
        Schema.Columns = {Column("ID", false),   Column("STATUS", true, 10), Column("QTY", false),
                          Column("D", false),    Column("NAME", false, 20),  Column("PA", false),
                          Column("PB", false, 2)};
        Schema.Keys = {{"PK_T", true, {"ID"}}};
        Schema.ForeignKeys = {{"FK_T_P", {"PA", "PB"}, "P", {"A", "B"}}};
        Schema.Checks = {{"CK_T_QTY", "CHECK (QTY <= 500)"}};
        Fields = {Field("ID", 8, 4), Field("STATUS", 37, 10), Field("QTY", 8, 4),
                  Field("D", 12, 4), Field("NAME", 37, 20),   Field("PA", 8, 4),
                  Field("PB", 37, 2)};
    }

    // Suggests the rules (learning from Sample when given) and runs Count
    // records; the rows the host took.
    std::vector<std::vector<TParamCopy>> Run(const TTableSample* Sample, int Count) {
        std::vector<TTestField*> Pointers;
        for (TTestField& F : Fields)
            Pointers.push_back(&F);
        const TSuggestedRules Rules = SuggestRules(Schema, Pointers, Sample);
        TSeededRandomSource Random(2026);
        TGenerationRun Run(Host.Services(), &Extensions, 0, "T", Random);
        for (std::size_t I = 0; I < Fields.size(); ++I)
            if (Rules.Ticked[I]) Run.AddField(Fields[I]);
        AddLearnedRules(Run);
        TRunSettings Settings;
        Settings.Count = Count;
        Run.Prepare(Settings);
        Run.BuildStatement();
        TPlainRunObserver Observer;
        Run.Execute(Observer);
        return Host.Rows();
    }

    TRecordingHost Host;
    THostExtensions Extensions{};
    TTableSchema Schema;
    std::vector<TTestField> Fields;
};

TEST_F(LearnedRulesRunTest, NewRowsFollowTheSampledDistributionsWithinTheSchemasRules) {
    const TTableSample Sample = ParseTableSample(SampleText);
    const int Count = 20000;
    const auto Rows = Run(&Sample, Count);
    ASSERT_EQ(Rows.size(), std::size_t(Count));

    std::map<std::string, int> Status, Pairs;
    std::vector<double> Qty, Days;
    int Nulls = 0;
    std::set<std::string> Names;
    for (const auto& Row : Rows) {
        ASSERT_EQ(Row.size(), 7u);
        if (Row[1].Kind == pkNull)
            ++Nulls;
        else
            ++Status[Row[1].Text];
        Qty.push_back(Row[2].Integer());
        Days.push_back(Row[3].Double());
        Names.insert(Row[4].Text);
        ++Pairs[Row[5].Text + "," + Row[6].Text];
    }
    // NULL share 20 % within 5 points; the categories within 0.1.
    EXPECT_NEAR(100.0 * Nulls / Count, 20.0, 5.0);
    EXPECT_LE(TotalVariation({{"A", 0.6}, {"B", 0.3}, {"C", 0.1}}, Status, Count - Nulls), 0.1);
    // QTY: the CHECK narrows the learned range to 500, the deciles keep
    // their shape within 10 % of the range.
    const std::vector<double> Got = Deciles(Qty);
    EXPECT_LE(Got.back(), 500);
    for (std::size_t I = 0; I < 10; ++I)
        EXPECT_NEAR(Got[I], std::min(QtyDeciles[I], 500.0), 50.0) << "decile " << I;
    // D: the dates of the sample's year, shaped as they were.
    const std::vector<double> DayDeciles = Deciles(Days);
    const double First = DayDeciles.front(), Range = 365;
    EXPECT_GE(First, 43831); // 2020-01-01
    EXPECT_LE(DayDeciles.back(), 43831 + 365);
    EXPECT_NEAR(DayDeciles[5] - First, 45, 0.1 * Range); // mid-February
    // The parents weighted by their children: (1,x) 6, (1,y) 3, (2,x) 1;
    // the parents without children are not drawn.
    EXPECT_LE(TotalVariation({{"1,x", 0.6}, {"1,y", 0.3}, {"2,x", 0.1}}, Pairs, Count), 0.1);
    // Many distinct names: none of the sampled ones is copied.
    EXPECT_EQ(Names.count("Ada Lovelace") + Names.count("Alan Turing"), 0u);
    // The key keeps its sequence.
    EXPECT_EQ(Rows.front()[0].Integer(), 1);
    EXPECT_EQ(Rows.back()[0].Integer(), Count);
}

TEST_F(LearnedRulesRunTest, EachLearnedRuleSaysWhatItLearnedAndItsDraws) {
    const TTableSample Sample = ParseTableSample(SampleText);
    std::vector<TTestField*> Pointers;
    for (TTestField& F : Fields)
        Pointers.push_back(&F);
    SuggestRules(Schema, Pointers, &Sample);
    auto Note = [&](int I) { return Fields[std::size_t(I)].SuggestNote.ToStdString(); };
    EXPECT_EQ(Note(0).find("Learned"), std::string::npos) << Note(0);
    EXPECT_NE(Note(1).find("Learned: NULL in 20 % of records (200 of 1000 sampled rows); one draw"),
              std::string::npos)
        << Note(1);
    EXPECT_NE(Note(1).find("Learned: 3 values weighted"), std::string::npos) << Note(1);
    EXPECT_NE(Note(2).find("Learned: 0 to 500 as in the sampled rows, shaped by their deciles: "
                           "one draw for the decile, then the value's"),
              std::string::npos)
        << Note(2);
    EXPECT_NE(Note(4).find("the suggested readable values are kept"), std::string::npos) << Note(4);
    EXPECT_NE(Note(5).find("Learned: the 3 parent rows of P"), std::string::npos) << Note(5);
    EXPECT_EQ(Fields[1].GenType, gtFromList);
    EXPECT_TRUE(Fields[1].WeightedList);
    EXPECT_EQ(Fields[2].MinInt, 0);
    EXPECT_EQ(Fields[2].MaxInt, 501);
    // A learned rule's line takes the place of the suggested rule's it
    // replaced: one NULL share, one range, each the field's.
    EXPECT_EQ(Note(1).find("NULL in"), Note(1).rfind("NULL in")) << Note(1);
    EXPECT_EQ(Note(1).find("(nullable)"), std::string::npos) << Note(1);
    EXPECT_EQ(Note(2).find("Values from"), std::string::npos) << Note(2);
    const std::string Qty = Note(2);
    EXPECT_EQ(std::count(Qty.begin(), Qty.end(), '\n') + 1,
              std::ptrdiff_t(Fields[2].SuggestNoteTopics.size()));
}

TEST_F(LearnedRulesRunTest, WithoutASampleOrWithTooFewRowsTheRulesAreTheSchemas) {
    const auto Plain = Run(nullptr, 50);
    std::string Few = SampleText;
    Few.replace(Few.find("1000\t1000\t1"), 11, "4\t4\t1");
    const TTableSample Sample = ParseTableSample(Few);
    const auto All = Run(&Sample, 50);
    ASSERT_EQ(All.size(), 100u);
    const std::vector<std::vector<TParamCopy>> Learned(All.begin() + 50, All.end());
    ASSERT_EQ(Plain.size(), Learned.size());
    for (std::size_t R = 0; R < Plain.size(); ++R)
        for (std::size_t C = 0; C < Plain[R].size(); ++C) {
            EXPECT_EQ(Plain[R][C].Kind, Learned[R][C].Kind);
            if (Plain[R][C].Kind != pkString) { // a string's bytes are its address
                EXPECT_EQ(Plain[R][C].Value, Learned[R][C].Value);
            }
            EXPECT_EQ(Plain[R][C].Text, Learned[R][C].Text);
        }
}

// Counts a sample cannot have (a damaged or hand-made sample text): a list
// none of whose values weighs anything is not learned, and the run goes on
// with the schema's rule.
TEST_F(LearnedRulesRunTest, ASampleWhoseValuesAllWeighNothingLeavesTheSchemasRule) {
    std::string Zero = SampleText;
    for (const char* Line : {"A\t480", "B\t240", "C\t80"}) {
        const std::string Text = Line;
        Zero.replace(Zero.find(Text), Text.size(), Text.substr(0, 2) + "0");
    }
    const TTableSample Sample = ParseTableSample(Zero);
    const auto All = Run(&Sample, 20);
    EXPECT_EQ(All.size(), 20u);
    EXPECT_FALSE(Fields[1].WeightedList);
}

// Counts no sample can have (a damaged text, or another host's) are read as
// the nearest that can be, so that what is learned from them adds up.
TEST(LearnedRules, CountsNoSampleCanHaveAreReadAsTheNearestThatCan) {
    const TTableSample Sample = ParseTableSample("column\tX\tnumber\t10\t50\t3\n"
                                                 "value\tX\ta\t222222222222222222\n"
                                                 "value\tX\tb\t-5\n"
                                                 "text\tX\t-3\t99999999999\tU\t\n"
                                                 "key-row\tK\t-1\t1\n");
    const TColumnSample& X = Sample.Columns.at("X");
    EXPECT_EQ(X.Nulls, 10);
    ASSERT_EQ(X.Values.size(), 2u);
    EXPECT_EQ(X.Values[0].second, LearnedCountLimit);
    EXPECT_EQ(X.Values[1].second, 0);
    EXPECT_EQ(X.MinLength, 0);
    EXPECT_EQ(X.MaxLength, LearnedCountLimit);
    EXPECT_EQ(Sample.KeyRows.at("K").Rows.at(0).second, 0);
    std::string Many;
    for (std::size_t I = 0; I <= LearnedListLimit; ++I)
        Many += "value\tX\t" + std::to_string(I) + "\t1\n";
    EXPECT_EQ(ParseTableSample(Many).Columns.at("X").Values.size(), LearnedListLimit);
}

// Values whose counts add up beyond what a weighted list holds are not
// learned: the run goes on with the schema's rule instead of refusing it.
TEST_F(LearnedRulesRunTest, ValuesWhoseCountsAddUpBeyondAWeightedListAreNotLearned) {
    std::string Huge = SampleText;
    for (const char* Line : {"A\t480", "B\t240", "C\t80"}) {
        const std::string Text = Line;
        Huge.replace(Huge.find(Text), Text.size(), Text.substr(0, 2) + "222222222222222222");
    }
    const TTableSample Sample = ParseTableSample(Huge);
    const auto All = Run(&Sample, 20);
    EXPECT_EQ(All.size(), 20u);
    EXPECT_FALSE(Fields[1].WeightedList);
}

// A time column whose rows go up to the day's last second: the learned
// range runs (it once ended at midnight, which GenTime reads as 0:00:00, and
// the run failed), every value within the day and the sampled range.
TEST(LearnedRules, ATimeRangeUpToTheDaysLastSecondRuns) {
    TTableSchema Schema;
    Schema.Table = "T";
    Schema.Columns = {Column("AT", false)};
    TTestField At = Field("AT", 13, 4);
    TTestField* Fields[] = {&At};
    const TTableSample Sample = ParseTableSample(
        "sample\t100\t100\t1\ncolumn\tAT\ttime\t100\t0\t100\n"
        "deciles\tAT\t22:00:00\t23:00:00\t23:10:00\t23:20:00\t23:30:00\t23:40:00\t"
        "23:50:00\t23:55:00\t23:59:00\t23:59:30\t23:59:59\n");
    SuggestRules(Schema, Fields, &Sample);
    ASSERT_FALSE(At.LearnedDeciles.empty());
    const TFieldPreview Preview = PreviewField({}, nullptr, 0, "T", At, 1, 500);
    EXPECT_TRUE(Preview.Notes.empty()) << Preview.Notes.front().ToStdString();
    ASSERT_EQ(Preview.Values.size(), 500u);
    for (const AnsiString& Value : Preview.Values)
        EXPECT_TRUE(Value.ToStdString() >= "22:00:00" && Value.ToStdString() <= "23:59:59")
            << Value.ToStdString();
}

// A CHECK's lower bound on a number with decimals is kept by the row's
// rules (a constant bound), and a range learned within it still shapes the
// values: the deciles win, as the CHECK narrowed them already.
TEST(LearnedRules, ALearnedRangeKeepsItsShapeAboveACheckLowerBound) {
    TTableSchema Schema;
    Schema.Table = "T";
    Schema.Columns = {Column("AMOUNT", false)};
    Schema.Columns[0].Precision = 9;
    Schema.Columns[0].Scale = 2;
    Schema.Columns[0].DomainCheck = "CHECK (VALUE > 100)";
    TTestField Amount = Field("AMOUNT", 8, 9);
    Amount.SubType = 1;
    TTestField* Fields[] = {&Amount};
    const TTableSample Sample = ParseTableSample(
        "sample\t100\t100\t1\ncolumn\tAMOUNT\tnumber\t100\t0\t100\n"
        "deciles\tAMOUNT\t150\t151\t152\t153\t154\t155\t156\t157\t158\t159\t90000\n");
    SuggestRules(Schema, Fields, &Sample);
    ASSERT_FALSE(Amount.LearnedDeciles.empty());
    ASSERT_FALSE(Amount.RowBounds.empty());
    const TFieldPreview Preview = PreviewField({}, nullptr, 0, "T", Amount, 1, 1000);
    ASSERT_EQ(Preview.Values.size(), 1000u);
    int Low = 0;
    for (const AnsiString& Value : Preview.Values) {
        const double V = std::stod(Value.ToStdString());
        EXPECT_GT(V, 100) << Value.ToStdString();
        Low += V < 160;
    }
    EXPECT_GT(Low, 850) << "nine deciles of ten lie between 150 and 159";
}

// Deciles a host reports that no column can have (out of order, not
// numbers, beyond what a value carries) teach nothing: the field keeps the
// rule suggested from the schema, and its values stay within their type.
TEST(LearnedRules, DecilesNoColumnCanHaveAreNotLearned) {
    struct TCase {
        std::int32_t Type;
        const char* Deciles; // eleven, TAB-separated
        bool Learned;
    };
    const TCase Cases[] = {
        {8, "0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10", true},
        {8, "0\t1\t2\t-9223372036854775808\t4\t5\t6\t7\t8\t9\t10", false},
        {8, "0\t1\t2\t4\t3\t5\t6\t7\t8\t9\t10", false},
        {8, "0\t1\tnan\t3\t4\t5\t6\t7\t8\t9\t10", false},
        {27, "-1\t0\t1\t2\t3\t4\t5\t6\t7\t8\t9.5", true},
        {27, "-1e300\t-1\t0\t1\t2\t3\t4\t5\t6\t7\t1e300", false},
        {27, "0\t1\t2\t3\t4\t5\t6\t7\t8\t9\tinf", false},
        {12, "2020-01-01\t2020-01-02\t2020-01-03\t2019-12-31\t2020-01-05\t2020-01-06\t"
             "2020-01-07\t2020-01-08\t2020-01-09\t2020-01-10\t2020-01-11",
         false},
    };
    for (const TCase& Case : Cases) {
        TTableSchema Schema;
        Schema.Table = "T";
        Schema.Columns = {Column("X", false)};
        TTestField Plain = Field("X", Case.Type, Case.Type == 27 ? 8 : 4);
        TTestField Learned = Field("X", Case.Type, Case.Type == 27 ? 8 : 4);
        TTestField* PlainOnly[] = {&Plain};
        TTestField* Fields[] = {&Learned};
        SuggestRules(Schema, PlainOnly);
        const std::string Kind = Case.Type == 12 ? "date" : "number";
        const TTableSample Sample = ParseTableSample("sample\t100\t100\t1\ncolumn\tX\t" + Kind +
                                                     "\t100\t0\t100\ndeciles\tX\t" +
                                                     Case.Deciles + "\n");
        SuggestRules(Schema, Fields, &Sample);
        EXPECT_EQ(!Learned.LearnedDeciles.empty(), Case.Learned) << Case.Deciles;
        if (Case.Learned) continue;
        EXPECT_EQ(Learned.MinInt, Plain.MinInt) << Case.Deciles;
        EXPECT_EQ(Learned.MaxInt, Plain.MaxInt) << Case.Deciles;
        EXPECT_EQ(Learned.MinDate, Plain.MinDate) << Case.Deciles;
        EXPECT_EQ(Learned.MaxDate, Plain.MaxDate) << Case.Deciles;
    }
}

// A timestamp column whose sampled values all fall at midnight (the
// sample's HIRE_DATE) holds dates: new values are dates at midnight. One
// value with a time of day, among the deciles or the most frequent values,
// keeps the times of day.
TEST(LearnedRules, TimestampsSampledAtMidnightGiveDates) {
    const std::string Midnights = "1988-12-28 00:00:00\t1989-02-06 00:00:00\t1989-04-05\t"
                                  "1989-04-17 00:00:00\t1990-01-17 00:00:00\t1990-05-01 00:00:00\t"
                                  "1990-06-04 00:00:00\t1991-01-01 00:00:00\t1992-02-03 00:00:00\t"
                                  "1993-06-01 00:00:00\t1994-05-01 00:00:00";
    struct TCase {
        std::string Deciles; // eleven, TAB-separated
        const char* Values;  // "value" lines
        bool Dates;
    };
    std::string OneNoon = Midnights;
    OneNoon.replace(OneNoon.find("1990-05-01 00:00:00"), 19, "1990-05-01 12:30:00");
    const TCase Cases[] = {
        {Midnights, "", true},
        {Midnights, "value\tX\t1990-01-17 00:00:00\t3\n", true},
        {Midnights, "value\tX\t1990-01-17 08:15:00\t3\n", false},
        {OneNoon, "", false},
    };
    for (const TCase& Case : Cases) {
        TTableSchema Schema;
        Schema.Table = "T";
        Schema.Columns = {Column("X", false)};
        TTestField X = Field("X", ftTimestamp, 8);
        TTestField* Fields[] = {&X};
        const TTableSample Sample =
            ParseTableSample("sample\t100\t100\t1\ncolumn\tX\ttimestamp\t100\t0\t100\n" +
                             std::string(Case.Values) + "deciles\tX\t" + Case.Deciles + "\n");
        SuggestRules(Schema, Fields, &Sample);
        ASSERT_FALSE(X.LearnedDeciles.empty()) << Case.Deciles;
        EXPECT_EQ(!X.IncludeTime, Case.Dates) << Case.Deciles << " " << Case.Values;
        const std::string Note = X.SuggestNote.ToStdString();
        EXPECT_EQ(Note.find("at midnight") != std::string::npos, Case.Dates) << Note;
        EXPECT_EQ(Note.find("the day's and the time's") == std::string::npos, Case.Dates) << Note;
    }
}

} // namespace
} // namespace zv
