/*
 * Sends several records of one plain INSERT to the engine as a single EXECUTE BLOCK, and falls
 * back to the single statement where the block fails. Create sizes and prepares the block, or
 * returns null when batching is not possible; the caller then fills Current, calls Add after each
 * record, and Execute once Add reports a full block or the input ends. Block text, message fields
 * and field map share one numbering of parameters, so they must change together. Short blob values
 * travel as text inside the message; a longer one needs a second prepared form.
 */
#include "FbBatch.h"

#include "FbApi.h"
#include "FbAttachment.h"
#include "FbMessage.h"
#include "FbStatement.h"
#include "FbTransaction.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace zv {
namespace {

using Firebird::ThrowStatusWrapper;

constexpr std::uint16_t CsNone = 0;
constexpr std::uint16_t CsOctets = 1;
constexpr std::uint16_t CsUtf8 = 4;

// The character sets a block parameter can be declared with. Null for another one makes
// Declaration return an empty text, and Create then gives up the batch.
const char* CharSetName(std::uint16_t charSet) {
    switch (charSet) {
    case CsNone:
        return "NONE";
    case CsOctets:
        return "OCTETS";
    case CsUtf8:
        return "UTF8";
    default:
        return nullptr;
    }
}

// The declared type of a block parameter that takes the slot of info
// unchanged; empty for a slot no declaration matches.
std::string Declaration(const TFbParamInfo& info) {
    switch (info.Kind) {
    case TFbParamKind::Int64: {
        // The storage of the slot: NUMERIC of precision 4, 9 and 18 is stored
        // as SMALLINT, INTEGER and BIGINT.
        const bool isShort = info.SqlType == SQL_SHORT, isLong = info.SqlType == SQL_LONG;
        // Scale counts decimals as a negative number: SQL_LONG with scale -2 becomes NUMERIC(9,2),
        // SQL_SHORT with scale 0 becomes SMALLINT.
        if (info.Scale == 0) return isShort ? "SMALLINT" : isLong ? "INTEGER" : "BIGINT";
        return std::string(isShort  ? "NUMERIC(4,"
                           : isLong ? "NUMERIC(9,"
                                    : "NUMERIC(18,") +
               std::to_string(-info.Scale) + ")";
    }
    case TFbParamKind::Double:
        return "DOUBLE PRECISION";
    case TFbParamKind::Timestamp:
        return info.SqlType == SQL_TYPE_DATE   ? "DATE"
               : info.SqlType == SQL_TYPE_TIME ? "TIME"
                                               : "TIMESTAMP";
    case TFbParamKind::Boolean:
        return "BOOLEAN";
    case TFbParamKind::Text: {
        const char* name = CharSetName(info.CharSet);
        if (!name) return {};
        // Capacity is in bytes while VARCHAR counts characters, and a UTF-8 character takes up to
        // four: 40 bytes give VARCHAR(10). VARCHAR(0) is not valid, hence at least 1.
        const std::size_t length = info.Utf8 ? info.Capacity / 4 : info.Capacity;
        return "VARCHAR(" + std::to_string(std::max<std::size_t>(length, 1)) + ") CHARACTER SET " +
               name;
    }
    case TFbParamKind::Blob: {
        if (info.SubType != 1) return "BLOB SUB_TYPE " + std::to_string(info.SubType);
        const char* name = CharSetName(info.CharSet);
        if (!name) return {};
        return std::string("BLOB SUB_TYPE TEXT CHARACTER SET ") + name;
    }
    case TFbParamKind::Unsupported:
        break;
    }
    return {};
}

// The statement without blanks and semicolons at its end.
std::string_view Body(const std::string& sql) {
    // RETURNING and a semicolon may be appended to this text, so a semicolon left at its end would
    // cut the statement short. The view points into sql, which has to outlive it.
    std::string_view body(sql);
    while (!body.empty() &&
           (body.back() == ';' || std::isspace(static_cast<unsigned char>(body.back()))))
        body.remove_suffix(1);
    return body;
}

// Bytes a parameter takes in a message: its data, aligned, and its null
// flag (a bound, not the exact layout).
std::size_t MessageBytes(const TFbParamInfo& info) {
    return SlotSize(info) + 8 + 2;
}

} // namespace

