// Whole-database runs with --jobs over a Firebird server on loopback that
// run_server_test.sh starts: the tables filled side by side get the very
// rows they get one after the other, a worker killed in the middle of its
// table fails that table alone, and a stopped run stops its workers.
// Without the script's environment the tests are skipped.
#include "Credentials.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <thread>

namespace zv::test {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The server's address ("127.0.0.1/port") and the folder it keeps the
// test's databases in.
struct TServer {
    std::string Address, Folder;
    TCredentials Login;
};

std::optional<TServer> TestServer() {
    TServer server{Environment("ZV_TEST_SERVER"), Environment("ZV_TEST_SERVER_DIR"), {}};
    if (server.Address.empty() || server.Folder.empty()) return std::nullopt;
    server.Login = ServerCredentials(server.Address + ":" + server.Folder);
    return server;
}

// A copy of the embedded database at source where the server opens it, as
// the connection string of it.
std::string OnServer(const TServer& server, const std::string& source, const std::string& name) {
    const std::string path = server.Folder + "/" + name + ".fdb";
    std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
    return server.Address + ":" + path;
}

TCommandResult Zvhost(const std::string& connection, const std::string& options) {
    return RunCommand("'" ZV_HOST_PATH "' --plugin '" ZV_PLUGIN_PATH
                      "' --batch --quiet --show 0 --seed 2026 " +
                      options + " '" + connection + "' </dev/null");
}

// Every user table's rows, each as one line of its values, sorted.
std::map<std::string, std::vector<std::string>> AllRows(const TServer& server,
                                                        const std::string& connection) {
    auto attachment =
        TFbAttachment::Attach(connection, server.Login.User, server.Login.Password);
    std::map<std::string, std::vector<std::string>> tables;
    const TRowSet names = attachment->Query(
        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND "
        "RDB$VIEW_BLR IS NULL");
    for (const auto& name : names.Rows) {
        std::vector<std::string>& rows = tables[*name[0]];
        for (const auto& row : attachment->Query("SELECT * FROM \"" + *name[0] + "\"").Rows) {
            std::string line;
            for (const auto& value : row)
                line += (value ? "'" + *value + "'" : "NULL") + ",";
            rows.push_back(line);
        }
        std::sort(rows.begin(), rows.end());
    }
    attachment->Detach();
    return tables;
}

TEST(SideBySideServer, TablesSideBySideGetTheRowsTheyGetOneAfterTheOther) {
    const std::optional<TServer> server = TestServer();
    if (!server) GTEST_SKIP() << "no server started (run through run_server_test.sh)";
    const struct {
        const char* Name;
        std::string Source;
    } schemas[] = {
        {"employee", CreateEmployeeDatabase("side-employee")},
        {"fixture", CreateDatabaseFromScript("side-fixture", ZV_HOST_TEST_DIR "/SuggestFixture.sql")},
    };
    for (const auto& schema : schemas) {
        SCOPED_TRACE(schema.Name);
        const std::string one = OnServer(*server, schema.Source, std::string(schema.Name) + "-1");
        const std::string three = OnServer(*server, schema.Source, std::string(schema.Name) + "-3");
        const TCommandResult first = Zvhost(one, "--all-tables --count 300 --jobs 1");
        const TCommandResult side = Zvhost(three, "--all-tables --count 300 --jobs 3");
        // The same summary, line for line in the order of the tables.
        EXPECT_EQ(side.Status, first.Status) << side.Output;
        EXPECT_EQ(side.Output, first.Output);
        const auto expected = AllRows(*server, one);
        const auto rows = AllRows(*server, three);
        ASSERT_EQ(rows.size(), expected.size());
        for (const auto& [table, lines] : expected) {
            EXPECT_GE(lines.size(), 300u) << table << "\n" << first.Output;
            EXPECT_TRUE(rows.at(table) == lines) << table << " differs";
        }
    }
}

// The process id of the worker filling table of the database at path: the
// one whose command line has --table-worker, --table TABLE and path.
pid_t WorkerOf(const std::string& table, const std::string& path) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "cmdline");
        std::vector<std::string> arguments;
        for (std::string argument; std::getline(in, argument, '\0');)
            arguments.push_back(argument);
        const auto at = std::find(arguments.begin(), arguments.end(), "--table");
        if (arguments.size() > 1 && arguments[1] == "--table-worker" && at != arguments.end() &&
            at + 1 != arguments.end() && at[1] == table &&
            arguments.back().find(path) != std::string::npos)
            return pid_t(std::stol(name));
    }
    return 0;
}

