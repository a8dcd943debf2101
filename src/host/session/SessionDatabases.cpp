/*
 * Keeps the session's databases in a vector whose index is the number callers pass as db. An
 * ordinary failure to attach is stored with the entry, which is listed all the same, while an
 * EEngineError leaves the list as it was. Lookups by number go through Check, which names the
 * calling entry in its error; Attachment also demands a connection that is still attached.
 */
#include "SessionDatabases.h"

#include "HostError.h"

namespace zv {

int TSessionDatabases::Add(const TDatabaseSpec& spec, const TCredentials& credentials) {
    TDatabase database{spec, nullptr, {}};
    try {
        database.Attachment =
            TFbAttachment::Attach(spec.Connection, credentials.User, credentials.Password);
    } catch (const EEngineError&) {
        throw; // no database would open
    } catch (const std::exception& error) {
        database.Error = error.what();
    }
    // Reached after a failed attach too: the entry then has a null Attachment and the reason in
    // Error.
    FDatabases.push_back(std::move(database));
    return int(FDatabases.size()) - 1;
}

int TSessionDatabases::Add(const TDatabaseSpec& spec, std::unique_ptr<TFbAttachment> attachment) {
    FDatabases.push_back(TDatabase{spec, std::move(attachment), {}});
    return int(FDatabases.size()) - 1;
}

const TSessionDatabases::TDatabase& TSessionDatabases::Check(std::int32_t db,
                                                             const char* entry) const {
    if (db < 0 || db >= std::int32_t(FDatabases.size()))
        throw EHostError(std::string(entry) + ": there is no database " + std::to_string(db) +
                         " (the host has " + std::to_string(FDatabases.size()) + ")");
    return FDatabases[std::size_t(db)];
}

// The reference points into the vector, so a later Add or Clear can invalidate it.
const TDatabaseSpec& TSessionDatabases::Spec(std::int32_t db, const char* entry) const {
    return Check(db, entry).Spec;
}

bool TSessionDatabases::Available(std::int32_t db, const char* entry) const {
    const TDatabase& database = Check(db, entry);
    // False both for a database that never attached and for one whose attachment has since been
    // lost.
    return database.Attachment && database.Attachment->Attached();
}

const std::string& TSessionDatabases::AttachError(std::int32_t db, const char* entry) const {
    return Check(db, entry).Error;
}

TFbAttachment& TSessionDatabases::Attachment(std::int32_t db, const char* entry) const {
    const TDatabase& database = Check(db, entry);
    if (!database.Attachment || !database.Attachment->Attached())
        throw EHostError(std::string(entry) + ": the database " + database.Spec.Title +
                         " is not available" +
                         (database.Error.empty() ? std::string() : ": " + database.Error));
    return *database.Attachment;
}

bool ReadOnlyDatabase(TFbAttachment& attachment) {
    const TRowSet mode = attachment.Query("SELECT MON$READ_ONLY FROM MON$DATABASE");
    // No row or a NULL counts as writable.
    return !mode.Rows.empty() && mode.Rows[0][0] && *mode.Rows[0][0] == "1";
}

} // namespace zv
