// Process-wide control of the Firebird client library.
#pragma once

#include <string>

namespace zv {

// Closes every attachment the client library still holds and stops the
// embedded engine's threads. Call once, after the last use of the library
// and before the process ends; the library must not be used afterwards.
void FbShutdown();

// The client library's version, e.g. "3.0.11".
std::string FbClientVersion();

} // namespace zv
