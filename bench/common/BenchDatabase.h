// The database every contender of the run benchmark writes into: one table of
// eleven columns in a fresh embedded database with fixed settings, so that
// the contenders differ only in what they do per record.
#pragma once

#include <firebird/Interface.h>

#include <cstdint>
#include <string>

namespace zv::bench {

// The table's name and its columns. ID is filled by its identity, so every
// contender inserts the ten other columns and the key stays unique.
inline constexpr const char* BenchTable = "BENCH_DATA";
inline constexpr const char* BenchColumns =
    "N_SMALL,N_BIG,N_NUMERIC,N_DOUBLE,S_VARCHAR,S_CHAR,D_DATE,D_TIMESTAMP,S_TEXT,B_FLAG";
inline constexpr int BenchColumnCount = 10;

// The settings shared by every contender: page size in bytes, forced writes
// off, UTF8 as the database's character set and the attachment's.
inline constexpr int BenchPageSize = 8192;

Firebird::IMaster* Master();

// The client library's formatted text of a failure.
std::string ErrorText(const Firebird::FbException& error);

// Creates the database file at path (which must not exist) with the shared
// settings and the table, and detaches.
void CreateBenchDatabase(const std::string& path);

// Attaches to the database at path over the embedded engine (or a server
// when path names one) with the UTF8 character set.
Firebird::IAttachment* AttachBenchDatabase(Firebird::ThrowStatusWrapper* status,
                                           const std::string& path);

// The number of rows of the table and whether every ID is distinct.
struct TRowCount {
    std::int64_t Rows = 0;
    std::int64_t DistinctIds = 0;
};
TRowCount CountBenchRows(const std::string& path);

// Stops the embedded engine's threads after the last detach, so that the
// process ends at once; failures are ignored.
void ShutdownClient() noexcept;

// Seconds on a monotonic clock.
double MonotonicSeconds();

// Reads a record count given as digits; raises std::invalid_argument
// otherwise.
std::int64_t ParseCount(const char* text);

} // namespace zv::bench
