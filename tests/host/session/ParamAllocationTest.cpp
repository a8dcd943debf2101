// Setting a record's parameters allocates nothing: the input message and
// every conversion buffer are made when the statement is prepared. The test
// counts every allocation of the process through its own operator new.
#include "HostServices.h"
#include "HostTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> Allocations{0};
}

// These replace the global allocation functions, so malloc and free pair up
// here by design.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    ++Allocations;
    return p;
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace zv {
namespace {

TEST(ParamAllocation, SettingParametersAllocatesNothing) {
    const std::string path = test::CreateDatabase(
        "allocation", {"CREATE TABLE T (S SMALLINT, N NUMERIC(9,2), F FLOAT, D DOUBLE PRECISION, "
                       "DT DATE, TM TIME, TS TIMESTAMP, C CHAR(40), V VARCHAR(40), "
                       "B BLOB SUB_TYPE TEXT, BO BOOLEAN)"});
    THostSession session;
    session.AddDatabase(TDatabaseSpec::Parse(path));
    TSessionScope scope(session);
    THostServices services = MakeHostServices(nullptr);
    const THostHandle transaction = services.CreateTransaction(0, "");
    const THostHandle query = services.CreateQuery(0, transaction);
    services.SetQuerySQL(query, "INSERT INTO T (S,N,F,D,DT,TM,TS,C,V,B,BO) VALUES "
                                "(:_0,:_1,:_2,:_3,:_4,:_5,:_6,:_7,:_8,:_9,:_10)");
    services.StartTransaction(transaction);
    services.PrepareQuery(query);
    const test::TCountedString text("\x80 some text of the record \xE9");
    TParamVariant values[] = {
        test::IntegerParam(12),       test::CurrencyParam(123456), test::CurrencyParam(5),
        test::DoubleParam(25487.254), test::DateParam(45292),      test::DoubleParam(0.5),
        test::DateParam(45292.25),    test::StringParam(&text),    test::StringParam(&text),
        test::StringParam(&text),     test::IntegerParam(0),
    };
    auto setRecord = [&] {
        for (std::int32_t i = 0; i < std::int32_t(std::size(values)); ++i)
            services.SetQueryParam(query, i, 0, &values[i]);
    };
    setRecord(); // the blob's buffer takes its size here
    services.ExecuteQuery(query);
    const long before = Allocations;
    EXPECT_GT(before, 0); // the counter sees the host's allocations
    for (int record = 0; record < 1000; ++record)
        setRecord();
    EXPECT_EQ(Allocations - before, 0);
    services.FreeQuery(query);
    services.FreeTransaction(transaction);
}

} // namespace
} // namespace zv
