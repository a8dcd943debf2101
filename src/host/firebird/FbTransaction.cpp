#include "FbTransaction.h"

#include "FbApi.h"
#include "FbAttachment.h"
#include "HostError.h"

namespace zv {

using Firebird::ThrowStatusWrapper;

TFbTransaction::TFbTransaction(TFbAttachment& attachment)
    : FAttachment(attachment), FStatus(std::make_unique<TFbStatus>()) {}

TFbTransaction::~TFbTransaction() {
    AbandonTransaction(FTransaction);
}

void TFbTransaction::Start() {
    if (FTransaction) throw EHostError("StartTransaction: the transaction is running already");
    if (!FAttachment.Attached())
        throw EHostError("The database " + FAttachment.Connection() + " is not attached");
    static const unsigned char Snapshot[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency,
                                             isc_tpb_wait};
    FTransaction = FbCall(*FStatus, [this](ThrowStatusWrapper* st) {
        return FAttachment.Handle()->startTransaction(st, sizeof Snapshot, Snapshot);
    });
}

void TFbTransaction::Commit() {
    Firebird::ITransaction* transaction = Handle("CommitTransaction");
    FbCall(*FStatus, [transaction](ThrowStatusWrapper* st) { transaction->commit(st); });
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
