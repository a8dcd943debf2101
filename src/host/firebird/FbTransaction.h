// A transaction of one attachment, started and ended explicitly.
#pragma once

#include <memory>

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
    // A transaction still running is rolled back: nothing that was not
    // committed stays. A failure of that rollback is ignored here.
    ~TFbTransaction();
    TFbTransaction(const TFbTransaction&) = delete;
    TFbTransaction& operator=(const TFbTransaction&) = delete;

    // Starts a snapshot (concurrency) read-write transaction that waits for
    // locks as long as its lock timeout. Raises EHostError when it is
    // running already.
    void Start();
    void Commit();
    void Rollback();
    bool Active() const { return FTransaction != nullptr; }

    TFbAttachment& Attachment() const { return FAttachment; }
    // The running transaction; raises EHostError naming entry when none is.
    Firebird::ITransaction* Handle(const char* entry) const;

private:
    TFbAttachment& FAttachment;
    unsigned FLockTimeout;
    Firebird::ITransaction* FTransaction = nullptr;
    std::unique_ptr<TFbStatus> FStatus;
};

} // namespace zv
