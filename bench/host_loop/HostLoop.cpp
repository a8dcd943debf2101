// zvbench_host_loop PATH N: a diagnostic between the client loop and the
// generation run. It calls the host's real service entries in the order the
// run calls them (the statement text the run builds, one transaction, one
// prepare, then per record ProduceParam and SetQueryParam for every field and
// ExecuteQuery) but without the plug-in's dialog, the forms toolkit and the
// progress dialog. So the client loop -> host loop step is the cost of the
// host services and the parameter variants, and the host loop -> run step the
// cost of the dialog's loop, the message processing and the progress updates.
#include "BenchDatabase.h"
#include "BenchFields.h"
#include "HostServices.h"
#include "HostSession.h"
#include "ParamValue.h"
#include "RandomSource.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

using namespace zv;
using namespace zv::bench;

void Run(const std::string& path, std::int64_t count) {
    const auto fields = BenchFields();
    SeedFromClock();
    const double start = MonotonicSeconds();
    THostSession session;
    const int db = session.AddDatabase(TDatabaseSpec::Parse(path));
    if (!session.Available(db)) throw std::runtime_error(session.AttachError(db));
    TSessionScope scope(session);
    THostApplication application{};
    const THostServices services = MakeHostServices(&application);

    std::string sql =
        std::string("INSERT INTO ") + services.FormatIdentifier(BenchTable, db) + " (";
    for (std::size_t j = 0; j < fields.size(); ++j)
        sql += std::string(j ? "," : "") + services.FormatIdentifier(fields[j]->Name.c_str(), db);
    sql += ") VALUES (";
    for (std::size_t j = 0; j < fields.size(); ++j)
        sql += std::string(j ? "," : "") + ":_" + std::to_string(j);
    sql += ")";

    const THostHandle transaction = services.CreateTransaction(db, "");
    const THostHandle query = services.CreateQuery(db, transaction);
    services.SetQuerySQL(query, sql.c_str());
    services.StartTransaction(transaction);
    services.PrepareQuery(query);
    TParamVariant param{};
    AnsiString held;
    for (std::int64_t i = 0; i < count; ++i) {
        for (std::size_t j = 0; j < fields.size(); ++j) {
            ProduceParam(*fields[j], param, held);
            services.SetQueryParam(query, static_cast<std::int32_t>(j), fields[j]->FieldType,
                                   &param);
        }
        services.ExecuteQuery(query);
    }
    ClearParam(param, held);
    services.CommitTransaction(transaction);
    services.FreeQuery(query);
    services.FreeTransaction(transaction);
    const double elapsed = MonotonicSeconds() - start;
    std::printf("host loop: %lld records in %.3f s, %.0f records/s\n",
                static_cast<long long>(count), elapsed, count / elapsed);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zvbench_host_loop PATH RECORDS\n");
        return 2;
    }
    int result = 0;
    try {
        Run(argv[1], ParseCount(argv[2]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zvbench_host_loop: %s\n", error.what());
        result = 1;
    }
    ShutdownClient();
    return result;
}
