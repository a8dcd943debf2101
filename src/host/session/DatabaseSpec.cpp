/*
 * Splits a database name into an optional server part and a path, and derives the title from the
 * path.
 */
#include "DatabaseSpec.h"

#include "HostError.h"

namespace zv {
namespace {

bool IsHostChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

// "host" or "host/port" (port: digits or a service name); one letter alone
// is a drive letter, not a host.
bool IsServerPart(const std::string& text) {
    // Without a slash the whole text is the host. An absolute path with a colon in it, such as
    // /data/a:b, has an empty host here and so stays local.
    const std::size_t slash = text.find('/');
    const std::string host = text.substr(0, slash);
    if (host.size() < 2) return false;
    for (char c : host)
        if (!IsHostChar(c)) return false;
    if (slash == std::string::npos) return true;
    const std::string port = text.substr(slash + 1);
    if (port.empty()) return false;
    for (char c : port)
        if (!IsHostChar(c)) return false;
    return true;
}

} // namespace

TDatabaseSpec TDatabaseSpec::Parse(const std::string& connection) {
    if (connection.empty()) throw EHostError("An empty database name was given");
    TDatabaseSpec spec;
    spec.Connection = connection;
    std::string path = connection;
    // The first colon decides: srv:C:\data\a.fdb is remote with the path C:\data\a.fdb, while
    // C:\data\a.fdb alone stays local.
    const std::size_t colon = connection.find(':');
    if (colon != std::string::npos && IsServerPart(connection.substr(0, colon))) {
        spec.Remote = true;
        path = connection.substr(colon + 1);
        if (path.empty())
            throw EHostError("The database name " + connection +
                             " names no database on the server");
    }
    // Both separators count on any platform, as the path may belong to a server running another
    // system.
    const std::size_t slash = path.find_last_of("/\\");
    spec.Title = slash == std::string::npos ? path : path.substr(slash + 1);
    // A path ending in a separator, such as srv:/data/, leaves no file name.
    if (spec.Title.empty()) spec.Title = connection;
    return spec;
}

} // namespace zv
