// The schema facts a run reads, kept by the session for the length of the
// run, and how often each table's facts were read from the system tables.
// A whole-database run reads every table in one pass (one set of queries
// for all of them); the plug-in's schema entry, the run's own checks and
// the fill order then take the facts from here instead of reading again.
#pragma once

#include "SchemaFacts.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zv {

class TSchemaCache {
public:
    // While kept (a run in progress), the facts read stay and are handed out
    // again; otherwise every call reads them afresh, so a window that stays
    // open sees a schema changed in between. Keeps nest; the last Release
    // forgets what was kept.
    void Keep() { ++FKeeps; }
    void Release();
    bool Kept() const { return FKeeps > 0; }

    // Every user table of database db, by name: read in one pass unless a
    // pass was kept. Raises EDatabaseError when the engine fails.
    std::vector<TTableFacts> AllTables(int db, TFbAttachment& attachment);
    // One table: from what is kept, else read (and kept while kept). Raises
    // EHostError for a table the database does not have.
    TTableFacts Table(int db, TFbAttachment& attachment, const std::string& table);
    // The kind of a table; Persistent for a name that is no table. Kept
    // facts answer without a read.
    TTableKind Kind(int db, TFbAttachment& attachment, const std::string& table);

    // How often the table's facts were read from the system tables since
    // the session began; a pass over all tables counts once for each.
    std::size_t Reads(int db, const std::string& table) const;
    // How many sets of queries over the system tables were made.
    std::size_t Passes() const { return FPasses; }

private:
    struct TKeptDatabase {
        bool AllRead = false;           // a pass over every table was kept
        std::vector<std::string> Order; // the pass's tables, in its order
        std::map<std::string, TTableFacts> Tables;
    };
    void Count(int db, const std::string& table) { ++FReads[{db, table}]; }
    const TTableFacts* Found(int db, const std::string& table) const;

    int FKeeps = 0;
    std::map<int, TKeptDatabase> FKept;
    std::map<std::pair<int, std::string>, std::size_t> FReads;
    std::size_t FPasses = 0;
};

// Keeps the cache's facts for a scope (a run).
class TKeptSchema {
public:
    explicit TKeptSchema(TSchemaCache& cache) : FCache(cache) { FCache.Keep(); }
    ~TKeptSchema() { FCache.Release(); }
    TKeptSchema(const TKeptSchema&) = delete;
    TKeptSchema& operator=(const TKeptSchema&) = delete;

private:
    TSchemaCache& FCache;
};

} // namespace zv
