// TFbAttachment::Query: a statement run in its own read-only transaction
// (or in the one TFbAttachment::ReadIn names), parameters and values
// exchanged as text. Text of character set NONE is the run's 8-bit text as
// a client in its code page stores it: read as its bytes and decoded from
// the run's code page, so that it arrives as UTF-8 as every other text does.
#include "DateTimeValue.h"
#include "FbApi.h"
#include "FbAttachment.h"
#include "FbTransaction.h"
#include "HostError.h"
#include "rtl/CodePage.h"

#include <algorithm>
#include <cstring>

namespace zv {
namespace {

using Firebird::IMessageMetadata;
using Firebird::ThrowStatusWrapper;

// Room for the text a number, date-time or boolean is written in.
constexpr unsigned ScalarTextLength = 256; // bytes: 64 characters of UTF-8
constexpr unsigned Utf8 = 4;
constexpr unsigned Octets = 1;
constexpr unsigned None = 0;
constexpr int TextBlob = 1;
constexpr unsigned MaxTextLength = 32765; // bytes of the longest VARCHAR

struct TMessage {
    TFbRef<IMessageMetadata> Metadata;
    std::vector<unsigned char> Buffer;
    // Output: the columns of 8-bit text (character set NONE).
    std::vector<bool> EightBit;
};

// Input: every marker as a VARCHAR in UTF-8 holding the parameter's text.
void BuildInput(ThrowStatusWrapper* st, IMessageMetadata* described,
                const std::vector<std::string>& params, TMessage& message) {
    const unsigned count = described->getCount(st);
    // Checked before anything is built, because the loops below index params by the statement's
    // own count.
    if (count != params.size())
        throw EHostError("The query has " + std::to_string(count) + " parameters but " +
                         std::to_string(params.size()) + " values were given");
    // Without parameters both members stay empty, and Query then passes null metadata and a null
    // buffer to openCursor.
    if (count == 0) return;
    TFbRef<Firebird::IMetadataBuilder> builder(described->getBuilder(st));
    for (unsigned i = 0; i < count; ++i) {
        // The low bit of an SQL type says that the value may be null, hence the + 1 here and in
        // BuildOutput.
        builder->setType(st, i, SQL_VARYING + 1);
        // An empty text still declares one byte of room; the length written into the buffer below
        // remains 0.
        builder->setLength(st, i, unsigned(params[i].size() > 0 ? params[i].size() : 1));
        builder->setCharSet(st, i, Utf8);
    }
    message.Metadata.Reset(builder->getMetadata(st));
    // Offsets and the message length come from the finished metadata, as the new types and lengths
    // move the fields.
    message.Buffer.assign(message.Metadata->getMessageLength(st), 0);
    for (unsigned i = 0; i < count; ++i) {
        unsigned char* data = &message.Buffer[message.Metadata->getOffset(st, i)];
        const std::uint16_t length = std::uint16_t(params[i].size());
        std::memcpy(data, &length, sizeof length);
        std::memcpy(data + sizeof length, params[i].data(), params[i].size());
        // Every parameter is sent as not null, so an empty string reaches the engine as an empty
        // text, never as NULL.
        std::int16_t notNull = 0;
        std::memcpy(&message.Buffer[message.Metadata->getNullOffset(st, i)], &notNull,
                    sizeof notNull);
    }
}

// Expects a type without its nullable bit: SQL_TYPE_DATE + 1 would not match. Types not listed
// here, those with a time zone among them, are fetched as text.
bool IsDateTime(unsigned type) {
    return type == SQL_TYPE_DATE || type == SQL_TYPE_TIME || type == SQL_TIMESTAMP;
}

// Output: blobs stay blobs (read afterwards), dates and times keep their
// form (written as text by the host, in ISO order), everything else becomes
// text written by the engine.
void BuildOutput(ThrowStatusWrapper* st, IMessageMetadata* described, TRowSet& rows,
                 TMessage& message) {
    const unsigned count = described->getCount(st);
    TFbRef<Firebird::IMetadataBuilder> builder(described->getBuilder(st));
    for (unsigned i = 0; i < count; ++i) {
        const unsigned type = described->getType(st, i) & ~1u;
        const unsigned charSet = described->getCharSet(st, i);
        rows.Columns.emplace_back(described->getAlias(st, i));
        if (type == SQL_BLOB) {
            const bool textBlob = described->getSubType(st, i) == TextBlob;
            rows.Binary.push_back(!textBlob);
            message.EightBit.push_back(textBlob && charSet == None);
            builder->setType(st, i, SQL_BLOB + 1);
            continue;
        }
        if (IsDateTime(type)) {
            rows.Binary.push_back(false);
            message.EightBit.push_back(false);
            builder->setType(st, i, type + 1);
            continue;
        }
        const bool text = type == SQL_TEXT || type == SQL_VARYING;
        rows.Binary.push_back(text && charSet == Octets);
        message.EightBit.push_back(text && charSet == None);
        builder->setType(st, i, SQL_VARYING + 1);
        // A text in another character set than UTF8 takes up to four bytes
        // a character once converted; octets and 8-bit text come as their
        // bytes.
        const bool bytes = charSet == Octets || charSet == None;
        const unsigned textLength =
            bytes || charSet == Utf8 ? described->getLength(st, i)
                                     : std::min(described->getLength(st, i) * 4, MaxTextLength);
        builder->setLength(st, i, text ? textLength : ScalarTextLength);
        builder->setCharSet(st, i, text && bytes ? charSet : Utf8);
    }
    message.Metadata.Reset(builder->getMetadata(st));
    message.Buffer.assign(message.Metadata->getMessageLength(st), 0);
}

// Reads a whole blob into memory. It must run while the transaction that fetched the id is still
// active.
std::string ReadBlob(ThrowStatusWrapper* st, Firebird::IAttachment* attachment,
                     Firebird::ITransaction* transaction, ISC_QUAD id) {
    TFbRef<Firebird::IBlob> blob(attachment->openBlob(st, transaction, &id, 0, nullptr));
    std::string content;
    char chunk[16384];
    for (;;) {
        unsigned length = 0;
        const int result = blob->getSegment(st, sizeof chunk, chunk, &length);
        // A segment longer than the chunk arrives in several pieces, each with its own length; all
        // are appended until the engine reports no more data.
        if (result == Firebird::IStatus::RESULT_NO_DATA) break;
        content.append(chunk, length);
    }
    blob->close(st);
    // A successful close has already given up the interface, so it is detached to keep TFbRef from
    // releasing it again. If close throws, TFbRef still releases it.
    blob.Take();
    return content;
}

std::string DateTimeText(unsigned type, const unsigned char* data) {
    std::int32_t date;
    std::uint32_t time;
    switch (type) {
    case SQL_TYPE_DATE:
        std::memcpy(&date, data, sizeof date);
        return IscDateText(date);
    case SQL_TYPE_TIME:
        std::memcpy(&time, data, sizeof time);
        return IscTimeText(time);
    default:
        std::memcpy(&date, data, sizeof date);
        // A timestamp is two 4-byte parts, the date first and the time at offset 4.
        std::memcpy(&time, data + sizeof date, sizeof time);
        return IscDateText(date) + " " + IscTimeText(time);
    }
}

} // namespace

TRowSet TFbAttachment::Query(const std::string& sql, const std::vector<std::string>& params,
                             std::size_t maxRows) {
    TRowSet rows;
    if (maxRows == 0) {
        ReadRows(sql, params, rows, nullptr);
        return rows;
    }
    ReadRows(sql, params, rows, [&rows, maxRows](std::vector<std::optional<std::string>>& row) {
        rows.Rows.push_back(std::move(row));
        return rows.Rows.size() < maxRows;
    });
    return rows;
}

void TFbAttachment::QueryEach(const std::string& sql, const std::vector<std::string>& params,
                              const TRowReader& onRow) {
    TRowSet header;
    ReadRows(sql, params, header, onRow);
}

void TFbAttachment::ReadRows(const std::string& sql, const std::vector<std::string>& params,
                             TRowSet& header, const TRowReader& onRow) {
    if (!FAttachment) throw EHostError("The database " + FConnection + " is not attached");
    TRowSet& rows = header;
    TFbStatus& status = *FStatus;
    static const unsigned char ReadOnly[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                             isc_tpb_rec_version, isc_tpb_nowait};
    // A transaction ReadIn names is read in and left running.
    Firebird::ITransaction* const kept =
        FReadIn && FReadIn->Active() ? FReadIn->Handle("Query") : nullptr;
    Firebird::ITransaction* transaction =
        kept ? kept : FbCall(status, [this](ThrowStatusWrapper* st) {
            return FAttachment->startTransaction(st, sizeof ReadOnly, ReadOnly);
        });
    try {
        FbCall(status, [&](ThrowStatusWrapper* st) {
            TFbRef<Firebird::IStatement> statement(
                FAttachment->prepare(st, transaction, 0, sql.c_str(), 3,
                                     Firebird::IStatement::PREPARE_PREFETCH_METADATA));
            TMessage input, output;
            {
                TFbRef<IMessageMetadata> described(statement->getInputMetadata(st));
                BuildInput(st, described.Get(), params, input);
            }
            {
                TFbRef<IMessageMetadata> described(statement->getOutputMetadata(st));
                BuildOutput(st, described.Get(), rows, output);
            }
            TFbRef<Firebird::IResultSet> cursor(statement->openCursor(
                st, transaction, input.Metadata.Get(),
                input.Buffer.empty() ? nullptr : input.Buffer.data(), output.Metadata.Get(), 0));
            IMessageMetadata* meta = output.Metadata.Get();
            const unsigned count = meta->getCount(st);
            // One row's values, handed over and refilled for the next row.
            std::vector<std::optional<std::string>> row;
            bool more = onRow != nullptr;
            while (more &&
                   cursor->fetchNext(st, output.Buffer.data()) == Firebird::IStatus::RESULT_OK) {
                row.assign(count, std::nullopt);
                for (unsigned i = 0; i < count; ++i) {
                    std::int16_t null;
                    std::memcpy(&null, &output.Buffer[meta->getNullOffset(st, i)], sizeof null);
                    if (null) continue;
                    const unsigned char* data = &output.Buffer[meta->getOffset(st, i)];
                    const unsigned type = meta->getType(st, i) & ~1u;
                    if (IsDateTime(type)) {
                        row[i] = DateTimeText(type, data);
                    } else if (type == SQL_BLOB) {
                        ISC_QUAD id;
                        std::memcpy(&id, data, sizeof id);
                        row[i] = ReadBlob(st, FAttachment, transaction, id);
                    } else {
                        std::uint16_t length;
                        std::memcpy(&length, data, sizeof length);
                        row[i] = std::string(reinterpret_cast<const char*>(data + 2), length);
                    }
                    if (output.EightBit[i]) *row[i] = AnsiToUtf8(*row[i]);
                }
                more = onRow(row);
            }
            cursor->close(st);
            cursor.Take();
            statement->free(st);
            statement.Take();
            if (!kept) transaction->commit(st);
        });
    } catch (...) {
        if (!kept) AbandonTransaction(transaction);
        throw;
    }
}

} // namespace zv
