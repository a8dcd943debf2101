#include "HostSession.h"

#include "FbSender.h"
#include "FbTransaction.h"
#include "HostError.h"
#include "SqlIdentifier.h"

#include <algorithm>

namespace zv {

THostSession::THostSession() = default;

THostSession::~THostSession() {
    // A block still under way is waited for and its outcome dropped.
    FSender.reset();
    FSent.clear();
    FEndpoint.Clear();
    EndSeriesTransaction();
    FDatabases.Clear();
}

void THostSession::SetScriptSeries(bool on, int db) {
    EndSeriesTransaction();
    FScriptSeries = false;
    FScriptSeriesFile.clear();
    if (on && db >= 0) {
        TFbAttachment& attachment = Attachment(db, "SetScriptSeries");
        if (!ReadOnly(attachment)) {
            auto series = std::make_shared<TFbTransaction>(attachment, LockTimeout);
            series->Start();
            attachment.ReadIn(series.get());
            FSeriesTransaction = std::move(series);
            FSeriesDatabase = db;
        }
    }
    FScriptSeries = on;
}

void THostSession::EndSeriesTransaction() noexcept {
    const std::shared_ptr<TFbTransaction> series = std::move(FSeriesTransaction);
    FSeriesTransaction.reset();
    FSeriesDatabase = -1;
    if (!series) return;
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

bool THostSession::ReadOnly(TFbAttachment& attachment) {
    const TRowSet mode = attachment.Query("SELECT MON$READ_ONLY FROM MON$DATABASE");
    return !mode.Rows.empty() && mode.Rows[0][0] && *mode.Rows[0][0] == "1";
}

std::vector<std::string> THostSession::Tables(int db) {
    return Attachment(db, "Tables").UserTables();
}

std::vector<std::string> THostSession::ArrayFields(TFbAttachment& attachment,
                                                   const std::string& table) {
    std::vector<std::string> names;
    for (const auto& row :
         attachment
             .Query("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                    "WHERE RF.RDB$RELATION_NAME = ? AND COALESCE(F.RDB$DIMENSIONS, 0) > 0 "
                    "AND F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION",
                    {table})
             .Rows)
        names.push_back(row[0].value_or(std::string()));
    return names;
}

std::vector<TFieldDescription> THostSession::Fields(TFbAttachment& attachment,
                                                    const std::string& table) {
    std::vector<TFieldDescription> fields = attachment.Fields(table);
    const std::vector<std::string> arrays = ArrayFields(attachment, table);
    std::erase_if(fields, [&](const TFieldDescription& field) {
        return std::find(arrays.begin(), arrays.end(), field.Name) != arrays.end();
    });
    return fields;
}

std::map<std::string, std::vector<std::string>> THostSession::FieldNames(
    TFbAttachment& attachment) {
    // Fields' columns: no computed ones, no arrays.
    std::map<std::string, std::vector<std::string>> names;
    for (const auto& row :
         attachment
             .Query("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) "
                    "FROM RDB$RELATION_FIELDS RF "
                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                    "WHERE F.RDB$COMPUTED_BLR IS NULL AND COALESCE(F.RDB$DIMENSIONS, 0) = 0 "
                    "AND COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0 "
                    "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION")
             .Rows)
        names[row[0].value_or(std::string())].push_back(row[1].value_or(std::string()));
    return names;
}

std::map<std::string, std::vector<std::string>> THostSession::FieldNames(int db) {
    return FieldNames(Attachment(db, "FieldNames"));
}

std::vector<std::string> THostSession::ArrayFields(int db, const std::string& table) {
    return ArrayFields(Attachment(db, "ArrayFields"), table);
}

std::vector<TFieldDescription> THostSession::Fields(int db, const std::string& table) {
    return Fields(Attachment(db, "Fields"), table);
}

TRowSet THostSession::FirstRows(int db, const std::string& table, std::size_t count) {
    return Attachment(db, "FirstRows")
        .Query("SELECT FIRST " + std::to_string(count) + " * FROM " + zv::FormatIdentifier(table));
}

TRowSet THostSession::LastRows(int db, const std::string& table, std::size_t count) {
    TFbAttachment& attachment = Attachment(db, "LastRows");
    if (FNewest.Database == db && FNewest.Table == table) {
        // One lookup by key per row: the engine fetches the record directly.
        static const char digits[] = "0123456789ABCDEF";
        TRowSet rows;
        const std::string select =
            "SELECT * FROM " + zv::FormatIdentifier(table) + " WHERE RDB$DB_KEY = X'";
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
    std::string order;
    for (const auto& row : key.Rows)
        order += (order.empty() ? "" : ", ") + zv::FormatIdentifier(row[0].value_or("")) + " DESC";
    if (order.empty()) order = "RDB$DB_KEY DESC";
    return attachment.Query("SELECT FIRST " + std::to_string(count) + " * FROM " +
                            zv::FormatIdentifier(table) + " ORDER BY " + order);
}

} // namespace zv
