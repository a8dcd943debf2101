// zvbench_engine_limit PATH N: the engine's own limit for the benchmark
// table. One EXECUTE BLOCK inserts N records in a loop inside the engine, in
// one transaction, with values of the same shapes as the generation run
// (random integers over the same ranges, whole numbers into NUMERIC(9,2),
// doubles with two decimals, printable texts of the same lengths: 1 to 40
// characters, 8 and 8 in the blob; dates and timestamps over sixty days, a
// boolean). No client round trip happens per
// record, so no client can be faster than this.
#include "BenchDatabase.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

using namespace zv::bench;

// The text pool is 200 printable characters drawn once; each text value is a
// random slice of it, so building a value costs the engine one SUBSTRING.
std::string BlockText(std::int64_t count) {
    return "EXECUTE BLOCK AS\n"
           "  DECLARE N BIGINT = " +
           std::to_string(count) +
           ";\n"
           "  DECLARE I BIGINT = 0;\n"
           "  DECLARE POOL VARCHAR(200) CHARACTER SET UTF8 = '';\n"
           "  DECLARE D0 DATE;\n"
           "BEGIN\n"
           "  WHILE (CHAR_LENGTH(POOL) < 200) DO\n"
           "    POOL = POOL || ASCII_CHAR(32 + FLOOR(RAND() * 95));\n"
           "  D0 = CURRENT_DATE - 30;\n"
           "  WHILE (I < N) DO BEGIN\n"
           "    INSERT INTO BENCH_DATA (" +
           std::string(BenchColumns) +
           ") VALUES (\n"
           "      FLOOR(RAND() * 65535) - 32768,\n"
           "      FLOOR(RAND() * 4294967295) - 2147483648,\n"
           "      FLOOR(RAND() * 19999998) - 9999999,\n"
           "      FLOOR(RAND() * 100000000) / 100e0,\n"
           "      SUBSTRING(:POOL FROM 1 + FLOOR(RAND() * 100) FOR 1 + FLOOR(RAND() * 40)),\n"
           "      SUBSTRING(:POOL FROM 1 + FLOOR(RAND() * 100) FOR 8),\n"
           "      DATEADD(FLOOR(RAND() * 60) DAY TO :D0),\n"
           "      DATEADD(FLOOR(RAND() * 5184000) SECOND TO CAST(:D0 AS TIMESTAMP)),\n"
           "      SUBSTRING(:POOL FROM 1 + FLOOR(RAND() * 100) FOR 8),\n"
           "      RAND() < 0.5);\n"
           "    I = I + 1;\n"
           "  END\n"
           "END";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zvbench_engine_limit PATH RECORDS\n");
        return 2;
    }
    Firebird::ThrowStatusWrapper status(Master()->getStatus());
    int result = 0;
    try {
        const std::int64_t count = ParseCount(argv[2]);
        const std::string sql = BlockText(count);
        const double start = MonotonicSeconds();
        Firebird::IAttachment* attachment = AttachBenchDatabase(&status, argv[1]);
        Firebird::ITransaction* transaction = attachment->startTransaction(&status, 0, nullptr);
        attachment->execute(&status, transaction, 0, sql.c_str(), 3, nullptr, nullptr, nullptr,
                            nullptr);
        transaction->commit(&status);
        attachment->detach(&status);
        const double elapsed = MonotonicSeconds() - start;
        std::printf("engine limit: %lld records in %.3f s, %.0f records/s\n",
                    static_cast<long long>(count), elapsed, count / elapsed);
    } catch (const Firebird::FbException& error) {
        std::fprintf(stderr, "zvbench_engine_limit: %s\n", ErrorText(error).c_str());
        result = 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zvbench_engine_limit: %s\n", error.what());
        result = 1;
    }
    status.dispose();
    ShutdownClient();
    return result;
}
