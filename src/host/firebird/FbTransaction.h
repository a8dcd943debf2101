// A transaction of one attachment, started and ended explicitly; or a run
// within another running transaction (a savepoint of it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Firebird {
class ITransaction;
}

namespace zv {

class TFbAttachment;
class TFbStatus;

class TFbTransaction {
public:
    // lockTimeout: the seconds a statement waits for a record or table that
    // another transaction holds before it fails with the engine's lock
    // time-out error (0: it fails at once).
    explicit TFbTransaction(TFbAttachment& attachment, unsigned lockTimeout = 0);
    // A run within outer, which must be running when it starts: Start sets
    // a savepoint in outer, Commit releases it (the work stays in outer,
    // seen by what runs in outer after it, and goes with outer's own end),
    // Rollback undoes the work done since it. Its statements run in outer.
    explicit TFbTransaction(std::shared_ptr<TFbTransaction> outer);
    // A transaction still running is rolled back: nothing that was not
    // committed stays (a run within another: its work is undone). A failure
    // of that rollback is ignored here.
    ~TFbTransaction();
    TFbTransaction(const TFbTransaction&) = delete;
    TFbTransaction& operator=(const TFbTransaction&) = delete;

    // Starts a snapshot (concurrency) read-write transaction that waits for
    // locks as long as its lock timeout. Raises EHostError when it is
    // running already.
    void Start();
    void Commit();
    void Rollback();
    bool Active() const;
    // A run within another transaction.
    bool Nested() const { return FOuter != nullptr; }

    TFbAttachment& Attachment() const { return FAttachment; }
    // The running transaction (outer's, for a run within it); raises
    // EHostError naming entry when none is.
    Firebird::ITransaction* Handle(const char* entry) const;

private:
    // A statement of the savepoint in outer; false when it failed (quiet)
    // or raises.
    bool InOuter(const std::string& sql, bool quiet);

    TFbAttachment& FAttachment;
    unsigned FLockTimeout;
    Firebird::ITransaction* FTransaction = nullptr;
    std::unique_ptr<TFbStatus> FStatus;
    // A run within outer: the transaction, the name of its savepoint while
    // it runs (empty: not running). Savepoints counts the names outer gave.
    std::shared_ptr<TFbTransaction> FOuter;
    std::string FSavepoint;
    std::uint64_t FSavepoints = 0;
};

} // namespace zv
