// The suggested rules of a column's CHECK, run against the recording host:
// every record's first try already satisfies the CHECK, so the retry has
// nothing to redraw. One case per form of CHECK, each with a test of the
// values the CHECK lets through: ranges of numbers and dates, and texts in
// one case.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GenerationRun.h"
#include "RandomSource.h"
#include "RecordingHost.h"
#include "SuggestRules.h"
#include "TestField.h"
#include "rtl/DateTime.h"

namespace zv {
namespace {

struct TCheckFormCase {
    const char* Form;
    std::int32_t Type, SubType;
    std::int32_t Precision, Scale; // NUMERIC/DECIMAL digits and decimals
    const char* DomainCheck;
    // Whether the CHECK passes a value, read as a number (a NUMERIC's
    // value, a date's day number).
    std::function<bool(long double)> Passes;
};

std::ostream& operator<<(std::ostream& Out, const TCheckFormCase& Case) { return Out << Case.Form; }

class CheckFormsRunTest : public ::testing::TestWithParam<TCheckFormCase> {
protected:
    CheckFormsRunTest() {
        Host.Databases = {{"Main", "/data/main.fdb", true, {{"T", {}}}}};
        Extensions = Host.Extensions();
    }

    // The values Count records of the suggested rules give X.
    std::vector<long double> Run(const TCheckFormCase& Case, int Count) {
        TTestField Field;
        Field.Name = "X";
        Field.FieldType = Case.Type;
        Field.SubType = Case.SubType;
        Field.MinInt = DefaultMinInt(Case.Type, Case.SubType);
        Field.MaxInt = DefaultMaxInt(Case.Type, Case.SubType);
        TTableSchema Schema{"T", {}, {}, {}, {}};
        TSchemaColumn& Column = Schema.Columns.emplace_back();
        Column.Name = "X";
        Column.Nullable = false;
        Column.Precision = Case.Precision;
        Column.Scale = Case.Scale;
        Column.DomainCheck = Case.DomainCheck;
        TTestField* Fields[] = {&Field};
        EXPECT_TRUE(SuggestRules(Schema, Fields).Ticked[0]);
        TGlobalRandomSource Random;
        RandomSeed = 11;
        TGenerationRun Run(Host.Services(), &Extensions, 0, "T", Random);
        Run.AddField(Field);
        TRunSettings Settings;
        Settings.Count = Count;
        Run.Prepare(Settings);
        Run.BuildStatement();
        TPlainRunObserver Observer;
        Run.Execute(Observer);
        std::vector<long double> Values;
        for (const auto& Row : Host.Rows()) {
            const TParamCopy& Value = Row.at(0);
            Values.push_back(Value.Kind == pkCurrency ? Value.Currency() / 10000.0L
                             : Value.Kind == pkDate   ? Value.Double()
                                                      : Value.Integer());
        }
        EXPECT_EQ(int(Values.size()), Count);
        return Values;
    }

