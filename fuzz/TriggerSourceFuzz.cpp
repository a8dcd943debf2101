// The source of BEFORE INSERT triggers (a database is outside input): read
// without fault; every assignment found names a column and a generator.
#include "FuzzSupport.h"
#include "SchemaTriggerSource.h"

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const TGeneratorAssignment& found : FindGeneratorAssignments(fuzz::Text(data, size)))
        fuzz::Require(!found.Column.empty() && !found.Generator.empty());
    return 0;
}
