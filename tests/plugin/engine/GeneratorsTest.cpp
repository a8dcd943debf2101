/*
 * Checks random test-data generators against fixed reference values, and checks how far each call
 * moves the shared random seed. A test fills in a TTestField, sets the global RandomSeed where the
 * outcome depends on it, calls a generator, and compares the result, the seed or the error raised.
 * SeedAfter computes the expected seed independently, so a generator that takes one draw more or
 * less fails even when its value looks plausible. Fields come in two kinds, those that draw from
 * numeric bounds and those built by ListField that pick a line of text and convert it. The fixture
 * swaps the global format settings for each test, because the list conversions read dates and
 * numbers through them.
 */
#include "Generators.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "RandomSource.h"
#include "TestField.h"
#include "rtl/Conversions.h"
#include "rtl/Exception.h"

namespace zv {
namespace {

// The shortest text that reads back as the same double.
std::string RoundTrip(double value) {
    // The result is not null-terminated, so the string is built from the end pointer. 64 bytes
    // exceed the longest shortest-form double, which is why the error code is not looked at.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// Advances the seed as the generators are expected to, one multiply-and-add per draw, relying on
// unsigned arithmetic wrapping at 32 bits. Seed 1 becomes 134775814 after one step; zero steps
// return the seed unchanged, which the table in DrawsPerCall uses for a call that takes no draw.
std::uint32_t SeedAfter(std::uint32_t seed, int steps) {
    for (int i = 0; i < steps; ++i)
        seed = seed * 134775813u + 1u;
    return seed;
}

// List lines are read in the neutral regional settings.
class Generators : public ::testing::Test {
protected:
    // Only the format settings are saved and replaced here. RandomSeed is left as the previous
    // test had it, so a test that depends on particular draws must set it itself.
    void SetUp() override {
        FSaved = FormatSettings();
        SetFormatSettings(TFormatSettings());
    }
    void TearDown() override { SetFormatSettings(FSaved); }

    // Builds a field whose values come from the given lines, kept in order so that a drawn index
    // of 0 means the first line. An empty vector gives a list that exists but has no lines, unlike
    // a field whose ValueList was never set.
    static TTestField ListField(std::int32_t type, std::vector<const char*> lines) {
        TTestField field;
        field.FieldType = type;
        field.GenType = 1;
        field.ValueList = std::make_unique<TStringList>();
        for (const char* line : lines)
            field.ValueList->Add(line);
        return field;
    }

private:
    TFormatSettings FSaved;
};

// The first value can be followed by hand: seed 1 steps to 134775814, which is about 0.0314 of
// 2^32. That share of the span 65535 is 2056 after truncation, and -32768 + 2056 = -30712.
TEST_F(Generators, IntegerReferenceValues) {
    TTestField field;
    field.MinInt = -32768;
    field.MaxInt = 32767;
    RandomSeed = 1;
    std::vector<std::int32_t> values;
    for (int i = 0; i < 6; ++i)
        values.push_back(GenInteger(field));
    EXPECT_EQ(values, (std::vector<std::int32_t>{-30712, 23660, -19492, -14883, 11248, -11883}));
}

// GenFloat returns a count of ten-thousandths. With five digits and precision 2 the first draw is
// 38221, which stands for 382.21 and so comes back as 3822100.
TEST_F(Generators, FloatReferenceValues) {
    TTestField field;
    field.Digits = 5;
    field.Precision = 2;
    RandomSeed = 777;
    std::vector<std::int64_t> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(GenFloat(field));
    EXPECT_EQ(values, (std::vector<std::int64_t>{3822100, 6838200, 2317900, 8569900, 885700}));
}

TEST_F(Generators, StringReferenceValues) {
    TTestField field;
    field.MaxLen = 5;
    // EndChar is exclusive: 91 is one past 'Z', so the letters run from A to Z.
    field.StartChar = 65;
    field.EndChar = 91;
    RandomSeed = 777;
    std::vector<std::string> values;
    for (int i = 0; i < 3; ++i)
        values.push_back(GenString(field).ToStdString());
    EXPECT_EQ(values, (std::vector<std::string>{"RGWCK", "RXKHK", "XODBK"}));
}

// A prefix goes before the drawn characters and takes no draw: the values
// are the reference values behind it, cut to Max Length, and the source ends
// where it ends without one.
TEST_F(Generators, APrefixGoesBeforeTheSameDrawsWithinMaxLength) {
    TTestField field;
    field.MaxLen = 5;
    field.StartChar = 65;
    field.EndChar = 91;
    const struct {
        const char* Prefix;
        std::vector<std::string> Values;
    } cases[] = {
        {"", {"RGWCK", "RXKHK", "XODBK"}},
        {"a-", {"a-RGW", "a-RXK", "a-XOD"}},
        {"abcdefg", {"abcde", "abcde", "abcde"}},
    };
    for (const auto& c : cases) {
        field.Prefix = c.Prefix;
        RandomSeed = 777;
        std::vector<std::string> values;
        for (int i = 0; i < 3; ++i)
            values.push_back(GenString(field).ToStdString());
        EXPECT_EQ(values, c.Values) << c.Prefix;
        // Three strings at one length draw plus five character draws each make 18, even for the
        // seven-character prefix that leaves no room for a drawn character.
        EXPECT_EQ(RandomSeed, SeedAfter(777, 18)) << c.Prefix;
    }
    // The cut to MaxLen seen above does not apply here: a MaxLen of 0 still lets the whole prefix
    // through.
    field.MaxLen = 0; // no characters drawn: the prefix alone
    field.Prefix = "p";
    EXPECT_EQ(GenString(field).ToStdString(), "p");
}

TEST_F(Generators, DateReferenceValues) {
    TTestField field;
    field.MinDate = 45000;
    field.MaxDate = 45060;
    RandomSeed = 99;
    std::vector<std::string> values;
    for (int i = 0; i < 3; ++i)
        values.push_back(RoundTrip(GenDate(field)));
    EXPECT_EQ(values, (std::vector<std::string>{"45006", "45010", "45040"}));

    // With the time included each date takes a second draw for the fraction of the day, so the
    // second date here uses the third draw and matches the third date above, 45040. The draw that
    // gave day 10 of 60 above now gives the fraction 0.16856, and 60 * 0.16856 truncates to 10.
    field.IncludeTime = true;
    RandomSeed = 99;
    values.clear();
    for (int i = 0; i < 2; ++i)
        values.push_back(RoundTrip(GenDate(field)));
    EXPECT_EQ(values, (std::vector<std::string>{"45006.16856418201", "45040.16627087048"}));
}

// Results are whole seconds stored as fractions of a day. The first one times 86400 is 32483, or
// 09:01:23, which lies 3683 seconds into the 32400-second span starting at 08:00.
TEST_F(Generators, TimeReferenceValues) {
    TTestField field;
    field.MinTime = EncodeTime(8, 0, 0, 0);
    field.MaxTime = EncodeTime(17, 0, 0, 0);
    RandomSeed = 4242;
    std::vector<std::string> values;
    for (int i = 0; i < 3; ++i)
        values.push_back(RoundTrip(GenTime(field)));
    EXPECT_EQ(values, (std::vector<std::string>{"0.37596064814814817", "0.5153009259259259",
                                                "0.5740393518518518"}));
}

// Pins the number of draws for each kind of call. Later values in a sequence depend on it, so
// adding or dropping a draw in one generator shifts everything generated after it from the same
// seed.
TEST_F(Generators, DrawsPerCall) {
    TTestField plain;
    plain.MaxLen = 5;
    TTestField withTime;
    withTime.IncludeTime = true;
    withTime.MaxDate = 10;
    TTestField minLen;
    minLen.MinLen = 2;
    minLen.MaxLen = 4;
    minLen.StartChar = minLen.EndChar = 65;
    TTestField empty;
    empty.MaxLen = 0;
    TTestField digits;
    digits.Digits = 5;
    const TTestField list = ListField(37, {"a", "b"});
    struct Case {
        const char* Name;
        std::function<void()> Call;
        int Steps;
    };
    // A string costs one draw for its length and one per character, so five characters cost 6 and
    // an empty string still costs 1. A list field costs exactly one draw whichever generator reads
    // it, including GenFixedFloat, which takes none without a list. The lambdas hold references to
    // the fields above, which must outlive the loop.
    const std::vector<Case> cases = {
        {"GenInteger", [&] { GenInteger(plain); }, 1},
        {"GenFloat", [&] { GenFloat(digits); }, 1},
        {"GenFixedFloat", [&] { GenFixedFloat(plain); }, 0},
        {"GenDate", [&] { GenDate(plain); }, 1},
        {"GenDate with time", [&] { GenDate(withTime); }, 2},
        {"GenTime", [&] { GenTime(plain); }, 1},
        {"GenString of 5", [&] { GenString(plain); }, 6},
        {"GenString of 0", [&] { GenString(empty); }, 1},
        {"PickFromList", [&] { PickFromList(list); }, 1},
        {"GenInteger from list", [&] { GenInteger(list); }, 1},
        {"GenFloat from list", [&] { GenFloat(list); }, 1},
        {"GenFixedFloat from list", [&] { GenFixedFloat(list); }, 1},
        {"GenDate from list", [&] { GenDate(list); }, 1},
        {"GenTime from list", [&] { GenTime(list); }, 1},
        {"GenString from list", [&] { GenString(list); }, 1},
    };
    for (const Case& c : cases) {
        RandomSeed = 31337;
        c.Call();
        EXPECT_EQ(RandomSeed, SeedAfter(31337, c.Steps)) << c.Name;
    }
    // With MinLen the length is still one draw, then one per character.
    RandomSeed = 31337;
    // The length is itself random here, so the expected seed has to be worked out from the string
    // that came back.
    const int length = GenString(minLen).Length();
    EXPECT_EQ(RandomSeed, SeedAfter(31337, 1 + length));
}

// A span of zero must not skip the draw, otherwise fields generated afterwards would change
// whenever the bounds happen to meet.
TEST_F(Generators, EqualIntegerBoundsGiveTheBoundAndStillDraw) {
    TTestField field;
    field.MinInt = field.MaxInt = -7;
    RandomSeed = 3;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(GenInteger(field), -7);
        EXPECT_EQ(RandomSeed, SeedAfter(3, i));
    }
}

TEST_F(Generators, FloatDigitsAndPrecision) {
    struct Case {
        std::int32_t Digits, Precision;
        std::int64_t Max;  // the largest count of ten-thousandths
        std::int64_t Step; // every count is a multiple of this
    };
    // Max is the largest draw, 10^Digits - 1, divided by 10^Precision and counted in
    // ten-thousandths: 99999 / 100 = 999.99 gives 9999900. A negative Precision multiplies
    // instead, so one digit with -2 reaches 9 * 100 = 900. Zero or negative Digits leave 0 as the
    // only value.
    const std::vector<Case> cases = {
        {5, 2, 9999900, 100},   // 0.00 .. 999.99
        {3, 0, 9990000, 10000}, // the whole numbers 0 .. 999
        {2, 5, 10, 1},          // 0.0000 .. 0.0010: 0.00099 rounds to 0.0010
        {0, 2, 0, 1},           {-3, 0, 0, 1}, {1, -2, 9000000, 1000000}, // 0, 100, .. 900
    };
    for (const Case& c : cases) {
        TTestField field;
        field.Digits = c.Digits;
        field.Precision = c.Precision;
        RandomSeed = 555;
        std::set<std::int64_t> seen;
        for (int i = 0; i < 20000; ++i) {
            const std::int64_t v = GenFloat(field);
            ASSERT_GE(v, 0) << c.Digits << "/" << c.Precision;
            ASSERT_LE(v, c.Max) << c.Digits << "/" << c.Precision;
            ASSERT_EQ(v % c.Step, 0) << c.Digits << "/" << c.Precision << ": " << v;
            seen.insert(v);
        }
        // The first row has 100000 possible values, too many for 20000 draws to be sure of meeting
        // the top one, so it is held to the bounds and the step only.
        if (c.Max / c.Step < 1000) { // small ranges are drawn to their top
            EXPECT_TRUE(seen.count(c.Max)) << c.Digits << "/" << c.Precision;
        }
    }
}

TEST_F(Generators, FloatOutOfRangeRaises) {
    TTestField field;
    // A power of ten beyond the extended range: no draw for Digits ...
    field.Digits = 4933;
    RandomSeed = 8;
    EXPECT_THROW(GenFloat(field), EOverflow);
    // The unchanged seed shows that the power for Digits is computed before the draw. The power
    // for Precision comes after it, hence the one step expected in the loop below.
    EXPECT_EQ(RandomSeed, 8u);
    // ... and after the draw for Precision.
    field.Digits = 5;
    for (std::int32_t precision : {4933, -4933}) {
        field.Precision = precision;
        RandomSeed = 8;
        try {
            GenFloat(field);
            // Records the failure without leaving the test, so the other precision is still tried;
            // FAIL would return at once.
            ADD_FAILURE() << precision;
        } catch (const EOverflow& e) {
            EXPECT_EQ(e.Message(), "Floating point overflow");
        }
        EXPECT_EQ(RandomSeed, SeedAfter(8, 1));
    }
    // A t beyond 64 bits.
    field.Digits = 4932;
    field.Precision = 2;
    RandomSeed = 8;
    try {
        GenFloat(field);
        FAIL();
    } catch (const EInvalidOp& e) {
        EXPECT_EQ(e.Message(), "Invalid floating point operation");
    }
    // From 19 digits some draws no longer fit.
    field.Digits = 19;
    // Ten to the 19th is above the signed 64-bit limit of about 9.22 * 10^18, so success depends
    // on the draw. The test asks only for a mix of successes and failures.
    RandomSeed = 8;
    int failures = 0;
    for (int i = 0; i < 200; ++i) {
        try {
            GenFloat(field);
        } catch (const EInvalidOp&) {
            ++failures;
        }
    }
    EXPECT_GT(failures, 0);
    EXPECT_LT(failures, 200);
    // A count of ten-thousandths beyond 64 bits.
    field.Digits = 18;
    field.Precision = -2;
    RandomSeed = 8;
    EXPECT_THROW(GenFloat(field), EInvalidOp);
}

// Neither Digits nor repeated calls affect the value as long as the field has no list.
TEST_F(Generators, FixedFloatIsConstant) {
    TTestField field;
    field.Digits = 7;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GenFixedFloat(field), 25487.254);
}

TEST_F(Generators, DatesAreWholeDaysBelowTheUpperDay) {
    TTestField field;
    // Both bounds are cut to whole days first, giving 45000 up to but not including 45010. The set
    // comparison needs all ten days to turn up and no others.
    field.MinDate = 45000.9; // times of day of the bounds play no part
    field.MaxDate = 45010.2;
    RandomSeed = 4;
    std::set<double> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(GenDate(field));
    std::set<double> expected;
    for (int day = 45000; day < 45010; ++day)
        expected.insert(day);
    EXPECT_EQ(seen, expected);

    field.MaxDate = 45000.1; // the same day every time
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GenDate(field), 45000);

