// zvhost run by the shell over databases the tests create: its exit status
// and what it wrote (standard output and error together).
#pragma once

#include "HostTestSupport.h"

#include <string>

namespace zv::test {

// Runs "zvhost --plugin ... --batch --quiet <arguments>" in Folder, without
// a display, with HOME in Folder (so remembered rules and the demo database
// are the test's own) and the environment settings Environment ("A=b ...").
inline TCommandResult RunZvhost(const std::string& folder, const std::string& arguments,
                                const std::string& environment = "") {
    return RunCommand("cd '" + folder +
                      "' && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME='" + folder +
                      "' " + environment + " '" ZV_HOST_PATH "' --plugin '" ZV_PLUGIN_PATH
                      "' --batch --quiet " + arguments);
}

// The rows of Table in Database (-1 when the table cannot be read).
inline long long RowsIn(const std::string& database, const std::string& table) {
    try {
        auto attachment = TFbAttachment::Attach(database, "", "");
        const long long rows = Count(*attachment, table);
        attachment->Detach();
        return rows;
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace zv::test
