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
    explicit TFbTransaction(TFbAttachment& attachment);
    // A transaction still running is rolled back: nothing that was not
    // committed stays. A failure of that rollback is ignored here.
    ~TFbTransaction();
    TFbTransaction(const TFbTransaction&) = delete;
    TFbTransaction& operator=(const TFbTransaction&) = delete;

    // Starts a snapshot (concurrency) read-write transaction that waits for
    // locks. Raises EHostError when it is running already.
    void Start();
    void Commit();
    void Rollback();
    bool Active() const { return FTransaction != nullptr; }

    TFbAttachment& Attachment() const { return FAttachment; }
    // The running transaction; raises EHostError naming entry when none is.
    Firebird::ITransaction* Handle(const char* entry) const;

private:
    TFbAttachment& FAttachment;
    Firebird::ITransaction* FTransaction = nullptr;
    std::unique_ptr<TFbStatus> FStatus;
};

} // namespace zv