// For INSERT INTO T (A) VALUES (?) and two records the body reads IF (N > 0) THEN INSERT INTO T
// (A) VALUES (:P0); and then the same with N > 1 and :P1. Parameters are numbered r * n + j, so
// with three per record, parameter 1 of record 2 is P7. The order of the declarations is the order
// of the message fields that SetBlockField describes.
std::string TFbBatch::BlockText(const std::string& sql,
                                const std::vector<std::size_t>& markerOffsets,
                                const std::vector<TFbParamInfo>& params, std::size_t records,
                                bool returnKeys, bool keepRefusals, bool blobsAsText) {
    const std::string_view body = Body(sql);
    const std::size_t n = params.size();
    // Per record its parameters, a blob's by its inline text; then, unless
    // blobs travel as text only, the blob of each record. A blob's marker
    // becomes its text, or COALESCE(blob, text) with one of the two null.
    std::string text = "EXECUTE BLOCK (N INTEGER = ?";
    for (std::size_t r = 0; r < records; ++r)
        for (std::size_t j = 0; j < n; ++j) {
            const std::string name = std::to_string(r * n + j);
            if (params[j].Kind == TFbParamKind::Blob)
                text += ", Q" + name + " VARCHAR(" + std::to_string(InlineBlobBytes) +
                        ") CHARACTER SET " + CharSetName(InlineCharSet(params[j])) + " = ?";
            else
                text += ", P" + name + " " + Declaration(params[j]) + " = ?";
        }
    // Blob parameters come after the inline ones, so the form without them has the same leading
    // fields and can use the same message buffer.
    for (std::size_t r = 0; !blobsAsText && r < records; ++r)
        for (std::size_t j = 0; j < n; ++j)
            if (params[j].Kind == TFbParamKind::Blob)
                text += ", P" + std::to_string(r * n + j) + " " + Declaration(params[j]) + " = ?";
    text += ")";
    const bool returns = (returnKeys || keepRefusals) && records > 0;
    std::string outputs;
    for (std::size_t r = 0; returnKeys && r < records; ++r)
        outputs +=
            (outputs.empty() ? "K" : ", K") + std::to_string(r) + " CHAR(8) CHARACTER SET OCTETS";
    // A code stays null when its record went in, which is how ReadRefusals tells the two apart.
    for (std::size_t r = 0; keepRefusals && r < records; ++r)
        outputs += (outputs.empty() ? "E" : ", E") + std::to_string(r) + " INTEGER";
    if (returns) text += " RETURNS (" + outputs + ")";
    text += " AS BEGIN\n";
    for (std::size_t r = 0; r < records; ++r) {
        // The block is prepared once for its full number of records; with N = 3 in a block for 10,
        // the records from the fourth on are skipped.
        text += "IF (N > " + std::to_string(r) + ") THEN ";
        if (keepRefusals) text += "BEGIN ";
        std::size_t done = 0;
        for (std::size_t j = 0; j < markerOffsets.size() && markerOffsets[j] < body.size(); ++j) {
            text.append(body.substr(done, markerOffsets[j] - done));
            const std::string name = std::to_string(r * n + j);
            if (params[j].Kind == TFbParamKind::Blob)
                text += blobsAsText ? ":Q" + name : "COALESCE(:P" + name + ", :Q" + name + ")";
            else
                text += ":P" + name;
            done = markerOffsets[j] + 1;
        }
        text.append(body.substr(done));
        if (returnKeys) text += " RETURNING RDB$DB_KEY INTO :K" + std::to_string(r);
        text += ";";
        // The record's own block undoes only its work when it fails.
        if (keepRefusals) text += " WHEN ANY DO E" + std::to_string(r) + " = GDSCODE; END";
        text += "\n";
    }
    // A block that returns values is a selectable one: its one row, the
    // keys and codes, after every record.
    if (returns) text += "SUSPEND;\n";
    text += "END";
    return text;
}

