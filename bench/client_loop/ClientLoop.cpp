// zvbench_client_loop PATH N: the client-side limit for the benchmark table.
// A plain program over the client library: it prepares the INSERT once and
// executes it once per record in one transaction, with values from the
// plug-in's own generators under the run's field settings, written straight
// into the statement's native input message. No plug-in dialog, forms
// toolkit or host service stands between the generators and the engine.
#include "BenchDatabase.h"
#include "BenchFields.h"
#include "Generators.h"
#include "RandomSource.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace zv;
using namespace zv::bench;

// The engine counts dates from 17 November 1858; a date-time value counts
// from 30 December 1899, which is day 15018 of the engine.
constexpr int EngineDateOffset = 15018;
constexpr double TicksPerDay = 86400.0 * 10000.0;

struct TSlot {
    unsigned Offset;
    unsigned NullOffset;
    unsigned Length;
};

ISC_DATE ToEngineDate(TDateTime value) {
    return static_cast<ISC_DATE>(std::floor(value)) + EngineDateOffset;
}

ISC_TIMESTAMP ToEngineTimestamp(TDateTime value) {
    const double day = std::floor(value);
    double ticks = std::round((value - day) * TicksPerDay);
    if (ticks >= TicksPerDay) ticks = TicksPerDay - 1;
    return ISC_TIMESTAMP{static_cast<ISC_DATE>(day) + EngineDateOffset,
                         static_cast<ISC_TIME>(ticks)};
}

// The statement's own input message must carry the native types of the
// table; anything else means the table is not the benchmark's.
void CheckTypes(Firebird::ThrowStatusWrapper* st, Firebird::IMessageMetadata* meta) {
    static constexpr unsigned Expected[BenchColumnCount] = {
        SQL_SHORT, SQL_INT64,     SQL_LONG,      SQL_DOUBLE, SQL_VARYING,
        SQL_TEXT,  SQL_TYPE_DATE, SQL_TIMESTAMP, SQL_BLOB,   SQL_BOOLEAN};
    if (meta->getCount(st) != BenchColumnCount)
        throw std::runtime_error("the INSERT has an unexpected number of parameters");
    for (unsigned i = 0; i < BenchColumnCount; ++i)
        if ((meta->getType(st, i) & ~1u) != Expected[i])
            throw std::runtime_error("parameter " + std::to_string(i) + " has an unexpected type");
    if (meta->getScale(st, 2) != -2) throw std::runtime_error("N_NUMERIC is not NUMERIC(9,2)");
}

template <class T> void Put(unsigned char* buffer, const TSlot& slot, T value) {
    std::memcpy(buffer + slot.Offset, &value, sizeof value);
}

// Writes a text into a VARCHAR slot: its length, then its bytes.
void PutVarying(unsigned char* buffer, const TSlot& slot, const AnsiString& text) {
    const auto length = static_cast<std::uint16_t>(text.Length());
    if (length + 2u > slot.Length) throw std::runtime_error("text longer than its column");
    std::memcpy(buffer + slot.Offset, &length, sizeof length);
    std::memcpy(buffer + slot.Offset + 2, text.c_str(), length);
}

// Writes a text into a CHAR slot, padded with blanks to the slot's length.
void PutFixed(unsigned char* buffer, const TSlot& slot, const AnsiString& text) {
    const auto length = static_cast<unsigned>(text.Length());
    if (length > slot.Length) throw std::runtime_error("text longer than its column");
    std::memcpy(buffer + slot.Offset, text.c_str(), length);
    std::memset(buffer + slot.Offset + length, ' ', slot.Length - length);
}

void Run(const char* path, std::int64_t count) {
    Firebird::ThrowStatusWrapper status(Master()->getStatus());
    Firebird::ThrowStatusWrapper* st = &status;
    try {
        const auto fields = BenchFields();
        SeedFromClock();
        const std::string sql = std::string("INSERT INTO ") + BenchTable + " (" + BenchColumns +
                                ") VALUES (?,?,?,?,?,?,?,?,?,?)";
        const double start = MonotonicSeconds();
        Firebird::IAttachment* attachment = AttachBenchDatabase(st, path);
        Firebird::ITransaction* transaction = attachment->startTransaction(st, 0, nullptr);
        Firebird::IStatement* statement =
            attachment->prepare(st, transaction, 0, sql.c_str(), 3, 0);
        Firebird::IMessageMetadata* meta = statement->getInputMetadata(st);
        CheckTypes(st, meta);
        std::vector<unsigned char> message(meta->getMessageLength(st));
        unsigned char* buffer = message.data();
        TSlot slots[BenchColumnCount];
        for (unsigned i = 0; i < BenchColumnCount; ++i) {
            slots[i] =
                TSlot{meta->getOffset(st, i), meta->getNullOffset(st, i), meta->getLength(st, i)};
            std::memset(buffer + slots[i].NullOffset, 0, sizeof(std::int16_t));
        }
        const TTestField& small = *fields[0];
        const TTestField& big = *fields[1];
        const TTestField& numeric = *fields[2];
        const TTestField& dbl = *fields[3];
        const TTestField& varying = *fields[4];
        const TTestField& fixed = *fields[5];
        const TTestField& date = *fields[6];
        const TTestField& timestamp = *fields[7];
        const TTestField& text = *fields[8];
        for (std::int64_t i = 0; i < count; ++i) {
            Put(buffer, slots[0], static_cast<std::int16_t>(GenInteger(small)));
            Put(buffer, slots[1], static_cast<std::int64_t>(GenInteger(big)));
            Put(buffer, slots[2], static_cast<std::int32_t>(GenInteger(numeric) * 100));
            Put(buffer, slots[3], static_cast<double>(GenFloat(dbl)) / 10000.0);
            PutVarying(buffer, slots[4], GenString(varying));
            PutFixed(buffer, slots[5], GenString(fixed));
            Put(buffer, slots[6], ToEngineDate(GenDate(date)));
            Put(buffer, slots[7], ToEngineTimestamp(GenDate(timestamp)));
            const AnsiString blobText = GenString(text);
            ISC_QUAD blobId;
            Firebird::IBlob* blob = attachment->createBlob(st, transaction, &blobId, 0, nullptr);
            blob->putSegment(st, static_cast<unsigned>(blobText.Length()), blobText.c_str());
            blob->close(st);
            Put(buffer, slots[8], blobId);
            // The plug-in has no generator for BOOLEAN and sends the integer 0.
            Put(buffer, slots[9], static_cast<FB_BOOLEAN>(0));
            statement->execute(st, transaction, meta, buffer, nullptr, nullptr);
        }
        meta->release();
        statement->free(st);
        transaction->commit(st);
        attachment->detach(st);
        const double elapsed = MonotonicSeconds() - start;
        std::printf("client loop: %lld records in %.3f s, %.0f records/s\n",
                    static_cast<long long>(count), elapsed, count / elapsed);
    } catch (...) {
        status.dispose();
        throw;
    }
    status.dispose();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zvbench_client_loop PATH RECORDS\n");
        return 2;
    }
    int result = 0;
    try {
        Run(argv[1], ParseCount(argv[2]));
    } catch (const Firebird::FbException& error) {
        std::fprintf(stderr, "zvbench_client_loop: %s\n", ErrorText(error).c_str());
        result = 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zvbench_client_loop: %s\n", error.what());
        result = 1;
    }
    ShutdownClient();
    return result;
}
