/*
 * Builds the command line that starts a worker and, inside the worker, reads the login, fills one
 * table and reports on it. ReadWorkerLogin has to take its two fields before RunTableWorker
 * watches the same channel, as bytes left there would read as a stop reason. While FillTable
 * works, its record callback sends progress and raises EHostError once a stop is asked; a normal
 * return is followed by the outcome lines.
 */
#include "TableWorker.h"

#include "AllTablesRun.h"
#include "HostError.h"
#include "HostSession.h"
#include "WorkerReport.h"

#include <cerrno>
#include <chrono>

#include <poll.h>
#include <unistd.h>

namespace zv {
namespace {

// Raises the reason the run wrote to the worker's standard input once it
// closed it (a run that ended without writing one: "The run was stopped.").
void ThrowIfStopAsked(int control) {
    pollfd watched{control, POLLIN, 0};
    // The zero timeout makes this a glance that does not hold up the filling. POLLHUP counts too:
    // a run that closes its end without a word also asks for a stop.
    if (::poll(&watched, 1, 0) <= 0 || (watched.revents & (POLLIN | POLLHUP | POLLERR)) == 0)
        return;
    std::string reason;
    char buffer[512];
    // Reads to the end of the stream, so a reason longer than the buffer or sent in pieces is
    // joined; this returns to the loop until the run closes its end.
    for (ssize_t got; (got = ::read(control, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        reason.append(buffer, std::size_t(got));
    }
    throw EHostError(reason.empty() ? "The run was stopped." : reason);
}

} // namespace

std::vector<std::string> WorkerArguments(const THostOptions& one, const std::string& plugin,
                                         const std::string& connection, unsigned codePage) {
    std::vector<std::string> arguments = {TableWorkerArgument, "--batch", "--quiet",
                                          "--plugin", plugin, "--count",
                                          std::to_string(one.Count)};
    // An option that is not set is left out: count 100, seed 7 and code page 1252 alone give
    // --count 100 --seed 7 --code-page 1252, then --table and the connection.
    if (one.Seed) arguments.insert(arguments.end(), {"--seed", std::to_string(*one.Seed)});
    arguments.insert(arguments.end(), {"--code-page", std::to_string(codePage)});
    if (one.Retry) arguments.insert(arguments.end(), {"--retry", std::to_string(*one.Retry)});
    if (one.NoLearn) arguments.push_back("--no-learn");
    if (one.Remembered) arguments.push_back("--remembered");
    arguments.insert(arguments.end(), {"--table", one.Table, connection});
    return arguments;
}

TCredentials ReadWorkerLogin(int fd) {
    if (::isatty(fd))
        throw EHostError(std::string(TableWorkerArgument) +
                         " is for the worker processes zvhost starts itself (see --jobs)");
    // "USER\0PASSWORD\0": neither can hold a NUL.
    std::string fields[2];
    for (std::string& field : fields) {
        for (;;) {
            char c;
            // One byte at a time, so nothing past the second NUL is taken from the channel.
            const ssize_t got = ::read(fd, &c, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) throw EHostError("The worker's login did not come from its run");
            if (c == '\0') break;
            field += c;
        }
    }
    return {fields[0], fields[1]};
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A pipe may take part of the text, so the rest is offered again from done on.
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += std::size_t(wrote);
    }
    return true;
}

void RunTableWorker(THostSession& session, const TPluginLibrary& plugin,
                    const THostOptions& options, int report, int control,
                    const std::function<void(std::uint64_t)>& onRecord) {
    TTableOutcome outcome;
    outcome.Table = options.Table;
    auto said = std::chrono::steady_clock::now();
    FillTable(session, plugin, options, outcome, [&](std::uint64_t rows) {
        if (onRecord) onRecord(rows);
        const auto now = std::chrono::steady_clock::now();
        if (now - said < std::chrono::milliseconds(100)) return;
        said = now;
        WriteAll(report, ProgressLine(rows));
        ThrowIfStopAsked(control);
    });
    WriteAll(report, OutcomeLines(outcome, session.Rejections));
}

} // namespace zv
