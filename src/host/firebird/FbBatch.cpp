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
    case TFbParamKind::Int64:
        return info.Scale == 0 ? "BIGINT" : "NUMERIC(18," + std::to_string(-info.Scale) + ")";
    case TFbParamKind::Double:
        return "DOUBLE PRECISION";
    case TFbParamKind::Timestamp:
        return "TIMESTAMP";
    case TFbParamKind::Boolean:
        return "BOOLEAN";
    case TFbParamKind::Text: {
        const char* name = CharSetName(info.CharSet);
        if (!name) return {};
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

std::string TFbBatch::BlockText(const std::string& sql,
                                const std::vector<std::size_t>& markerOffsets,
                                const std::vector<TFbParamInfo>& params, std::size_t records) {
    const std::string_view body = Body(sql);
    const std::size_t n = params.size();
    std::string text = "EXECUTE BLOCK (N INTEGER = ?";
    for (std::size_t r = 0; r < records; ++r)
        for (std::size_t j = 0; j < n; ++j)
            text += ", P" + std::to_string(r * n + j) + " " + Declaration(params[j]) + " = ?";
    text += ") AS BEGIN\n";
    for (std::size_t r = 0; r < records; ++r) {
        text += "IF (N > " + std::to_string(r) + ") THEN ";
        std::size_t done = 0;
        for (std::size_t j = 0; j < markerOffsets.size() && markerOffsets[j] < body.size(); ++j) {
            text.append(body.substr(done, markerOffsets[j] - done));
            text += ":P" + std::to_string(r * n + j);
            done = markerOffsets[j] + 1;
        }
        text.append(body.substr(done));
        text += ";\n";
    }
    text += "END";
    return text;
}

std::unique_ptr<TFbBatch> TFbBatch::Create(TFbAttachment& attachment, TFbTransaction& transaction,
                                           TFbStatement& single, const std::string& sql,
                                           const std::vector<std::size_t>& markerOffsets,
                                           const TFbBatchLimits& limits) {
    if (!single.IsPlainInsert() || markerOffsets.size() != single.ParamCount()) return nullptr;
    std::vector<TFbParamInfo> params;
    std::size_t rowBytes = 0;
    for (std::size_t i = 0; i < single.ParamCount(); ++i) {
        params.push_back(single.Param(i));
        if (Declaration(params.back()).empty()) return nullptr;
        rowBytes += MessageBytes(params.back());
    }
    const std::size_t n = params.size();
    std::size_t records = limits.MaxRecords;
    if (n > 0) records = std::min({records, limits.MaxParams / n, limits.MaxMessage / rowBytes});
    if (records >= 2) {
        const std::size_t length = BlockText(sql, markerOffsets, params, records).size();
        if (length > limits.MaxText) records = records * limits.MaxText / length;
    }
    if (records < 2) return nullptr;

    std::unique_ptr<TFbBatch> batch(new TFbBatch(single));
    batch->FCapacity = records;
    const std::string text = BlockText(sql, markerOffsets, params, records);
    Firebird::ITransaction* running = transaction.Handle("PrepareQuery");
    try {
        FbCall(*batch->FStatus, [&](ThrowStatusWrapper* st) {
            TFbRef<Firebird::IStatement> statement(
                attachment.Handle()->prepare(st, running, 0, text.c_str(), 3, 0));
            const unsigned fields = unsigned(1 + records * n);
            TFbRef<Firebird::IMetadataBuilder> builder(FbMaster()->getMetadataBuilder(st, fields));
            builder->setType(st, 0, SQL_LONG + 1);
            builder->setLength(st, 0, sizeof(std::int32_t));
            for (unsigned i = 1; i < fields; ++i)
                SetFieldType(st, builder.Get(), i, params[(i - 1) % n]);
            TFbRef<Firebird::IMessageMetadata> metadata(builder->getMetadata(st));
            batch->FMessage->Build(st, metadata.Get(), std::move(params), records, 1);
            batch->FCountOffset = metadata->getOffset(st, 0);
            const std::int16_t notNull = 0;
            std::memcpy(static_cast<std::uint8_t*>(batch->FMessage->Buffer()) +
                            metadata->getNullOffset(st, 0),
                        &notNull, sizeof notNull);
            batch->FStatement = statement.Take();
        });
    } catch (const EDatabaseError&) {
        // A statement the engine will not take in a block: executed one by
        // one as it is.
        return nullptr;
    }
    return batch;
}

TFbBatch::TFbBatch(TFbStatement& single)
    : FSingle(single), FMessage(std::make_unique<TFbMessage>()),
      FStatus(std::make_unique<TFbStatus>()) {}

TFbBatch::~TFbBatch() {
    if (FStatement) {
        Firebird::CheckStatusWrapper wrapper(FbMaster()->getStatus());
        FStatement->free(&wrapper);
        if (wrapper.getState() & Firebird::IStatus::STATE_ERRORS) FStatement->release();
        wrapper.dispose();
    }
}

TFbParams TFbBatch::Current() {
    return FMessage->Params(FPending);
}

bool TFbBatch::Add() {
    ++FPending;
    if (FPending < FCapacity) {
        TFbParams next = FMessage->Params(FPending);
        next.CopyFrom(FMessage->Params(FPending - 1));
    }
    return FPending == FCapacity;
}

void TFbBatch::Discard() {
    if (FPending > 1) FMessage->Params(0).CopyFrom(FMessage->Params(FPending - 1));
    FPending = 0;
}

void TFbBatch::Execute(TFbTransaction& transaction) {
    if (FPending == 0) return;
    const std::size_t records = FPending;
    Firebird::ITransaction* running = transaction.Handle("ExecuteQuery");
    try {
        FbCall(*FStatus, [&](ThrowStatusWrapper* st) {
            const std::int32_t count = std::int32_t(records);
            std::memcpy(static_cast<std::uint8_t*>(FMessage->Buffer()) + FCountOffset, &count,
                        sizeof count);
            FMessage->WriteBlobs(st, FSingle.Attachment().Handle(), running, records);
            FStatement->execute(st, running, FMessage->Metadata(), FMessage->Buffer(), nullptr,
                                nullptr);
        });
    } catch (const EDatabaseError&) {
        try {
            Replay(transaction, records);
        } catch (...) {
            Discard();
            throw;
        }
    }
    // The next record starts from the values of the last one.
    Discard();
}

void TFbBatch::Replay(TFbTransaction& transaction, std::size_t records) {
    for (std::size_t r = 0; r < records; ++r) {
        FSingle.Params().CopyFrom(FMessage->Params(r));
        try {
            FSingle.Execute(transaction);
        } catch (const EDatabaseError& error) {
            throw EBatchRecordError(r, error.what());
        }
    }
}

} // namespace zv