// The prepared forms of a batch's block, shared by the batch and its twins:
// the one that takes every blob value as text (the one form when the
// statement has no blob) with the metadata of its message, the first
// fields of the batch's, and the one that also takes blob ids, prepared
// when a block first holds a longer blob value.
struct TFbBatch::TForms {
    // Kept because BlobForm prepares its statement later; the attachment must still exist then.
    TFbAttachment* Attachment = nullptr;
    std::shared_ptr<Firebird::IStatement> Text;
    TFbRef<Firebird::IMessageMetadata> TextMetadata;
    std::string BlobsText;
    std::shared_ptr<Firebird::IStatement> Blobs;
    // Set before the attempt, so a form the engine refused is not prepared again by the batch or a
    // twin.
    bool BlobsTried = false;
};

namespace {

// The statement is freed when the last batch or twin lets go of it. A successful free releases the
// interface, a failed one leaves that to release; errors are recorded, not raised, since this runs
// during destruction.
std::shared_ptr<Firebird::IStatement> Owned(Firebird::IStatement* statement) {
    return std::shared_ptr<Firebird::IStatement>(statement, [](Firebird::IStatement* p) {
        Firebird::CheckStatusWrapper wrapper(FbMaster()->getStatus());
        p->free(&wrapper);
        if (wrapper.getState() & Firebird::IStatus::STATE_ERRORS) p->release();
        wrapper.dispose();
    });
}

// Field i of a block's message: the number of records, then each record's
// parameters (a blob's inline text in its place), then the blob id of each
// record's blobs.
void SetBlockField(ThrowStatusWrapper* st, Firebird::IMetadataBuilder* builder, unsigned i,
                   const std::vector<TFbParamInfo>& params, const std::vector<std::size_t>& blobs,
                   std::size_t records) {
    const std::size_t n = params.size();
    if (i == 0) {
        builder->setType(st, 0, SQL_LONG + 1);
        builder->setLength(st, 0, sizeof(std::int32_t));
    } else if (i <= records * n) {
        // With two records of three parameters, fields 1 to 6 are the parameters: field 5 gives (5
        // - 1) % 3 = 1, parameter 1 of the second record.
        const TFbParamInfo& info = params[(i - 1) % n];
        if (info.Kind != TFbParamKind::Blob) return SetFieldType(st, builder, i, info);
        builder->setType(st, i, SQL_VARYING + 1);
        builder->setLength(st, i, unsigned(InlineBlobBytes));
        builder->setCharSet(st, i, InlineCharSet(info));
    } else {
        // With blobs at parameters 0 and 2 of those three, fields 7 to 10 are the blob ids: field
        // 8 gives (8 - 1 - 6) % 2 = 1, the blob at parameter 2 of the first record.
        SetFieldType(st, builder, i, params[blobs[(i - 1 - records * n) % blobs.size()]]);
    }
}

} // namespace

