// Shared pieces of the host tests: a temporary folder, embedded databases
// created in it, and parameter values shaped as the plug-in sends them.
#pragma once

#include "HostSession.h"
#include "ZVIntf.h"
#include "FbAttachment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zv::test {

// A folder under the system's temporary folder, removed with its contents
// when the test program ends.
const std::string& TempFolder();

// Makes the session's served call number `failing` (counted from 1) raise
// EHostError "Injected failure of call N (ENTRY)"; the entry that failed is
// written to failed, which stays empty while no call failed.
void FailServedCall(THostSession& session, int failing, std::string& failed);

// A new, empty database in the temporary folder, built from the statements
// given (each committed on its own).
std::string CreateDatabase(const std::string& name, const std::vector<std::string>& schema);

// A new database in the temporary folder as name + ".fdb", built by
// isql-fb from the SQL script at scriptPath; raises std::runtime_error with
// isql-fb's output when the script fails.
std::string CreateDatabaseFromScript(const std::string& name, const std::string& scriptPath);

// A new database in the temporary folder as name + ".fdb" whose default
// character set is characterSet, built by isql-fb (names and texts in
// UTF-8) from the statements given; raises std::runtime_error with
// isql-fb's output when they fail.
std::string CreateCharSetDatabase(const std::string& name, const std::string& characterSet,
                                  const std::vector<std::string>& statements);

// A command run by the shell: its exit status (-1 when it did not exit) and
// its output, standard output and standard error together.
struct TCommandResult {
    int Status = -1;
    std::string Output;
};
TCommandResult RunCommand(const std::string& command);

// The script of the sample employee database that Debian's
// firebird3.0-examples package ships.
inline constexpr const char* EmployeeSql =
    "/usr/share/doc/firebird3.0-examples/examples/employee.sql.gz";

// A fresh copy of the sample employee database, with its rows, in the
// temporary folder as name + ".fdb". The first call builds it from
// EmployeeSql with isql-fb (raises std::runtime_error when that fails or the
// package is missing); later calls copy that build.
std::string CreateEmployeeDatabase(const std::string& name);

// A counted 8-bit string as the plug-in holds it: reference count, length,
// the characters and a closing zero; Text() is the address of the first
// character.
class TCountedString {
public:
    explicit TCountedString(const std::string& text);
    const char* Text() const { return FBuffer.data() + 8; }

private:
    std::vector<char> FBuffer;
};

TParamVariant IntegerParam(std::int32_t value);
TParamVariant DoubleParam(double value);
TParamVariant CurrencyParam(std::int64_t value);
TParamVariant DateParam(double value);
// The string stays owned by the caller; a null text sends address 0.
TParamVariant StringParam(const TCountedString* text);

// The single value of a one-row, one-column query, or nullopt for null.
std::optional<std::string> Scalar(TFbAttachment& attachment, const std::string& sql);
long long Count(TFbAttachment& attachment, const std::string& table);

// The bytes in hexadecimal, two upper-case digits each.
std::string Hex(std::string_view bytes);

} // namespace zv::test
