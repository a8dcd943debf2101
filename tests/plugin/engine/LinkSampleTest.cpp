// Values from a parent with more distinct rows than the host hands over at
// once: the link draws over samples of the whole parent renewed every window
// of records, one draw of the run's source a record as before, the same
// values for the same seed, each row once exactly; a parent within the
// limit is read whole with the calls of before.
#include "LinkRule.h"

#include "RandomSource.h"
#include "RecordingHost.h"
#include "TestField.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace zv {
namespace {

using E = THostEntry;

constexpr std::uint32_t Seed = 20270104;

class LinkSampleTest : public ::testing::Test {
protected:
    // Parent P of Rows rows: ID "00000" ... and NAME "n<ID>", so that the
    // two columns of one row can be told to belong together.
    void SetParent(int Rows) {
        Host.Databases = {{"db", "path", true, {{"P", {{"ID"}, {"NAME"}}}}}};
        auto& Table = Host.TableRows["P"];
        Table.clear();
        for (int I = 0; I < Rows; ++I) {
            char Id[16];
            std::snprintf(Id, sizeof Id, "%05d", I);
            Table.push_back({Id, std::string("n") + Id});
        }
    }

    static TTestField Linked(const char* Name, const char* Column, bool Once = false) {
        TTestField Field;
        Field.Name = Name;
        Field.GenType = gtFromTable;
        Field.LinkTable = "P";
        Field.LinkField = Column;
        Field.LinkKey = "FK";
        Field.LinkOnce = Once;
        return Field;
    }

    struct TRun {
        std::vector<std::string> Ids, Names;
        std::uint32_t SeedAfter = 0;
        std::int32_t LinkCount = 0;
    };
    // Count records from Seed; Skip(record) leaves a record's link undrawn
    // (a NULL record); Reject(record) rejects its first try.
    TRun Run(std::int32_t Count, bool Once, std::uint32_t Window,
             const std::function<bool(int)>& Skip = nullptr,
             const std::function<bool(int)>& Reject = nullptr) {
        std::vector<TTestField> Fields{Linked("A", "ID", Once), Linked("B", "NAME", Once)};
        TTableLinks Links;
        const THostExtensions Extensions = Host.Extensions();
        Links.Prepare(Fields, &Extensions, 0, "C", Count, Window);
        TRun Result;
        Result.LinkCount = Fields[0].LinkCount;
        TSeededRandomSource Source(Seed);
        TRandomScope Scope(Source);
        for (int Record = 1; Record <= Count; ++Record) {
            Links.BeginRecord();
            if (Skip && Skip(Record)) continue;
            if (Reject && Reject(Record)) {
                Links.Row(0);
                Links.Rejected();
            }
            const std::size_t Row = Links.Row(0);
            EXPECT_EQ(Links.Row(0), Row) << "the link's fields share the record's row";
            Result.Ids.push_back(Fields[0].LinkValues[Row].ToStdString());
            Result.Names.push_back(Fields[1].LinkValues[Row].ToStdString());
        }
        Result.SeedAfter = RandomSeed;
        return Result;
    }

    static std::uint32_t Stepped(std::uint32_t State, int Steps) {
        for (int I = 0; I < Steps; ++I)
            State = StepSeed(State);
        return State;
    }

