#include "SchemaCache.h"

#include "HostError.h"

namespace zv {

void TSchemaCache::Release() {
    if (FKeeps > 0 && --FKeeps == 0) FKept.clear();
}

const TTableFacts* TSchemaCache::Found(int db, const std::string& table) const {
    const auto kept = FKept.find(db);
    if (kept == FKept.end()) return nullptr;
    const auto found = kept->second.Tables.find(table);
    return found == kept->second.Tables.end() ? nullptr : &found->second;
}

std::vector<TTableFacts> TSchemaCache::AllTables(int db, TFbAttachment& attachment) {
    if (Kept()) {
        const auto kept = FKept.find(db);
        if (kept != FKept.end() && kept->second.AllRead) {
            std::vector<TTableFacts> tables;
            tables.reserve(kept->second.Tables.size());
            // The pass's order is the engine's order of names; a map keeps
            // byte order, so the kept order is rebuilt from the pass.
            for (const std::string& name : kept->second.Order)
                tables.push_back(kept->second.Tables.at(name));
            return tables;
        }
    }
    std::vector<TTableFacts> tables = ReadAllTableFacts(attachment);
    ++FPasses;
    for (const TTableFacts& facts : tables)
        Count(db, facts.Table);
    if (Kept()) {
        TKeptDatabase& kept = FKept[db];
        kept.AllRead = true;
        kept.Order.clear();
        for (const TTableFacts& facts : tables) {
            kept.Order.push_back(facts.Table);
            kept.Tables[facts.Table] = facts;
        }
    }
    return tables;
}

TTableFacts TSchemaCache::Table(int db, TFbAttachment& attachment, const std::string& table) {
    if (const TTableFacts* kept = Found(db, table)) return *kept;
    // A table a kept pass over every table did not find is none (a view, a
    // system table, a name not there): read it on its own, which names it.
    TTableFacts facts = ReadTableFacts(attachment, table);
    ++FPasses;
    Count(db, table);
    if (Kept()) FKept[db].Tables[table] = facts;
    return facts;
}

TTableKind TSchemaCache::Kind(int db, TFbAttachment& attachment, const std::string& table) {
    if (const TTableFacts* kept = Found(db, table)) return kept->Kind;
    if (Kept()) {
        // The run will want the rest of the facts too.
        try {
            return Table(db, attachment, table).Kind;
        } catch (const EHostError&) {
            return TTableKind::Persistent; // no such table: the caller says so
        }
    }
    ++FPasses;
    Count(db, table);
    return ReadTableKind(attachment, table);
}

std::size_t TSchemaCache::Reads(int db, const std::string& table) const {
    const auto found = FReads.find({db, table});
    return found == FReads.end() ? 0 : found->second;
}

} // namespace zv
