// Nanoseconds per value of each generator, measured in one run beside the
// bare step of the random source, and their ratio to that step. Targets:
// GenInteger within 2x the bare step; GenString of 20 characters under 200 ns.
// Realistic values (dictionaries, masks) are set beside GenString of their
// own mean length, measured before the run; target at most 2x.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BuiltinDictionaries.h"
#include "DictionaryValues.h"
#include "Generators.h"
#include "ParamValue.h"
#include "RandomSource.h"
#include "TestField.h"
#include "ValueMask.h"
#include "WeightedList.h"
#include "rtl/DateTime.h"

namespace {

using namespace zv;

// The bounds lie 65535 apart, the number BareStep passes to RandomInt, so the GenInteger row and
// the bare step are compared over a range of the same size.
TTestField IntegerField() {
    TTestField f;
    f.FieldType = 7;
    f.MinInt = -32768;
    f.MaxInt = 32767;
    return f;
}

// Serves GenFloat and GenFixedFloat as it stands. RecordFields takes a copy and changes its type,
// so a change of the digits here reaches the record benchmarks too.
TTestField FloatField() {
    TTestField f;
    f.FieldType = 10;
    f.Digits = 5;
    f.Precision = 2;
    return f;
}

// The bounds are day numbers counted from 30 December 1899: 45000 is 15 March 2023 and 45060 is 14
// May 2023, 60 days later. The flag alone separates the GenDate row from the GenDate+time row.
TTestField DateField(bool includeTime) {
    TTestField f;
    f.FieldType = 35;
    f.MinDate = 45000;
    f.MaxDate = 45060;
    f.IncludeTime = includeTime;
    return f;
}

TTestField TimeField() {
    TTestField f;
    f.FieldType = 13;
    f.MinTime = EncodeTime(8, 0, 0, 0);
    f.MaxTime = EncodeTime(17, 0, 0, 0);
    return f;
}

// Sets only the upper length and leaves the lower one at its default. RegisterValueBenchmarks
// starts from this field as well and replaces MaxLen with each mean length it needs.
TTestField StringField() {
    TTestField f;
    f.FieldType = 37;
    f.MaxLen = 20;
    return f;
}

// The entries mix one to three digits, a "$" hexadecimal form and a negative number, so the timed
// draws do not all meet the same kind of text.
TTestField ListField() {
    TTestField f;
    f.FieldType = 8;
    f.GenType = 1;
    f.ValueList = std::make_unique<TStringList>();
    for (const char* line : {"1", "22", "333", "$FF", "-17"})
        f.ValueList->Add(line);
    return f;
}

// The divisor of the "x bare step" column. It is registered under its function name, and main
// finds it by comparing with "BareStep", so renaming it here alone would turn the whole column
// into 0.00.
void BareStep(benchmark::State& state) {
    RandomSeed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomInt(65535));
}

// The generator is a template parameter, so the compiler can inline the call and no std::function
// is added to the time. The seed is reset on entry because the library may enter a benchmark
// several times with different iteration counts, and each entry then starts from the same seed.
// DoNotOptimize keeps the unused result from being optimised away.
template <typename F> void Measure(benchmark::State& state, F generate) {
    RandomSeed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(generate());
}

void Integer(benchmark::State& s) {
    const TTestField f = IntegerField();
    Measure(s, [&] { return GenInteger(f); });
}
void Float(benchmark::State& s) {
    const TTestField f = FloatField();
    Measure(s, [&] { return GenFloat(f); });
}
void FixedFloat(benchmark::State& s) {
    const TTestField f = FloatField();
    Measure(s, [&] { return GenFixedFloat(f); });
}
void Date(benchmark::State& s) {
    const TTestField f = DateField(false);
    Measure(s, [&] { return GenDate(f); });
}
void DateWithTime(benchmark::State& s) {
    const TTestField f = DateField(true);
    Measure(s, [&] { return GenDate(f); });
}
void Time(benchmark::State& s) {
    const TTestField f = TimeField();
    Measure(s, [&] { return GenTime(f); });
}
void String20(benchmark::State& s) {
    const TTestField f = StringField();
    Measure(s, [&] { return GenString(f); });
}
void IntegerFromList(benchmark::State& s) {
    const TTestField f = ListField();
    Measure(s, [&] { return GenInteger(f); });
}
void ProduceString20(benchmark::State& s) {
    const TTestField f = StringField();
    TParamVariant param;
    // Zeroed once before the loop; after that, param and held are reused from one value to the
    // next, as a run reuses them from record to record.
    std::memset(&param, 0, sizeof(param));
    AnsiString held;
    Measure(s, [&] {
        ProduceParam(f, param, held);
        return param.VString;
    });
}