    TRecordingHost Host;
    THostExtensions Extensions{};
};

TEST_P(CheckFormsRunTest, EveryFirstTryPassesTheCheck) {
    const TCheckFormCase& Case = GetParam();
    int Refused = 0;
    for (const long double Value : Run(Case, 2000))
        if (!Case.Passes(Value)) ++Refused;
    EXPECT_EQ(Refused, 0) << Case.Form;
}

const TDateTime Day2020 = EncodeDate(2020, 1, 1);

INSTANTIATE_TEST_SUITE_P(
    Forms, CheckFormsRunTest,
    ::testing::Values(
        // A NUMERIC's lower bound above 0: most of NUMERIC(5,2)'s values
        // (0 to 999.99) lay below it and were refused.
        TCheckFormCase{"NUMERIC lower bound", ftInteger, 1, 5, 2, "CHECK (VALUE >= 900)",
                       [](long double V) { return V >= 900; }},
        TCheckFormCase{"NUMERIC bound excluded", ftInteger, 1, 5, 2, "CHECK (VALUE > 999.5)",
                       [](long double V) { return V > 999.5L; }},
        // The employee sample's BUDGET domain.
        TCheckFormCase{"NUMERIC range", ftInt64, 1, 12, 2,
                       "CHECK (VALUE > 10000 AND VALUE <= 2000000)",
                       [](long double V) { return V > 10000 && V <= 2000000; }},
        TCheckFormCase{"NUMERIC BETWEEN", ftInteger, 1, 9, 2, "CHECK (VALUE BETWEEN 5000 AND 6000)",
                       [](long double V) { return V >= 5000 && V <= 6000; }},
        TCheckFormCase{"NUMERIC narrow range", ftInteger, 1, 9, 2,
                       "CHECK (VALUE >= 5000 AND VALUE < 5500)",
                       [](long double V) { return V >= 5000 && V < 5500; }},
        TCheckFormCase{"integer range", ftInteger, 0, 0, 0, "CHECK (VALUE BETWEEN 0 AND 6)",
                       [](long double V) { return V >= 0 && V <= 6; }},
        TCheckFormCase{"date lower bound", ftDate, 0, 0, 0, "CHECK (VALUE >= DATE '2020-01-01')",
                       [](long double V) { return V >= Day2020; }},
        // A date written as a string, which the engine converts: most of
        // the suggested 1980 to 2029 lay outside these bounds.
        TCheckFormCase{"date in a string", ftDate, 0, 0, 0, "CHECK (VALUE >= '2020-01-01')",
                       [](long double V) { return V >= Day2020; }},
        TCheckFormCase{"date in a string, day first", ftDate, 0, 0, 0,
                       "CHECK (VALUE < '01.01.1990')",
                       [](long double V) { return V < EncodeDate(1990, 1, 1); }},
        TCheckFormCase{"timestamp in a string", ftTimestamp, 0, 0, 0,
                       "CHECK (VALUE > '2020-01-01 12:00')",
                       [](long double V) { return V > Day2020 + 0.5L; }}));

// A text column whose CHECK asks for one case: the values its name
// suggests (cities, names: mixed case), or codes, turned into that case.
struct TTextCaseForm {
    const char* Column;
    const char* Check;
    bool Upper;
};

std::ostream& operator<<(std::ostream& Out, const TTextCaseForm& Form) { return Out << Form.Check; }

class TextCaseRunTest : public ::testing::TestWithParam<TTextCaseForm> {};

TEST_P(TextCaseRunTest, EveryFirstTryIsInTheCheckCase) {
    const TTextCaseForm& Form = GetParam();
    TRecordingHost Host;
    Host.Databases = {{"Main", "/data/main.fdb", true, {{"T", {}}}}};
    THostExtensions Extensions = Host.Extensions();
    TTestField Field;
    Field.Name = Form.Column;
    Field.FieldType = ftVarChar;
    Field.MaxLen = 25;
    TTableSchema Schema{"T", {}, {}, {}, {}};
    TSchemaColumn& Column = Schema.Columns.emplace_back();
    Column.Name = Form.Column;
    Column.Nullable = false;
    Column.CharLength = 25;
    Schema.Checks = {{"C_CASE", Form.Check}};
    TTestField* Fields[] = {&Field};
    ASSERT_TRUE(SuggestRules(Schema, Fields).Ticked[0]);
    EXPECT_NE(Field.SuggestNote.ToStdString().find("after the draw (CHECK C_CASE)"),
              std::string::npos)
        << Field.SuggestNote.ToStdString();
    TGlobalRandomSource Random;
    RandomSeed = 5;
    TGenerationRun Run(Host.Services(), &Extensions, 0, "T", Random);
    Run.AddField(Field);
    TRunSettings Settings;
    Settings.Count = 500;
    Run.Prepare(Settings);
    Run.BuildStatement();
    TPlainRunObserver Observer;
    Run.Execute(Observer);
    ASSERT_EQ(Host.Rows().size(), 500u);
    int Refused = 0, Letters = 0;
    for (const auto& Row : Host.Rows())
        for (const char C : Row.at(0).Text) {
            const unsigned char U = static_cast<unsigned char>(C);
            Letters += std::isalpha(U) != 0;
            Refused += Form.Upper ? std::islower(U) != 0 : std::isupper(U) != 0;
        }
    EXPECT_EQ(Refused, 0) << Host.Rows().front().at(0).Text;
    EXPECT_GT(Letters, 500) << "the values have letters to turn";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TextCaseRunTest,
    ::testing::Values(TTextCaseForm{"CITY", "CHECK (CITY = UPPER(CITY))", true},
                      TTextCaseForm{"LAST_NAME", "CHECK (LOWER(LAST_NAME) = LAST_NAME)", false},
                      TTextCaseForm{"NOTE", "CHECK (NOTE IS NULL OR NOTE = UPPER(NOTE))", true},
                      TTextCaseForm{"X", "CHECK (X = LOWER(X))", false}));

} // namespace
} // namespace zv