// The process that started a process.
pid_t ParentOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("PPid:", 0) == 0) return pid_t(std::stol(line.substr(5)));
    return 0;
}

// BIG and OTHER side by side, then KID, a child of BIG.
class SideBySideStops : public ::testing::Test {
protected:
    void SetUp() override {
        Server = TestServer();
        if (!Server) GTEST_SKIP() << "no server started (run through run_server_test.sh)";
        Source = CreateDatabase(
            "side-stops", {"CREATE TABLE BIG (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)",
                           "CREATE TABLE OTHER (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)",
                           "CREATE TABLE KID (ID INTEGER NOT NULL PRIMARY KEY, "
                           "BIG_ID INTEGER NOT NULL REFERENCES BIG)"});
    }

    // Runs the three tables of count records each with --jobs 2 into a copy
    // named name, and calls act with the pid of BIG's worker once it runs.
    TCommandResult Run(const std::string& name, int count,
                       const std::function<void(pid_t)>& act) {
        Connection = OnServer(*Server, Source, name);
        const std::string path = Connection.substr(Connection.find(':') + 1);
        auto run = std::async(std::launch::async, [&] {
            return Zvhost(Connection, "--all-tables --count " + std::to_string(count) +
                                          " --jobs 2");
        });
        pid_t worker = 0;
        for (int tries = 0; tries < 3000 && worker == 0; ++tries) {
            worker = WorkerOf("BIG", path);
            if (worker == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_NE(worker, 0) << "no worker for BIG was seen";
        if (worker != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            act(worker);
        }
        return run.get();
    }

    std::optional<TServer> Server;
    std::string Source, Connection;
};

TEST_F(SideBySideStops, AKilledWorkerFailsItsTableAndTheRunGoesOn) {
    // What the run says of KID when BIG is empty, one table after the other.
    const std::string alone = OnServer(*Server, Source, "side-alone");
    const TCommandResult kidAlone = Zvhost(alone, "--tables KID --count 10");
    const std::string kidLine = kidAlone.Output.substr(0, kidAlone.Output.find('\n'));
    ASSERT_EQ(kidLine.rfind("KID  not filled: ", 0), 0u) << kidAlone.Output;

    const TCommandResult killed =
        Run("side-killed", 300000, [](pid_t worker) { ::kill(worker, SIGKILL); });
    EXPECT_EQ(killed.Status, 3) << killed.Output; // some tables committed, others not
    EXPECT_NE(killed.Output.find("BIG    not filled: The worker for BIG ended with signal 9 ("),
              std::string::npos)
        << killed.Output;
    EXPECT_NE(killed.Output.find("OTHER  300000 records"), std::string::npos) << killed.Output;
    // KID's line, its name padded to OTHER's.
    EXPECT_NE(killed.Output.find("KID    " + kidLine.substr(5)), std::string::npos)
        << killed.Output;
    const auto rows = AllRows(*Server, Connection);
    EXPECT_EQ(rows.at("BIG").size(), 0u);
    EXPECT_EQ(rows.at("KID").size(), 0u);
    EXPECT_EQ(rows.at("OTHER").size(), 300000u);
}

// A termination request to the run stops the workers under way at their
// next record with the run's reason, which commits nothing, and starts no
// more tables.
TEST_F(SideBySideStops, AStoppedRunStopsItsWorkersAndStartsNoMoreTables) {
    const TCommandResult stopped = Run("side-stopped", 3000000, [](pid_t worker) {
        if (const pid_t run = ParentOf(worker)) ::kill(run, SIGTERM);
    });
    EXPECT_EQ(stopped.Status, 1) << stopped.Output; // nothing committed
    for (const char* line :
         {"BIG    not filled: The run was stopped by a termination request (SIGTERM)\n",
          "OTHER  not filled: The run was stopped by a termination request (SIGTERM)\n",
                             "KID    not filled: Not started: the run was stopped."})
        EXPECT_NE(stopped.Output.find(line), std::string::npos) << line << "\n" << stopped.Output;
    for (const auto& [table, rows] : AllRows(*Server, Connection))
        EXPECT_EQ(rows.size(), 0u) << table;
}

} // namespace
} // namespace zv::test