// One record of the run benchmark's shape (SMALLINT, NUMERIC(9,2),
// TIMESTAMP, VARCHAR(20)) produced as the run produces it: with the type
// table read per field per record, and with the run's plan made once.
std::vector<TTestField> RecordFields() {
    std::vector<TTestField> fields;
    fields.push_back(IntegerField());
    fields.push_back(FloatField());
    // Turns the float field into the NUMERIC column of the record: type 8 with sub type 1, the
    // pair BenchFields gives N_NUMERIC.
    fields.back().FieldType = 8;
    fields.back().SubType = 1;
    fields.push_back(DateField(true));
    // The text field has to stay last: both record benchmarks return param.VString once the loop
    // over the fields ends, and that member belongs to the last value produced.
    fields.push_back(StringField());
    return fields;
}
void RecordLookedUp(benchmark::State& s) {
    const std::vector<TTestField> fields = RecordFields();
    TParamVariant param{};
    AnsiString held;
    Measure(s, [&] {
        for (const TTestField& f : fields)
            ProduceParam(f, param, held);
        return param.VString;
    });
}
void RecordPlanned(benchmark::State& s) {
    const std::vector<TTestField> fields = RecordFields();
    // The plans are made before Measure starts, so their cost stays out of the time. plans[j]
    // belongs to fields[j], and the loop below relies on that shared order.
    std::vector<TParamPlan> plans;
    for (const TTestField& f : fields)
        plans.push_back(PlanParam(f));
    TParamVariant param{};
    AnsiString held;
    Measure(s, [&] {
        for (std::size_t j = 0; j < fields.size(); ++j)
            ProduceParam(fields[j], plans[j], param, held);
        return param.VString;
    });
}

BENCHMARK(BareStep);
// One iteration produces four fields, so the "ns/value" figure of this row and the next is the
// time of a whole record.
BENCHMARK(RecordLookedUp)->Name("record of 4, type table per field");
BENCHMARK(RecordPlanned)->Name("record of 4, plan per run");
BENCHMARK(Integer)->Name("GenInteger");
BENCHMARK(Float)->Name("GenFloat");
BENCHMARK(FixedFloat)->Name("GenFixedFloat");
BENCHMARK(Date)->Name("GenDate");
BENCHMARK(DateWithTime)->Name("GenDate+time");
BENCHMARK(Time)->Name("GenTime");
// RegisterValueBenchmarks builds names of this same form. If some case has a mean length of 20,
// two benchmarks share this name and the second table takes the lower time of the two.
BENCHMARK(String20)->Name("GenString(20)");
BENCHMARK(IntegerFromList)->Name("GenInteger(list)");
BENCHMARK(ProduceString20)->Name("ProduceParam(VARCHAR 20)");

// A realistic value and the length of GenString it is set beside.
struct TValueCase {
    std::string Name;
    std::function<AnsiString()> Generate;
    // Stays 0 until PrepareValueCases has measured it; registration and the second table both
    // build the GenString name from it.
    int MeanLength = 0;
};

// One vector shared by preparation, registration and the summary. The registered benchmarks hold
// references to its elements, so nothing may be added once RegisterValueBenchmarks has begun.
std::vector<TValueCase>& ValueCases() {
    static std::vector<TValueCase> cases;
    return cases;
}

// The limit is part of the name, which keeps two cases of one kind apart: Cpf is added with 14 and
// with 11, and the summary looks times up by name. The lambda copies both arguments because it
// runs long after this call has returned.
void AddDictionary(TDictionaryKind kind, std::int32_t maxLength) {
    const std::string limit = maxLength > 0 ? std::to_string(maxLength) : "no limit";
    ValueCases().push_back({std::string(DictionaryInfo(kind).Name) + "(" + limit + ")",
                            [=] { return GenDictionaryValue(kind, maxLength); }});
}

