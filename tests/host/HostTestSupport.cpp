/*
 * Gives the host tests their databases, a way to run shell commands, parameter values and an
 * injected failure. A global test environment, registered during static initialization, owns the
 * temporary folders and shuts the engine down before it removes them. Databases are made in the
 * one temporary folder, either through an attachment or by isql-fb, and callers get back a path
 * with no connection left open. The employee database is built once per process and then copied
 * for each test that asks.
 */
#include "HostTestSupport.h"

#include "FbClient.h"
#include "HostError.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <sys/wait.h>

namespace zv::test {
namespace {

// Stops the embedded engine after the last test, then removes the folders.
//
// The engine keeps its lock tables and shared mutexes in files of the lock
// folder (FIREBIRD_LOCK, /tmp/firebird by default), shared by every process
// on the machine that uses it. A process killed while it held one of those
// mutexes stops every later attachment that needs it, so each test program
// (with the zvhost and isql-fb processes it starts) gets a lock folder of
// its own, unless one was chosen for it (the server test chooses one).
class TEngineEnvironment : public ::testing::Environment {
public:
    // FIREBIRD_LOCK has to be set before the engine first starts, which is why this happens on
    // construction and not in SetUp. When the variable is already set, LockFolder stays empty and
    // TearDown leaves the chosen folder alone.
    TEngineEnvironment() {
        if (std::getenv("FIREBIRD_LOCK")) return;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zvhost-test-lock-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer, and
        // pattern holds the real name afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        LockFolder = pattern;
        setenv("FIREBIRD_LOCK", LockFolder.c_str(), 1);
    }
    void TearDown() override {
        // The engine goes first, as it may still have files open in both folders. Removal uses the
        // error-code overload, so a file that cannot be deleted does not throw out of the
        // teardown.
        FbShutdown();
        std::error_code error;
        if (!Folder.empty()) std::filesystem::remove_all(Folder, error);
        if (!LockFolder.empty()) std::filesystem::remove_all(LockFolder, error);
    }
    std::string Folder;
    std::string LockFolder;
};

// The local static registers the environment once, however many callers there are, and works even
// when called while other globals are being initialized. GoogleTest owns the object and deletes
// it, so nothing here may.
TEngineEnvironment* Environment() {
    static TEngineEnvironment* environment = static_cast<TEngineEnvironment*>(
        ::testing::AddGlobalTestEnvironment(new TEngineEnvironment));
    return environment;
}

// Registered before main runs, so the engine is stopped even by a program
// whose tests never asked for the folder.
const bool Registered = (Environment(), true);

} // namespace

// Creates the folder on the first call and returns the same one for the rest of the process. Tests
// therefore share it and must choose different names for files they want to keep apart.
const std::string& TempFolder() {
    TEngineEnvironment* environment = Environment();
    if (environment->Folder.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zvhost-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        environment->Folder = pattern;
    }
    return environment->Folder;
}

// A database left under the same name is deleted first, so reusing a name starts afresh. Each
// schema entry is executed by itself and must be a single statement.
std::string CreateDatabase(const std::string& name, const std::vector<std::string>& schema) {
    const std::string path = TempFolder() + "/" + name + ".fdb";
    std::error_code error;
    std::filesystem::remove(path, error);
    auto attachment = TFbAttachment::Create(path, "", "");
    for (const std::string& statement : schema)
        attachment->Execute({statement});
    attachment->Detach();
    return path;
}

// The script runs on an empty database that already exists, so it must not create one itself. With
// -b isql-fb stops at the first error and returns a nonzero status, which becomes the exception.
std::string CreateDatabaseFromScript(const std::string& name, const std::string& scriptPath) {
    const std::string path = CreateDatabase(name, {});
    const TCommandResult run = RunCommand("isql-fb -q -b -i '" + scriptPath + "' '" + path + "'");
    if (run.Status != 0) throw std::runtime_error(scriptPath + " failed:\n" + run.Output);
    return path;
}

// Unlike CreateDatabase, this does not remove an earlier file, so the name must be new or CREATE
// DATABASE fails. A semicolon is added to each statement, so one with semicolons inside its body
// needs its own SET TERM.
std::string CreateCharSetDatabase(const std::string& name, const std::string& characterSet,
                                  const std::vector<std::string>& statements) {
    const std::string path = TempFolder() + "/" + name + ".fdb";
    const std::string script = TempFolder() + "/" + name + ".sql";
    std::ofstream out(script);
    out << "SET NAMES UTF8;\nCREATE DATABASE '" << path << "' DEFAULT CHARACTER SET "
        << characterSet << ";\n";
    for (const std::string& statement : statements)
        out << statement << ";\n";
    out << "COMMIT;\n";
    // Closing flushes the stream; without it isql-fb could read a script that is cut short.
    out.close();
    const TCommandResult run = RunCommand("isql-fb -q -b -ch UTF8 -i '" + script + "'");
    if (run.Status != 0) throw std::runtime_error(script + " failed:\n" + run.Output);
    return path;
}

// Status stays -1 when the pipe cannot be opened or the shell is ended by a signal. The
// redirection is appended to the text, so in a list of commands it covers just the last one unless
// the caller groups them.
TCommandResult RunCommand(const std::string& command) {
    TCommandResult result;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.Output.append(buffer, read);
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

namespace {
// Builds employee.fdb in folder. The script runs in two parts, with forced
// writes turned off between them: the same database in less than half the
// time.
void BuildEmployeeDatabase(const std::string& folder) {
    if (!std::filesystem::exists(EmployeeSql))
        throw std::runtime_error(std::string(EmployeeSql) +
                                 " is missing: scripts/install-deps.sh installs "
                                 "firebird3.0-examples");
    std::filesystem::create_directories(folder);
    const std::string script = std::string("zcat ") + EmployeeSql;
    // Prints the script up to and including its create database line; the second part deletes that
    // same range and connects instead, so no line runs twice.
    const std::string create = script + " | sed -n '1,/^create database/Ip' | isql-fb -q -b";
    const std::string rest = "{ echo \"connect 'employee.fdb';\"; " + script +
                             " | sed '1,/^create database/Id'; } | isql-fb -q -b";
    // The cd makes the relative name employee.fdb land in folder, and exec sends all later output
    // to the log named in the exception. A pipeline's status is that of isql-fb, its last command,
    // so a failed part stops the chain.
    const std::string command = "cd '" + folder + "' && exec > isql.log 2>&1 && " + create +
                                " && gfix -write async employee.fdb && " + rest;
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("the employee database was not built: see " + folder +
                                 "/isql.log");
}
} // namespace

// If the build throws, the static stays uninitialized and the next call tries again. Tests change
// their own copy, never the built file.
std::string CreateEmployeeDatabase(const std::string& name) {
    static const std::string built = [] {
        const std::string folder = TempFolder() + "/employee-build";
        BuildEmployeeDatabase(folder);
        return folder + "/employee.fdb";
    }();
    const std::string path = TempFolder() + "/" + name + ".fdb";
    std::filesystem::copy_file(built, path, std::filesystem::copy_options::overwrite_existing);
    return path;
}

// Lays out a reference count, a length, the text and a closing zero. For "ab" that is 11 bytes:
// four of FF, the length 2 in four bytes, 61 62 and 00.
TCountedString::TCountedString(const std::string& text) : FBuffer(8 + text.size() + 1, '\0') {
    const std::int32_t refCount = -1, length = std::int32_t(text.size());
    std::memcpy(FBuffer.data(), &refCount, 4);
    std::memcpy(FBuffer.data() + 4, &length, 4);
    std::memcpy(FBuffer.data() + 8, text.data(), text.size());
}

namespace {
// The whole variant is cleared before the kind is set, so bytes the chosen value does not cover
// are zero and not stack leftovers.
TParamVariant Variant(std::uint16_t kind) {
    TParamVariant value;
    std::memset(&value, 0, sizeof value);
    value.VType = kind;
    return value;
}
} // namespace

TParamVariant IntegerParam(std::int32_t value) {
    TParamVariant v = Variant(pkInteger);
    v.VInteger = value;
    return v;
}

TParamVariant DoubleParam(double value) {
    TParamVariant v = Variant(pkDouble);
    v.VDouble = value;
    return v;
}

// The integer is stored as given, with no scaling here.
TParamVariant CurrencyParam(std::int64_t value) {
    TParamVariant v = Variant(pkCurrency);
    v.VCurrency = value;
    return v;
}

TParamVariant DateParam(double value) {
    TParamVariant v = Variant(pkDate);
    v.VDate = value;
    return v;
}

// The variant holds a pointer obtained from text, so text must outlive it. A null text gives a
// null pointer that is still of kind pkString.
TParamVariant StringParam(const TCountedString* text) {
    TParamVariant v = Variant(pkString);
    v.VString = text ? text->Text() : nullptr;
    return v;
}

// An empty optional means the one value is SQL NULL; no row, several rows or several columns throw
// instead.
std::optional<std::string> Scalar(TFbAttachment& attachment, const std::string& sql) {
    TRowSet rows = attachment.Query(sql);
    if (rows.Rows.size() != 1 || rows.Rows[0].size() != 1)
        throw std::runtime_error("not a single value: " + sql);
    return rows.Rows[0][0];
}

long long Count(TFbAttachment& attachment, const std::string& table) {
    return std::stoll(Scalar(attachment, "SELECT COUNT(*) FROM " + table).value());
}

std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const unsigned char c : bytes)
        hex.append({digits[c >> 4], digits[c & 15]});
    return hex;
}

// Calls count from 1, so a failing of 0 never fires, and calls after the failed one go through.
// The count is on the heap so that copies of the hook share it. The hook keeps a reference to
// failed, which must live as long as the hook can be called.
void FailServedCall(THostSession& session, int failing, std::string& failed) {
    auto calls = std::make_shared<int>(0);
    session.OnServe = [calls, failing, &failed](const char* entry) {
        if (++*calls != failing) return;
        failed = entry;
        throw EHostError("Injected failure of call " + std::to_string(*calls) + " (" + entry + ")");
    };
}

} // namespace zv::test
