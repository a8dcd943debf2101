/*
 * Lets fields take their values from the rows of other tables, with the fields of one foreign key
 * sharing a parent row. Prepare groups the fields into links, reads the parent rows of each link
 * and gives every linked field its own column of them. For each record BeginRecord forgets the
 * previous draw, and the first Row call for a link draws a row number that later calls repeat. A
 * link with Once uses up its rows through Left and Count, and Rejected gives back what a refused
 * record took.
 */
#include "LinkRule.h"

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
        // The columns of a key pair up by position, and a pair beyond the end of the shorter list
        // is ignored.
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
    // One field without a NULL share is enough to refuse, since the fields of a link are left NULL
    // together.
    for (const int J : Link)
        if (Fields[std::size_t(J)].NullPercent <= 0) return false;
    return true;
}

} // namespace

// Must run before any draw, as it rebuilds all links. It throws when a field names no table or
// column, when a parent has no usable rows, or when a Once link has fewer free rows than Count.
void TTableLinks::Prepare(std::vector<TTestField>& Fields, const THostExtensions* Extensions,
                          std::int32_t Db, const char* Table, std::int32_t Count) {
    FLinks.clear();
    FNotes.clear();
    // A field that is not linked keeps -1; the others get an index into FLinks.
    FLinkOf.assign(Fields.size(), -1);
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
            // The schema is needed only when a field names no key itself. Once read, it serves the
            // fields that follow.
            if (!Schema) Schema = ReadTableSchema(Extensions, Db, Table);
            if (Schema) Key = ForeignKeyOf(*Schema, Name, Parent, Text(Field.LinkField));
        }
        // Fields with the same parent and key join one link, while a field without a key gets a
        // link of its own. Two fields on one key and a third without any give links 0, 0 and 1.
        const auto Found = Key.empty() ? Keyed.end() : Keyed.find({Parent, Key});
        int Link = Found != Keyed.end() ? Found->second : int(Reads.size());
        if (Found == Keyed.end()) {
            if (!Key.empty()) Keyed[{Parent, Key}] = Link;
            Reads.push_back({Parent, Name, {}, {}});
            // Reads and FLinks grow together, so one index serves both, here and in the loop
            // below.
            FLinks.emplace_back();
        }
        Reads[std::size_t(Link)].Columns.push_back(Text(Field.LinkField));
        Reads[std::size_t(Link)].Fields.push_back(J);
        // A single field asking for Once makes the whole link use each row once, because its
        // fields share the row.
        FLinks[std::size_t(Link)].Once = FLinks[std::size_t(Link)].Once || Field.LinkOnce;
        FLinkOf[std::size_t(J)] = Link;
    }
    for (std::size_t L = 0; L < Reads.size(); ++L) {
        const TRead& Read = Reads[L];
        TLink& Link = FLinks[L];
        // The columns are requested in the order of Read.Fields, so position C of a row belongs to
        // field C of the link.
        auto Rows = ReadTableRows(Extensions, Db, Read.Parent.c_str(), Read.Columns);
        std::string Names;
        for (const std::string& Column : Read.Columns)
            Names += (Names.empty() ? "" : ", ") + Column;
        // Only a read that succeeded and found nothing leads to NULL. A read without a result
        // still ends in the exception below, whatever the NULL shares.
        if (Rows && Rows->empty() && AllMayBeNull(Fields, Read.Fields)) {
            Link.NoRows = true;
            std::string Owners;
            for (const int J : Read.Fields)
                Owners += (Owners.empty() ? "" : ", ") + Text(Fields[std::size_t(J)].Name);
            FNotes.push_back("The table " + Read.Parent + " has no rows with values of " + Names +
                             (Read.Fields.size() > 1 ? ": the fields " : ": the field ") + Owners +
                             (Read.Fields.size() > 1 ? " are" : " is") + " NULL in every record.");
            // Values from an earlier Prepare must not remain beside a link that has no rows.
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
            std::vector<std::string> Own;
            for (const int J : Read.Fields)
                Own.push_back(Text(Fields[std::size_t(J)].Name));
            // The table's own columns are read in the same order as the parent's, so whole rows
            // compare directly. When this read gives nothing, every parent row counts as free.
            if (const auto Taken = ReadTableRows(Extensions, Db, Table, Own); Taken && !Taken->empty()) {
                std::set<std::vector<std::string>> Seen(Taken->begin(), Taken->end());
                for (std::size_t R = 0; R < Rows->size(); ++R)
                    if (Seen.count((*Rows)[R])) {
                        Used[R] = true;
                        --Free;
                    }
            }
        }
        // Checked before the first record: with 10 parent rows and 4 of them taken, 6 records pass
        // and 7 throw.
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
            for (const auto& Row : *Rows)
                Field.LinkValues.emplace_back(C < Row.size() ? Row[C] : std::string());
            Field.LinkCount = std::int32_t(Rows->size());
        }
        if (Link.Once) {
            // Left holds the numbers of the free rows. With four rows and row 1 used it is 0, 2, 3
            // and Count is 3.
            Link.Left.clear();
            for (std::uint32_t I = 0; I < Link.Rows; ++I)
                if (!Used[I]) Link.Left.push_back(I);
            Link.Count = std::uint32_t(Link.Left.size());
        }
    }
}

// Call before the draws of each record. Count is left alone, so rows that earlier records took
// stay taken.
void TTableLinks::BeginRecord() noexcept {
    for (TLink& Link : FLinks) {
        Link.Drawn = -1;
        Link.Taken = false;
    }
}

// The link must have a row to draw. For Once links Prepare has checked that there is one for each
// record, as a record takes at most one row per link.
std::size_t TTableLinks::Row(int L) noexcept {
    TLink& Link = FLinks[std::size_t(L)];
    if (Link.Drawn < 0) {
        if (Link.Once) {
            // The row taken moves behind the rows left; Rejected puts it
            // back by counting it again.
            const auto K = std::uint32_t(RandomInt(std::int32_t(Link.Count)));
            // From Left 0, 2, 3 with Count 3, drawing K = 0 gives 3, 2, 0 with Count 2 and returns
            // row 0.
            std::swap(Link.Left[K], Link.Left[Link.Count - 1]);
            Link.Drawn = Link.Left[--Link.Count];
            Link.Taken = true;
        } else {
            Link.Drawn = RandomInt(std::int32_t(Link.Rows));
        }
    }
    return std::size_t(Link.Drawn);
}

// Must run before the refused record is drawn again, or each retry would use up a further row of a
// Once link.
void TTableLinks::Rejected() noexcept {
    // The row last taken lies just past the rows left, so raising Count by one includes it again.
    // BeginRecord then clears Taken, so a second call cannot count it twice.
    for (TLink& Link : FLinks)
        if (Link.Taken) ++Link.Count;
    BeginRecord();
}

} // namespace zv
