/*
 * Gives fields that take their values from another table rows of that parent, so that the fields
 * of one foreign key agree. Prepare groups the fields into links and either reads a parent's rows
 * whole or, when the parent is too large, sets up samples that are renewed for each window of
 * records. For each record BeginRecord forgets the rows drawn, the first call of Row for a link
 * draws one, and further calls return the same. A link that uses rows once keeps the free ones in
 * Left before Count and the taken ones behind it; Rejected and PutBack return rows by moving that
 * border.
 */
#include "LinkRule.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <map>
#include <set>
#include <optional>
#include <utility>

#include "RandomSource.h"
#include "TableSchema.h"
#include "TestField.h"
#include "rtl/Exception.h"

namespace zv {
namespace {

std::string Text(const AnsiString& Value) {
    return std::string(Value.View());
}

// The name of Table's foreign key whose column Column refers to
// Parent.ParentColumn; empty when there is none.
std::string ForeignKeyOf(const TTableSchema& Schema, const std::string& Column,
                         const std::string& Parent, const std::string& ParentColumn) {
    for (const TSchemaForeignKey& Key : Schema.ForeignKeys) {
        if (Key.ParentTable != Parent) continue;
        // The two lists pair up by position, and a surplus column in either is ignored. The first
        // key that matches wins.
        for (std::size_t I = 0; I < Key.Columns.size() && I < Key.ParentColumns.size(); ++I)
            if (Key.Columns[I] == Column && Key.ParentColumns[I] == ParentColumn) return Key.Name;
    }
    return {};
}

// Whether every field of a link has a NULL share, so that records may leave
// the link NULL when its parent has no rows. The share is the user's (or
// the suggested rules') word that NULL is wanted; a field without one keeps
// the refusal.
bool AllMayBeNull(const std::vector<TTestField>& Fields, const std::vector<int>& Link) {
    for (const int J : Link)
        if (Fields[std::size_t(J)].NullPercent <= 0) return false;
    return true;
}

} // namespace

// Works in two passes: the first checks the fields and sorts them into links, the second reads the
// parents. A field without a table or column is thus reported before any parent row is read.
void TTableLinks::Prepare(std::vector<TTestField>& Fields, const THostExtensions* Extensions,
                          std::int32_t Db, const char* Table, std::int32_t Count,
                          std::uint32_t Window) {
    FLinks.clear();
    FNotes.clear();
    // DrawSample writes through this pointer later, so the vector must outlive the draws and stay
    // in place.
    FFields = &Fields;
    FRecord = 0;
    FCount = Count;
    // -1 marks a field that belongs to no link.
    FLinkOf.assign(Fields.size(), -1);
    // Read when a field comes without a LinkKey, and kept for the fields after it once it was
    // found.
    std::optional<TTableSchema> Schema;
    std::map<std::pair<std::string, std::string>, int> Keyed; // (parent, key) -> link
    struct TRead {
        std::string Parent;
        std::string Owner;                // the link's first field, for messages
        std::vector<std::string> Columns; // the parent's columns, one a field
        std::vector<int> Fields;
    };
    std::vector<TRead> Reads;
    for (int J = 0; J < int(Fields.size()); ++J) {
        const TTestField& Field = Fields[std::size_t(J)];
        if (Field.GenType != gtFromTable) continue;
        const std::string Name = Text(Field.Name);
        if (!ZV_HOST_EXTENSION(Extensions, GetDistinctRows))
            throw Exception("The field " + Name +
                            " takes its values from a table, which this host cannot read");
        if (Field.LinkTable.IsEmpty() || Field.LinkField.IsEmpty())
            throw Exception("The field " + Name +
                            " takes its values from a table: choose the table and its field");
        const std::string Parent = Text(Field.LinkTable);
        std::string Key = Text(Field.LinkKey);
        if (Key.empty()) {
            if (!Schema) Schema = ReadTableSchema(Extensions, Db, Table);
            if (Schema) Key = ForeignKeyOf(*Schema, Name, Parent, Text(Field.LinkField));
        }
        // Fields with the same parent and key join one link. A field for which no key is known
        // gets a link of its own, so two such fields of one parent draw their rows independently.
        const auto Found = Key.empty() ? Keyed.end() : Keyed.find({Parent, Key});
        int Link = Found != Keyed.end() ? Found->second : int(Reads.size());
        if (Found == Keyed.end()) {
            if (!Key.empty()) Keyed[{Parent, Key}] = Link;
            // Reads and FLinks grow together: an index means the same link in both, and the second
            // pass relies on it.
            Reads.push_back({Parent, Name, {}, {}});
            FLinks.emplace_back();
        }
        Reads[std::size_t(Link)].Columns.push_back(Text(Field.LinkField));
        Reads[std::size_t(Link)].Fields.push_back(J);
        // One field that asks for it makes the whole link use its rows once, since the fields
        // share the row.
        FLinks[std::size_t(Link)].Once = FLinks[std::size_t(Link)].Once || Field.LinkOnce;
        FLinkOf[std::size_t(J)] = Link;
    }
    for (std::size_t L = 0; L < Reads.size(); ++L) {
        const TRead& Read = Reads[L];
        TLink& Link = FLinks[L];
        std::string Names;
        for (const std::string& Column : Read.Columns)
            Names += (Names.empty() ? "" : ", ") + Column;
        std::optional<std::vector<std::vector<std::string>>> Rows;
        try {
            Rows = ReadTableRows(Extensions, Db, Read.Parent.c_str(), Read.Columns);
        } catch (...) {
            // Refused for its size, the parent is drawn from by samples;
            // any other failure stands.
            const auto Error = std::current_exception();
            const auto Beyond =
                TLinkSample::CountBeyondLimit(Extensions, Db, Read.Parent, Read.Columns);
            if (!Beyond) std::rethrow_exception(Error);
            // The count is stored below in LinkCount, a signed 32-bit number, so a larger parent
            // must be refused before the casts.
            if (*Beyond > std::uint64_t(INT32_MAX))
                throw Exception("The table " + Read.Parent + " has " + std::to_string(*Beyond) +
                                " rows of " + Names + "; the field " + Read.Owner +
                                " draws from at most " + std::to_string(INT32_MAX));
            Link.Sample = std::make_unique<TLinkSample>(Extensions, Db, Read.Parent, Read.Columns,
                                                        std::uint32_t(*Beyond), Link.Once, Window);
            Link.Fields = Read.Fields;
            std::uint64_t Free = *Beyond;
            if (Link.Once) {
                // As for a parent read whole: the rows the table holds took
                // their parent rows already.
                std::vector<std::string> Own;
                for (const int J : Read.Fields)
                    Own.push_back(Text(Fields[std::size_t(J)].Name));
                if (const auto Taken = ReadTableRows(Extensions, Db, Table, Own);
                    Taken && !Taken->empty())
                    Free -= Link.Sample->MarkTaken(
                        std::set<std::vector<std::string>>(Taken->begin(), Taken->end()));
            }
            // With 3000000 parent rows of which 2999950 are taken, 50 are free, and a run of 100
            // records stops here instead of running out of rows halfway.
            if (Link.Once && Free < std::uint64_t(Count))
                throw Exception("The field " + Read.Owner + " takes each row of " + Read.Parent +
                                " once, but it has " + std::to_string(Free) +
                                (Free < *Beyond ? " rows not taken yet by " + std::string(Table) +
                                                      " (of " + std::to_string(*Beyond) + ")"
                                                : " rows") +
                                " of " + Names + " for the " + std::to_string(Count) +
                                " records asked for");
            for (const int J : Read.Fields) {
                Fields[std::size_t(J)].LinkValues.clear();
                // LinkCount gives the size of the whole parent, not of the sample in hand.
                Fields[std::size_t(J)].LinkCount = std::int32_t(*Beyond);
            }
            continue;
        }
        // Only an answer with no rows may turn into NULLs. When there is no answer at all, the
        // exception below is raised, whatever the NULL shares are.
        if (Rows && Rows->empty() && AllMayBeNull(Fields, Read.Fields)) {
            // Row does not look at NoRows, and this link has nothing to draw from, so a record
            // must leave these fields NULL without asking for a row.
            Link.NoRows = true;
            std::string Owners;
            for (const int J : Read.Fields)
                Owners += (Owners.empty() ? "" : ", ") + Text(Fields[std::size_t(J)].Name);
            FNotes.push_back("The table " + Read.Parent + " has no rows with values of " + Names +
                             (Read.Fields.size() > 1 ? ": the fields " : ": the field ") + Owners +
                             (Read.Fields.size() > 1 ? " are" : " is") + " NULL in every record.");
            for (const int J : Read.Fields) {
                Fields[std::size_t(J)].LinkValues.clear();
                Fields[std::size_t(J)].LinkCount = 0;
            }
            continue;
        }
        if (!Rows || Rows->empty())
            throw Exception("The table " + Read.Parent + " has no rows with values of " + Names +
                            " for the field " + Read.Owner + " to take");
        // "Once": the parent rows the table's own rows took already are not
        // free (a key that is also a foreign key would refuse them).
        std::vector<bool> Used(Rows->size(), false);
        std::size_t Free = Rows->size();
        if (Link.Once) {
            // The names follow the order of Read.Columns, so a row of the table and a row of the
            // parent can be compared position by position.
            std::vector<std::string> Own;
            for (const int J : Read.Fields)
                Own.push_back(Text(Fields[std::size_t(J)].Name));
            if (const auto Taken = ReadTableRows(Extensions, Db, Table, Own); Taken && !Taken->empty()) {
                std::set<std::vector<std::string>> Seen(Taken->begin(), Taken->end());
                // Whole rows are compared, so a parent row counts as taken when its values match
                // in every column of the link. For parent rows A, B, C and D and a table that
                // holds B, Used marks index 1 and Free falls to 3.
                for (std::size_t R = 0; R < Rows->size(); ++R)
                    if (Seen.count((*Rows)[R])) {
                        Used[R] = true;
                        --Free;
                    }
            }
        }
        // Links that may repeat rows need no such check: a single parent row serves any number of
        // records.
        if (Link.Once && Free < std::size_t(Count))
            throw Exception("The field " + Read.Owner + " takes each row of " + Read.Parent +
                            " once, but it has " + std::to_string(Free) +
                            (Free < Rows->size() ? " rows not taken yet by " + std::string(Table) +
                                                       " (of " + std::to_string(Rows->size()) +
                                                       ")"
                                                 : " rows") +
                            " of " + Names + " for the " + std::to_string(Count) +
                            " records asked for");
        Link.Rows = std::uint32_t(Rows->size());
        // Each field keeps its column of the rows, the values it sends.
        for (std::size_t C = 0; C < Read.Fields.size(); ++C) {
            TTestField& Field = Fields[std::size_t(Read.Fields[C])];
            Field.LinkValues.clear();
            Field.LinkValues.reserve(Rows->size());
            // The values stand in the order of the rows, so one row index fits the lists of all
            // the link's fields.
            for (const auto& Row : *Rows)
                Field.LinkValues.emplace_back(C < Row.size() ? Row[C] : std::string());
            Field.LinkCount = std::int32_t(Rows->size());
        }
        if (Link.Once) {
            Link.Left.clear();
            // Left holds row indexes, not values. With row 1 of four taken already it becomes 0,
            // 2, 3 and Count is 3.
            for (std::uint32_t I = 0; I < Link.Rows; ++I)
                if (!Used[I]) Link.Left.push_back(I);
            Link.Count = std::uint32_t(Link.Left.size());
        }
    }
}

// Leaves Count alone: forgetting a draw does not free the row it took.
void TTableLinks::ResetDraws() noexcept {
    for (TLink& Link : FLinks) {
        Link.Drawn = -1;
        Link.Taken = false;
    }
}

// Rows taken by the record before stay taken, unlike after Rejected. Records count from 1, and Row
// derives the window of a sample from this number.
void TTableLinks::BeginRecord() noexcept {
    ++FRecord;
    ResetDraws();
}

void TTableLinks::DrawSample(int L, TLink& Link) {
    const std::int64_t First = Link.Window * Link.Sample->Window();
    // The last window may be short: with 2500 records and windows of 1000, window 2 starts after
    // 2000 records and needs 500 rows.
    const auto Size = std::uint32_t(std::min<std::int64_t>(Link.Sample->Window(), FCount - First));
    // The previous sample's rows no record took (Once): back to the free rows.
    std::vector<std::uint32_t> Free;
    // Copied before the draw because Left is renumbered below, after which its old entries are
    // lost.
    if (Link.Once) Free.assign(Link.Left.begin(), Link.Left.begin() + Link.Count);
    Link.Sample->Draw(TLinkSample::Seed(RandomSeed, L, Link.Window), Size, Free, *FFields,
                      Link.Fields);
    // From here on row numbers are positions in the sample, 0 to Size - 1, and no longer those of
    // the sample before. A link that uses rows once starts with the whole sample free, one row for
    // each record of the window.
    Link.Rows = Size;
    if (Link.Once) {
        Link.Left.resize(Size);
        for (std::uint32_t I = 0; I < Size; ++I)
            Link.Left[I] = I;
        Link.Count = Size;
    }
}

// Returns the index of the link's row for the current record, drawing it on the first call. The
// draw takes one RandomInt, so which field asks first decides where it falls in the run's
// sequence.
std::size_t TTableLinks::Row(int L) {
    TLink& Link = FLinks[std::size_t(L)];
    if (Link.Sample && Link.Drawn < 0) {
        // With windows of 1000, records 1 to 1000 give window 0 and record 1001 gives window 1. A
        // call before the first BeginRecord counts as record 1.
        const std::int64_t Window = (std::max<std::int64_t>(FRecord, 1) - 1) / Link.Sample->Window();
        if (Window != Link.Window) {
            Link.Window = Window;
            DrawSample(L, Link);
        }
    }
    if (Link.Drawn < 0) {
        if (Link.Once) {
            // The row taken moves behind the rows left; Rejected puts it
            // back by counting it again.
            const auto K = std::uint32_t(RandomInt(std::int32_t(Link.Count)));
            // With Left 0, 2, 3, Count 3 and K 0, the swap gives 3, 2, 0; Drawn becomes 0 and
            // Count 2. Entries at or behind Count do not move here, so positions noted by
            // TakenRows stay valid.
            std::swap(Link.Left[K], Link.Left[Link.Count - 1]);
            Link.Drawn = Link.Left[--Link.Count];
            Link.Taken = true;
        } else {
            Link.Drawn = RandomInt(std::int32_t(Link.Rows));
        }
    }
    return std::size_t(Link.Drawn);
}

// Frees the rows of the current record alone. The row just taken lies exactly at Count, so raising
// Count by one is enough; for rows of earlier records use PutBack.
void TTableLinks::Rejected() noexcept {
    for (TLink& Link : FLinks)
        if (Link.Taken) ++Link.Count;
    ResetDraws();
}

void TTableLinks::TakenRows(std::vector<TTakenRow>& Rows) const {
    // After a take, Count is the position of the row taken. Call this before BeginRecord or
    // Rejected, which clear Taken; entries are added to those Rows already holds.
    for (std::size_t L = 0; L < FLinks.size(); ++L)
        if (FLinks[L].Taken) Rows.push_back({int(L), FLinks[L].Count});
}

// Rows at or behind Count are taken. Going from the lowest position up, each
// row swaps with the first taken row, which no later position of the list
// holds, and the count of rows left grows by one.
void TTableLinks::PutBack(std::vector<TTakenRow>& Rows) noexcept {
    // Hand over the rows to be returned in one call, before the link draws its next sample: the
    // swaps below move other taken rows, and a new sample renumbers Left, so positions noted
    // earlier would no longer fit.
    std::sort(Rows.begin(), Rows.end(), [](const TTakenRow& A, const TTakenRow& B) {
        return A.Link != B.Link ? A.Link < B.Link : A.Position < B.Position;
    });
    for (const TTakenRow& Row : Rows) {
        TLink& Link = FLinks[std::size_t(Row.Link)];
        // Skips a position that is free already, such as one listed twice, and one beyond the end
        // of the list.
        if (Row.Position < Link.Count || Row.Position >= Link.Left.size()) continue;
        // With five rows, Count 2 and positions 2 and 4 to return, position 2 swaps with itself
        // and Count becomes 3; position 4 then swaps with 3 and Count becomes 4. The row that
        // stays taken ends at position 4.
        std::swap(Link.Left[Row.Position], Link.Left[Link.Count]);
        ++Link.Count;
    }
}

} // namespace zv