void AddMask(const char* pattern) {
    // The pattern is compiled once, outside the timing. Copies of the std::function share this one
    // mask through the pointer.
    auto mask = std::make_shared<TValueMask>(TValueMask::Compile(pattern));
    ValueCases().push_back({std::string("mask ") + pattern, [mask] { return mask->Generate(0); }});
}

// The realistic values measured, each with its mean length over 10000
// values (which also builds the dictionaries before any timing).
void PrepareValueCases() {
    using K = TDictionaryKind;
    AddDictionary(K::FirstName, 20);
    AddDictionary(K::City, 20);
    AddDictionary(K::Country, 40);
    AddDictionary(K::FullName, 30);
    AddDictionary(K::Company, 40);
    AddDictionary(K::Email, 40);
    AddDictionary(K::Phone, 20);
    AddDictionary(K::StreetAddress, 30);
    AddDictionary(K::Url, 60);
    AddDictionary(K::Word, 20);
    AddDictionary(K::Sentence, 80);
    // A limit of 0 appears as "no limit" in the name.
    AddDictionary(K::Paragraph, 0);
    // Names in other languages, values of software, readable text by size.
    AddDictionary(K::FullNamePt, 40);
    AddDictionary(K::StreetAddressEs, 60);
    AddDictionary(K::RegionPt, 30);
    AddDictionary(K::Guid, 36);
    AddDictionary(K::Hex, 64);
    AddDictionary(K::PasswordHash, 100);
    AddDictionary(K::IpAddress, 15);
    AddDictionary(K::MacAddress, 17);
    AddDictionary(K::HostName, 60);
    AddDictionary(K::FileName, 60);
    AddDictionary(K::FilePath, 200);
    AddDictionary(K::MimeType, 60);
    AddDictionary(K::ClassName, 200);
    AddDictionary(K::TimeZone, 40);
    AddDictionary(K::Locale, 5);
    AddDictionary(K::Colour, 20);
    AddDictionary(K::Version, 16);
    AddDictionary(K::Cron, 60);
    AddDictionary(K::Year, 4);
    AddDictionary(K::Code, 10);
    AddDictionary(K::KeyCode, 10);
    AddDictionary(K::Title, 40);
    // Brazil's numbers and places, a GUID's bytes.
    AddDictionary(K::GuidBytes, 16);
    AddDictionary(K::Cpf, 14);
    AddDictionary(K::Cpf, 11);
    AddDictionary(K::Cnpj, 18);
    AddDictionary(K::PhoneBr, 14);
    AddDictionary(K::MobileBr, 15);
    AddDictionary(K::CityBr, 40);
    AddDictionary(K::StateBr, 30);
    AddDictionary(K::DistrictBr, 40);
    AddDictionary(K::CompanyBr, 60);
    AddMask("###-####");
    AddMask("[A-Z]{3}-\\d{4}");
    AddMask("V######");
    AddMask("\\u\\l{3,9}");
    // A fixed seed before the sampling: the mean lengths decide which GenString benchmarks exist,
    // so they should not shift between runs.
    RandomSeed = 1;
    for (TValueCase& c : ValueCases()) {
        long total = 0;
        for (int i = 0; i < 10000; ++i)
            total += c.Generate().Length();
        // Adding 5000 rounds the mean to the nearest whole number: a total of 124999 gives 12, a
        // total of 125000 gives 13.
        c.MeanLength = static_cast<int>((total + 5000) / 10000);
    }
}

void RegisterValueBenchmarks() {
    std::vector<int> lengths;
    for (const TValueCase& c : ValueCases()) {
        // Captures the case by reference, which holds because it lives in the static vector and
        // the benchmark runs only later, from main.
        benchmark::RegisterBenchmark(c.Name.c_str(), [&c](benchmark::State& s) {
            Measure(s, [&] { return c.Generate(); });
        });
        // Several cases can round to the same mean; each length is kept once, so they share one
        // GenString benchmark.
        if (std::find(lengths.begin(), lengths.end(), c.MeanLength) == lengths.end())
            lengths.push_back(c.MeanLength);
    }
    for (const int length : lengths)
        benchmark::RegisterBenchmark(("GenString(" + std::to_string(length) + ")").c_str(),
                                     [length](benchmark::State& s) {
                                         TTestField f = StringField();
                                         f.MaxLen = length;
                                         Measure(s, [&] { return GenString(f); });
                                     });
}