    TRecordingHost Host;
};

TEST_F(LinkSampleTest, AParentWithinTheLimitIsReadWholeWithTheCallsOfBefore) {
    SetParent(8);
    Host.DistinctRowsLimit = 8;
    const TRun Run1 = Run(20, false, 4);
    EXPECT_EQ(Host.Count(E::GetDistinctRows), 1u);
    EXPECT_EQ(Host.Count(E::CountDistinctRows), 0u);
    EXPECT_EQ(Host.Count(E::GetDistinctRowsAt), 0u);
    EXPECT_EQ(Run1.SeedAfter, Stepped(Seed, 20)) << "one draw a record";
    // The row is RandomInt(8) of the run's source, as it always was.
    std::uint32_t State = Seed;
    for (std::size_t R = 0; R < Run1.Ids.size(); ++R) {
        State = StepSeed(State);
        char Id[16];
        std::snprintf(Id, sizeof Id, "%05d", ScaleSeed(8, State));
        EXPECT_EQ(Run1.Ids[R], Id) << "record " << R + 1;
    }
}

TEST_F(LinkSampleTest, AParentBeyondTheLimitIsDrawnOverSamplesOfTheWholeTable) {
    SetParent(200);
    Host.DistinctRowsLimit = 10;
    const TRun Run1 = Run(100, false, 16);
    EXPECT_EQ(Run1.LinkCount, 200) << "the group shows the parent's rows";
    EXPECT_EQ(Host.Count(E::CountDistinctRows), 1u);
    EXPECT_EQ(Host.Count(E::GetDistinctRowsAt), 7u) << "one sample a window of 16 records";
    EXPECT_EQ(Run1.SeedAfter, Stepped(Seed, 100)) << "still one draw a record";
    std::set<std::string> Seen;
    for (std::size_t R = 0; R < Run1.Ids.size(); ++R) {
        EXPECT_EQ(Run1.Names[R], "n" + Run1.Ids[R]) << "the columns of one parent row";
        Seen.insert(Run1.Ids[R]);
    }
    EXPECT_GT(Seen.size(), 40u) << "values range beyond one window's sample";
    EXPECT_GT(*Seen.rbegin(), "00150");
    EXPECT_LT(*Seen.begin(), "00050");
    const TRun Run2 = Run(100, false, 16);
    EXPECT_EQ(Run2.Ids, Run1.Ids) << "the same seed, the same values";
}

TEST_F(LinkSampleTest, EachRowOnceStaysExactAcrossWindowsRejectionsAndNullRecords) {
    struct TCase {
        const char* Name;
        int Rows, Count;
        std::function<bool(int)> Skip, Reject;
    } const Cases[] = {
        {"every row", 60, 60, nullptr, nullptr},
        {"rejected records put their rows back", 60, 60, nullptr, [](int R) { return R % 3 == 0; }},
        {"rows of NULL records are free again", 60, 60, [](int R) { return R % 4 == 1; },
         nullptr},
        {"fewer records than rows", 500, 90, nullptr, [](int R) { return R % 7 == 0; }},
    };
    for (const TCase& Case : Cases) {
        SetParent(Case.Rows);
        Host.DistinctRowsLimit = 10;
        const TRun Result = Run(Case.Count, true, 8, Case.Skip, Case.Reject);
        const std::set<std::string> Distinct(Result.Ids.begin(), Result.Ids.end());
        EXPECT_EQ(Distinct.size(), Result.Ids.size()) << Case.Name << ": no row twice";
        for (std::size_t R = 0; R < Result.Ids.size(); ++R)
            EXPECT_EQ(Result.Names[R], "n" + Result.Ids[R]) << Case.Name;
    }
    // Every record of a run as long as the parent takes a row: all of them.
    SetParent(60);
    const TRun All = Run(60, true, 8);
    EXPECT_EQ(std::set<std::string>(All.Ids.begin(), All.Ids.end()).size(), 60u);
}

// The rows the table holds took their parent rows already: a run takes the
// others, and one asking for more than those is refused.
TEST_F(LinkSampleTest, EachRowOnceLeavesTheRowsTheTableHoldsAlready) {
    SetParent(40);
    Host.Databases[0].Tables.push_back({"C", {{"A"}, {"B"}}});
    Host.TableRows["C"] = {{"00003", "n00003"}, {"00017", "n00017"}, {"00039", "n00039"}};
    Host.DistinctRowsLimit = 10;
    const TRun Rest = Run(37, true, 8);
    const std::set<std::string> Taken(Rest.Ids.begin(), Rest.Ids.end());
    EXPECT_EQ(Taken.size(), 37u);
    for (const char* Held : {"00003", "00017", "00039"})
        EXPECT_EQ(Taken.count(Held), 0u) << Held;
    try {
        Run(38, true, 8);
        FAIL() << "no refusal";
    } catch (const Exception& Error) {
        EXPECT_NE(Error.Message().find("it has 37 rows not taken yet by C (of 40)"),
                  std::string::npos)
            << Error.Message();
    }
}

TEST_F(LinkSampleTest, EachRowOnceRefusesMoreRecordsThanTheParentsRows) {
    SetParent(30);
    Host.DistinctRowsLimit = 10;
    try {
        Run(31, true, 8);
        FAIL() << "no refusal";
    } catch (const Exception& Error) {
        EXPECT_NE(Error.Message().find("once, but it has 30 rows of ID, NAME for the 31 records"),
                  std::string::npos)
            << Error.Message();
    }
    EXPECT_EQ(Host.Count(E::GetDistinctRowsAt), 0u) << "refused before any sample";
}

} // namespace
} // namespace zv