std::unique_ptr<TFbBatch> TFbBatch::Create(TFbAttachment& attachment, TFbTransaction& transaction,
                                           TFbStatement& single, const std::string& sql,
                                           const std::vector<std::size_t>& markerOffsets,
                                           const TFbBatchLimits& limits, bool keepRefusals) {
    if (!single.IsPlainInsert() || markerOffsets.size() != single.ParamCount()) return nullptr;
    std::vector<TFbParamInfo> params;
    std::vector<std::size_t> blobs;
    std::size_t rowBytes = 0;
    for (std::size_t i = 0; i < single.ParamCount(); ++i) {
        params.push_back(single.Param(i));
        if (Declaration(params.back()).empty()) return nullptr;
        rowBytes += MessageBytes(params.back());
        if (params.back().Kind == TFbParamKind::Blob) {
            if (!CanInlineBlob(params.back())) return nullptr;
            blobs.push_back(i);
            // A blob has two places in the message: the id counted above and the inline text
            // counted here.
            rowBytes += InlineBlobBytes + 12;
        }
    }
    const std::size_t n = params.size(), b = blobs.size();
    const bool keys = single.ReturnsKey();
    std::size_t records = limits.MaxRecords;
    // The tightest limit wins. A blob takes two block parameters: with MaxParams 1000, four
    // parameters and one of them a blob, at most 1000 / 5 = 200 records. An insert without
    // parameters has nothing to divide by and skips this.
    if (n > 0) records = std::min({records, limits.MaxParams / (n + b), limits.MaxMessage / rowBytes});
    if (records >= 2) {
        // The form with blob ids is the longer one when there are blobs.
        const std::size_t length =
            BlockText(sql, markerOffsets, params, records, keys, keepRefusals, b == 0).size();
        // Shrinks the block in proportion: 100 records that take 80000 characters against a limit
        // of 64000 become 80.
        if (length > limits.MaxText) records = records * limits.MaxText / length;
    }
    if (records < 2) return nullptr;

    std::unique_ptr<TFbBatch> batch(new TFbBatch(single));
    batch->FCapacity = records;
    batch->FBlobParams = blobs;
    batch->FKeepRefusals = keepRefusals;
    auto forms = std::make_shared<TForms>();
    forms->Attachment = &attachment;
    if (b > 0) forms->BlobsText = BlockText(sql, markerOffsets, params, records, keys, keepRefusals);
    const std::string text = BlockText(sql, markerOffsets, params, records, keys, keepRefusals, true);
    Firebird::ITransaction* running = transaction.Handle("PrepareQuery");
    try {
        FbCall(*batch->FStatus, [&](ThrowStatusWrapper* st) {
            TFbRef<Firebird::IStatement> statement(
                attachment.Handle()->prepare(st, running, 0, text.c_str(), 3, 0));
            const unsigned textFields = unsigned(1 + records * n);
            const unsigned fields = unsigned(textFields + records * b);
            TFbRef<Firebird::IMetadataBuilder> builder(FbMaster()->getMetadataBuilder(st, fields));
            for (unsigned i = 0; i < fields; ++i)
                SetBlockField(st, builder.Get(), i, params, blobs, records);
            TFbRef<Firebird::IMessageMetadata> metadata(builder->getMetadata(st));
            // The text form's message is the first fields of the whole one,
            // at the same places in the same buffer.
            if (b == 0) {
                // Both TFbRef objects release the same metadata, so it needs a second reference.
                metadata->addRef();
                forms->TextMetadata.Reset(metadata.Get());
            } else {
                TFbRef<Firebird::IMetadataBuilder> first(
                    FbMaster()->getMetadataBuilder(st, textFields));
                for (unsigned i = 0; i < textFields; ++i)
                    SetBlockField(st, first.Get(), i, params, blobs, records);
                forms->TextMetadata.Reset(first->getMetadata(st));
                // Execute passes one buffer with either metadata, so a field at another offset
                // would be read from the wrong bytes. The error raised here is caught below and
                // ends in no batch.
                for (unsigned i = 0; i < textFields; ++i)
                    if (forms->TextMetadata->getOffset(st, i) != metadata->getOffset(st, i) ||
                        forms->TextMetadata->getNullOffset(st, i) !=
                            metadata->getNullOffset(st, i))
                        throw EDatabaseError("the text form's message does not match");
            }
            // Maps parameter j of record r to its message field. A blob parameter first gets the
            // field of its inline text, then that of its id: with n = 3, a blob at parameter 1 and
            // two records, the second record's text is field 1 + 3 + 1 = 5 and its id field 7 + 1
            // = 8.
            batch->FFieldMap.resize(records * n);
            for (std::size_t r = 0; r < records; ++r)
                for (std::size_t j = 0; j < n; ++j)
                    batch->FFieldMap[r * n + j] = unsigned(1 + r * n + j);
            for (std::size_t r = 0; r < records; ++r)
                for (std::size_t q = 0; q < b; ++q) {
                    const unsigned text = unsigned(1 + r * n + blobs[q]);
                    batch->FInline.push_back(
                        {metadata->getOffset(st, text), metadata->getNullOffset(st, text)});
                    batch->FFieldMap[r * n + blobs[q]] = unsigned(textFields + r * b + q);
                }
            batch->FMessage->Build(st, metadata.Get(), params, records, batch->FFieldMap);
            auto* buffer = static_cast<std::uint8_t*>(batch->FMessage->Buffer());
            batch->FCountOffset = metadata->getOffset(st, 0);
            const std::int16_t notNull = 0;
            std::memcpy(buffer + metadata->getNullOffset(st, 0), &notNull, sizeof notNull);
            if (keys || keepRefusals) {
                TFbRef<Firebird::IMessageMetadata> output(statement->getOutputMetadata(st));
                const unsigned codes = keys ? unsigned(records) : 0;
                for (unsigned r = 0; r < codes; ++r)
                    batch->FKeyOffsets.push_back(output->getOffset(st, r));
                if (codes > 0) batch->FKeyLength = output->getLength(st, 0);
                // The codes follow the keys in the output row: with 50 records that return keys,
                // the code of record 0 is column 50; without keys it is column 0.
                for (unsigned r = 0; keepRefusals && r < records; ++r) {
                    batch->FCodeOffsets.push_back(output->getOffset(st, codes + r));
                    batch->FCodeNullOffsets.push_back(output->getNullOffset(st, codes + r));
                }
                batch->FOutputBuffer.assign(output->getMessageLength(st), 0);
                batch->FOutput = output.Take();
            }
            forms->Text = Owned(statement.Take());
        });
    } catch (const EDatabaseError&) {
        // A statement the engine will not take in a block: executed one by
        // one as it is.
        return nullptr;
    }
    batch->FForms = std::move(forms);
    return batch;
}