    field.IncludeTime = true;
    // A span of one day fixes the date part at 45000, so subtracting it leaves just the time
    // fraction, which must come close to both ends of the day without reaching 1.
    field.MaxDate = 45001;
    double lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const double fraction = GenDate(field) - 45000;
        lowest = std::min(lowest, fraction);
        highest = std::max(highest, fraction);
    }
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
    EXPECT_LT(highest, 1);
}

TEST_F(Generators, ReversedDateBoundsRaiseNothing) {
    TTestField field;
    field.MinDate = 45010;
    field.MaxDate = 45000;
    RandomSeed = 6;
    for (int i = 0; i < 1000; ++i) {
        const double day = GenDate(field);
        // The gap fits a span of -10 taken as an unsigned 32-bit number: its largest draw,
        // 4294967285, reads as -11 when signed and gives 44999, while small draws start at 45010.
        // The days between the two bounds are therefore never produced.
        EXPECT_TRUE(day < 45000 || day >= 45010) << day;
        EXPECT_EQ(day, std::floor(day));
    }
}

TEST_F(Generators, TimesAreWholeSecondsBelowTheUpperBound) {
    TTestField field;
    field.MinTime = EncodeTime(0, 0, 0, 0);
    field.MaxTime = EncodeTime(23, 59, 59, 0);
    RandomSeed = 12;
    int highest = 0;
    for (int i = 0; i < 200000; ++i) {
        int h, m, s, ms;
        const TDateTime t = GenTime(field);
        DecodeTime(t, h, m, s, ms);
        ASSERT_EQ(ms, 0);
        // Exact equality is intended: the time must be the very double that EncodeTime yields, not
        // a sum that is merely close to it.
        ASSERT_EQ(t, EncodeTime(h, m, s, 0));
        highest = std::max(highest, h * 3600 + m * 60 + s);
    }
    // The upper bound 23:59:59 is second 86399 and is exclusive, so 86398 is the last second that
    // can appear.
    EXPECT_LE(highest, 86398);
    EXPECT_GT(highest, 86000);

    // Equal bounds (milliseconds dropped) give the lower bound every time;
    // the day part of the bounds plays no part.
    field.MinTime = 45000 + EncodeTime(8, 0, 0, 600);
    field.MaxTime = EncodeTime(8, 0, 0, 900);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GenTime(field), EncodeTime(8, 0, 0, 0));
}

