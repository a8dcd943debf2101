// A host session: its databases (TSessionDatabases), the service endpoint
// of the plug-in's connection (TServiceEndpoint: handles, returned texts and
// the service entries, which reach the session through TEndpointSession),
// the hooks a run installs (TRunHooks), the policy of its inserts and what
// its entries tallied (TSessionPolicy, TServedTallies, which the session is).
// The host's own code (batch mode, the main window) uses the browsing
// methods, in UTF-8.
#pragma once

#include "EndpointSession.h"
#include "FieldDescription.h"
#include "HostError.h"
#include "RunHooks.h"
#include "SchemaCache.h"
#include "SchemaRows.h"
#include "ServiceEndpoint.h"
#include "SessionDatabases.h"
#include "SessionPolicy.h"
#include "ZVIntf.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zv {

class THostSession : public TSessionPolicy, public TServedTallies {
public:
    THostSession();
    // Releases every object still held by handle (rolling back running
    // transactions), then detaches the databases.
    ~THostSession();
    THostSession(const THostSession&) = delete;
    THostSession& operator=(const THostSession&) = delete;

    // Adds a database and attaches it. A failure to attach does not raise:
    // the database is listed as unavailable and AttachError tells why.
    int AddDatabase(const TDatabaseSpec& spec, const TCredentials& credentials = {}) {
        return FDatabases.Add(spec, credentials);
    }
    // Adds a database already attached.
    int AddDatabase(const TDatabaseSpec& spec, std::unique_ptr<TFbAttachment> attachment) {
        return FDatabases.Add(spec, std::move(attachment));
    }

    int DatabaseCount() const { return FDatabases.Count(); }
    const TDatabaseSpec& Database(int db) const { return FDatabases.Spec(db, "Database"); }
    bool Available(int db) const { return FDatabases.Available(db, "Available"); }
    const std::string& AttachError(int db) const {
        return FDatabases.AttachError(db, "AttachError");
    }
    // The attachment of an available database; raises EHostError naming
    // entry for an unknown or unavailable one.
    TFbAttachment& Attachment(int db, const char* entry = "Attachment") {
        return FDatabases.Attachment(db, entry);
    }

    // Browsing in UTF-8, for the host's own windows and output.
    std::vector<std::string> Tables(int db);
    // The columns an insert can fill, as the field list offers them: no
    // computed columns and no ARRAY columns (no generator makes an array).
    std::vector<TFieldDescription> Fields(int db, const std::string& table);
    // The names of the columns Fields gives, of every user table at once,
    // by table.
    std::map<std::string, std::vector<std::string>> FieldNames(int db);
    // The ARRAY columns of a table, which Fields leaves out.
    std::vector<std::string> ArrayFields(int db, const std::string& table);
    // The first count rows of a table, all columns, in the engine's order.
    TRowSet FirstRows(int db, const std::string& table, std::size_t count);
    // The newest rows. After a committed run into the table that kept keys
    // (KeepNewest), the last records the run inserted, newest first, read by
    // their RDB$DB_KEY: a cost that does not depend on the table's size, and
    // never an older row. Otherwise by the primary key, highest first, or
    // for a table without one by storage position, last first.
    TRowSet LastRows(int db, const std::string& table, std::size_t count);

    // What the run under way installed (TInstalledHooks): the keys it
    // keeps, its script options, the callbacks of its progress and the batch
    // run it hands the plug-in.
    TRunHooks Hooks;

    // The schema facts of the databases, read through here so that a run
    // (which keeps them, TKeptSchema) reads each table's once.
    TSchemaCache Schema;

    // Runs of several tables into one script (--all-tables): on, each run's
    // script is appended to what the series' earlier runs wrote into the
    // same file. Turning it on starts a new series. With db, the database
    // of the runs, the series runs in one transaction of it (none when it is
    // read-only, whose records are not tried): the transaction of each
    // checked script runs within it (TFbTransaction), so the records the
    // database took stay there for the runs after it, and the host's reads
    // of db see them (a child table takes the parent rows the same script
    // holds, as an insert run's child takes the committed ones); a run that
    // fails or rolls back leaves none of its records there. Turning the
    // series off (or on again) rolls that transaction back: nothing of a
    // series is ever committed. Raises EHostError when the transaction
    // cannot be started, the series left off.
    void SetScriptSeries(bool on, int db = -1);

    // The service endpoint of the plug-in's connection: its handles, its
    // texts and the entries HostServices.h binds (TSessionScope makes it the
    // current one).
    TServiceEndpoint& Endpoint() { return FEndpoint; }
    std::size_t OpenHandles() const { return FEndpoint.Handles().Count(); }
    std::vector<THostHandle> OpenHandles(THandleKind kind) const {
        return FEndpoint.Handles().Handles(kind);
    }

private:
    void EndSeriesTransaction() noexcept;

    TSessionDatabases FDatabases;
    TScriptSeries FSeries;
    TNewestKeys FNewest;
    // After the databases, so that it goes first: a transaction still held
    // rolls back while its database is attached.
    TServiceEndpoint FEndpoint;
};

// A series of script runs (SetScriptSeries) for its scope, ended however
// the scope ends.
class TScriptSeriesScope {
public:
    TScriptSeriesScope(THostSession& session, bool on, int db = -1) : FSession(session) {
        FSession.SetScriptSeries(on, db);
    }
    ~TScriptSeriesScope() { FSession.SetScriptSeries(false); }
    TScriptSeriesScope(const TScriptSeriesScope&) = delete;
    TScriptSeriesScope& operator=(const TScriptSeriesScope&) = delete;

private:
    THostSession& FSession;
};

} // namespace zv