TFbBatch::TFbBatch(TFbStatement& single)
    : FSingle(single), FMessage(std::make_unique<TFbMessage>()),
      FStatus(std::make_unique<TFbStatus>()) {}

TFbBatch::~TFbBatch() {
    if (FOutput) FOutput->release();
}

// Makes a second batch over the same prepared statements, with its own message, output buffer and
// status, so filling one leaves the other's records and keys alone. The offsets can be copied
// because both messages are built from the same metadata. Pending records are not taken over.
std::unique_ptr<TFbBatch> TFbBatch::Twin() const {
    std::unique_ptr<TFbBatch> twin(new TFbBatch(FSingle));
    twin->FForms = FForms;
    twin->FFieldMap = FFieldMap;
    twin->FCountOffset = FCountOffset;
    twin->FCapacity = FCapacity;
    twin->FBlobParams = FBlobParams;
    twin->FInline = FInline;
    twin->FKeyOffsets = FKeyOffsets;
    twin->FKeyLength = FKeyLength;
    twin->FKeepRefusals = FKeepRefusals;
    twin->FCodeOffsets = FCodeOffsets;
    twin->FCodeNullOffsets = FCodeNullOffsets;
    twin->FOutputBuffer.assign(FOutputBuffer.size(), 0);
    if (FOutput) {
        FOutput->addRef();
        twin->FOutput = FOutput;
    }
    Firebird::IMessageMetadata* metadata = FMessage->Metadata();
    FbCall(*twin->FStatus, [&](ThrowStatusWrapper* st) {
        twin->FMessage->Build(st, metadata, FMessage->Infos(), FCapacity, FFieldMap);
        const std::int16_t notNull = 0;
        std::memcpy(static_cast<std::uint8_t*>(twin->FMessage->Buffer()) +
                        metadata->getNullOffset(st, 0),
                    &notNull, sizeof notNull);
    });
    return twin;
}

