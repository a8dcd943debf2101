#include "FbStatement.h"

#include "FbApi.h"
#include "FbAttachment.h"
#include "FbTransaction.h"
#include "HostError.h"
#include "Win1252.h"

#include <algorithm>
#include <cstring>

namespace zv {
namespace {

using Firebird::ThrowStatusWrapper;

// The longest text a VARCHAR can hold; values longer than that are refused
// as the engine refuses them.
constexpr unsigned TextCapacity = 32765;
constexpr unsigned MaxSegment = 65535;
constexpr unsigned Octets = 1;
constexpr unsigned Utf8 = 4;
constexpr unsigned TextBlob = 1;

// The slot a column's value is carried in, and its type in the message.
// False for a column type no variant converts to (arrays and the like).
bool ChooseSlot(ThrowStatusWrapper* st, Firebird::IMessageMetadata* described,
                Firebird::IMetadataBuilder* builder, unsigned i, TParamSlot& slot) {
    const unsigned type = described->getType(st, i) & ~1u;
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        slot.Kind = TSlotKind::Int64;
        slot.Scale = described->getScale(st, i);
        builder->setType(st, i, SQL_INT64 + 1);
        builder->setLength(st, i, sizeof(std::int64_t));
        builder->setScale(st, i, slot.Scale);
        return true;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        slot.Kind = TSlotKind::Double;
        builder->setType(st, i, SQL_DOUBLE + 1);
        builder->setLength(st, i, sizeof(double));
        builder->setScale(st, i, 0);
        return true;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TIMESTAMP:
        slot.Kind = TSlotKind::Timestamp;
        builder->setType(st, i, SQL_TIMESTAMP + 1);
        builder->setLength(st, i, sizeof(ISC_TIMESTAMP));
        return true;
    case SQL_TEXT:
    case SQL_VARYING: {
        const unsigned charSet = described->getCharSet(st, i);
        slot.Kind = TSlotKind::Text;
        slot.Raw = charSet == Octets;
        slot.Capacity = TextCapacity;
        builder->setType(st, i, SQL_VARYING + 1);
        builder->setLength(st, i, TextCapacity);
        builder->setCharSet(st, i, charSet == Octets || charSet == 0 ? charSet : Utf8);
        return true;
    }
    case SQL_BLOB:
        slot.Kind = TSlotKind::Blob;
        slot.Raw = described->getSubType(st, i) != TextBlob;
        builder->setType(st, i, SQL_BLOB + 1);
        builder->setLength(st, i, sizeof(ISC_QUAD));
        return true;
    case SQL_BOOLEAN:
        slot.Kind = TSlotKind::Boolean;
        builder->setType(st, i, SQL_BOOLEAN + 1);
        builder->setLength(st, i, 1);
        return true;
    default:
        builder->setType(st, i, type + 1);
        builder->setLength(st, i, described->getLength(st, i));
        return false;
    }
}

[[noreturn]] void RaiseConversion(const TConvertResult& result, std::size_t position) {
    switch (result.Status) {
    case TConvertStatus::NumericOverflow:
        RaiseStatusVector(
            {isc_arg_gds, isc_arith_except, isc_arg_gds, isc_numeric_out_of_range, isc_arg_end});
    case TConvertStatus::StringTruncation:
        RaiseStatusVector({isc_arg_gds, isc_arith_except, isc_arg_gds, isc_string_truncation,
                           isc_arg_gds, isc_trunc_limits, isc_arg_number,
                           std::intptr_t(result.Expected), isc_arg_number,
                           std::intptr_t(result.Actual), isc_arg_end});
    case TConvertStatus::ConversionError: {
        const std::string text = Win1252ToUtf8(result.Text);
        RaiseStatusVector({isc_arg_gds, isc_convert_error, isc_arg_string,
                           reinterpret_cast<std::intptr_t>(text.c_str()), isc_arg_end});
    }
    case TConvertStatus::DateRange:
        RaiseStatusVector({isc_arg_gds, isc_datetime_range_exceeded, isc_arg_end});
    case TConvertStatus::BadVariant:
        throw EHostError("SetQueryParam: parameter " + std::to_string(position) +
                         " has a value of variant kind " + std::to_string(result.Kind) +
                         ", which the host does not take");
    case TConvertStatus::BadString:
        throw EHostError("SetQueryParam: parameter " + std::to_string(position) +
                         " is a string with a negative length");
    case TConvertStatus::Ok:
        break;
    }
    throw EHostError("SetQueryParam: the value could not be converted");
}

} // namespace

