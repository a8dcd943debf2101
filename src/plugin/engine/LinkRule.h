// Values from another table ("Get from &table"): a field takes the value of
// a column of a parent table, one parent row drawn a record. The fields of
// one foreign key (same LinkTable and LinkKey) share the row, so a composite
// key gets a row that exists.
//
// Draws: one a link a record, RandomInt(rows) (with LinkOnce RandomInt(rows
// not taken yet)), taken at the first field of the link that needs a value
// that record; the link's other fields take that row's values with no draw.
// With LinkOnce the parent rows the table's own rows already hold (in the
// link's columns, read once when the run starts) count as taken.
//
// A parent with more distinct rows than the host hands over at once (our
// host: 1,000,000) is refused no more: the link then draws over a sample of
// the parent renewed every window of records (LinkSample.h), with the same
// one draw a record over the sample's rows. Parents within the host's limit
// are read whole as before, with the same calls, draws and values.
//
// A parent with no rows: when every field of the link has a NULL share, the
// fields are NULL in every record and the link draws nothing (each field
// keeps its NULL draw), so an empty schema whose nullable foreign keys form
// a cycle can still be filled; the run's note says so. A link with a field
// that may not be NULL is refused as before.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LinkSample.h"
#include "ZVIntf.h"
#include "rtl/AnsiString.h"

namespace zv {

struct TTestField;

class TTableLinks {
public:
    // Reads the distinct rows of every link of Fields' gtFromTable fields
    // once, before the run's first insert, into the LinkValues of the run's
    // copies of the fields (each
    // field its column of the rows; LinkCount the rows read). A field
    // without a LinkKey takes the name of Table's foreign key from its
    // column to LinkTable.LinkField, so one key's fields share a row without
    // being told. Raises a clear message when a field names no table or
    // column, the host cannot read rows, the parent has no rows for a link
    // with a field of no NULL share, or a LinkOnce link has fewer rows than
    // Count records need. Fields must stay where they are for the run: a
    // sampled link writes each new sample into their LinkValues. Window:
    // the records of a sample's window (TLinkSample::SampleWindow; tests
    // take a few).
    void Prepare(std::vector<TTestField>& Fields, const THostExtensions* Extensions,
                 std::int32_t Db, const char* Table, std::int32_t Count,
                 std::uint32_t Window = TLinkSample::SampleWindow);
    bool Empty() const noexcept { return FLinks.empty(); }
    // Field J's link, -1 for a field of no link.
    int LinkOf(int J) const noexcept {
        return std::size_t(J) < FLinkOf.size() ? FLinkOf[std::size_t(J)] : -1;
    }
    // Link L's parent had no rows: its fields are NULL in every record.
    bool NoRows(int L) const noexcept { return FLinks[std::size_t(L)].NoRows; }
    // One sentence a link left NULL, for the run to show (Windows-1252).
    const std::vector<std::string>& Notes() const noexcept { return FNotes; }
    // A new record: no row drawn yet.
    void BeginRecord() noexcept;
    // The row of link L for the current record, drawn at its first call
    // (an index of its fields' LinkValues). A sampled link draws its next
    // sample first when the record begins a window, which raises the host's
    // error.
    std::size_t Row(int L);
    // The current record was rejected: LinkOnce rows it took go back.
    void Rejected() noexcept;

    // Where a LinkOnce row the current record took now lies among its
    // link's rows (behind the rows left), for PutBack once the record is
    // found rejected later, after other records were drawn.
    struct TTakenRow {
        int Link;
        std::uint32_t Position;
    };
    void TakenRows(std::vector<TTakenRow>& Rows) const;
    // Rows taken by records found rejected since the last PutBack go back,
    // all at once (records drawn since then moved none of them). Rows is
    // sorted here.
    void PutBack(std::vector<TTakenRow>& Rows) noexcept;
    // A record drawn again: no row drawn yet, and no new record counted.
    void BeginRedraw() noexcept { ResetDraws(); }

private:
    struct TLink {
        std::uint32_t Rows = 0;
        bool Once = false;
        std::vector<std::uint32_t> Left; // LinkOnce: rows not taken, the first Count of them
        std::uint32_t Count = 0;
        std::int64_t Drawn = -1; // this record's row; -1: none yet
        bool Taken = false;      // LinkOnce: this record took Drawn out of Left
        bool NoRows = false;     // the parent had no rows: the fields stay NULL
        std::unique_ptr<TLinkSample> Sample; // a parent beyond the host's limit
        std::int64_t Window = -1;            // Sample: the window it was drawn for
        std::vector<int> Fields;             // Sample: the link's fields, by column
    };
    // The record's draws start again (a new record or a redraw).
    void ResetDraws() noexcept;
    void DrawSample(int L, TLink& Link);

    std::vector<TLink> FLinks;
    std::vector<TTestField>* FFields = nullptr; // the run's fields (sampled links)
    std::int64_t FRecord = 0;                   // records begun
    std::int64_t FCount = 0;                    // records asked for
    std::vector<int> FLinkOf; // by field index
    std::vector<std::string> FNotes;
};

} // namespace zv