Firebird::IStatement* TFbBatch::BlobForm(Firebird::ITransaction* transaction) {
    TForms& forms = *FForms;
    if (forms.BlobsTried || forms.BlobsText.empty()) return forms.Blobs.get();
    forms.BlobsTried = true;
    try {
        FbCall(*FStatus, [&](ThrowStatusWrapper* st) {
            TFbRef<Firebird::IStatement> statement(forms.Attachment->Handle()->prepare(
                st, transaction, 0, forms.BlobsText.c_str(), 3, 0));
            if (FOutput) {
                TFbRef<Firebird::IMessageMetadata> output(statement->getOutputMetadata(st));
                // The key and code offsets were read from the text form, so a form with an output
                // row of another size is not used.
                if (output->getMessageLength(st) != FOutputBuffer.size()) return;
            }
            forms.Blobs = Owned(statement.Take());
        });
    } catch (const EDatabaseError&) {
        // Blocks with longer blob values go record by record.
    }
    return forms.Blobs.get();
}

// The record being filled. Once Add has returned true there is no free slot, so Execute or Discard
// must come first.
TFbParams TFbBatch::Current() {
    return FMessage->Params(FPending);
}

// After Execute or Discard nothing is pending, but slot 0 then holds the last record's values.
TFbParams TFbBatch::LastRecord() {
    return FMessage->Params(FPending > 0 ? FPending - 1 : 0);
}

bool TFbBatch::Add() {
    ++FPending;
    if (FPending < FCapacity) {
        TFbParams next = FMessage->Params(FPending);
        // A value that stays the same from one record to the next need not be set again.
        next.CopyFrom(FMessage->Params(FPending - 1));
    }
    return FPending == FCapacity;
}

void TFbBatch::Discard() {
    // With five records pending, record 4 is copied to slot 0; with one it is there already.
    if (FPending > 1) FMessage->Params(0).CopyFrom(FMessage->Params(FPending - 1));
    FPending = 0;
}

// Runs the pending records as one block in the form InlineBlobs allows. A block that fails with a
// database error, or a blob form that could not be prepared, leads to Replay. With nothing pending
// it returns at once and leaves the results of the last block in place.
void TFbBatch::Execute(TFbTransaction& transaction) {
    if (FPending == 0) return;
    const std::size_t records = FPending;
    FRefused.clear();
    Firebird::ITransaction* running = transaction.Handle("ExecuteQuery");
    const bool asText = InlineBlobs(records);
    Firebird::IStatement* statement = asText ? FForms->Text.get() : BlobForm(running);
    Firebird::IMessageMetadata* metadata =
        asText ? FForms->TextMetadata.Get() : FMessage->Metadata();
    bool executed = false;
    try {
        if (statement)
            FbCall(*FStatus, [&](ThrowStatusWrapper* st) {
                const std::int32_t count = std::int32_t(records);
                std::memcpy(static_cast<std::uint8_t*>(FMessage->Buffer()) + FCountOffset,
                            &count, sizeof count);
                if (!asText)
                    FMessage->WriteBlobs(st, FSingle.Attachment().Handle(), running, records);
                statement->execute(st, running, metadata, FMessage->Buffer(), FOutput,
                                   FOutput ? FOutputBuffer.data() : nullptr);
            });
        // The engine undoes the work of a statement that fails, so after an error none of the
        // block's records stay and replaying them does not insert them twice.
        executed = statement != nullptr;
    } catch (const EDatabaseError&) {
    }
    // Has to come before Replay and Discard, which copy the records: a value sent as text is still
    // marked null at this point.
    RestoreBlobs(records);
    try {
        if (!executed)
            Replay(transaction, records);
        else if (FKeepRefusals)
            ReadRefusals(transaction, records);
    } catch (...) {
        Discard();
        throw;
    }
    // The next record starts from the values of the last one.
    Discard();
}

std::string_view TFbBatch::Key(std::size_t r) const {
    // With refusal codes but no keys there is an output row and no key offset, so the second test
    // is needed. The view is into the output buffer, which the next Execute writes again.
    if (!FOutput || r >= FKeyOffsets.size()) return {};
    return {reinterpret_cast<const char*>(FOutputBuffer.data() + FKeyOffsets[r]), FKeyLength};
}