TFbStatement::TFbStatement(TFbAttachment& attachment, TFbTransaction& transaction,
                           const std::string& sql)
    : FAttachment(attachment), FStatus(std::make_unique<TFbStatus>()) {
    Firebird::ITransaction* running = transaction.Handle("PrepareQuery");
    FbCall(*FStatus, [&](ThrowStatusWrapper* st) {
        TFbRef<Firebird::IStatement> statement(attachment.Handle()->prepare(
            st, running, 0, sql.c_str(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
        TFbRef<Firebird::IMessageMetadata> described(statement->getInputMetadata(st));
        const unsigned count = described->getCount(st);
        FSlots.resize(count);
        FColumnTypes.resize(count);
        TFbRef<Firebird::IMessageMetadata> coerced;
        if (count > 0) {
            TFbRef<Firebird::IMetadataBuilder> builder(described->getBuilder(st));
            std::vector<bool> supported(count);
            for (unsigned i = 0; i < count; ++i) {
                FColumnTypes[i] = std::uint16_t(described->getType(st, i) & ~1u);
                supported[i] = ChooseSlot(st, described.Get(), builder.Get(), i, FSlots[i]);
            }
            coerced.Reset(builder->getMetadata(st));
            FBuffer.assign(coerced->getMessageLength(st), 0);
            for (unsigned i = 0; i < count; ++i) {
                TParamSlot& slot = FSlots[i];
                slot.Data = &FBuffer[coerced->getOffset(st, i)];
                slot.Null =
                    reinterpret_cast<std::int16_t*>(&FBuffer[coerced->getNullOffset(st, i)]);
                *slot.Null = -1;
                if (!supported[i]) slot.Data = nullptr;
            }
        }
        FMetadata = coerced.Take();
        FStatement = statement.Take();
    });
}

TFbStatement::~TFbStatement() {
    if (FStatement) {
        Firebird::CheckStatusWrapper wrapper(FbMaster()->getStatus());
        FStatement->free(&wrapper);
        if (wrapper.getState() & Firebird::IStatus::STATE_ERRORS) FStatement->release();
        wrapper.dispose();
    }
    if (FMetadata) FMetadata->release();
}

void TFbStatement::SetParam(std::size_t position, const TParamVariant& value) {
    if (position >= FSlots.size())
        throw EHostError("SetQueryParam: the statement has no parameter at position " +
                         std::to_string(position) + " (it has " + std::to_string(FSlots.size()) +
                         ")");
    TParamSlot& slot = FSlots[position];
    if (!slot.Data)
        throw EHostError("SetQueryParam: the column of parameter " + std::to_string(position) +
                         " has a type (SQL type " + std::to_string(FColumnTypes[position]) +
                         ") that the host cannot fill");
    const TConvertResult result = ConvertParam(value, slot);
    if (result.Status != TConvertStatus::Ok) RaiseConversion(result, position);
}

void TFbStatement::WriteBlobs(TFbTransaction& transaction) {
    for (TParamSlot& slot : FSlots) {
        if (slot.Kind != TSlotKind::Blob || !slot.Data || *slot.Null) continue;
        Firebird::ITransaction* running = transaction.Handle("ExecuteQuery");
        FbCall(*FStatus, [&](ThrowStatusWrapper* st) {
            ISC_QUAD id;
            TFbRef<Firebird::IBlob> blob(
                FAttachment.Handle()->createBlob(st, running, &id, 0, nullptr));
            try {
                const std::string& data = slot.BlobData;
                for (std::size_t done = 0; done < data.size();) {
                    const unsigned length =
                        unsigned(std::min<std::size_t>(MaxSegment, data.size() - done));
                    blob->putSegment(st, length, data.data() + done);
                    done += length;
                }
                blob->close(st);
                blob.Take();
            } catch (...) {
                Firebird::CheckStatusWrapper wrapper(FbMaster()->getStatus());
                blob->cancel(&wrapper);
                if (!(wrapper.getState() & Firebird::IStatus::STATE_ERRORS)) blob.Take();
                wrapper.dispose();
                throw;
            }
            std::memcpy(slot.Data, &id, sizeof id);
        });
    }
}

void TFbStatement::Execute(TFbTransaction& transaction) {
    WriteBlobs(transaction);
    Firebird::ITransaction* running = transaction.Handle("ExecuteQuery");
    FbCall(*FStatus, [&](ThrowStatusWrapper* st) {
        FStatement->execute(st, running, FMetadata, FBuffer.empty() ? nullptr : FBuffer.data(),
                            nullptr, nullptr);
    });
}

} // namespace zv
