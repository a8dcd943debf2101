// The values of a database's sequences (generators), which no rollback
// undoes: a run that tries records in the database and rolls them back
// (a script's check) says which sequences its triggers and identity
// columns moved on.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace zv {

class TFbAttachment;

// Every sequence of the database's own (identity columns' included) the
// connection may read, by name (UTF-8), with its current value. Reading
// takes no value from any of them.
std::map<std::string, std::int64_t> ReadSequenceValues(TFbAttachment& attachment);

// "NAME (by N), ..." of the sequences whose value in after differs from the
// one in before (a name missing from before counts as 0), in name order;
// empty when none moved.
std::string MovedSequences(const std::map<std::string, std::int64_t>& before,
                           const std::map<std::string, std::int64_t>& after);

} // namespace zv
