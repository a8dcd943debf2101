// TServiceEndpoint: the records a query gathers in blocks, each full block
// sent to the engine ahead on the sender's thread while the next one is
// gathered, and the booking of their outcomes in order.
#include "EndpointObjects.h"
#include "FbSender.h"
#include "ZVLines.h"

#include <exception>
#include <memory>

namespace zv {

namespace {

// A block of a query's records and what its outcome is booked against: the
// number of its first record (records handed over with ExecuteQuery, which
// counts them as they come) or the plug-in's number of each (SubmitQuery).
struct TBlock {
    std::unique_ptr<TFbBatch> Batch; // while it is sent ahead
    std::size_t Pending = 0;
    std::uint64_t First = 0;
    std::vector<std::int32_t> Tags;
    bool Submitted = false;
};

TBlock BlockOf(TQuery& object) {
    TBlock block;
    block.Pending = object.Batch->Pending();
    block.First = object.Owner->Executed - block.Pending + 1;
    block.Submitted = object.Submitting;
    block.Tags = std::move(object.Tags);
    object.Tags.clear();
    return block;
}

// Executes the block (sent: it was executed on the sender's thread, *sent
// what that raised) and books its outcome. A record that fails ends the run
// there: its message names it, and the transaction may not commit when
// records after it were dropped (those of the block, and those the query
// gathered since). Refusals of submitted records are kept for SettleQuery.
void Book(TQuery& object, TFbBatch& batch, const TBlock& block, const std::exception_ptr* sent,
          bool blocksAfter, std::uint64_t& rejections,
          const std::function<void(std::uint64_t)>& onExecute) {
    TTransaction& owner = *object.Owner;
    try {
        if (!sent)
            batch.Execute(*owner.Transaction);
        else if (*sent)
            std::rethrow_exception(*sent);
    } catch (const EBatchRecordError& error) {
        const std::uint64_t record = !block.Submitted ? block.First + error.Record
                                     : error.Record < block.Tags.size()
                                         ? std::uint64_t(block.Tags[error.Record])
                                         : 0;
        const std::string message = "record " + std::to_string(record) + ": " + error.what();
        const bool gatheredSince =
            object.Batch && object.Batch.get() != &batch && object.Batch->Pending() > 0;
        if (block.Submitted || error.Record + 1 < block.Pending || gatheredSince || blocksAfter)
            owner.Broken = message;
        if (gatheredSince) object.Batch->Discard();
        object.Tags.clear();
        if (!block.Submitted) owner.Executed = block.First + error.Record - 1;
        throw EDatabaseError(message);
    }
    if (!block.Submitted) {
        if (object.KeepsKeys)
            for (std::size_t r = 0; r < block.Pending; ++r)
                owner.KeepKey(batch.Key(r));
        return;
    }
    const std::vector<TFbRefusal>& refused = batch.Refused();
    std::size_t next = 0;
    for (std::size_t r = 0; r < block.Pending && r < block.Tags.size(); ++r) {
        if (next < refused.size() && refused[next].Record == r) {
            AppendLine(object.Settled,
                       {std::to_string(block.Tags[r]), RejectionKindText(refused[next].Kind)});
            ++rejections;
            ++next;
            continue;
        }
        ++owner.Executed;
        if (object.KeepsKeys) owner.KeepKey(batch.Key(r));
    }
    if (onExecute) onExecute(owner.Executed);
}

} // namespace

// Executes the records the query has gathered, after the block sent ahead
// before them.
void TServiceEndpoint::Flush(TQuery& object) {
    AwaitSent();
    if (!object.Batch || object.Batch->Pending() == 0) return;
    const TBlock block = BlockOf(object);
    Book(object, *object.Batch, block, nullptr, false, FSession.Tallies.Rejections,
         FSession.Hooks.OnExecute);
}

// A full block goes to the engine on the sender's thread, queued behind the
// one under way (so the engine goes from one to the next at once), and the
// query gathers the next one in a spare block (a twin of its block, made at
// its first sends), starting from the values of the last record as one block
// would. With two blocks under way the older one is booked first.
void TServiceEndpoint::SendBlock(TQuery& object) {
    if (!FSession.Policy.SendAhead) return Flush(object);
    if (FSender && FSender->Outstanding() >= 2) AwaitSent(false, 1);
    if (object.Spares.empty() && object.Twins < 2) {
        object.Spares.push_back(object.Batch->Twin());
        ++object.Twins;
    }
    if (object.Spares.empty()) AwaitSent();
    if (object.Spares.empty()) return Flush(object);
    TTransaction& owner = *object.Owner;
    auto block = std::make_shared<TBlock>(BlockOf(object));
    block->Batch = std::move(object.Batch);
    object.Batch = std::move(object.Spares.back());
    object.Spares.pop_back();
    object.Batch->Current().CopyFrom(block->Batch->LastRecord());
    if (!FSender) FSender = std::make_unique<TFbSender>();
    TFbBatch* batch = block->Batch.get();
    TFbTransaction* transaction = owner.Transaction.get();
    FSender->Start([batch, transaction] { batch->Execute(*transaction); });
    FSent.push_back([this, &object, block](std::exception_ptr error, bool ran) {
        struct TReturn { // the block goes back to the spares however booking ends
            TQuery& Object;
            TBlock& Block;
            ~TReturn() { Object.Spares.push_back(std::move(Block.Batch)); }
        } back{object, *block};
        if (ran)
            Book(object, *block->Batch, *block, &error, !FSent.empty(), FSession.Tallies.Rejections,
                 FSession.Hooks.OnExecute);
    });
}

void TServiceEndpoint::AwaitSent(bool quiet, std::size_t blocks) {
    std::exception_ptr failure;
    for (std::size_t done = 0; !FSent.empty() && (done < blocks || failure); ++done) {
        std::exception_ptr error;
        bool ran = true;
        try {
            ran = FSender->Wait();
        } catch (...) {
            error = std::current_exception();
        }
        const auto sent = std::move(FSent.front());
        FSent.pop_front();
        try {
            sent(error, ran);
        } catch (...) {
            // The blocks after a failed one were not run: they are taken
            // back too before the failure goes on.
            if (!failure) failure = std::current_exception();
        }
    }
    if (!failure) return;
    if (!quiet) std::rethrow_exception(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        if (FSession.Policy.OnWarning) FSession.Policy.OnWarning(error.what());
    }
}

} // namespace zv
