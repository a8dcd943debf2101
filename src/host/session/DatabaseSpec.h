// A database as named on the command line.
#pragma once

#include <string>

namespace zv {

struct TDatabaseSpec {
    // What the plug-in lists: the alias, or the file name of a path.
    std::string Title;
    // What the client library is given: a file path or alias (opened by the
    // embedded engine) or "host[/port]:path" (a server).
    std::string Connection;
    bool Remote = false;

    static TDatabaseSpec Parse(const std::string& connection);
};

} // namespace zv
