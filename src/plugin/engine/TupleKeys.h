// Keys over several columns, unique as tuples: a record whose key values
// (all of them not NULL) a record of the run or a row the table held when
// the run started has already is drawn again whole, before it reaches the
// database, with every field's draws in the order of a first draw (as a
// rejected record is), so a run stays determined by its seed. Fields take
// part by TTestField::UniqueTuple, the key's name ("&Suggest rules" sets it
// for a composite key whose columns have too few values for one of them to
// be unique alone, and for a key made of foreign keys: pairs of parent rows
// for a link table).
//
// Before the run: the product of the key's columns' possible values (a
// parent's rows count once for all the columns of its foreign key), less
// the tuples the table holds, must reach the records asked for, else the run
// is refused naming the key; after 10,000 draws in a row of tuples seen
// before the run fails, naming the key.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "RecordContext.h"
#include "TestField.h"
#include "ZVIntf.h"

namespace zv {

class TTupleKeys {
public:
    // Reads the table's tuples of each key once (nothing for a run without
    // such keys) and checks that enough are free. Fields are the run's
    // copies, their links read (LinkCount set).
    void Prepare(const std::vector<TTestField>& Fields, const THostExtensions* Extensions,
                 std::int32_t Db, const char* Table, std::int32_t Count);
    bool Empty() const noexcept { return FKeys.empty(); }
    // Whether the record's tuples are new; new ones are kept as seen (until
    // Forget). A record with a seen tuple keeps none of its tuples.
    bool Fresh(const TRecordContext& Record);
    // The record last found fresh did not reach the table: its tuples are
    // free again.
    void Forget() noexcept;
    // The tuples the record last found fresh kept (one a key, empty for a
    // key it gave none), and the same record found rejected later, after
    // other records: its tuples are free again.
    std::vector<std::string> Kept() const;
    void Forget(const std::vector<std::string>& Tuples) noexcept;
    // The key of the last record found not fresh, for a message.
    const std::string& LastSeenKey() const noexcept { return FLastSeen; }

private:
    struct TKey {
        std::string Name;
        std::vector<int> Fields;
        std::set<std::string> Seen;
        std::string Last; // the tuple the last fresh record added; empty: none
    };
    std::vector<TKey> FKeys;
    std::string FLastSeen;
};

} // namespace zv
