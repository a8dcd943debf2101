// The state the plug-in's service entries share on one connection to the
// host: the objects it holds by handle, the texts the entries returned
// (each valid until the next call of the same entry), and the query the
// last call named.
#pragma once

#include "HandleTable.h"

#include <array>
#include <string>

namespace zv {

class TServiceEndpoint {
public:
    // The entries' returned texts, one slot each.
    enum TTextSlot {
        tsTitle,
        tsDetail,
        tsIdentifier,
        tsTableName,
        tsFieldName,
        tsTypeName,
        tsSchema,
        tsRows,
        tsMaximum,
        tsRejection,
        tsSettled,
        tsScriptCheck,
        tsStats,
        tsFillOrder,
        tsCount
    };

    THandleTable& Handles() { return FHandles; }
    const THandleTable& Handles() const { return FHandles; }

    // Keeps text in its slot and returns it.
    const char* Keep(TTextSlot slot, std::string text) {
        FTexts[slot] = std::move(text);
        return FTexts[slot].c_str();
    }
    // The slot itself, for a text built in place.
    std::string& Text(TTextSlot slot) { return FTexts[slot]; }

    // The query of the last call that named one, or the one looked up (a
    // record's calls name the same query, so it is looked up once per
    // record).
    THandleObject& Query(THostHandle query, const char* entry) {
        if (query != FQueryHandle || !FQuery) {
            FQuery = &FHandles.Get(query, THandleKind::Query, entry);
            FQueryHandle = query;
        }
        return *FQuery;
    }
    // Before the last query named is removed.
    void ForgetQuery() {
        FQuery = nullptr;
        FQueryHandle = 0;
    }

    // Releases every object still held by handle.
    void Clear() { FHandles.Clear(); }

private:
    THandleTable FHandles;
    THostHandle FQueryHandle = 0;
    THandleObject* FQuery = nullptr;
    std::array<std::string, tsCount> FTexts;
};

} // namespace zv
