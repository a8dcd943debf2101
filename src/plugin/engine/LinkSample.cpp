/*
 * Draws the rows of a large parent table by position and has the host read only those rows into
 * the fields' LinkValues. CountBeyondLimit decides whether sampling is needed, MarkTaken may
 * record rows already in use, and Draw then runs for each sample. With FOnce, the bit set FTaken
 * and its tally FTakenCount carry over from one Draw to the next and must change together.
 * FPositions also outlives a Draw, because the next one hands unused rows back by their index in
 * it.
 */
#include "LinkSample.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "RandomSource.h"
#include "TestField.h"
#include "ZVLines.h"
#include "rtl/Exception.h"

namespace zv {
namespace {

std::string ColumnsLine(const std::vector<std::string>& Columns) {
    std::string Line;
    AppendLine(Line, Columns);
    Line.pop_back();
    return Line;
}

// Text that is no number, or one beyond 64 bits, leaves Value at 0, since from_chars does not
// write on failure.
std::uint64_t Number(const std::string& Text) {
    std::uint64_t Value = 0;
    std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return Value;
}

// Each step can be undone modulo 2^32, so different inputs give different results; 0 stays 0.
std::uint32_t Mix(std::uint32_t X) noexcept {
    X ^= X >> 16;
    X *= 0x7feb352du;
    X ^= X >> 15;
    X *= 0x846ca68bu;
    X ^= X >> 16;
    return X;
}

} // namespace

// With State and L fixed, windows that differ in their low 32 bits get different seeds.
std::uint32_t TLinkSample::Seed(std::uint32_t State, int L, std::int64_t Window) noexcept {
    return Mix(State ^ Mix(std::uint32_t(L) * 0x9e3779b9u + std::uint32_t(Window)));
}

std::optional<std::uint64_t>
TLinkSample::CountBeyondLimit(const THostExtensions* Extensions, std::int32_t Db,
                              const std::string& Parent, const std::vector<std::string>& Columns) {
    // Both entries must be present, as a count is of no use to a host that cannot read by
    // position.
    const TGetDistinctRows Count = ZV_HOST_EXTENSION(Extensions, CountDistinctRows);
    if (!Count || !ZV_HOST_EXTENSION(Extensions, GetDistinctRowsAt)) return std::nullopt;
    const char* Text = Count(Db, Parent.c_str(), ColumnsLine(Columns).c_str());
    // The answer holds the count, then the limit: 1500000 and 1000000 return 1500000, while a
    // count equal to the limit returns nullopt. A null or short answer does too.
    const std::vector<std::string> Fields = SplitLineFields(Text ? Text : "");
    if (Fields.size() < 2) return std::nullopt;
    const std::uint64_t Rows = Number(Fields[0]);
    if (Rows <= Number(Fields[1])) return std::nullopt;
    return Rows;
}

// A Window of 0 becomes 1, because MarkTaken steps by it and would otherwise never advance.
TLinkSample::TLinkSample(const THostExtensions* Extensions, std::int32_t Db, std::string Parent,
                         std::vector<std::string> Columns, std::uint32_t Rows, bool Once,
                         std::uint32_t Window)
    : FExtensions(Extensions), FDb(Db), FParent(std::move(Parent)), FColumns(std::move(Columns)),
      FRows(Rows), FOnce(Once), FWindow(std::max<std::uint32_t>(Window, 1)) {
    // One bit a row, rounded up to whole words: 65 rows need 2. Without FOnce the set stays empty,
    // so Taken, Take and Free may be called only with FOnce.
    if (FOnce) FTaken.assign((std::size_t(FRows) + 63) / 64, 0);
}

std::uint32_t TLinkSample::MarkTaken(const std::set<std::vector<std::string>>& Rows) {
    const TGetDistinctRowsAt Read = ZV_HOST_EXTENSION(FExtensions, GetDistinctRowsAt);
    const std::uint32_t Before = FTakenCount;
    std::string Positions;
    char Digits[16];
    // Stops early once as many rows are marked as Rows holds; values the parent lacks make it read
    // to the end. With 10 rows and a window of 4 the starts are 0, 4 and 8, and the last pass
    // reads two.
    for (std::uint32_t Start = 0; Start < FRows && FTakenCount - Before < Rows.size();
         Start += std::min(FWindow, FRows - Start)) {
        const std::uint32_t End = Start + std::min(FWindow, FRows - Start);
        Positions.clear();
        for (std::uint32_t P = Start; P < End; ++P) {
            Positions.append(Digits, std::to_chars(Digits, Digits + sizeof Digits, P).ptr);
            Positions += '\n';
        }
        const char* Text =
            Read(FDb, FParent.c_str(), ColumnsLine(FColumns).c_str(), Positions.c_str());
        std::uint32_t P = Start;
        ForEachLine(Text ? Text : "", [&](std::vector<std::string> Values) {
            // The Taken test keeps a row from being counted twice, and P < End ignores surplus
            // lines.
            if (P < End && !Taken(P) && Rows.count(Values)) {
                Take(P);
                ++FTakenCount;
            }
            ++P;
        });
    }
    return FTakenCount - Before;
}

void TLinkSample::DrawOnce(std::uint32_t Size) {
    const std::uint32_t FreeRows = FRows - FTakenCount;
    Size = std::min(Size, FreeRows);
    // With a Size of 5, 10 free rows are listed but 11 are drawn by retry. The product is 64-bit
    // so that it cannot wrap.
    if (std::uint64_t(FreeRows) <= 2 * std::uint64_t(Size)) {
        // Few rows left: drawing a free one at random would take many tries.
        std::vector<std::uint32_t> List;
        List.reserve(FreeRows);
        for (std::uint32_t P = 0; P < FRows; ++P)
            if (!Taken(P)) List.push_back(P);
        // A partial shuffle: from 2, 5, 7, 9 a first draw of 2 swaps 7 to the front, and the next
        // draw picks among 5, 2, 9.
        for (std::uint32_t I = 0; I < Size; ++I) {
            const auto K = I + std::uint32_t(RandomInt(std::int32_t(FreeRows - I)));
            std::swap(List[I], List[K]);
            FPositions.push_back(List[I]);
        }
    } else {
        for (std::uint32_t I = 0; I < Size; ++I) {
            std::uint32_t P;
            do
                P = std::uint32_t(RandomInt(std::int32_t(FRows)));
            while (Taken(P));
            // Marked at once, so that a later turn of this loop cannot draw the same row again.
            Take(P);
            FPositions.push_back(P);
        }
    }
    // The listed branch has marked nothing yet; for the other branch setting the bits again
    // changes nothing.
    for (const std::uint32_t P : FPositions)
        Take(P);
    FTakenCount += Size;
}

void TLinkSample::Draw(std::uint32_t Seed, std::uint32_t Size,
                       const std::vector<std::uint32_t>& Free, std::vector<TTestField>& Fields,
                       const std::vector<int>& FieldOf) {
    // Must come before FPositions is cleared, since Free indexes the previous sample. It also lets
    // the new sample draw these rows again.
    if (FOnce) {
        for (const std::uint32_t I : Free) {
            this->Free(FPositions[I]);
            --FTakenCount;
        }
    }
    FPositions.clear();
    FPositions.reserve(Size);
    {
        TSeededRandomSource Source(Seed);
        TRandomScope Scope(Source);
        if (FOnce)
            DrawOnce(Size);
        else
            for (std::uint32_t I = 0; I < Size; ++I)
                FPositions.push_back(std::uint32_t(RandomInt(std::int32_t(FRows))));
    }
    std::sort(FPositions.begin(), FPositions.end());
    std::string Positions;
    Positions.reserve(FPositions.size() * 9);
    char Digits[16];
    for (const std::uint32_t P : FPositions) {
        const auto End = std::to_chars(Digits, Digits + sizeof Digits, P).ptr;
        Positions.append(Digits, End);
        Positions += '\n';
    }
    for (const int J : FieldOf) {
        Fields[std::size_t(J)].LinkValues.clear();
        Fields[std::size_t(J)].LinkValues.resize(FPositions.size());
    }
    const TGetDistinctRowsAt Read = ZV_HOST_EXTENSION(FExtensions, GetDistinctRowsAt);
    const char* Text = Read(FDb, FParent.c_str(), ColumnsLine(FColumns).c_str(), Positions.c_str());
    Positions = std::string();
    std::size_t Row = 0;
    ForEachLine(Text ? Text : "", [&](std::vector<std::string> Values) {
        // Surplus rows are counted but not stored, so the check below catches too many as well as
        // too few.
        if (Row < FPositions.size())
            for (std::size_t C = 0; C < FieldOf.size(); ++C)
                Fields[std::size_t(FieldOf[C])].LinkValues[Row] =
                    AnsiString(C < Values.size() ? Values[C] : std::string());
        ++Row;
    });
    if (Row != FPositions.size())
        throw Exception("The host read " + std::to_string(Row) + " rows of " + FParent + " for " +
                        std::to_string(FPositions.size()) + " positions");
}

} // namespace zv
