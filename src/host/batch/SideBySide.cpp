#include "SideBySide.h"

#include "HostError.h"
#include "HostSession.h"
#include "RunProgress.h"
#include "TableWorker.h"
#include "WorkerReport.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zv {
namespace {

// One worker process and its two pipes. Dropped while it runs (the run
// raised), it is killed and waited for.
struct TWorker {
    std::size_t Place = 0;
    pid_t Pid = -1;
    int Report = -1;  // the read end of its standard output
    int Control = -1; // the write end of its standard input
    std::string Pending; // the start of a line not yet complete
    TWorkerReport Said;

    TWorker() = default;
    TWorker(const TWorker&) = delete;
    TWorker& operator=(const TWorker&) = delete;
    ~TWorker() {
        Stop();
        if (Report >= 0) ::close(Report);
        if (Pid > 0) {
            ::kill(Pid, SIGKILL);
            Wait();
        }
    }
    // Tells the worker to stop with reason (empty: only closed).
    void Stop(const std::string& reason = {}) {
        if (Control < 0) return;
        if (!reason.empty()) WriteAll(Control, reason);
        ::close(Control);
        Control = -1;
    }
    int Wait() {
        int status = 0;
        while (::waitpid(Pid, &status, 0) < 0 && errno == EINTR) {
        }
        Pid = -1;
        return status;
    }
};

void ClosePipe(int (&ends)[2]) {
    for (int& end : ends)
        if (end >= 0) ::close(end);
}

// Starts the worker for outcome's table; raises EHostError when it cannot.
std::unique_ptr<TWorker> Start(const TWorkerSetup& setup, std::size_t place,
                               const std::string& table) {
    THostOptions one = setup.Options;
    one.Table = table;
    const std::vector<std::string> arguments =
        WorkerArguments(one, setup.Plugin, setup.Connection, setup.CodePage);
    std::vector<char*> argv = {const_cast<char*>("zvhost")};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int input[2] = {-1, -1}, output[2] = {-1, -1};
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
        const int error = errno;
        ClosePipe(input);
        ClosePipe(output);
        throw EHostError(std::string("no pipe: ") + std::strerror(error));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // Nothing else of this process (its connections, other workers' pipes).
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    auto worker = std::make_unique<TWorker>();
    worker->Place = place;
    worker->Control = input[1];
    worker->Report = output[0];
    if (error != 0) throw EHostError(std::strerror(error));
    worker->Pid = pid;
    // A worker that is gone already says so when its report ends.
    std::string login = setup.Login.User;
    login += '\0';
    login += setup.Login.Password;
    login += '\0';
    WriteAll(worker->Control, login);
    std::fill(login.begin(), login.end(), '\0');
    return worker;
}

// Why the worker for table ended without its outcome.
std::string EndedEarly(const std::string& table, int status) {
    std::string reason = "The worker for " + table + " ended with ";
    if (WIFSIGNALED(status))
        reason += "signal " + std::to_string(WTERMSIG(status)) + " (" +
                  ::strsignal(WTERMSIG(status)) + ")";
    else
        reason += "exit status " + std::to_string(WEXITSTATUS(status));
    return reason + " before it reported how its run ended.";
}

// Reads what the worker wrote; true when its report has ended (the pipe
// closed).
bool ReadReport(TWorker& worker, TRunProgress& progress) {
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(worker.Report, buffer, sizeof buffer)) < 0 && errno == EINTR) {
    }
    if (got <= 0) return true;
    worker.Pending.append(buffer, std::size_t(got));
    std::size_t start = 0;
    for (std::size_t end; (end = worker.Pending.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::uint64_t rows = worker.Said.Rows;
        ReadReportLine(std::string_view(worker.Pending).substr(start, end - start), worker.Said);
        if (worker.Said.Rows != rows) progress.Record(worker.Place, worker.Said.Rows);
    }
    worker.Pending.erase(0, start);
    return false;
}

} // namespace

void CheckSideBySide(THostSession& session, int db, const THostOptions& options) {
    const TDatabaseSpec& spec = session.Database(db);
    if (!spec.Remote)
        throw EHostError("--jobs " + std::to_string(options.Jobs) +
                         " fills tables side by side over connections to a server; " +
                         spec.Title +
                         " is opened by the embedded engine, which serves a database file to "
                         "one process only: leave --jobs out, or name the database on its "
                         "server (host:path)");
}

std::uint64_t FillSideBySide(const TWorkerSetup& setup, const std::vector<std::size_t>& level,
                             std::vector<TTableOutcome>& outcomes, TRunProgress& progress,
                             const std::function<std::string()>& stopped) {
    std::deque<std::size_t> waiting(level.begin(), level.end());
    std::vector<std::unique_ptr<TWorker>> running;
    std::uint64_t rejections = 0;
    auto end = [&](std::size_t place, std::uint64_t rows) { progress.EndTable(place, rows); };
    while (!waiting.empty() || !running.empty()) {
        const std::string reason = stopped ? stopped() : std::string();
        const bool stop = !reason.empty();
        while (!waiting.empty() && running.size() < std::max<std::size_t>(setup.Jobs, 1)) {
            const std::size_t place = waiting.front();
            waiting.pop_front();
            TTableOutcome& outcome = outcomes[place];
            if (stop) {
                outcome.Reason = StoppedReason;
                end(place, 0);
                continue;
            }
            progress.StartTable(place, outcome.Table);
            // The run's clock starts with its first worker, not with the
            // rows its first report brings.
            progress.Record(place, std::uint64_t(0));
            try {
                running.push_back(Start(setup, place, outcome.Table));
            } catch (const std::exception& error) {
                outcome.Reason =
                    "The worker for " + outcome.Table + " could not be started: " + error.what();
                end(place, 0);
            }
        }
        // Told to stop, each worker ends at its next record.
        if (stop)
            for (const auto& worker : running)
                worker->Stop(reason);
        if (running.empty()) continue;
        std::vector<pollfd> watched;
        for (const auto& worker : running)
            watched.push_back({worker->Report, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), 100) < 0) {
            if (errno == EINTR) continue; // a signal: look again
            // The workers under way are killed (~TWorker): nothing of them
            // is committed.
            throw EHostError(std::string("The run cannot watch its workers: ") +
                             std::strerror(errno));
        }
        for (std::size_t at = watched.size(); at-- > 0;) {
            if (watched[at].revents == 0) continue;
            TWorker& worker = *running[at];
            if (!ReadReport(worker, progress)) continue;
            const int status = worker.Wait();
            TTableOutcome& outcome = outcomes[worker.Place];
            if (worker.Said.Ended) {
                const std::string table = outcome.Table;
                outcome = worker.Said.Outcome;
                outcome.Table = table;
            } else {
                outcome.Reason = EndedEarly(outcome.Table, status);
            }
            rejections += worker.Said.Rejections;
            end(worker.Place, outcome.Committed ? outcome.Records : worker.Said.Rows);
            running.erase(running.begin() + std::ptrdiff_t(at));
        }
    }
    return rejections;
}

} // namespace zv