// The lines cover a weight above one, a weight of one, no weight and a weight of zero. PlainList
// and WeightedList both start from this list, so their rows differ in the way of picking, not in
// the data.
TTestField WeightedListField() {
    TTestField f;
    f.FieldType = 37;
    f.GenType = 1;
    f.ValueList = std::make_unique<TStringList>();
    for (const char* line : {"bronze;6", "silver;3", "gold;1", "platinum", "none;0"})
        f.ValueList->Add(line);
    return f;
}

void PlainList(benchmark::State& s) {
    const TTestField f = WeightedListField();
    Measure(s, [&] { return GenString(f); });
}
void WeightedList(benchmark::State& s) {
    // Built before Measure, so only Pick is timed.
    const TWeightedList list = TWeightedList::Build(*WeightedListField().ValueList);
    Measure(s, [&] { return list.Pick(); });
}

BENCHMARK(PlainList)->Name("GenString(list of 5)");
BENCHMARK(WeightedList)->Name("weighted list of 5");

// Keeps each run's time per iteration for the summary table.
class TCollectingReporter : public benchmark::ConsoleReporter {
public:
    struct TResult {
        std::string Name;
        double RealNanoseconds;
        double CpuNanoseconds;
    };
    std::vector<TResult> Results;

    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the library also reports aggregates such as the mean and the standard
        // deviation. They are left out, since a small deviation would otherwise pass for the least
        // time of its name.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                Results.push_back(
                    {run.benchmark_name(), run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()});
        // The base class still prints the usual console table; without this call only the two
        // summaries would appear.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Must come before registration, which needs the finished cases and their mean lengths to name
    // and create the benchmarks.
    PrepareValueCases();
    RegisterValueBenchmarks();
    TCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Ratios use CPU time, which a busy machine disturbs less than wall time.
    double bare = 0;
    // If a filter on the command line leaves BareStep out, bare stays 0 and the ratios print as
    // 0.00. With repetitions the last one counts here, unlike the least time used for the second
    // table.
    for (const auto& r : reporter.Results)
        if (r.Name == "BareStep") bare = r.CpuNanoseconds;
    std::printf("\n%-28s %14s %14s %14s\n", "generator", "ns/value (cpu)", "ns/value (real)",
                "x bare step");
    for (const auto& r : reporter.Results)
        std::printf("%-28s %14.2f %14.2f %14.2f\n", r.Name.c_str(), r.CpuNanoseconds,
                    r.RealNanoseconds, bare > 0 ? r.CpuNanoseconds / bare : 0.0);
    // The least time of a name's repetitions (--benchmark_repetitions=N):
    // other load only ever adds time.
    const auto cpu = [&](const std::string& name) {
        // Zero doubles as "not found yet", so a name that did not run returns 0 and the callers
        // test for that.
        double least = 0;
        for (const auto& r : reporter.Results)
            if (r.Name == name && (least == 0 || r.CpuNanoseconds < least))
                least = r.CpuNanoseconds;
        return least;
    };
    std::printf("\n%-28s %11s %14s %16s %12s\n", "realistic value", "mean length", "ns/value (cpu)",
                "GenString (cpu)", "x GenString");
    for (const TValueCase& c : ValueCases()) {
        const double value = cpu(c.Name);
        const double plain = cpu("GenString(" + std::to_string(c.MeanLength) + ")");
        // Cases that were filtered out have no time and get no row. If only the GenString partner
        // is absent, the row is printed with a ratio of 0.00; otherwise 150 ns beside 100 ns gives
        // 1.50.
        if (value > 0)
            std::printf("%-28s %11d %14.2f %16.2f %12.2f\n", c.Name.c_str(), c.MeanLength, value,
                        plain, plain > 0 ? value / plain : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