// Unlike reversed dates, a reversed time span can lead to a value that is no time of day, and the
// encoding step rejects it. The draw has already been taken by then, so the seed has moved one
// step.
TEST_F(Generators, ReversedTimeBoundsFailToEncode) {
    TTestField field;
    field.MinTime = EncodeTime(17, 0, 0, 0);
    field.MaxTime = EncodeTime(8, 0, 0, 0);
    RandomSeed = 4242;
    try {
        GenTime(field);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid argument to time encode");
    }
    EXPECT_EQ(RandomSeed, SeedAfter(4242, 1));
}

TEST_F(Generators, StringLengthAndCharacters) {
    struct Case {
        std::int32_t MinInt, MaxInt, MinLen, MaxLen, StartChar, EndChar;
        std::set<int> Lengths;
        int LowChar, HighChar;
    };
    // Equal MinInt and MaxInt leave the length to MinLen and MaxLen; when they differ, as in 1 and
    // 3, they set it with the upper end excluded, giving 1 or 2. A positive MinLen not above
    // MaxLen gives an inclusive range, so 2 and 4 allow 2, 3 and 4. EndChar is excluded too, but
    // equal character bounds give that one character.
    const std::vector<Case> cases = {
        {0, 0, 0, 3, 65, 65, {3}, 65, 65},
        {0, 0, 0, 20, 32, 127, {20}, 32, 126},
        {0, 0, 0, 0, 32, 127, {0}, 0, 0},
        {0, 0, 0, -4, 32, 127, {0}, 0, 0},
        {1, 3, 0, 9, 250, 255, {1, 2}, 250, 254},
        {0, 0, 2, 4, 48, 58, {2, 3, 4}, 48, 57},
        {0, 0, 4, 4, 48, 58, {4}, 48, 57},
        {0, 0, 5, 4, 48, 58, {4}, 48, 57},  // MinLen above MaxLen: the plain rule
        {0, 0, -1, 4, 48, 58, {4}, 48, 57}, // a negative MinLen takes no part
    };
    for (const Case& c : cases) {
        TTestField field;
        field.MinInt = c.MinInt;
        field.MaxInt = c.MaxInt;
        field.MinLen = c.MinLen;
        field.MaxLen = c.MaxLen;
        field.StartChar = c.StartChar;
        field.EndChar = c.EndChar;
        RandomSeed = 21;
        std::set<int> lengths;
        // Both start outside the byte range, so high stays -1 when no character was produced, and
        // the LowChar and HighChar of the empty-string rows are then not compared.
        int low = 256, high = -1;
        for (int i = 0; i < 2000; ++i) {
            const AnsiString s = GenString(field);
            lengths.insert(s.Length());
            if (s.IsEmpty()) {
                // An empty result must be the null string, not an allocated buffer of length zero.
                EXPECT_EQ(s.Data(), nullptr);
            }
            for (char ch : s.View()) {
                // Going through unsigned char keeps codes such as 250 positive where plain char is
                // signed.
                low = std::min(low, static_cast<int>(static_cast<unsigned char>(ch)));
                high = std::max(high, static_cast<int>(static_cast<unsigned char>(ch)));
            }
        }
        EXPECT_EQ(lengths, c.Lengths) << c.MinLen << ".." << c.MaxLen;
        if (high >= 0) {
            EXPECT_EQ(low, c.LowChar) << c.StartChar << ".." << c.EndChar;
            EXPECT_EQ(high, c.HighChar) << c.StartChar << ".." << c.EndChar;
        }
    }
}

