// The login for a database on a server. It never comes from the command
// line and is never written anywhere.
#pragma once

#include "HostSession.h"

#include <string>

namespace zv {

// ISC_USER and ISC_PASSWORD when both are set; otherwise, when the standard
// input is a terminal, a prompt on the terminal (the password without echo)
// for what the environment does not give; otherwise what the environment
// gives, possibly nothing (the server then refuses the login with its own
// message).
TCredentials ServerCredentials(const std::string& connection);

} // namespace zv
