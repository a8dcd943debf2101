// One attachment to a Firebird database, made with the UTF8 character set:
// every text the host exchanges with the engine is UTF-8.
#pragma once

#include "FieldDescription.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Firebird {
class IAttachment;
}

namespace zv {

class TFbStatus;
class TFbTransaction;

// Rows read by a query, every value as text: numbers and date-times as the
// engine writes them, texts in UTF-8 (those of character set NONE decoded
// from the run's code page, rtl/CodePage.h); binary blobs and octet strings
// as their bytes (Binary is set for those columns). A missing value is a
// null.
struct TRowSet {
    std::vector<std::string> Columns;
    std::vector<bool> Binary;
    std::vector<std::vector<std::optional<std::string>>> Rows;
};

class TFbAttachment {
public:
    // connection is a file path or alias (the embedded engine) or
    // "host[/port]:path" (a server). An empty user leaves the login to the
    // client library (the embedded engine needs none).
    static std::unique_ptr<TFbAttachment>
    Attach(const std::string& connection, const std::string& user, const std::string& password);
    // Creates a database with the UTF8 default character set, dialect 3.
    static std::unique_ptr<TFbAttachment>
    Create(const std::string& connection, const std::string& user, const std::string& password);
    // Detaches; a failure to detach is ignored here (call Detach to see it).
    ~TFbAttachment();
    TFbAttachment(const TFbAttachment&) = delete;
    TFbAttachment& operator=(const TFbAttachment&) = delete;

    void Detach();
    bool Attached() const { return FAttachment != nullptr; }
    const std::string& Connection() const { return FConnection; }

    // Runs the statements in order in one transaction, then commits it; on a
    // failure nothing of them stays.
    void Execute(const std::vector<std::string>& statements);

    // Runs a query in a read-only transaction of its own (or in the one
    // ReadIn names, while it runs); params are bound to its "?" markers as
    // texts. At most maxRows rows are read.
    TRowSet Query(const std::string& sql, const std::vector<std::string>& params = {},
                  std::size_t maxRows = std::numeric_limits<std::size_t>::max());
    // Takes one row of a query; false stops the reading (the rest is not
    // fetched).
    using TRowReader = std::function<bool(std::vector<std::optional<std::string>>& row)>;
    // Runs a query as Query does, but hands each row to onRow as it is
    // fetched, so that a result of millions of rows is never held whole.
    void QueryEach(const std::string& sql, const std::vector<std::string>& params,
                   const TRowReader& onRow);

    // Query and QueryEach run in transaction while it is running, so that
    // they see what it has done and not committed; null (the default): each
    // in a transaction of its own. The transaction must outlive the setting.
    void ReadIn(const TFbTransaction* transaction) { FReadIn = transaction; }

    // The names of the user tables (no system tables, no views), sorted.
    std::vector<std::string> UserTables();
    // The stored columns of a table in position order (computed columns left
    // out); an unknown table has none.
    std::vector<TFieldDescription> Fields(const std::string& table);

    Firebird::IAttachment* Handle() const { return FAttachment; }

private:
    TFbAttachment(Firebird::IAttachment* attachment, std::string connection);
    // Query and QueryEach: header takes the columns; onRow each row (none
    // is fetched when it is empty).
    void ReadRows(const std::string& sql, const std::vector<std::string>& params, TRowSet& header,
                  const TRowReader& onRow);

    Firebird::IAttachment* FAttachment;
    std::string FConnection;
    std::unique_ptr<TFbStatus> FStatus;
    const TFbTransaction* FReadIn = nullptr;
};

} // namespace zv
