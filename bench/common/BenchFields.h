// The field settings of the benchmark table's ten generated columns, the same
// settings the batch run is given on its command line (bench/run.sh), so the
// client loop draws values of exactly the shapes the plug-in draws.
#pragma once

#include <memory>
#include <vector>

#include "TestField.h"

namespace zv::bench {

// In column order (BenchColumns): each record as the plug-in creates it from
// the field description the host reports for the column, then the rules of
// the run applied: N_BIG over the whole 32-bit range, S_VARCHAR 1 to 40
// characters, D_TIMESTAMP with a time of day. Every other column keeps its
// defaults, which the dialog offers no control to change: N_NUMERIC (an
// INTEGER with a sub type) takes GenInteger's value with the bounds 0 .. 0,
// so 0 in every record, and S_TEXT (a BLOB, no panel) a text of its
// reported length, 8 characters.
std::vector<std::unique_ptr<TTestField>> BenchFields();

} // namespace zv::bench
