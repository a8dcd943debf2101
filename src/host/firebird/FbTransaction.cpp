/*
 * Starts, commits and rolls back one transaction at a time on an attachment. FTransaction is the
 * whole state: Start sets it, a successful Commit or Rollback clears it, and Handle refuses to
 * work without it. The same object can be started again after it has ended.
 */
#include "FbTransaction.h"

#include "FbApi.h"
#include "FbAttachment.h"
#include "HostError.h"

#include <vector>

namespace zv {

using Firebird::ThrowStatusWrapper;

TFbTransaction::TFbTransaction(TFbAttachment& attachment, unsigned lockTimeout)
    : FAttachment(attachment), FLockTimeout(lockTimeout), FStatus(std::make_unique<TFbStatus>()) {}

TFbTransaction::~TFbTransaction() {
    AbandonTransaction(FTransaction);
}

void TFbTransaction::Start() {
    if (FTransaction) throw EHostError("StartTransaction: the transaction is running already");
    if (!FAttachment.Attached())
        throw EHostError("The database " + FAttachment.Connection() + " is not attached");
    FTransaction = FbCall(*FStatus, [this](ThrowStatusWrapper* st) {
        // Snapshot isolation: statements see the data as committed when the transaction started,
        // plus its own changes.
        std::vector<unsigned char> tpb = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency};
        if (FLockTimeout == 0) {
            tpb.push_back(isc_tpb_nowait);
        } else {
            const unsigned seconds = FLockTimeout;
            // The timeout follows as a length byte of 4 and its bytes, lowest first: 300 seconds
            // become 44, 1, 0, 0.
            tpb.insert(tpb.end(), {isc_tpb_wait, isc_tpb_lock_timeout, 4, (unsigned char)(seconds),
                                   (unsigned char)(seconds >> 8), (unsigned char)(seconds >> 16),
                                   (unsigned char)(seconds >> 24)});
        }
        return FAttachment.Handle()->startTransaction(st, unsigned(tpb.size()), tpb.data());
    });
}

void TFbTransaction::Commit() {
    Firebird::ITransaction* transaction = Handle("CommitTransaction");
    FbCall(*FStatus, [transaction](ThrowStatusWrapper* st) { transaction->commit(st); });
    // Reached only if the commit succeeded. After a failure the handle is kept, so Rollback or the
    // destructor can still end the transaction.
    FTransaction = nullptr;
}

void TFbTransaction::Rollback() {
    Firebird::ITransaction* transaction = Handle("Rollback");
    FbCall(*FStatus, [transaction](ThrowStatusWrapper* st) { transaction->rollback(st); });
    FTransaction = nullptr;
}

Firebird::ITransaction* TFbTransaction::Handle(const char* entry) const {
    if (!FTransaction)
        throw EHostError(std::string(entry) + ": the transaction has not been started");
    return FTransaction;
}

} // namespace zv
