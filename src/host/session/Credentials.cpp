/*
 * Takes the login from the environment and asks on the controlling terminal for whatever is still
 * empty.
 */
#include "Credentials.h"

#include <cstdio>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

namespace zv {
namespace {

// An unset variable and one set to nothing both come back empty, so ServerCredentials treats them
// alike.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Reads one line from the terminal, without echo when hidden is set.
std::string Prompt(const std::string& question, bool hidden) {
    FILE* terminal = std::fopen("/dev/tty", "r+");
    if (!terminal) return "";
    std::fputs(question.c_str(), terminal);
    // The question has no line end, so without the flush it could stay in the buffer while the
    // read waits.
    std::fflush(terminal);
    termios saved{};
    const int fd = fileno(terminal);
    // Echo is switched off only if the old settings were read, since they are what gets put back.
    const bool restore = hidden && tcgetattr(fd, &saved) == 0;
    if (restore) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    std::string line;
    for (int c = std::fgetc(terminal); c != EOF && c != '\n'; c = std::fgetc(terminal))
        line += char(c);
    if (restore) {
        tcsetattr(fd, TCSAFLUSH, &saved);
        std::fputc('\n', terminal);
    }
    std::fclose(terminal);
    return line;
}

} // namespace

TCredentials ServerCredentials(const std::string& connection) {
    TCredentials credentials{Environment("ISC_USER"), Environment("ISC_PASSWORD")};
    if ((!credentials.User.empty() && !credentials.Password.empty()) || !isatty(STDIN_FILENO))
        return credentials;
    // The user comes first because the password question names it.
    if (credentials.User.empty()) credentials.User = Prompt("User for " + connection + ": ", false);
    if (credentials.Password.empty())
        credentials.Password = Prompt("Password for " + credentials.User + ": ", true);
    return credentials;
}

} // namespace zv
