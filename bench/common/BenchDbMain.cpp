// zvbench_db: prepares and checks the benchmark database for the scripts.
//   zvbench_db create PATH   a fresh database with the benchmark table
//   zvbench_db count PATH    prints "ROWS DISTINCT_IDS" of the table
#include "BenchDatabase.h"

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv) {
    using namespace zv::bench;
    if (argc != 3 || (std::strcmp(argv[1], "create") != 0 && std::strcmp(argv[1], "count") != 0)) {
        std::fprintf(stderr, "usage: zvbench_db create|count PATH\n");
        return 2;
    }
    int result = 0;
    try {
        if (std::strcmp(argv[1], "create") == 0) {
            CreateBenchDatabase(argv[2]);
        } else {
            const TRowCount count = CountBenchRows(argv[2]);
            std::printf("%lld %lld\n", static_cast<long long>(count.Rows),
                        static_cast<long long>(count.DistinctIds));
        }
    } catch (const Firebird::FbException& error) {
        std::fprintf(stderr, "zvbench_db: %s\n", ErrorText(error).c_str());
        result = 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zvbench_db: %s\n", error.what());
        result = 1;
    }
    ShutdownClient();
    return result;
}
