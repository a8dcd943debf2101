// Errors the host raises towards the plug-in and its own callers.
#pragma once

#include "rtl/Exception.h"

#include <string>

namespace zv {

// A failure of the host itself: a bad handle, a database index out of range,
// a plug-in that cannot be loaded. what() is the message the user sees.
class EHostError : public Exception {
public:
    using Exception::Exception;
};

// A failure reported by the database engine. what() is the engine's own
// formatted status text, one line per status entry.
class EDatabaseError : public EHostError {
public:
    using EHostError::EHostError;
};

} // namespace zv
