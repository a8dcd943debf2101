/*
 * Prepares one statement, keeps its input message and runs it as often as asked. The constructor
 * describes the parameters, lets DescribeParam choose the form of each slot, and builds FMessage
 * from the result. When blobs are present and all of them can go inline, a second message,
 * FInline, is built and receives the values instead. Execute sends FInline if the current values
 * fit it, and otherwise moves them to FMessage and writes real blobs. Both messages and the status
 * are reused between executions, so executions must not overlap.
 */
#include "FbStatement.h"

#include "FbApi.h"
#include "FbAttachment.h"
#include "FbMessage.h"
#include "FbTransaction.h"
#include "HostError.h"

#include <algorithm>

namespace zv {

using Firebird::ThrowStatusWrapper;

TFbStatement::TFbStatement(TFbAttachment& attachment, TFbTransaction& transaction,
                           const std::string& sql, bool returnKey)
    : FAttachment(attachment), FMessage(std::make_unique<TFbMessage>()),
      FStatus(std::make_unique<TFbStatus>()) {
    // Raises before anything is prepared when the transaction is not running; the name passed in
    // opens the error text.
    Firebird::ITransaction* running = transaction.Handle("PrepareQuery");
    const std::string text = returnKey ? sql + " RETURNING RDB$DB_KEY" : sql;
    FbCall(*FStatus, [&](ThrowStatusWrapper* st) {
        TFbRef<Firebird::IStatement> statement(attachment.Handle()->prepare(
            st, running, 0, text.c_str(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
        TFbRef<Firebird::IMessageMetadata> described(statement->getInputMetadata(st));
        const unsigned count = described->getCount(st);
        std::vector<TFbParamInfo> infos(count);
        TFbRef<Firebird::IMessageMetadata> coerced;
        if (count > 0) {
            TFbRef<Firebird::IMetadataBuilder> builder(described->getBuilder(st));
            for (unsigned i = 0; i < count; ++i)
                DescribeParam(st, described.Get(), builder.Get(), i, infos[i]);
            // The message is built from the coerced metadata, not the described one. Without
            // parameters it stays null, and Build receives an empty list of infos.
            coerced.Reset(builder->getMetadata(st));
        }
        FMessage->Build(st, coerced.Get(), std::move(infos), 1);
        const auto& built = FMessage->Infos();
        const bool blobs = std::any_of(built.begin(), built.end(), [](const TFbParamInfo& info) {
            return info.Kind == TFbParamKind::Blob;
        });
        // One blob parameter that cannot go inline rules out the inline message for the whole
        // statement. Without blobs there is no FInline either, and values go straight into
        // FMessage.
        if (blobs && std::all_of(built.begin(), built.end(), [](const TFbParamInfo& info) {
                return info.Kind != TFbParamKind::Blob || CanInlineBlob(info);
            })) {
            FInline = std::make_unique<TFbMessage>();
            FInline->BuildInline(st, *FMessage);
        }
        TFbRef<Firebird::IMessageMetadata> output(statement->getOutputMetadata(st));
        const unsigned type = statement->getType(st);
        if (!returnKey) {
            // An INSERT with outputs of its own does not count as plain, as those values would
            // have nowhere to go.
            FPlainInsert = type == isc_info_sql_stmt_insert && output->getCount(st) == 0;
        } else {
            // The engine describes an INSERT ... RETURNING as a procedure
            // call; its one output is the key, 8 octets.
            if (output->getCount(st) != 1 || (output->getType(st, 0) & ~1u) != SQL_TEXT ||
                (type != isc_info_sql_stmt_insert && type != isc_info_sql_stmt_exec_procedure))
                throw EHostError("PrepareQuery: the statement cannot return the key of its "
                                 "record");
            FPlainInsert = true;
            // A key length above 0 is also what ReturnsKey tests.
            FKeyOffset = output->getOffset(st, 0);
            FKeyLength = output->getLength(st, 0);
            FOutputBuffer.assign(output->getMessageLength(st), 0);
            FOutput = output.Take();
        }
        // Ownership passes to the raw members only at the end. An error before this leaves the
        // TFbRef objects to release everything, since the destructor does not run for a
        // constructor that throws.
        FStatement = statement.Take();
    });
    // With blobs that may go inline, values are set in the inline message
    // itself, so a record that goes inline is executed as it was set.
    FParams = FInline ? FInline->InlineParams(*FMessage) : FMessage->Params(0);
}

TFbStatement::~TFbStatement() {
    if (FOutput) FOutput->release();
    if (FStatement) {
        // This wrapper records errors instead of throwing them, as an exception must not leave a
        // destructor.
        Firebird::CheckStatusWrapper wrapper(FbMaster()->getStatus());
        FStatement->free(&wrapper);
        // A successful free gives up the interface as well; after a failed one it is still held
        // and has to be released.
        if (wrapper.getState() & Firebird::IStatus::STATE_ERRORS) FStatement->release();
        wrapper.dispose();
    }
}

std::size_t TFbStatement::ParamCount() const {
    return FMessage->Infos().size();
}

const TFbParamInfo& TFbStatement::Param(std::size_t i) const {
    return FMessage->Infos()[i];
}

void TFbStatement::Execute(TFbTransaction& transaction) {
    Firebird::ITransaction* running = transaction.Handle("ExecuteQuery");
    FbCall(*FStatus, [&](ThrowStatusWrapper* st) {
        // Short blob values go as text in the message, and the engine makes
        // the blobs: cheaper than a blob of the client's own for each value.
        if (FInline) {
            // The choice is made anew for each execution: true means that this record's values fit
            // inline, and the statement runs from FInline alone.
            if (FInline->PutInlineBlobs(*FMessage)) {
                FStatement->execute(st, running, FInline->Metadata(), FInline->Buffer(), FOutput,
                                    FOutput ? FOutputBuffer.data() : nullptr);
                return;
            }
            // The values were set in FInline, so they must reach FMessage before WriteBlobs turns
            // its blob values into blobs.
            FInline->CopyInlineTo(*FMessage);
        }
        FMessage->WriteBlobs(st, FAttachment.Handle(), running, 1);
        FStatement->execute(st, running, FMessage->Metadata(), FMessage->Buffer(), FOutput,
                            FOutput ? FOutputBuffer.data() : nullptr);
    });
}

// The view points into FOutputBuffer, which the next Execute overwrites, so a key needed for
// longer must be copied. It is empty for a statement prepared without returnKey.
std::string_view TFbStatement::Key() const {
    if (!FOutput) return {};
    return {reinterpret_cast<const char*>(FOutputBuffer.data() + FKeyOffset), FKeyLength};
}

} // namespace zv
