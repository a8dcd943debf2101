// The value engine's reference sequences, checked without GoogleTest so that
// the 32-bit build (run under qemu-i386) proves the same bits as x86-64.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "Generators.h"
#include "RandomSource.h"
#include "TestField.h"
#include "rtl/DateTime.h"
#include "rtl/FloatMath.h"

namespace {

// Counted by Check; main turns it into the exit status.
int Failures = 0;

// A mismatch is printed and counted but does not stop the program, so one run shows the outcome of
// every sequence.
void Check(const char* what, const std::vector<std::string>& actual,
           const std::vector<std::string>& expected) {
    std::string text;
    for (const std::string& value : actual)
        text += value + " ";
    const bool ok = actual == expected;
    std::printf("%s %s: %s\n", ok ? "ok  " : "FAIL", what, text.c_str());
    if (!ok) ++Failures;
}

// to_chars without a precision writes the shortest text that reads back as the same double, so
// equal texts mean equal values. It adds no terminating zero; ptr marks the end.
std::string Text(double value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof(buffer), value).ptr);
}

// The seed is set once, and the count calls then continue one sequence.
template <typename F> std::vector<std::string> Run(std::uint32_t seed, int count, F next) {
    zv::RandomSeed = seed;
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i)
        values.push_back(next());
    return values;
}

} // namespace

int main() {
    using namespace zv;
    // Each seed is the one before * 134775813 + 1 modulo 2^32: 0 gives 1, and 1 gives 134775814.
    Check("seed from 0", Run(0, 5, [] { return std::to_string(NextRandomSeed()); }),
          {"1", "134775814", "3698175007", "870078620", "1172187917"});
    Check("RandomInt(100) from 12345", Run(12345, 8, [] { return std::to_string(RandomInt(100)); }),
          {"38", "28", "7", "55", "63", "34", "43", "7"});

    TTestField integer;
    integer.MinInt = -32768;
    integer.MaxInt = 32767;
    Check("GenInteger from 1", Run(1, 6, [&] { return std::to_string(GenInteger(integer)); }),
          {"-30712", "23660", "-19492", "-14883", "11248", "-11883"});

    // GenFloat's results count ten-thousandths: 3822100 is 382.21, which has 5 digits, 2 of them
    // decimals.
    TTestField money;
    money.Digits = 5;
    money.Precision = 2;
    Check("GenFloat from 777", Run(777, 5, [&] { return std::to_string(GenFloat(money)); }),
          {"3822100", "6838200", "2317900", "8569900", "885700"});

    TTestField text;
    text.MaxLen = 5;
    text.StartChar = 65;
    text.EndChar = 91;
    Check("GenString from 777", Run(777, 3, [&] { return GenString(text).ToStdString(); }),
          {"RGWCK", "RXKHK", "XODBK"});

    TTestField date;
    date.MinDate = 45000;
    date.MaxDate = 45060;
    Check("GenDate from 99", Run(99, 3, [&] { return Text(GenDate(date)); }),
          {"45006", "45010", "45040"});
    // The time takes a draw between two dates: the second date here is 45040, the third one of the
    // list without times.
    date.IncludeTime = true;
    Check("GenDate with time from 99", Run(99, 2, [&] { return Text(GenDate(date)); }),
          {"45006.16856418201", "45040.16627087048"});

    // Times are fractions of a day, so these bounds are 8/24 and 17/24.
    TTestField time;
    time.MinTime = EncodeTime(8, 0, 0, 0);
    time.MaxTime = EncodeTime(17, 0, 0, 0);
    Check("GenTime from 4242", Run(4242, 3, [&] { return Text(GenTime(time)); }),
          {"0.37596064814814817", "0.5153009259259259", "0.5740393518518518"});

    // The hex literals carry the full 64-bit mantissa of the x87 long double, so == checks the
    // last bit too. Halves go to the even neighbour: 2.5 to 2 and -3.5 to -4.
    Check("IntPower steps",
          {IntPower(10, 33) == 0xc.5371912364ce306p+106L ? "exact" : "differs",
           IntPower(10, -50) == 0xe.f73d256a5c0f77cp-170L ? "exact" : "differs",
           RoundHalfEven(2.5L) == 2 && RoundHalfEven(-3.5L) == -4 ? "even" : "odd"},
          {"exact", "exact", "even"});

    std::printf("%d failure(s)\n", Failures);
    return Failures == 0 ? 0 : 1;
}
