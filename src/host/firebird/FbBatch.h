// Records of one INSERT gathered and sent to the engine k at a time. The
// caller fills one record after the other (Current, Add) and the batch
// executes them as one parameterised EXECUTE BLOCK holding k copies of the
// statement, each run when the message holds that many records: one round
// trip and one message for up to k records. Firebird 3 has
// no batch interface of its own; where the client library offers one, only
// the execution of the gathered records changes.
//
// A failed execution leaves nothing of the batch in the database (the block
// is one statement). The records are then replayed one by one through the
// single statement, so the failure names the record that caused it exactly
// as a record-by-record run would, and the records before it are executed.
//
// A record's blob value travels in the message as text when it is short
// (InlineBlobBytes), as a blob the host makes otherwise. A block whose blob
// values all travel as text executes a form of the block that declares
// them as text and stores the text in the column itself; a block holding a
// longer one executes the form that also takes blob ids (prepared when a
// block first needs it). The engine makes the same blob of the same text
// either way; the text form saves the server a parameter and a temporary
// blob per value, about a tenth of a block's time.
//
// A batch that keeps refusals (a run that draws refused records again) runs
// each record of the block in a block of its own that catches its failure:
// the engine undoes only that record, as it would undo it alone, the records
// after it still run, and the block returns each record's error code. A
// constraint's refusal is kept (Refused) and the batch goes on; any other
// failure raises as above. The database sees the records in the same order
// and with the same effects (keys that triggers fill included) as one by one.
#pragma once

#include "FbParams.h"
#include "HostError.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Firebird {
class IStatement;
class IMessageMetadata;
class ITransaction;
} // namespace Firebird

namespace zv {

class TFbAttachment;
class TFbMessage;
class TFbStatement;
class TFbStatus;
class TFbTransaction;

// A record of a batch the engine refused: Record is its index among the
// records the execution held (from 0); what() is the engine's message.
class EBatchRecordError : public EDatabaseError {
public:
    EBatchRecordError(std::size_t record, const std::string& message)
        : EDatabaseError(message), Record(record) {}
    std::size_t Record;
};

// The limits of one execution: records, parameters, message bytes and
// statement length, kept below the engine's own limits. Larger blocks cost
// the engine more per record (measured over loopback: 64 records a block
// run as fast as 32 and faster than 96 or 256, whose prepare also takes a
// second or more), so the records stop at 64.
struct TFbBatchLimits {
    std::size_t MaxRecords = 64;
    std::size_t MaxParams = 8000;
    std::size_t MaxMessage = 60000;
    std::size_t MaxText = 60000;
};

// A record of the last execution that a constraint refused: its index among
// the records the execution held and the kind of constraint.
struct TFbRefusal {
    std::size_t Record;
    TRejectionKind Kind;
};

class TFbBatch {
public:
    // A batch for single, prepared from sql whose "?" markers stand at
    // markerOffsets, or null when the statement cannot be batched (not a
    // plain INSERT, a column the host cannot fill, a record too wide for
    // two in one execution).
    static std::unique_ptr<TFbBatch> Create(TFbAttachment& attachment, TFbTransaction& transaction,
                                            TFbStatement& single, const std::string& sql,
                                            const std::vector<std::size_t>& markerOffsets,
                                            const TFbBatchLimits& limits = {},
                                            bool keepRefusals = false);
    ~TFbBatch();
    TFbBatch(const TFbBatch&) = delete;
    TFbBatch& operator=(const TFbBatch&) = delete;

    // A batch of its own records that executes the same prepared block (the
    // engine keeps one request for both); its records start null.
    std::unique_ptr<TFbBatch> Twin() const;
    std::size_t Capacity() const { return FCapacity; }
    std::size_t Pending() const { return FPending; }
    // The record being filled. It starts with the values of the record
    // before it, as the single statement's message would.
    TFbParams Current();
    // Closes the current record; true when the batch is full.
    bool Add();
    // The last record closed (the first slot when none is).
    TFbParams LastRecord();
    // Executes the pending records and empties the batch. On a failure
    // raises EBatchRecordError naming the record (the records before it are
    // executed, none after it) and empties the batch.
    void Execute(TFbTransaction& transaction);
    // Drops the pending records.
    void Discard();
    bool KeepsRefusals() const { return FKeepRefusals; }
    // The records of the last execution that a constraint refused (a batch
    // that keeps refusals), in order.
    const std::vector<TFbRefusal>& Refused() const { return FRefused; }
    // When the single statement returns the key of its record: the
    // RDB$DB_KEY of record r of the last execution that succeeded.
    std::string_view Key(std::size_t r) const;

    // The EXECUTE BLOCK text for records copies of sql; with returnKeys
    // the block returns the key of each record it inserts (K0, K1, ...);
    // with keepRefusals each record runs in a block of its own that catches
    // its failure and returns its error code (E0, E1, ...; NULL when the
    // record went in).
    // With blobsAsText each blob parameter is declared as its inline text
    // only; without it the text of each record's blob stands in the
    // record's place and the blob ids of all records follow the records,
    // so that the text form's message is the first part of this form's.
    static std::string BlockText(const std::string& sql,
                                 const std::vector<std::size_t>& markerOffsets,
                                 const std::vector<TFbParamInfo>& params, std::size_t records,
                                 bool returnKeys = false, bool keepRefusals = false,
                                 bool blobsAsText = false);

private:
    struct TForms;
    explicit TFbBatch(TFbStatement& single);
    // The form of the block that takes blob ids, prepared at its first use;
    // null when the engine would not take it.
    Firebird::IStatement* BlobForm(Firebird::ITransaction* transaction);
    void Replay(TFbTransaction& transaction, std::size_t records);
    // Record r alone through the single statement: false when a constraint
    // refused it (kept in FRefused); any other failure raises.
    bool ExecuteAlone(TFbTransaction& transaction, std::size_t r);
    void ReadRefusals(TFbTransaction& transaction, std::size_t records);
    // Short blob values travel as text in the message for one execution
    // (true when every one does); RestoreBlobs puts the records back as
    // they were filled.
    bool InlineBlobs(std::size_t records);
    void RestoreBlobs(std::size_t records);

    TFbStatement& FSingle;
    std::shared_ptr<TForms> FForms; // the prepared forms, freed with the last twin
    std::unique_ptr<TFbMessage> FMessage;
    std::vector<unsigned> FFieldMap; // the field of each record's parameter
    std::uint32_t FCountOffset = 0; // where the message holds the number of records
    std::size_t FCapacity = 0;
    std::size_t FPending = 0;
    std::vector<std::size_t> FBlobParams; // the parameters that are blobs
    std::vector<TFbField> FInline;        // per record, the inline text of each blob
    std::vector<bool> FInlined;
    std::unique_ptr<TFbStatus> FStatus;
    // The block's output message (the keys) when the single statement
    // returns keys; the keys of a replay are copied into it.
    Firebird::IMessageMetadata* FOutput = nullptr;
    std::vector<unsigned char> FOutputBuffer;
    std::vector<unsigned> FKeyOffsets;
    unsigned FKeyLength = 0;
    bool FKeepRefusals = false;
    std::vector<unsigned> FCodeOffsets, FCodeNullOffsets; // E0, E1, ... in the output
    std::vector<TFbRefusal> FRefused;
};

} // namespace zv