// Runs one line of text through each typed generator. A line that does not convert to the
// requested type gives 0 and raises nothing, so the same line may be valid for one generator and
// zero for another.
TEST_F(Generators, ListLinesConvertOrGiveZero) {
    struct Case {
        const char* Line;
        std::int32_t Integer;
        double Fixed;
        std::int64_t Currency;
        TDateTime Date, DateTime, Time;
    };
    const TDateTime day = EncodeDate(2023, 12, 31);
    // The rows show how strict each conversion is. "2.5" is not rounded for an integer, "$10" is
    // read as hexadecimal by GenInteger alone, and a date followed by a time counts only when
    // IncludeTime is set. For "1e15" the double is fine, but 10^19 ten-thousandths do not fit in
    // 64 bits.
    const std::vector<Case> cases = {
        {"12abc", 0, 0, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0, 0},
        {" 42", 42, 42, 420000, 0, 0, 0},
        {"$10", 16, 0, 0, 0, 0, 0},
        {"2.5", 0, 2.5, 25000, 0, 0, 0},
        {"-0.25", 0, -0.25, -2500, 0, 0, 0},
        {"1e309", 0, 0, 0, 0, 0, 0},
        {"1e15", 0, 1e15, 0, 0, 0, 0}, // the count leaves 64 bits
        {"12/31/2023", 0, 0, 0, day, day, 0},
        {"12/31/2023 06:00", 0, 0, 0, 0, day + 0.25, 0},
        {"10:30", 0, 0, 0, 0, EncodeTime(10, 30, 0, 0), EncodeTime(10, 30, 0, 0)},
    };
    for (const Case& c : cases) {
        // With a single line every draw picks index 0, so the seed does not matter here.
        TTestField field = ListField(7, {c.Line});
        EXPECT_EQ(GenInteger(field), c.Integer) << c.Line;
        EXPECT_EQ(GenFixedFloat(field), c.Fixed) << c.Line;
        EXPECT_EQ(GenFloat(field), c.Currency) << c.Line;
        EXPECT_EQ(GenDate(field), c.Date) << c.Line;
        field.IncludeTime = true;
        EXPECT_EQ(GenDate(field), c.DateTime) << c.Line;
        EXPECT_EQ(GenTime(field), c.Time) << c.Line;
        EXPECT_EQ(GenString(field), c.Line) << c.Line;
    }
}

