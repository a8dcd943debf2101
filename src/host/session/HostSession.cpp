/*
 * Ties a session's databases, script series and endpoint together and answers the host's own
 * browsing. Browsing calls first resolve the database number to an attachment, which raises for an
 * unknown or unavailable one, and then query it. A script series holds one started transaction
 * that the attachment also reads in; it has to be ended before the databases are cleared. The
 * newest rows come from the keys of the last commit when these belong to the table asked for.
 */
#include "HostSession.h"

#include "FbTransaction.h"
#include "FillableFields.h"
#include "HostError.h"
#include "SqlIdentifier.h"

namespace zv {

// The endpoint gets references to members and to the session itself as policy and tallies, so it
// must not outlive the session.
THostSession::THostSession()
    : FEndpoint({FDatabases, Schema, Hooks, *this, *this, FSeries, FNewest}) {}

// The order matters: objects held by handle go first, as their transactions may run within the
// series' one, then the series, and the attachments both need go last.
THostSession::~THostSession() {
    FEndpoint.Release();
    EndSeriesTransaction();
    FDatabases.Clear();
}

// On is set last, so an exception from the attachment or from Start leaves the series off. For a
// read-only database the series is on without a transaction.
void THostSession::SetScriptSeries(bool on, int db) {
    EndSeriesTransaction();
    FSeries.On = false;
    FSeries.File.clear();
    if (on && db >= 0) {
        TFbAttachment& attachment = Attachment(db, "SetScriptSeries");
        if (!ReadOnlyDatabase(attachment)) {
            auto series = std::make_shared<TFbTransaction>(attachment, LockTimeout);
            series->Start();
            // The attachment gets a plain pointer, which FSeries keeps alive until
            // EndSeriesTransaction takes it back.
            attachment.ReadIn(series.get());
            FSeries.Transaction = std::move(series);
            FSeries.Database = db;
        }
    }
    FSeries.On = on;
}

void THostSession::EndSeriesTransaction() noexcept {
    const std::shared_ptr<TFbTransaction> series = std::move(FSeries.Transaction);
    FSeries.Transaction.reset();
    FSeries.Database = -1;
    if (!series) return;
    // Reads must leave the transaction before it is rolled back and perhaps destroyed at the end
    // of this function.
    series->Attachment().ReadIn(nullptr);
    try {
        if (series->Active()) series->Rollback();
    } catch (const std::exception& error) {
        // The engine discards the work of a transaction never committed.
        if (OnWarning)
            OnWarning(std::string("the script's transaction could not be rolled back: ") +
                      error.what());
    }
}

std::vector<std::string> THostSession::Tables(int db) {
    return Attachment(db, "Tables").UserTables();
}

std::map<std::string, std::vector<std::string>> THostSession::FieldNames(int db) {
    return FillableFieldNames(Attachment(db, "FieldNames"));
}

std::vector<std::string> THostSession::ArrayFields(int db, const std::string& table) {
    return zv::ArrayFields(Attachment(db, "ArrayFields"), table);
}

std::vector<TFieldDescription> THostSession::Fields(int db, const std::string& table) {
    return FillableFields(Attachment(db, "Fields"), table);
}

TRowSet THostSession::FirstRows(int db, const std::string& table, std::size_t count) {
    return Attachment(db, "FirstRows")
        .Query("SELECT FIRST " + std::to_string(count) + " * FROM " + zv::FormatIdentifier(table));
}

// Kept keys serve only the database and the exact table name they were recorded for; any other
// request sorts by primary key.
TRowSet THostSession::LastRows(int db, const std::string& table, std::size_t count) {
    TFbAttachment& attachment = Attachment(db, "LastRows");
    if (FNewest.Database == db && FNewest.Table == table) {
        // One lookup by key per row: the engine fetches the record directly.
        static const char digits[] = "0123456789ABCDEF";
        TRowSet rows;
        const std::string select =
            "SELECT * FROM " + zv::FormatIdentifier(table) + " WHERE RDB$DB_KEY = X'";
        // Walks from the newest key back, writing each byte as two hex digits: 0x3A becomes 3A.
        // Only rows found use up count, so with keys A, B, C, B deleted and a count of 2, the
        // result is C, then A.
        for (auto key = FNewest.Keys.rbegin(); key != FNewest.Keys.rend() && count > 0; ++key) {
            std::string sql = select;
            for (unsigned char c : *key) {
                sql += digits[c >> 4];
                sql += digits[c & 15];
            }
            TRowSet row = attachment.Query(sql + "'", {}, 1);
            if (rows.Columns.empty()) {
                rows.Columns = std::move(row.Columns);
                rows.Binary = std::move(row.Binary);
            }
            if (row.Rows.empty()) continue; // gone since: deleted by another transaction
            rows.Rows.push_back(std::move(row.Rows.front()));
            --count;
        }
        // No lookup gave columns, for instance because count was 0, so they are taken from the
        // table itself.
        if (rows.Columns.empty())
            rows = attachment.Query("SELECT * FROM " + zv::FormatIdentifier(table), {}, 0);
        return rows;
    }
    const TRowSet key =
        attachment.Query("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                         "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                         "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                         "ORDER BY S.RDB$FIELD_POSITION",
                         {table});
    // A key over ORDER_ID and LINE_NO sorts by ORDER_ID DESC, LINE_NO DESC, each column needing
    // its own DESC.
    std::string order;
    for (const auto& row : key.Rows)
        order += (order.empty() ? "" : ", ") + zv::FormatIdentifier(row[0].value_or("")) + " DESC";
    if (order.empty()) order = "RDB$DB_KEY DESC";
    return attachment.Query("SELECT FIRST " + std::to_string(count) + " * FROM " +
                            zv::FormatIdentifier(table) + " ORDER BY " + order);
}

} // namespace zv