// Writes each blob value that fits into its text field, as a two-byte length and the bytes, and
// marks the blob itself null; COALESCE in the block then picks the text. A longer value keeps its
// blob and gets a null text, and a null value is null in both. Returns true when no longer value
// was found, so the text form will do.
bool TFbBatch::InlineBlobs(std::size_t records) {
    const std::size_t b = FBlobParams.size();
    auto* buffer = static_cast<std::uint8_t*>(FMessage->Buffer());
    FInlined.assign(records * b, false);
    bool all = true;
    for (std::size_t r = 0; r < records && b > 0; ++r) {
        TFbParams params = FMessage->Params(r);
        for (std::size_t q = 0; q < b; ++q) {
            const std::size_t j = FBlobParams[q];
            const TFbField& field = FInline[r * b + q];
            std::int16_t null = -1;
            const std::string& value = params.BlobValue(j);
            if (!params.IsNull(j) && value.size() <= InlineBlobBytes) {
                const std::uint16_t length = std::uint16_t(value.size());
                std::memcpy(buffer + field.Data, &length, sizeof length);
                std::memcpy(buffer + field.Data + sizeof length, value.data(), value.size());
                null = 0;
                params.SetNull(j); // no blob is made for it
                FInlined[r * b + q] = true;
            } else if (!params.IsNull(j)) {
                all = false;
            }
            std::memcpy(buffer + field.Null, &null, sizeof null);
        }
    }
    return all;
}

// Takes back the null marks InlineBlobs set. A value that was null from the start has no mark in
// FInlined and stays null.
void TFbBatch::RestoreBlobs(std::size_t records) {
    const std::size_t b = FBlobParams.size();
    for (std::size_t r = 0; r < records && b > 0 && r * b < FInlined.size(); ++r) {
        TFbParams params = FMessage->Params(r);
        for (std::size_t q = 0; q < b; ++q)
            if (FInlined[r * b + q]) params.BlobBuffer(FBlobParams[q]);
    }
}

// Keeps the records' order. Without FKeepRefusals the first database error ends it, with the
// records before it already executed in the transaction.
void TFbBatch::Replay(TFbTransaction& transaction, std::size_t records) {
    for (std::size_t r = 0; r < records; ++r)
        ExecuteAlone(transaction, r);
}

// Runs record r through the single statement; false means a constraint refused it and the refusal
// was noted in FRefused.
bool TFbBatch::ExecuteAlone(TFbTransaction& transaction, std::size_t r) {
    FSingle.Params().CopyFrom(FMessage->Params(r));
    try {
        FSingle.Execute(transaction);
    } catch (const EDatabaseError& error) {
        if (FKeepRefusals && error.Rejection.Kind != TRejectionKind::None) {
            FRefused.push_back({r, error.Rejection.Kind});
            return false;
        }
        throw EBatchRecordError(r, error.what());
    }
    // Puts the key where the block would have written it, so Key works the same after a replay.
    // The copy is bounded by FKeyLength to stay within the column.
    if (!FKeyOffsets.empty()) {
        const std::string_view key = FSingle.Key();
        std::memcpy(FOutputBuffer.data() + FKeyOffsets[r], key.data(),
                    std::min<std::size_t>(key.size(), FKeyLength));
    }
    return true;
}

// The code of each record that failed in its own block: a constraint's is
// kept; any other failure is found again by the record alone, which raises
// it with the engine's whole text (or takes the record, when the cause has
// gone).
void TFbBatch::ReadRefusals(TFbTransaction& transaction, std::size_t records) {
    // Going up by r keeps FRefused in record order, whether a refusal comes from a code or from
    // ExecuteAlone.
    for (std::size_t r = 0; r < records && r < FCodeOffsets.size(); ++r) {
        std::int16_t null = 0;
        std::memcpy(&null, FOutputBuffer.data() + FCodeNullOffsets[r], sizeof null);
        if (null) continue;
        std::int32_t code = 0;
        std::memcpy(&code, FOutputBuffer.data() + FCodeOffsets[r], sizeof code);
        const TRejectionKind kind = CodeRejection(code);
        if (kind != TRejectionKind::None)
            FRefused.push_back({r, kind});
        else
            ExecuteAlone(transaction, r);
    }
}

} // namespace zv