// Text from the list keeps its surrounding spaces, and an empty line is a valid value that can be
// picked like the others.
TEST_F(Generators, ListLinesComeBackUntouched) {
    const TTestField field = ListField(37, {"  spaced  ", "", "x"});
    std::set<std::string> seen;
    RandomSeed = 9;
    for (int i = 0; i < 200; ++i)
        seen.insert(GenString(field).ToStdString());
    EXPECT_EQ(seen, (std::set<std::string>{"  spaced  ", "", "x"}));

    const TTestField one = ListField(7, {"5"});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GenInteger(one), 5);
}

TEST_F(Generators, PickFromListUsesTheDrawAsIndex) {
    const TTestField field = ListField(37, {"a", "b", "c", "d"});
    // That next seed, 4294967295, times 4 lines and divided by 2^32 is just under 4, which
    // truncates to 3. The largest possible draw thus lands on the last line and not one past it.
    RandomSeed = 0x4D60AE66u; // the next seed is the largest
    EXPECT_EQ(PickFromList(field), "d");
}

// An empty list and a list that was never set must behave alike: the draw is taken first, yields
// index 0, and the lookup then raises the error. This differs from a line that fails to convert,
// which gives 0 quietly.
TEST_F(Generators, EmptyOrMissingListRaisesForEveryGenerator) {
    TTestField missing;
    missing.GenType = 1;
    const TTestField empty = ListField(37, {});
    for (const TTestField* field : std::vector<const TTestField*>{&empty, &missing}) {
        const std::vector<std::function<void()>> calls = {
            [&] { PickFromList(*field); },  [&] { GenInteger(*field); }, [&] { GenFloat(*field); },
            [&] { GenFixedFloat(*field); }, [&] { GenDate(*field); },    [&] { GenTime(*field); },
            [&] { GenString(*field); },
        };
        for (const auto& call : calls) {
            RandomSeed = 10;
            try {
                call();
                ADD_FAILURE() << "no error";
            } catch (const EListError& e) {
                EXPECT_EQ(e.Message(), "List index out of bounds (0)");
            }
            EXPECT_EQ(RandomSeed, SeedAfter(10, 1));
        }
    }
}

} // namespace
} // namespace zv
