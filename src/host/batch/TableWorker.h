// A worker process of a whole-database run with --jobs: zvhost started by
// the run itself ("zvhost --table-worker ..." without a shell) to fill one
// table on a connection of its own. Its arguments are an ordinary one-table
// command line; the login comes over its standard input (two lines, user
// and password), never on the command line; its report goes over its
// standard output (WorkerReport.h). The standard input stays open as the
// stop line: the run writes the reason and closes it (or just closes it,
// ending), and the worker stops at its next record with that reason.
#pragma once

#include "CommandLine.h"
#include "SessionDatabases.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zv {

class THostSession;
class TPluginLibrary;

// The first argument that makes zvhost a worker.
inline constexpr const char* TableWorkerArgument = "--table-worker";

// What a worker filling one.Table is started with, after the program: the
// run's options for the table (count, seed, retries, learning, remembered
// rules), the plug-in, the run's code page and the database's connection.
std::vector<std::string> WorkerArguments(const THostOptions& one, const std::string& plugin,
                                         const std::string& connection, unsigned codePage);

// In the worker: the login the run sent over fd; raises EHostError when
// the two lines do not come (fd is a terminal, or closed early).
TCredentials ReadWorkerLogin(int fd);

// In the worker: fills options.Table as one table of a whole-database run
// and writes what happened to report (progress lines, then its outcome);
// looks at control at most every 100 ms and, once the run wrote to it or
// closed it, stops at that record; calls onRecord (which may raise to stop
// the run) after every record.
void RunTableWorker(THostSession& session, const TPluginLibrary& plugin,
                    const THostOptions& options, int report, int control,
                    const std::function<void(std::uint64_t)>& onRecord);

// Writes text whole to fd; false when the fd is gone.
bool WriteAll(int fd, const std::string& text);

} // namespace zv
