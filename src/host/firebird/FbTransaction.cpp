/*
 * Runs a transaction either directly on the engine or, with FOuter set, as a savepoint inside
 * another one. Start, Commit and Rollback branch on FOuter: the nested form sends savepoint
 * statements through InOuter, the direct one calls the engine's transaction. Handle walks outward
 * to the engine transaction that all levels share. FTransaction and FSavepoint change only after
 * the engine call succeeded, so a failed commit leaves the transaction active.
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

TFbTransaction::TFbTransaction(std::shared_ptr<TFbTransaction> outer)
    : FAttachment(outer->FAttachment), FLockTimeout(outer->FLockTimeout),
      FStatus(std::make_unique<TFbStatus>()), FOuter(std::move(outer)) {}

TFbTransaction::~TFbTransaction() {
    if (FOuter) {
        // Active also asks the outer transaction, so Handle does not throw inside InOuter here.
        // The savepoint is released only if the rollback to it worked.
        if (Active() && InOuter("ROLLBACK TO SAVEPOINT " + FSavepoint, true))
            InOuter("RELEASE SAVEPOINT " + FSavepoint + " ONLY", true);
        return;
    }
    AbandonTransaction(FTransaction);
}

bool TFbTransaction::Active() const {
    // A nested transaction counts as ended once its outer one has, even while its savepoint name
    // is still set.
    return FOuter ? !FSavepoint.empty() && FOuter->Active() : FTransaction != nullptr;
}

bool TFbTransaction::InOuter(const std::string& sql, bool quiet) {
    Firebird::ITransaction* running = FOuter->Handle("StartTransaction");
    Firebird::IAttachment* attachment = FAttachment.Handle();
    if (quiet) {
        Firebird::IStatus* status = FbMaster()->getStatus();
        // This wrapper does not throw: an error stays in its state, and the caller gets false.
        Firebird::CheckStatusWrapper wrapper(status);
        attachment->execute(&wrapper, running, 0, sql.c_str(), 3, nullptr, nullptr, nullptr,
                            nullptr);
        const bool ran = !(wrapper.getState() & Firebird::IStatus::STATE_ERRORS);
        status->dispose();
        return ran;
    }
    FbCall(*FStatus, [&](ThrowStatusWrapper* st) {
        attachment->execute(st, running, 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr);
    });
    return true;
}

void TFbTransaction::Start() {
    if (Active()) throw EHostError("StartTransaction: the transaction is running already");
    if (FOuter) {
        if (!FOuter->Active())
            throw EHostError("StartTransaction: the transaction it runs within has ended");
        const std::string name = "ZV_RUN_" + std::to_string(++FOuter->FSavepoints);
        InOuter("SAVEPOINT " + name, false);
        // A name that is not empty makes Active true, so it is set only once the savepoint exists.
        FSavepoint = name;
        return;
    }
    if (!FAttachment.Attached())
        throw EHostError("The database " + FAttachment.Connection() + " is not attached");
    FTransaction = FbCall(*FStatus, [this](ThrowStatusWrapper* st) {
        std::vector<unsigned char> tpb = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency};
        if (FLockTimeout == 0) {
            tpb.push_back(isc_tpb_nowait);
        } else {
            const unsigned seconds = FLockTimeout;
            // The timeout follows its length, 4, as four bytes, lowest first: 300 seconds become
            // 44, 1, 0, 0.
            tpb.insert(tpb.end(), {isc_tpb_wait, isc_tpb_lock_timeout, 4, (unsigned char)(seconds),
                                   (unsigned char)(seconds >> 8), (unsigned char)(seconds >> 16),
                                   (unsigned char)(seconds >> 24)});
        }
        return FAttachment.Handle()->startTransaction(st, unsigned(tpb.size()), tpb.data());
    });
}

void TFbTransaction::Commit() {
    if (FOuter) {
        // Called only for its check, which throws before a statement with an empty savepoint name
        // could be sent.
        Handle("CommitTransaction");
        // The changes now belong to the outer transaction and last only if that one commits.
        InOuter("RELEASE SAVEPOINT " + FSavepoint + " ONLY", false);
        FSavepoint.clear();
        return;
    }
    Firebird::ITransaction* transaction = Handle("CommitTransaction");
    FbCall(*FStatus, [transaction](ThrowStatusWrapper* st) { transaction->commit(st); });
    FTransaction = nullptr;
}

void TFbTransaction::Rollback() {
    if (FOuter) {
        Handle("Rollback");
        // Rolling back to a savepoint undoes the work but keeps the savepoint itself, hence the
        // release after it.
        InOuter("ROLLBACK TO SAVEPOINT " + FSavepoint, false);
        InOuter("RELEASE SAVEPOINT " + FSavepoint + " ONLY", false);
        FSavepoint.clear();
        return;
    }
    Firebird::ITransaction* transaction = Handle("Rollback");
    FbCall(*FStatus, [transaction](ThrowStatusWrapper* st) { transaction->rollback(st); });
    FTransaction = nullptr;
}

Firebird::ITransaction* TFbTransaction::Handle(const char* entry) const {
    if (FOuter) {
        if (!Active())
            throw EHostError(std::string(entry) + ": the transaction has not been started");
        // The outer level checks itself in the same way, under the same entry name for its error.
        return FOuter->Handle(entry);
    }
    if (!FTransaction)
        throw EHostError(std::string(entry) + ": the transaction has not been started");
    return FTransaction;
}

} // namespace zv
