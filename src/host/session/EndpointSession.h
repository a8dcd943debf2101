// What the service endpoint of a connection reaches of its session, and
// nothing more: the databases, their schema cache, the hooks of the run
// under way, the policy and tallies, the script series and the keys of the
// newest records. THostSession owns each of them and hands the endpoint
// these references.
#pragma once

#include "RunHooks.h"
#include "SchemaCache.h"
#include "SessionDatabases.h"
#include "SessionPolicy.h"

#include <memory>
#include <string>
#include <vector>

namespace zv {

class TFbTransaction;

// A series of script runs (THostSession::SetScriptSeries): on, and the file
// the series wrote last; the transaction the series runs in and its
// database (none: null and -1).
struct TScriptSeries {
    bool On = false;
    std::string File;
    std::shared_ptr<TFbTransaction> Transaction;
    int Database = -1;
};

// The keys of the last committed transaction that kept them, oldest first:
// its database and table (as the engine stores the name). LastRows reads
// them.
struct TNewestKeys {
    int Database = -1;
    std::string Table;
    std::vector<std::string> Keys;
};

struct TEndpointSession {
    TSessionDatabases& Databases;
    TSchemaCache& Schema;
    TRunHooks& Hooks;
    const TSessionPolicy& Policy;
    TServedTallies& Tallies;
    TScriptSeries& Series;
    TNewestKeys& Newest;
};

} // namespace zv
