// The databases of a host session: what each one is (its spec) and its
// attachment, or why it could not be attached.
#pragma once

#include "DatabaseSpec.h"
#include "FbAttachment.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zv {

struct TCredentials {
    std::string User;
    std::string Password;
};

class TSessionDatabases {
public:
    // Adds a database and attaches it. A failure to attach does not raise:
    // the database is listed as unavailable and AttachError tells why.
    int Add(const TDatabaseSpec& spec, const TCredentials& credentials = {});
    // Adds a database already attached.
    int Add(const TDatabaseSpec& spec, std::unique_ptr<TFbAttachment> attachment);
    // Detaches every database.
    void Clear() { FDatabases.clear(); }

    int Count() const { return int(FDatabases.size()); }
    // The title and connection database db was named by (its
    // TDatabaseSpec); raises EHostError naming entry for an unknown one.
    const TDatabaseSpec& Spec(std::int32_t db, const char* entry) const;
    bool Available(std::int32_t db, const char* entry) const;
    const std::string& AttachError(std::int32_t db, const char* entry) const;
    // The attachment of an available database; raises EHostError naming
    // entry for an unknown or unavailable one.
    TFbAttachment& Attachment(std::int32_t db, const char* entry) const;

private:
    struct TDatabase {
        TDatabaseSpec Spec;
        std::unique_ptr<TFbAttachment> Attachment;
        std::string Error;
    };
    const TDatabase& Check(std::int32_t db, const char* entry) const;

    std::vector<TDatabase> FDatabases;
};

// Whether the database was opened read-only (MON$READ_ONLY).
bool ReadOnlyDatabase(TFbAttachment& attachment);

} // namespace zv
